// Removes its own effect (id -1) or every live effect of an id; over at once.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class RemoveEffectAttribute : public AttributeBase {
public:
    RemoveEffectAttribute(EffectBase* effect, double timeNext, std::optional<double> id);
    void Active() override;

protected:
    std::optional<int> m_id;
};
