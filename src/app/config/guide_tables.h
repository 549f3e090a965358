// The training battle's own soldiers and monsters by wave (Config/guide_soldiers.csv and
// Config/guide_monsters.csv, described in res/Config/guide.md), read on first use.
#pragma once

#include <vector>

namespace config {

/// One unit of a wave: its soldier or monster id and where it starts, in map pixels.
struct GuideUnit {
    int id = 0;
    float x = 0;
    float y = 0;
    /// False for a monster row without a place (x and y left empty): it is only preloaded.
    bool placed = true;
};

/// The soldiers of wave 1 or 2, in table order; empty for any other wave. Every one has a place.
const std::vector<GuideUnit>& guide_soldiers(int wave);
/// The monsters of wave 1 or 2, in table order; empty for any other wave. The first wave is
/// only preloaded, so its rows have no place.
const std::vector<GuideUnit>& guide_monsters(int wave);

}  // namespace config
