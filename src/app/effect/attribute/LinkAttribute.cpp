/*
 * Recomputes the beam's two end points on activation and on every active step, then derives
 * position, rotation and, for a skeletal effect, horizontal scale from them. The over flag is not
 * tested in Update, which is why linking goes on after it is set.
 */
#include "app/effect/attribute/LinkAttribute.h"

#include "app/actor/ActorBase.h"
#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"
#include "app/utils/MathUtils.h"

LinkAttribute::LinkAttribute(EffectBase* effect, double timeNext,
                             std::optional<std::string> baseBone,
                             std::optional<std::string> targetBone, std::optional<double> offset)
    : AttributeBase(td::AttributeType::Link, effect, timeNext),
      m_baseBone(baseBone.value_or("bone_beiji")),
      m_targetBone(targetBone.value_or("bone_beiji")),
      m_offset(offset.value_or(0)) {}

void LinkAttribute::Active() {
    AttributeBase::Active();
    SetOver();  // it links on every step all the same
    // Both ends start on the effect itself, so an end whose actor is missing from the outset still
    // has a point. An actor that goes later leaves its end at the last point found.
    m_basePos = m_targetPos = m_pEffect->getPosition();
    Link();
}

void LinkAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive) {
        Link();
    }
}

void LinkAttribute::Link() {
    if (ActorBase* owner = m_pEffect->GetSelfActor()) {
        m_basePos = effectattr::BonePoint(*owner, m_baseBone);
    }
    if (ActorBase* target = m_pEffect->GetTargetActor()) {
        m_targetPos = effectattr::BonePoint(*target, m_targetBone);
    }
    m_pEffect->setPosition(m_basePos);
    m_pEffect->setRotation(float(GetAzimuth(m_basePos, m_targetPos)));
    if (m_pEffect->GetType() != td::EffectType::Skeleton) {
        return;
    }
    // The stretch spans the content's width less the offset; a beam with no width left to
    // stretch draws nothing.
    const double width = m_pEffect->GetContentSize().width - m_offset;
    // Hiding is not final: a later step that finds a positive width shows the content again. The
    // return also keeps the division below away from zero.
    engine::Node* content = m_pEffect->GetContentNode();
    if (width <= 0) {
        if (content) {
            content->setVisible(false);
        }
        return;
    }
    if (content) {
        content->setVisible(true);
    }
    // With a content width of 220, an offset of 20 and ends 300 apart, the scale is 300 / 200 =
    // 1.5.
    m_pEffect->setScaleX(float(m_basePos.distance(m_targetPos) / width));
}
