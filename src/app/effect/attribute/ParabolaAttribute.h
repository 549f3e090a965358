// Flies the effect along a ballistic arc to a point.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>

class ParabolaAttribute : public AttributeBase {
public:
    ParabolaAttribute(EffectBase* effect, double timeNext, std::optional<double> fixedType,
                      std::optional<double> value, bool rotate, std::optional<engine::Vec2> pos,
                      std::optional<double> moveType, engine::Vec2 rand,
                      std::optional<double> gravity);
    void Update(float dt) override;

    /// The destination, which creators may rewrite before the effect enters the map.
    std::optional<engine::Vec2> m_pos;

protected:
    std::optional<double> m_fixedType;
    std::optional<double> m_value;
    bool m_rotate;
    std::optional<double> m_moveType;
    engine::Vec2 m_rand;
    std::optional<double> m_gravity;
};
