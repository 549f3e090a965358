// The troop tip: a marker at a point of a map path that announces a wave and counts its wait
// down, with an off-screen copy on the battle interface's root. When its countdown ends it
// releases the wave (TROOP_TIME_OVER with its index) and goes 0.1 s later.
#pragma once

#include "app/scenes/MonsterPlan.h"
#include "engine/core/Node.h"

namespace engine {
class Label;
}
namespace native {
class CGameTileMap;
}

class TroopTip : public engine::Node {
public:
    static engine::Ptr<TroopTip> create(const TroopTipInfo& info);
    explicit TroopTip(TroopTipInfo info);

    /// Stands at point `pathIndex` of the path `pathID` (the path's first point when it has
    /// fewer) and puts the off-screen copy on the battle interface's root.
    void AddToMap(native::CGameTileMap* map);
    /// The spawn wait becomes the tip's wait + 2 s; a held wait ("^") stays held.
    void onEnter() override;
    /// Counts the wait down while the battle scene is not paused, and not at all when the wait
    /// is 0 or less.
    void update(float dt) override;
    /// Removes the off-screen copy and whatever the tip has opened.
    void RemoveOther();

    const TroopTipInfo& GetInfo() const { return m_info; }
    double GetTimeLeft() const { return m_timeLeft; }
    engine::Node* GetCopy() const { return m_copy.get(); }

private:
    void _Over();

    TroopTipInfo m_info;
    double m_timeLeft = 0;
    bool m_bOver = false;
    engine::Ptr<engine::Label> m_label;
    engine::Ptr<engine::Node> m_copy;
};
