#include "app/effect/attribute/PathTrackAttribute.h"

PathTrackAttribute::PathTrackAttribute(EffectBase* effect, double timeNext,
                                       std::optional<double> speed, bool rotate, bool refind)
    : AttributeBase(td::AttributeType::Track, effect, timeNext),
      m_speed(speed),
      m_rotate(rotate),
      m_refind(refind) {}

void PathTrackAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
