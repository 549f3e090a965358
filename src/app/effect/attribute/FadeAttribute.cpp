#include "app/effect/attribute/FadeAttribute.h"

FadeAttribute::FadeAttribute(EffectBase* effect, double timeNext, std::optional<double> time,
                             std::optional<double> fromOpacity, std::optional<double> toOpacity)
    : AttributeBase(td::AttributeType::Fade, effect, timeNext),
      m_time(time),
      m_fromOpacity(fromOpacity),
      m_toOpacity(toOpacity) {}

void FadeAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
