// The guild emblem pictures, number n (1 to 15) to "UI/icon/guild/" n ".png".
#pragma once

#include <string>

namespace config {

inline constexpr int GuildEmblemCount = 15;

inline std::string GuildEmblem(int n) {
    return "UI/icon/guild/" + std::to_string(n) + ".png";
}

}  // namespace config
