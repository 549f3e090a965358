// The hero voices: per hero family (hero id / 100) the voices of walking, casting and dying;
// a caller picks one entry at random.
#pragma once

#include <vector>

struct HeroSoundConfig {
    std::vector<int> move;   ///< when the hero is sent to walk
    std::vector<int> magic;  ///< when it casts
    std::vector<int> dead;   ///< when it dies
};

/// The voices of hero `heroId` (ids 1000-1899), or null for any other id.
const HeroSoundConfig* GetHeroSoundConfig(int heroId);
