// The five entries of the dungeon dialog, in button order.
#pragma once

#include "app/utils/constants/UiEnums.h"

#include <array>
#include <string_view>

namespace config {

struct DungeonEntry {
    td::UIModule id;          ///< module the button opens
    std::string_view name;    ///< caption under the button
    std::string_view bg;      ///< picture
    std::array<int, 2> open;  ///< two weekdays shown (0 Sunday .. 6 Saturday); open every day
};

inline constexpr std::array<DungeonEntry, 5> dungeon_config{{
    {td::UIModule::Rob, "Rob", "UI/dungeon/1.png", {1, 6}},
    {td::UIModule::Trial, "Trial", "UI/dungeon/2.png", {2, 6}},
    {td::UIModule::Endless, "Endless", "UI/dungeon/3.png", {3, 6}},
    {td::UIModule::Collect, "Collect", "UI/dungeon/4.png", {4, 0}},
    {td::UIModule::Bombard, "Bomb", "UI/dungeon/5.png", {5, 0}},
}};

}  // namespace config
