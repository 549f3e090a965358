// Asks the server to grant an achievement.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"

class AddAchievementAttribute : public AttributeBase {
public:
    AddAchievementAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry);
    void Update(float dt) override;

protected:
    AttributeInfo m_entry;  ///< the whole entry: the class reads its keys itself
};
