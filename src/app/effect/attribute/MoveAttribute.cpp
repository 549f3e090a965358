/*
 * Works out a fixed start and end point on activation, then advances the effect towards the end on
 * each step until it stands there. The constructor settles the defaults and draws the random
 * offset; the end point waits for activation, so a point rewritten in between still counts.
 */
#include "app/effect/attribute/MoveAttribute.h"

#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"

#include <algorithm>

// A missing moveType means Relative, and so does any value other than 0.
MoveAttribute::MoveAttribute(EffectBase* effect, double timeNext, std::optional<double> moveType,
                             std::optional<double> speed, std::optional<engine::Vec2> pos,
                             bool rotate, bool random, std::optional<double> acc, bool adjustDir)
    : AttributeBase(td::AttributeType::Move, effect, timeNext),
      m_pos(pos),
      m_moveType(moveType.value_or(1) == 0 ? MoveType::Absolute : MoveType::Relative),
      m_speed(speed.value_or(0)),
      m_rotate(rotate),
      m_acc(acc.value_or(0)),
      m_adjustDir(adjustDir) {
    if (!m_pos && effect) {
        m_pos = effect->getPosition();
    }
    if (random) {
        engine::Random& draw = effectattr::BattleRandom();
        m_offset.x = float(draw.nextInt(1, kRandomRange) - kRandomRange / 2);
        m_offset.y = float(draw.nextInt(1, kRandomRange) - kRandomRange / 2);
    }
}

void MoveAttribute::Active() {
    AttributeBase::Active();
    m_startPos = m_pEffect->getPosition();
    m_targetPos = m_pos.value_or(engine::Vec2());
    if (m_moveType == MoveType::Relative) {
        m_targetPos += m_startPos;
    }
    // The offset goes in before the mirroring, so it is mirrored along x with the rest.
    m_targetPos += m_offset;
    // Content drawn facing the other way flies the mirrored way: mirrored about the start.
    if (m_adjustDir) {
        if (engine::Node* content = m_pEffect->GetContentNode()) {
            // A start at x 100, an end at 160 and a scale of -1 give a negative product, so the
            // end moves to 2 * 100 - 160 = 40. The y coordinate is kept.
            if ((m_targetPos.x - m_startPos.x) * content->getScaleX() < 0) {
                m_targetPos.x = 2 * m_startPos.x - m_targetPos.x;
            }
        }
    }
    if (m_rotate) {
        effectattr::FaceMove(*m_pEffect, m_startPos, m_targetPos);
    }
}

void MoveAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (!m_bActive || m_bOver) {
        return;
    }
    // The speed changes before the step is taken: 100 with an acceleration of -50 over 0.5 s gives
    // 75, so this step covers up to 37.5 pixels. The lower bound of 0 keeps braking from turning
    // into a backward flight.
    m_speed = std::clamp(m_speed + m_acc * dt, 0.0, kMaxSpeed);
    const engine::Vec2 from = m_pEffect->getPosition();
    const engine::Vec2 to = effectattr::StepWithin(from, m_targetPos, float(m_speed * dt), m_startPos);
    m_pEffect->setPosition(to);
    if (m_rotate) {
        effectattr::FaceMove(*m_pEffect, from, to);
    }
    // Only the point ends a move: one without speed, or brought to rest short of it, goes on
    // for good (what waits for it keeps waiting).
    if (to == m_targetPos) {
        // The end depends on StepWithin returning a point that compares equal to m_targetPos.
        SetOver();
    }
}
