/*
 * Sorts the rows of the two training-battle tables into one unit list per wave and returns those
 * lists by reference. Both public functions share one reader and one lookup, and differ only in
 * the file and in whether a row may lack a place.
 */
#include "app/config/guide_tables.h"

#include "app/info/InfoManager.h"

#include <array>
#include <string>

namespace config {

namespace {

using Waves = std::array<std::vector<GuideUnit>, 2>;

/// `unplacedAllowed`: a row may leave both x and y empty (a unit that is only preloaded).
Waves readWaves(const std::string& file, bool unplacedAllowed) {
    Waves waves;
    info::ForEachRecord(file, [&](const info::Row& row) {
        const std::optional<int> wave = row.Whole("wave"), id = row.Whole("id"), x = row.Whole("x"),
                                 y = row.Whole("y");
        // Both cells must be empty; a row with just one of them empty still goes through the
        // number checks below.
        const bool unplaced =
            unplacedAllowed && row.Packed("x").empty() && row.Packed("y").empty();
        if (!wave || *wave < 1 || *wave > 2) {
            row.Reject("wave", "is not 1 or 2");
        } else if (!id) {
            row.Reject("id", "is not a whole number");
        } else if (unplaced) {
            // Wave numbers start at 1 and the array at 0, so wave 2 lands in waves[1].
            waves[std::size_t(*wave - 1)].push_back({*id, 0, 0, false});
        } else if (!x || !y) {
            row.Reject(!x ? "x" : "y", "is not a whole number");
        } else {
            waves[std::size_t(*wave - 1)].push_back({*id, float(*x), float(*y)});
        }
    });
    return waves;
}

const std::vector<GuideUnit>& waveOf(const Waves& waves, int wave) {
    // Static because a reference to it is returned and must outlive the call.
    static const std::vector<GuideUnit> kNone;
    return wave == 1 || wave == 2 ? waves[std::size_t(wave - 1)] : kNone;
}

}  // namespace

const std::vector<GuideUnit>& guide_soldiers(int wave) {
    // Initialised once, on the first call, so later calls reuse the lists and earlier references
    // stay valid.
    static const Waves waves = readWaves("Config/guide_soldiers.csv", false);
    return waveOf(waves, wave);
}

const std::vector<GuideUnit>& guide_monsters(int wave) {
    static const Waves waves = readWaves("Config/guide_monsters.csv", true);
    return waveOf(waves, wave);
}

}  // namespace config
