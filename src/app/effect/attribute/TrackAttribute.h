// A homing flight: the effect flies straight at its target's hit point, kept within the
// rectangle of its start and that point, and ends on arrival. With `refind` a dead or vanished
// target is replaced by the nearest living actor of the side the owner fought against.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>

class ActorBase;

class TrackAttribute : public AttributeBase {
public:
    /// The span of the `random` offset on each axis (-14..15).
    static constexpr int kRandomRange = 30;

    TrackAttribute(EffectBase* effect, double timeNext, std::optional<double> speed, bool rotate,
                   bool refind, bool random);
    void Active() override;
    void Update(float dt) override;

    /// The living target, or with `refind` the nearest living opposing actor (which becomes the
    /// effect's target), else none; with nobody living, the effect's target as it is.
    virtual ActorBase* FindTarget();

    engine::Vec2 GetTargetPos() const { return m_targetPos; }

protected:
    /// A Track built for another reported type (the path-following walker).
    TrackAttribute(td::AttributeType type, EffectBase* effect, double timeNext,
                   std::optional<double> speed, bool refind);

    double m_speed;
    bool m_rotate = false;
    bool m_refind;
    engine::Vec2 m_offset;
    engine::Vec2 m_targetPos;
    engine::Vec2 m_startPos;
};
