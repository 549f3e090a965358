// Turns a standing prop left and right now and then, with a step on an animation.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"

class TurnAutoAttribute : public AttributeBase {
public:
    TurnAutoAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry);
    void Update(float dt) override;

protected:
    AttributeInfo m_entry;  ///< the whole entry: the class reads its keys itself
};
