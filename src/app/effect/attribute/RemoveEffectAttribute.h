// Removes the effect itself or every live effect of an id.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class RemoveEffectAttribute : public AttributeBase {
public:
    RemoveEffectAttribute(EffectBase* effect, double timeNext, std::optional<double> id);
    void Update(float dt) override;

protected:
    std::optional<double> m_id;
};
