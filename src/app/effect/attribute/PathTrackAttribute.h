// A walker that follows a path found on the map to its target's hit point, waypoint by
// waypoint, sorting with the units as it goes. The path is planned again only when the target
// dies; with `refind` the new target is the nearest living opposing actor, and while nobody
// lives the dead one is planned to again at most once a second. It reports as a Track.
#pragma once

#include "app/effect/attribute/TrackAttribute.h"

#include <optional>
#include <vector>

class PathTrackAttribute : public TrackAttribute {
public:
    /// Seconds between two plans towards a target that is already dead.
    static constexpr double kReplanGap = 1;

    PathTrackAttribute(EffectBase* effect, double timeNext, std::optional<double> speed,
                       bool rotate, bool refind);
    void Active() override;
    void Update(float dt) override;

    /// Its own target while that lives, then as a Track.
    ActorBase* FindTarget() override;

    const std::vector<engine::Vec2>& GetWaypoints() const { return m_waypoints; }

protected:
    /// Chooses a target and finds the path to it; false (and over) without either.
    bool Plan();
    bool IsTargetAlive() const;

    std::optional<int> m_iTargetTag;
    std::vector<engine::Vec2> m_waypoints;
    double m_replanWait = 0;
};
