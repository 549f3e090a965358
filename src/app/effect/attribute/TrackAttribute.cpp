/*
 * Each update aims afresh at the target's hit point plus the fixed m_offset and moves by m_speed
 * times dt. The aim is kept in m_targetPos, so when FindTarget yields nobody the effect flies on
 * to the last point known. Active stores m_startPos, which StepWithin needs in every later step,
 * so it has to run before Update moves the effect.
 */
#include "app/effect/attribute/TrackAttribute.h"

#include "app/actor/ActorBase.h"
#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"

#include <algorithm>
#include <cmath>

TrackAttribute::TrackAttribute(EffectBase* effect, double timeNext, std::optional<double> speed,
                               bool rotate, bool refind, bool random)
    : TrackAttribute(td::AttributeType::Track, effect, timeNext, speed, refind) {
    m_rotate = rotate;
    if (random) {
        engine::Random& draw = effectattr::BattleRandom();
        // Drawn once here, so the whole flight keeps one offset instead of jittering.
        m_offset.x = float(draw.nextInt(1, kRandomRange) - kRandomRange / 2);
        m_offset.y = float(draw.nextInt(1, kRandomRange) - kRandomRange / 2);
    }
    // The first aim; an effect without a target keeps its position as its target point.
    if (effect) {
        m_targetPos = m_offset +
                      (effect->GetTargetActor() ? effect->UpdateTargetPos() : effect->getPosition());
    }
}

TrackAttribute::TrackAttribute(td::AttributeType type, EffectBase* effect, double timeNext,
                               std::optional<double> speed, bool refind)
    : AttributeBase(type, effect, timeNext), m_speed(speed.value_or(0)), m_refind(refind) {}

ActorBase* TrackAttribute::FindTarget() {
    ActorBase* target = m_pEffect->GetTargetActor();
    if (target && !target->IsDead()) {
        return target;
    }
    if (!m_refind) {
        return nullptr;
    }
    if (const ActorManager::ActorMap* side =
            effectattr::OpposingSide(m_pEffect->GetSelfActorParams())) {
        if (ActorBase* nearest = effectattr::NearestLiving(*side, m_pEffect->getPosition())) {
            m_pEffect->SetTargetActor(nearest);
            return nearest;
        }
    }
    // Reached only with m_refind set and nobody living found: the result is null or a dead target,
    // and a dead one still gives Update a point to aim at.
    return target;
}

void TrackAttribute::Active() {
    AttributeBase::Active();
    if (FindTarget()) {
        m_targetPos = m_offset + m_pEffect->UpdateTargetPos();
    }
    m_startPos = m_pEffect->getPosition();
    if (m_rotate) {
        effectattr::FaceMove(*m_pEffect, m_startPos, m_targetPos);
    }
}

void TrackAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (!m_bActive || m_bOver) {
        return;
    }
    if (FindTarget()) {
        m_targetPos = m_offset + m_pEffect->UpdateTargetPos();
    }
    const float step = float(m_speed * dt);
    const engine::Vec2 from = m_pEffect->getPosition();
    const engine::Vec2 to = effectattr::StepWithin(from, m_targetPos, step, m_startPos);
    m_pEffect->setPosition(to);
    if (m_rotate) {
        effectattr::FaceMove(*m_pEffect, from, to);
    }
    // Arrival is tested per axis, not by distance: at speed 300 and a dt of 0.1 the step is 30, so
    // gaps of 30 in x and 30 in y still end the flight.
    if (std::fabs(m_targetPos.x - to.x) <= step && std::fabs(m_targetPos.y - to.y) <= step) {
        SetOver();
    }
}
