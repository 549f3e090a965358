// Puts the effect at a point at once.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>

class PlaceAttribute : public AttributeBase {
public:
    PlaceAttribute(EffectBase* effect, double timeNext, std::optional<double> placeType,
                   std::optional<engine::Vec2> pos, std::optional<engine::Vec2> range);
    void Update(float dt) override;

    /// The destination, which creators may rewrite before the effect enters the map.
    std::optional<engine::Vec2> m_pos;

protected:
    std::optional<double> m_placeType;
    std::optional<engine::Vec2> m_range;
};
