// What the trigger actions and conditions reach outside the battle registries: the running
// scene, the tutorial guide and the main menu. Their owners fill these at start-up; an unset
// link does nothing (and answers false or nothing), so a trigger never fails for a missing one.
// The running scene's type is not here: it is NetLinks::getRunningSceneType.
#pragma once

#include "engine/base/Types.h"

#include <functional>
#include <vector>

struct TriggerLinks {
    // ---- the running scene -----------------------------------------------------------------
    /// The scene's pause counter: true adds one level, false removes one (never below 0).
    std::function<void(bool pause)> setScenePause;
    /// Leaves for the loading scene of (mapId, missionId).
    std::function<void(int mapId, int missionId)> enterBattle;
    /// The main menu's bottom menu `menu` (1 left, 2 right) at a point, and the zoom of its map
    /// onto a point. The main menu has neither yet.
    std::function<void(int menu, const engine::Vec2& point)> toggleBottomMenu;
    std::function<void(const engine::Vec2& point)> panelBgCallback;

    // ---- the tutorial guide ----------------------------------------------------------------
    std::function<bool(int group)> isGuideGroupOver;
    /// Adds the group to the saved list (written to the "guide" mark).
    std::function<void(int group)> saveGuideGroup;
    /// Marks a guide as running and runs the current step of the current group.
    std::function<void(int id)> startUI;
    /// Starts the first listed group that is not over, at `priority`.
    std::function<void(const std::vector<int>& groups, int priority)> startGuideGroup;

    static TriggerLinks& Get();
};
