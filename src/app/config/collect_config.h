// The collect mode: per collect type (the three panels of the collect dialog) and difficulty,
// the items the battle collects with their goals and the mission the panel starts.
#pragma once

#include <array>
#include <vector>

namespace config {

struct CollectItem {
    int id;   ///< item collected
    int max;  ///< goal
};

struct CollectConfig {
    /// [type - 1][difficulty - 1]: the items of a panel at a difficulty.
    std::array<std::array<std::vector<CollectItem>, 3>, 3> Items;
    /// [type - 1][difficulty - 1]: the mission (battle map) started.
    std::array<std::array<int, 3>, 3> MissionIds;
};

inline const CollectConfig collect_config{
    {{
        {{{{20105, 20}}, {{20105, 20}, {20112, 10}}, {{20112, 20}, {20106, 10}}}},
        {{{{20102, 20}}, {{20102, 20}, {20103, 10}}, {{20103, 20}, {20104, 10}}}},
        {{{{20118, 20}}, {{20118, 20}, {20003, 10}}, {{20003, 20}, {20113, 10}}}},
    }},
    {{{6001, 6004, 6007}, {6002, 6005, 6008}, {6003, 6006, 6009}}},
};

}  // namespace config
