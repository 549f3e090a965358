/*
 * Puts a particle system on screen for the effect and keeps the two in step. The constructor just
 * makes the system; onEnter picks its parent and adds it, Update moves a Relative one along, and
 * SetRemove and Discard both go through DropParticle. After that the content node is null, so the
 * other methods check it before use.
 */
#include "app/effect/ParticleEffect.h"

#include "engine/particle/ParticleSystem.h"
#include "native/ParticleManager.h"

ParticleEffect::ParticleEffect(std::optional<int> ownerTag, std::optional<int> targetTag,
                               const EffectInfo& entry)
    : EffectBase(ownerTag, targetTag, entry), m_ePosType(entry.posType) {
    // Particles never turn with their node: the start spin carries the effect's rotation.
    m_pContentNode = native::ParticleManager::GetInstance()->CreateParticle(entry.file + ".plist");
    AddMembers(entry.members);
}

engine::ParticleSystem* ParticleEffect::GetParticle() const {
    return static_cast<engine::ParticleSystem*>(m_pContentNode.get());
}

void ParticleEffect::onEnter() {
    EffectBase::onEnter();
    if (!m_pContentNode) {
        return;
    }
    // Relative needs the effect's own parent, which is known once the effect has entered, so the
    // system can't be attached in the constructor.
    engine::Node* parent = m_ePosType == PositionType::Grouped ? this : getParent();
    if (!parent || m_pContentNode->getParent() == parent) {
        return;
    }
    // Entering again under another parent (a hexed unit's marks come back): move along.
    m_pContentNode->removeFromParent(false);
    if (m_ePosType == PositionType::Grouped) {
        GetParticle()->setPositionType(engine::ParticlePositionType::Grouped);
        m_pContentNode->setPosition(0, 0);
    } else {
        GetParticle()->setPositionType(engine::ParticlePositionType::Relative);
        m_pContentNode->setPosition(getPosition());
    }
    parent->addChild(m_pContentNode, 1);
}

void ParticleEffect::Update(float dt) {
    EffectBase::Update(dt);
    // A grouped system stays at the effect's origin; one beside the effect follows it.
    if (m_pContentNode && m_ePosType == PositionType::Relative) {
        m_pContentNode->setPosition(getPosition());
        // onEnter adds the system at z-order 1, so with the effect at 5 the first step moves it to
        // 5; later steps skip the reorder while both match.
        if (engine::Node* parent = m_pContentNode->getParent();
            parent && m_pContentNode->getLocalZOrder() != getLocalZOrder()) {
            parent->reorderChild(m_pContentNode.get(), getLocalZOrder());
        }
    }
}

void ParticleEffect::SetRemove() {
    EffectBase::SetRemove();
    DropParticle();
}

void ParticleEffect::Discard() {
    DropParticle();
    EffectBase::Discard();
}

// A Relative system is a child of the effect's parent, so taking off the effect alone would leave
// it there. Clearing the pointer makes a second call, such as Discard after SetRemove, do nothing.
void ParticleEffect::DropParticle() {
    if (m_pContentNode) {
        m_pContentNode->removeFromParent();
        m_pContentNode = nullptr;
    }
}

void ParticleEffect::StopEmitting() {
    if (m_pContentNode) {
        GetParticle()->stopSystem();
    }
}

void ParticleEffect::setVisible(bool visible) {
    if (m_pContentNode) {
        m_pContentNode->setVisible(visible);
    }
}

void ParticleEffect::setRotation(float degrees) {
    if (m_pContentNode) {
        GetParticle()->setStartSpin(degrees);
    }
}

void ParticleEffect::setScale(float scale) {
    if (m_pContentNode) {
        m_pContentNode->setScale(scale);
    }
}
