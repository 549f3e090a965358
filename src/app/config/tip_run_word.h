// The text codes of the loading tips; the clearing and loading scenes show one at random.
#pragma once

#include <array>
#include <string_view>

namespace config {

inline constexpr std::array<std::string_view, 19> tip_run_word{
    "rt00001", "rt00002", "rt00003", "rt00004", "rt00005", "rt00006", "rt00007",
    "rt00008", "rt00009", "rt00010", "rt00011", "rt00012", "rt00013", "rt00014",
    "rt00015", "rt00016", "rt00017", "rt00018", "rt00019"};

}  // namespace config
