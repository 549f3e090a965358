#include "app/effect/attribute/MoveAttribute.h"

MoveAttribute::MoveAttribute(EffectBase* effect, double timeNext, std::optional<double> moveType,
                             std::optional<double> speed, std::optional<engine::Vec2> pos,
                             bool rotate, bool random, std::optional<double> acc, bool adjustDir)
    : AttributeBase(td::AttributeType::Move, effect, timeNext),
      m_pos(pos),
      m_moveType(moveType),
      m_speed(speed),
      m_rotate(rotate),
      m_random(random),
      m_acc(acc),
      m_adjustDir(adjustDir) {}

void MoveAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
