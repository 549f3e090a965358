// What the entry dialogs of the campaign and of the side modes share: the three difficulty tabs
// "Tab1" to "Tab3" with the look of a locked tab, the side modes' difficulty locks, the attempts
// count, and the road into a battle through the loading scene.
#pragma once

#include "engine/core/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class TabButton;

namespace td {

/// Base-camp level a side-mode difficulty needs (bombardment, collect, trial tower): none for
/// 1, 20 for 2, 30 for 3.
int SideModeLevelNeeded(int difficulty);
bool IsSideModeDifficultyOpen(int difficulty, int campLevel);
/// The toast of a locked side-mode difficulty ("a00341" for 2, "a00342" for 3).
std::string SideModeLockText(int difficulty);

struct DifficultyTabsParams {
    engine::Node* root = nullptr;  ///< where "Tab1" to "Tab3" are found
    int autoSelect = 1;            ///< the tab the group selects on the next frame
    std::function<bool(int difficulty)> isLocked;
    /// The tab handler: false refuses the change.
    std::function<std::optional<bool>(int difficulty)> onSelect;
};
/// The tab group over "Tab1" to "Tab3" with the pictures "UI/button/nandu<d>_icon2.png"
/// (normal) and "_icon1.png" (selected). An open tab is made fully opaque; a locked one gets a
/// grey copy of its normal picture laid over it (the child named kLockedLook).
std::shared_ptr<TabButton> CreateDifficultyTabs(const DifficultyTabsParams& params);
inline constexpr const char* kLockedLook = "LockedLook";
std::string DifficultyTabImage(int difficulty, bool selected);

/// The attempts left today on a text node: red at 0 or less, else white.
void ShowAttemptsLeft(engine::Node* label, int attempts);

/// Replaces the running scene by the loading scene of the map (and the mission, when it is not
/// the map's own), which removes every dialog.
void EnterBattle(int mapId, std::optional<int> missionId = std::nullopt);

}  // namespace td
