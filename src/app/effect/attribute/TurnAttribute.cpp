#include "app/effect/attribute/TurnAttribute.h"

TurnAttribute::TurnAttribute(EffectBase* effect, double timeNext, std::optional<double> speed,
                             std::optional<double> radius, bool rotate)
    : AttributeBase(td::AttributeType::Turn, effect, timeNext),
      m_speed(speed),
      m_radius(radius),
      m_rotate(rotate) {}

void TurnAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
