// What the buildings ask of parts of the game that fill them in later: the battle scene's camera
// pan and the mode data of a rob battle (the robbed player). (The scene's pause counter is
// TriggerLinks::setScenePause.) Their owners set these; tests set fakes. An unset link answers
// as if there were no scene (a pan ends at once) and no rob record.
#pragma once

#include "engine/base/Types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The player whose vault a rob battle raids: the vault shows the name, the towers take the level.
struct RobOpponent {
    std::string name;
    int level = 1;
};

struct BuildingLinks {
    /// The scene's camera pan: requests a pause, makes the map untouchable, pans from each map
    /// point to the next and then calls `then`; the pause stays until someone takes it back.
    std::function<void(const std::vector<engine::Vec2>& points, std::function<void()> then)>
        mapMove;
    /// The robbed player of the rob battle being played; none without one.
    std::function<std::optional<RobOpponent>()> robOpponent;

    static BuildingLinks& Get();

    static void MapMove(const std::vector<engine::Vec2>& points, std::function<void()> then);
    static std::optional<RobOpponent> GetRobOpponent();
};
