// The bombardment mode's monster strength: a starting factor per difficulty that rises every
// add_wave monsters.
#pragma once

#include <array>

namespace config {

struct BombConfig {
    double troop_gap;                  ///< seconds between two monsters of the monster plan
    std::array<double, 3> init_ratio;  ///< starting factor for difficulty 1, 2, 3
    int add_wave;                      ///< monsters after which the factor rises
    double add_ratio;                  ///< rise per step
};

inline constexpr BombConfig bomb_config{1, {0.6, 1.2, 2.0}, 10, 0.1};

/// The factor of HP, attack and defence of the n-th monster (from 1) of a bombardment battle.
constexpr double BombMonsterRatio(int difficulty, int n) {
    return bomb_config.init_ratio[difficulty - 1] +
           bomb_config.add_ratio * ((n - 1) / bomb_config.add_wave);
}

}  // namespace config
