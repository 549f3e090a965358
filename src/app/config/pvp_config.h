// The formation of an arena or guild-war rival whose stored soldier formation is empty and who
// has no heroes (units joined by ";", each soldier id, x and y joined by ":").
#pragma once

#include <string_view>

namespace config {

inline constexpr std::string_view pvp_config =
    "101:520:800;101:520:750;101:520:700;101:520:650;301:450:850;301:450:800;301:450:750";

}  // namespace config
