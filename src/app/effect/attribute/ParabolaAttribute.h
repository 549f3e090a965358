// Flies the effect on a ballistic arc to a landing point in a fixed time, or at a fixed speed
// along the straight line, under a gravity of 30 m/s² at 50 pixels per metre: the arc lands on
// the point exactly when the flight time is up.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>

class ParabolaAttribute : public AttributeBase {
public:
    enum class FixedType { Time = 0, Speed = 1 };
    enum class MoveType { Absolute = 0, Relative = 1 };
    static constexpr double G = 30;         ///< metres per second squared
    static constexpr double MeterPix = 50;  ///< pixels per metre

    ParabolaAttribute(EffectBase* effect, double timeNext, std::optional<double> fixedType,
                      std::optional<double> value, bool rotate, std::optional<engine::Vec2> pos,
                      std::optional<double> moveType, engine::Vec2 rand,
                      std::optional<double> gravity);
    void Active() override;
    void Update(float dt) override;

    /// The landing point (or offset), when the entry gives one; creators may rewrite it before
    /// the effect enters the map.
    std::optional<engine::Vec2> m_pos;

    double GetFlightTime() const { return m_time; }
    engine::Vec2 GetEndPos() const { return m_endPos; }

protected:
    void SetFacing(double t);

    FixedType m_fixedType;
    double m_value;
    bool m_rotate;
    MoveType m_moveType;
    engine::Vec2 m_offset;  ///< the landing spread, drawn when built
    double m_gravity;
    double m_elapsed = 0;
    double m_time = 0;
    engine::Vec2 m_beginPos;
    engine::Vec2 m_endPos;
    double m_vx = 0;   ///< pixels per second
    double m_vy0 = 0;  ///< metres per second
};
