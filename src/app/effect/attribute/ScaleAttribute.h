// Changes the effect node's scale in a straight line over a time: to given factors, or by
// factors of its scale at the start.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>

class ScaleAttribute : public AttributeBase {
public:
    enum class ScaleType { Relative = 0, Absolute = 1 };

    ScaleAttribute(EffectBase* effect, double timeNext, std::optional<double> scaleType,
                   std::optional<double> time, std::optional<double> x, std::optional<double> y);
    void Active() override;
    void Update(float dt) override;

protected:
    ScaleType m_scaleType;
    double m_time;
    std::optional<double> m_x;
    std::optional<double> m_y;
    engine::Vec2 m_begin;
    engine::Vec2 m_end;
    double m_elapsed = 0;
};
