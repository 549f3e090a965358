/*
 * Builds the figure of a craft raised above its ground shadow and sets both moving at the first
 * move step. CreateAnimation replaces the nodes and clears the moving flag; MoveAction sets the
 * flag and attaches endless actions to the nodes of that moment, so flag and nodes must change
 * together.
 */
#include "app/actor/Patrol.h"

#include "engine/action/Actions.h"
#include "engine/nodes/Sprite.h"
#include "native/SkeletonUnit.h"

namespace {

constexpr const char* kJetFlame = "skill/EFT_penshe_01";
constexpr const char* kJetBones[] = {"bone_eft", "bone_eft1"};
constexpr float kShadowScale = 3;
constexpr float kBob = 20;  ///< pixels the craft rises and sinks while it flies

}  // namespace

Patrol::Patrol(const ActorData& record) : Monster(record) {
    InitAnimation();  // the base constructor could not reach this class's figure
    if (m_pSkeleton && m_pData.model) {
        m_pSkeleton->SetContentSize(float(m_pData.model->width), float(m_pData.model->height));
    }
}

void Patrol::CreateAnimation(std::optional<std::string> file) {
    Monster::CreateAnimation(std::move(file));
    // Comes before the figure check, so a rebuild neither stacks a second shadow nor leaves one
    // under a missing craft.
    if (m_pShadow) {
        m_pShadow->removeFromParent();
        m_pShadow = nullptr;
    }
    // The new shadow has no action yet; with the flag still set, MoveAction would return early and
    // leave it still.
    m_bIsMoving = false;
    if (!m_pSkeleton) {
        return;
    }
    m_pSkeleton->setPositionY(FlyHeight);
    for (const char* bone : kJetBones) {
        engine::Node* node = FindBoneNode(bone);
        if (!node) {
            continue;
        }
        if (engine::Ptr<native::SkeletonUnit> flame = native::SkeletonUnit::create(kJetFlame)) {
            flame->PlayAni("animation", true, false);
            node->addChild(flame);
        }
    }
    m_pShadow = engine::Sprite::create("#Effect/shadow.png");
    m_pShadow->setScale(kShadowScale);
    m_pShadow->setPosition(m_pSkeleton->getPositionX(), 0);
    addChild(m_pShadow, -1);
}

void Patrol::InitState() {
    StartStates(td::StatesType::ResMonster, td::StateType::Idle);
}

void Patrol::MoveAction(const engine::Vec2& /*point*/) {
    if (m_bIsMoving || !m_pSkeleton) {
        return;
    }
    m_bIsMoving = true;
    // The two relative moves cancel out after two seconds, so the craft does not drift from its
    // height.
    m_pSkeleton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(1, {0, kBob}), engine::MoveBy::create(1, {0, -kBob}))));
    if (m_pShadow) {
        m_pShadow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(1, 2.8f), engine::ScaleTo::create(1, 3.2f))));
    }
}

engine::Vec2 Patrol::FindBonePos(const std::string& bone) const {
    // FlyHeight is in the unit's own space: at scale 0.5 the bone is raised by 100.
    return Monster::FindBonePos(bone) + engine::Vec2(0, FlyHeight * getScaleY());
}
