// Map positions of the guild war's eight battle points, numbered 1 to 8.
#pragma once

#include "engine/base/Types.h"

#include <array>

namespace config {

inline constexpr std::array<engine::Vec2, 8> guild_pvp_config{{
    {574, 1087},
    {1190, 1035},
    {1990, 1120},
    {845, 645},
    {1565, 785},
    {2077, 642},
    {410, 370},
    {1650, 375},
}};

}  // namespace config
