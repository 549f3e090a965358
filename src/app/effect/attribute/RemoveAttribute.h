// Switches off the first attribute of a type in its own effect (it gets no more steps but still
// counts in the chain); over once it has released the next one.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"

#include <optional>

class RemoveAttribute : public AttributeBase {
public:
    RemoveAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry);
    void Active() override;
    void Update(float dt) override;

protected:
    std::optional<int> m_attributeType;
};
