#include "app/effect/attribute/AddAchievementAttribute.h"

AddAchievementAttribute::AddAchievementAttribute(EffectBase* effect, double timeNext,
                                                 const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::OverAchievement, effect, timeNext), m_entry(entry) {}

void AddAchievementAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
