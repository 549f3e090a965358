// The incoming-wave marker: it stands on the map at the point of a path where a wave will
// enter, with an arrow towards where the monsters come from, a ring that fills as the wait runs
// out and, on a tap, the list of the monsters announced. While its point is off screen, a copy
// (the edge indicator) sits at the screen's edge on the HUD's root with its arrow turned towards
// the marker. When its countdown ends it releases the wave (TROOP_TIME_OVER with its index) and
// goes 0.1 s later. A tap only opens or closes the list: it calls nothing early.
#pragma once

#include "app/scenes/MonsterPlan.h"
#include "engine/core/Node.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

#include <optional>

namespace engine {
class EventListenerTouchOneByOne;
}  // namespace engine
namespace native {
class CGameTileMap;
}

class TroopTip : public engine::Node {
public:
    /// Seconds added to the wait for the scene's own spawn timer, so that the marker's report
    /// comes first.
    static constexpr double TIMEOFFSET = 2;
    /// Seconds a finished marker stays before it goes.
    static constexpr float kRemoveDelay = 0.1f;
    /// The monster list's panel, and the gap between its rows.
    static constexpr float kListWidth = 300;
    static constexpr float kListHeight = 200;
    static constexpr float kRowGap = 40;
    /// The marker's list beside it (map units), the indicator's beside it (x UI scale).
    static constexpr float kListOffset = 240;
    static constexpr float kCopyListOffset = 160;
    /// The indicator keeps this far (x UI scale) from the screen's left and right edges, and
    /// inside this band of the screen's height.
    static constexpr float kEdgeMargin = 50;
    static constexpr float kBandLow = 0.25f;
    static constexpr float kBandHigh = 0.85f;
    static constexpr const char* kEnterEffect = "UI_effect/UI_kezhitishi_01";

    static engine::Ptr<TroopTip> create(const TroopTipInfo& info);
    explicit TroopTip(TroopTipInfo info);

    /// Stands at the `pathIndex`-th point (from 1) of the path `pathID` at the map z-order UI,
    /// and makes the hidden edge indicator on the HUD's root. A point the path does not have is
    /// logged and alerted, and the marker is not placed. False then.
    bool AddToMap(native::CGameTileMap* map);
    /// The entry effect, the touches, the countdown; the scene's spawn wait becomes the wait
    /// + TIMEOFFSET (a held wait "^" stays held until a TROOP_TIME_OVER).
    void onEnter() override;
    /// Takes the indicator and the lists away with the marker.
    void onExit() override;
    /// The indicator first; then, unless the scene is paused, the wait is 0 or less or the
    /// countdown is over, the countdown.
    void update(float dt) override;
    /// Removes the edge indicator and both monster lists.
    void RemoveOther();

    /// The arrow's clockwise rotation for a direction code (0 left ... 7 down-left).
    static float ArrowRotation(int dir);
    /// The clockwise angle in degrees from straight up to the vector `from` -> `to`.
    static float AngleTowards(engine::Vec2 from, engine::Vec2 to);
    /// Where the indicator stands for a marker at `screenPoint`: held inside the edges and the
    /// band. Nothing when the point is on screen (no indicator).
    static std::optional<engine::Vec2> EdgePosition(engine::Vec2 screenPoint, engine::Size screen,
                                                    float uiScale);

    void OpenList();
    void CloseList();
    void OpenCopyList();
    void CloseCopyList();

    // ---- what tests and tools look at -----------------------------------------------------------
    const TroopTipInfo& GetInfo() const { return m_info; }
    double GetElapsed() const { return m_elapsed; }
    bool IsPlaced() const { return m_bPlaced; }
    bool IsOver() const { return m_bOver; }
    /// The ring's fill in percent.
    float GetPercentage() const;
    engine::Node* GetBody() const { return m_body.get(); }
    engine::Node* GetArrow() const { return m_arrow.get(); }
    engine::Node* GetLight() const { return m_light.get(); }
    engine::Node* GetCopy() const { return m_copy.get(); }
    engine::Node* GetCopyArrow() const { return m_copyArrow.get(); }
    engine::ProgressTimer* GetCopyRing() const { return m_copyRing.get(); }
    engine::Node* GetList() const { return m_list.get(); }
    engine::Node* GetCopyList() const { return m_copyList.get(); }
    /// The marker's point on the screen.
    engine::Vec2 GetScreenPoint() const;

private:
    /// The list panel: title, separator and one row per announced monster, the pointer on its
    /// left edge (pointing left) or its right edge.
    engine::Ptr<engine::Node> _CreateList(bool pointerLeft) const;
    void _UpdateCopy();
    void _AddTouches();
    void _Over();

    TroopTipInfo m_info;
    double m_elapsed = 0;
    bool m_bOver = false;
    bool m_bPlaced = false;
    bool m_bListOpen = false;
    bool m_bCopyListOpen = false;
    engine::Ptr<engine::Sprite> m_body;
    engine::Ptr<engine::Sprite> m_arrow;
    engine::Ptr<engine::Sprite> m_light;
    engine::Ptr<engine::ProgressTimer> m_ring;
    engine::Ptr<engine::Node> m_copy;
    engine::Ptr<engine::Sprite> m_copyBody;
    engine::Ptr<engine::Sprite> m_copyArrow;
    engine::Ptr<engine::ProgressTimer> m_copyRing;
    engine::Ptr<engine::Node> m_list;
    engine::Ptr<engine::Node> m_copyList;
    engine::Ptr<engine::EventListenerTouchOneByOne> m_copyTouch;
};
