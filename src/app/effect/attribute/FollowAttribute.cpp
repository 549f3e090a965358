#include "app/effect/attribute/FollowAttribute.h"

FollowAttribute::FollowAttribute(EffectBase* effect, double timeNext, std::optional<double> zorder,
                                 std::optional<double> time, std::optional<double> offsetX,
                                 std::optional<double> offsetY, bool bTarget)
    : AttributeBase(td::AttributeType::Follow, effect, timeNext),
      m_zorder(zorder),
      m_time(time),
      m_offsetX(offsetX),
      m_offsetY(offsetY),
      m_bTarget(bTarget) {}

void FollowAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
