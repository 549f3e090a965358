// Moves the effect along a straight line to a point with a sine wave laid over it (wavelength
// 100 pixels, amplitude 5): a whole number of half-waves, so the wave meets the line at both
// ends; a line shorter than 25 pixels is flown straight.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>

class SinMoveAttribute : public AttributeBase {
public:
    static constexpr double kHalfWave = 50;  ///< pixels
    static constexpr double kAmplitude = 5;  ///< pixels

    SinMoveAttribute(EffectBase* effect, double timeNext, std::optional<double> speed,
                     std::optional<engine::Vec2> pos, bool rotate);
    void Active() override;
    void Update(float dt) override;

    /// The end point, when the entry gives one (else the effect's target point at the start).
    std::optional<engine::Vec2> m_pos;

    int GetHalfWaves() const { return m_halfWaves; }

protected:
    double m_speed;
    bool m_rotate;
    double m_elapsed = 0;
    engine::Vec2 m_startPos;
    double m_angle = 0;   ///< counterclockwise angle of the line, degrees
    double m_length = 0;  ///< pixels
    int m_halfWaves = 0;
    double m_frequency = 0;  ///< radians per pixel along the line
};
