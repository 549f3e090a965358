// Puts the effect at a point at once: a map point, an offset from where it stands, or its
// target's point; a spread moves the point at random. It ends in its start.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>

class PlaceAttribute : public AttributeBase {
public:
    enum class PlaceType { Relative = 0, Absolute = 1, Actor = 2 };

    PlaceAttribute(EffectBase* effect, double timeNext, std::optional<double> placeType,
                   std::optional<engine::Vec2> pos, std::optional<engine::Vec2> range);
    void Active() override;

    /// The point (or offset): the effect's position when built unless the entry gives one;
    /// creators may rewrite it before the effect enters the map.
    std::optional<engine::Vec2> m_pos;

protected:
    PlaceType m_placeType;
    std::optional<engine::Vec2> m_range;
};
