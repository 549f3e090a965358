// Shows or hides the effect.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

class VisibleAttribute : public AttributeBase {
public:
    VisibleAttribute(EffectBase* effect, double timeNext, bool visible);
    void Update(float dt) override;

protected:
    bool m_visible;
};
