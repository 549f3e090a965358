// The mission target panel: one row per goal of the map's mission_target entry, a box with the
// target icon, the goal's title and its text. The rows wait 800 px to the left of their place
// and slide in (Show), one 0.3 s after the other, and out again (Hide), after which the panel
// removes itself. It shows 2 s after entering the scene when the entry shows by itself or the
// mission has been won before, else when the map's trigger sends SHOW_MISSON_TARGET. A touch on
// a row hides it 0.1 s later; the touch still reaches everything beneath.
#pragma once

#include "app/config/mission_target.h"
#include "engine/core/Node.h"
#include "engine/event/Event.h"

#include <vector>

class BattleTargetUI : public engine::Node {
public:
    static constexpr float kRowHeight = 50;
    static constexpr float kRowGap = 60;
    static constexpr float kSlide = 800;
    static constexpr float kRowDelay = 0.3f;
    static constexpr float kSlideTime = 0.5f;
    static constexpr float kShowDelay = 2;
    static constexpr float kAutoHideDelay = 20;

    static engine::Ptr<BattleTargetUI> create(const config::MissionTarget& entry);
    explicit BattleTargetUI(const config::MissionTarget& entry);

    void onEnter() override;
    void onExit() override;

    void Show();
    void Hide();

    const std::vector<engine::Ptr<engine::Node>>& GetRows() const { return m_rows; }
    bool IsShown() const { return m_bShown; }
    bool IsHiding() const { return m_bHiding; }

private:
    void _AddTouch();

    config::MissionTarget m_data;
    std::vector<engine::Ptr<engine::Node>> m_rows;
    engine::Ptr<engine::EventListenerCustom> m_listener;
    bool m_bShown = false;
    bool m_bHiding = false;
    bool m_bHideAsked = false;
};
