// Moves the effect in a straight line to a point (a map point, or an offset from where the move
// starts), at a speed that acceleration may change, kept within 0..2000 pixels per second. It
// ends on the point and only there: without speed it never ends.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>

class MoveAttribute : public AttributeBase {
public:
    enum class MoveType { Absolute = 0, Relative = 1 };
    static constexpr double kMaxSpeed = 2000;
    /// The half-span of the `random` offset added to the point on each axis (-14..15).
    static constexpr int kRandomRange = 30;

    MoveAttribute(EffectBase* effect, double timeNext, std::optional<double> moveType,
                  std::optional<double> speed, std::optional<engine::Vec2> pos, bool rotate,
                  bool random, std::optional<double> acc, bool adjustDir);
    void Active() override;
    void Update(float dt) override;

    /// The point (map point or offset): the effect's position when built unless the entry gives
    /// one; creators may rewrite it before the effect enters the map.
    std::optional<engine::Vec2> m_pos;

    engine::Vec2 GetTargetPos() const { return m_targetPos; }
    double GetSpeed() const { return m_speed; }

protected:
    MoveType m_moveType;
    double m_speed;
    bool m_rotate;
    engine::Vec2 m_offset;  ///< the random offset, drawn when built
    double m_acc;
    bool m_adjustDir;
    engine::Vec2 m_startPos;
    engine::Vec2 m_targetPos;
};
