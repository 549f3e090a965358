// The mission goals the battle HUD shows, by mission map id: lines of a title and a content text
// code, and whether the panel shows and hides by itself.
#pragma once

#include <array>
#include <string_view>

namespace config {

struct TargetLine {
    std::string_view title;    ///< text code
    std::string_view content;  ///< text code
};

struct MissionTarget {
    int mapId;
    bool autoShow;
    bool autoHide;
    std::array<TargetLine, 2> items;
};

inline constexpr std::array<MissionTarget, 15> mission_target{{
    {999, false, false, {{{"a00278", "t00027"}, {"a00280", "t00040"}}}},
    {1000, false, false, {{{"a00279", "t00073"}, {"a00279", "t00074"}}}},
    {1001, false, false, {{{"a00279", "t00075"}, {"a00279", "t00093"}}}},
    {1002, false, false, {{{"a00279", "t00076"}, {"a00279", "t00077"}}}},
    {1003, true, false, {{{"a00279", "t00078"}, {"a00279", "t00076"}}}},
    {1004, false, false, {{{"a00279", "t00079"}, {"a00279", "t00080"}}}},
    {1005, true, false, {{{"a00279", "t00079"}, {"a00279", "t00096"}}}},
    {1006, true, false, {{{"a00279", "t00080"}, {"a00279", "t00082"}}}},
    {1007, true, false, {{{"a00279", "t00096"}, {"a00279", "t00083"}}}},
    {1008, false, false, {{{"a00279", "t00081"}, {"a00279", "t00084"}}}},
    {1009, false, false, {{{"a00279", "t00087"}, {"a00279", "t00088"}}}},
    {1011, false, false, {{{"a00279", "t00085"}, {"a00279", "t00086"}}}},
    {1016, true, false, {{{"a00279", "t00089"}, {"a00279", "t00090"}}}},
    {1023, true, false, {{{"a00279", "t00091"}, {"a00279", "t00042"}}}},
    {2000, true, false, {{{"a00279", "t00097"}, {"a00279", "t00071"}}}},
}};

/// The goals of a map, or null.
constexpr const MissionTarget* FindMissionTarget(int mapId) {
    for (const MissionTarget& row : mission_target) {
        if (row.mapId == mapId) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace config
