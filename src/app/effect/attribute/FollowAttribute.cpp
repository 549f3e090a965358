/*
 * Puts the effect on an actor's bone plus an offset, once on activation and again on every active
 * step. The actor is asked for anew each time, so no pointer is held between steps. A timed follow
 * stops when its time is up, while an endless one reports over at once and goes on placing.
 */
#include "app/effect/attribute/FollowAttribute.h"

#include "app/actor/ActorBase.h"
#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"
#include "app/utils/PackedCell.h"

FollowAttribute::FollowAttribute(EffectBase* effect, double timeNext, std::optional<double> zorder,
                                 std::optional<double> time, std::optional<double> offsetX,
                                 std::optional<double> offsetY, bool bTarget)
    : AttributeBase(td::AttributeType::Follow, effect, timeNext),
      m_time(time.value_or(-1)),
      m_offsetX(offsetX.value_or(0)),
      m_offsetY(offsetY.value_or(0)),
      m_bTarget(bTarget) {
    if (std::optional<int> whole = td::WholeNumber(zorder)) {
        m_zorder = *whole;
    }
}

void FollowAttribute::Place() {
    ActorBase* actor = m_bTarget ? m_pEffect->GetTargetActor() : m_pEffect->GetSelfActor();
    if (!actor) {
        return;
    }
    const std::string bone = m_pEffect->GetBindingBone().value_or("root");
    m_pEffect->setPosition(effectattr::BonePoint(*actor, bone) +
                           engine::Vec2(float(m_offsetX), float(m_offsetY)));
    // The depth is set on each placing, so it keeps up with an actor whose own z-order changes.
    // Without an offset it is left alone.
    if (m_zorder) {
        effectattr::SetDepth(*m_pEffect, actor->getLocalZOrder() + *m_zorder);
    }
}

void FollowAttribute::Active() {
    AttributeBase::Active();
    Place();
    if (m_time == -1) {
        SetOver();  // it still follows on every step
    }
}

void FollowAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (!m_bActive || (m_bOver && m_time != -1)) {
        return;
    }
    // The step that reaches the time still places the effect: with a time of 1 and steps of 0.5,
    // the second step sets it over and places it a last time.
    if (m_time != -1) {
        m_elapsed += dt;
        if (m_elapsed >= m_time) {
            SetOver();
        }
    }
    Place();
}
