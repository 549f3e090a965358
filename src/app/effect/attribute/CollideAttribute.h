// Watches a rectangle around the effect and hands the actors found in it to the skill.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class CollideAttribute : public AttributeBase {
public:
    CollideAttribute(EffectBase* effect, double timeNext, std::optional<double> groupType,
                     std::optional<double> overType, std::optional<double> value,
                     std::optional<double> width, std::optional<double> height);
    void Update(float dt) override;

protected:
    std::optional<double> m_groupType;
    std::optional<double> m_overType;
    std::optional<double> m_value;
    std::optional<double> m_width;
    std::optional<double> m_height;
};
