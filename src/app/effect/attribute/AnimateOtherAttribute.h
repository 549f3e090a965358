// Plays an animation on another effect, the first live one of an id (the plane makes the statue
// move), as Animate would on its own content; over at once when there is none. It reports as an
// Animate.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/attribute/AnimateAttribute.h"

#include <optional>

class AnimateOtherAttribute : public AnimateAttribute {
public:
    AnimateOtherAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry);
    void Active() override;

protected:
    std::optional<int> m_effectId;
};
