// The sounds each kind of scene preloads when it is entered (and unloads when it is left).
#pragma once

#include "app/utils/constants/GameEnums.h"

#include <vector>

/// The sound ids of `scene`; empty for a scene kind without a row.
const std::vector<int>& GetScenePreloadSounds(td::SceneType scene);
