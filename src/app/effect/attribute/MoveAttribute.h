// Moves the effect in a straight line to a point, at a speed that may grow or shrink.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>

class MoveAttribute : public AttributeBase {
public:
    MoveAttribute(EffectBase* effect, double timeNext, std::optional<double> moveType,
                  std::optional<double> speed, std::optional<engine::Vec2> pos, bool rotate,
                  bool random, std::optional<double> acc, bool adjustDir);
    void Update(float dt) override;

    /// The destination, which creators may rewrite before the effect enters the map.
    std::optional<engine::Vec2> m_pos;

protected:
    std::optional<double> m_moveType;
    std::optional<double> m_speed;
    bool m_rotate;
    bool m_random;
    std::optional<double> m_acc;
    bool m_adjustDir;
};
