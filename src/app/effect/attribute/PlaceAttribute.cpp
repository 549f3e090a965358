#include "app/effect/attribute/PlaceAttribute.h"

PlaceAttribute::PlaceAttribute(EffectBase* effect, double timeNext, std::optional<double> placeType,
                               std::optional<engine::Vec2> pos, std::optional<engine::Vec2> range)
    : AttributeBase(td::AttributeType::Place, effect, timeNext),
      m_pos(pos),
      m_placeType(placeType),
      m_range(range) {}

void PlaceAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
