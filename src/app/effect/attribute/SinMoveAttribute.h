// Moves the effect along a sine wave laid on a straight line.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>

class SinMoveAttribute : public AttributeBase {
public:
    SinMoveAttribute(EffectBase* effect, double timeNext, std::optional<double> speed,
                     std::optional<engine::Vec2> pos, bool rotate);
    void Update(float dt) override;

    /// The destination, which creators may rewrite before the effect enters the map.
    std::optional<engine::Vec2> m_pos;

protected:
    std::optional<double> m_speed;
    bool m_rotate;
};
