// A dropped load: what a collecting soldier carried when it died. It drifts slowly on along the
// rest of that soldier's path toward the resource hole and vanishes at the path's end, unless a
// free collecting soldier comes within reach; then it flies to that soldier and is picked up.
#pragma once

#include "app/actor/ActorBase.h"

#include <optional>
#include <vector>

class ZiYuan : public ActorBase {
public:
    /// Drift speed, pixels per second.
    static constexpr double kSpeed = 10;
    /// Flight speed toward the soldier, pixels per second.
    static constexpr double kFlightSpeed = 600;
    /// A free soldier this near is drawn (100 px), the load is handed over this near (50 px).
    static constexpr double kAttractDistance = 100;
    static constexpr double kHandOverDistance = 50;

    ZiYuan();

    void Update(float dt) override;
    /// The drift route from the dead soldier's tile path (start to the hole): the points after
    /// the one nearest to the pickup; near the path's end only that nearest point.
    void SetPath(const std::vector<engine::Vec2>& tiles);
    const std::vector<engine::Vec2>& GetPath() const { return m_vPath; }
    /// What the pickup gives.
    void SetCollectionRes(td::ResourceType type, double amount) {
        m_eResource = type;
        m_iNum = amount;
    }
    td::ResourceType GetResourceType() const { return m_eResource; }
    double GetNum() const { return m_iNum; }
    double GetSpeed() const { return m_iSpeed; }
    /// The tag of the soldier it flies to, none while it drifts.
    std::optional<int> GetTargetTag() const { return m_pTarget; }

private:
    /// Flies toward the target soldier or hands the load over; false when the target is gone.
    bool _FlyToTarget(float dt);
    void _Drift(float dt);
    void _Attract();

    std::vector<engine::Vec2> m_vPath;
    std::vector<engine::Vec2> m_PathVec;
    int m_pathCount = 1;  ///< 1-based index of the next route point to head for
    td::ResourceType m_eResource = td::ResourceType::Non;
    double m_iNum = 0;
    double m_iSpeed = kSpeed;
    std::optional<int> m_pTarget;
};
