#include "app/effect/attribute/TrackAttribute.h"

TrackAttribute::TrackAttribute(EffectBase* effect, double timeNext, std::optional<double> speed,
                               bool rotate, bool refind, bool random)
    : AttributeBase(td::AttributeType::Track, effect, timeNext),
      m_speed(speed),
      m_rotate(rotate),
      m_refind(refind),
      m_random(random) {}

void TrackAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
