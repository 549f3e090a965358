/*
 * Fixes the landing point and flight time on activation and solves for the launch velocity that
 * joins them. Each step then computes the position from the elapsed time rather than adding to the
 * last one, so errors do not build up. Horizontal speed is held in pixels and vertical speed in
 * metres, with MeterPix converting between them.
 */
#include "app/effect/attribute/ParabolaAttribute.h"

#include "app/actor/ActorBase.h"
#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"

#include <algorithm>

// Only an explicit fixedType of 0 makes `value` a time in seconds; a missing one makes it a speed
// in pixels per second. A missing moveType means Absolute.
ParabolaAttribute::ParabolaAttribute(EffectBase* effect, double timeNext,
                                     std::optional<double> fixedType, std::optional<double> value,
                                     bool rotate, std::optional<engine::Vec2> pos,
                                     std::optional<double> moveType, engine::Vec2 rand,
                                     std::optional<double> gravity)
    : AttributeBase(td::AttributeType::Parabola, effect, timeNext),
      m_pos(pos),
      m_fixedType(fixedType && *fixedType == 0 ? FixedType::Time : FixedType::Speed),
      m_value(value.value_or(0)),
      m_rotate(rotate),
      m_moveType(moveType.value_or(0) == 1 ? MoveType::Relative : MoveType::Absolute),
      m_gravity(gravity.value_or(G)) {
    engine::Random& draw = effectattr::BattleRandom();
    // The spread is cut to a whole number first, so 0.9 counts as 0 and no number is drawn for
    // that axis.
    if (int(rand.x) != 0) {
        m_offset.x = float(effectattr::Spread(draw, int(rand.x)));
    }
    if (int(rand.y) != 0) {
        m_offset.y = float(effectattr::Spread(draw, int(rand.y)));
    }
}

void ParabolaAttribute::Active() {
    AttributeBase::Active();
    m_beginPos = m_pEffect->getPosition();
    // The end point is settled once here; a target that walks on afterwards does not bend the arc.
    if (m_moveType == MoveType::Relative) {
        m_endPos = m_pos.value_or(engine::Vec2()) + m_beginPos;
    } else if (m_pos) {
        m_endPos = *m_pos;
    } else if (ActorBase* target = m_pEffect->GetTargetActor()) {
        // Flyers and bases are hit where they are hit, walkers at their feet.
        bool high = target->GetType() == td::ActorType::Home ||
                    target->GetCareerType() == td::CareerType::Fly;
        m_endPos = high ? target->GetBeHitPos() : target->getPosition();
    } else {
        m_endPos = m_beginPos;
    }
    m_endPos += m_offset;
    m_time = m_fixedType == FixedType::Time
                 ? m_value
                 : (m_value > 0 ? m_beginPos.distance(m_endPos) / m_value : 0);
    // No time (or nowhere to go): the effect lands on its first step, with no arc to compute.
    if (m_time <= 0) {
        m_time = 0;
        return;
    }
    m_vx = (m_endPos.x - m_beginPos.x) / m_time;
    const double d = (m_endPos.y - m_beginPos.y) / MeterPix;
    // This solves d = vy0 * t - g * t² / 2 for vy0. For an end 100 pixels higher, 1 s and a
    // gravity of 30, d is 2 and vy0 is (30 + 4) / 2 = 17; at 1 s the height is 50 * (17 - 15) =
    // 100 pixels.
    m_vy0 = (m_gravity * m_time * m_time + 2 * d) / (2 * m_time);
    if (m_rotate) {
        SetFacing(0);
    }
}

void ParabolaAttribute::SetFacing(double t) {
    // The horizontal speed is turned into metres so that both components share a unit; mixed units
    // would give a wrong angle.
    const engine::Vec2 velocity(float(m_vx / MeterPix), float(m_vy0 - m_gravity * t));
    effectattr::FaceMove(*m_pEffect, engine::Vec2(), velocity);
}

void ParabolaAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (!m_bActive || m_bOver) {
        return;
    }
    // The clamp stops a long step from flying past the end: at 0.9 s of a 1 s flight, a step of
    // 0.3 gives 1.0, and the effect is put on the exact end point.
    const double t = std::clamp(m_elapsed + dt, 0.0, m_time);
    m_elapsed = t;
    if (t >= m_time) {
        m_pEffect->setPosition(m_endPos);
    } else {
        const double height = MeterPix * (m_vy0 * t - m_gravity * t * t / 2);
        m_pEffect->setPosition(m_beginPos + engine::Vec2(float(m_vx * t), float(height)));
    }
    if (m_rotate && m_time > 0) {
        SetFacing(t);
    }
    if (t >= m_time) {
        SetOver();
    }
}
