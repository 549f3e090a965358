// The native part of the game's level resets: what the native objects hold for a battle, a
// scene or a login is dropped when the game's managers of that level are reset.
#pragma once

namespace native {

class ZGameControl {
public:
    /// Level numbers as the game's managers use them: 0 leaving the game, 1 logout, 2 scene
    /// switch, 3 entering a battle map. Called after the game's managers of `level` and up
    /// were reset.
    ///
    /// A scene switch or a lower level clears the director's own-pause flag (no pausing
    /// dialog outlives a scene) and drops the preloaded skeletons and particle descriptions,
    /// which the loading screen preloads again for the next battle. Entering a battle map
    /// (level 3) leaves both.
    static void ClearValueForType(int level);
};

}  // namespace native
