#include "app/effect/attribute/ScaleAttribute.h"

ScaleAttribute::ScaleAttribute(EffectBase* effect, double timeNext, std::optional<double> scaleType,
                               std::optional<double> time, std::optional<double> x,
                               std::optional<double> y)
    : AttributeBase(td::AttributeType::Scale, effect, timeNext),
      m_scaleType(scaleType),
      m_time(time),
      m_x(x),
      m_y(y) {}

void ScaleAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
