// The hero offer profiles of the hero purchase dialog: a short description (a text code), four
// ratings 0-10, where the hero is offered and the animation played once after buying.
#pragma once

#include <array>
#include <string_view>

namespace config {

struct HeroProfile {
    int heroId;
    std::string_view desc;        ///< text code of the description
    std::array<int, 4> property;  ///< ratings 0 to 10
    int source;                   ///< 1 first top-up reward, 2 VIP reward, 3 shop purchase
    std::string_view anim;
};

inline constexpr std::array<HeroProfile, 5> hero_profile{{
    {1100, "hp1100", {4, 3, 5, 9}, 1, "fire"},
    {1200, "hp1200", {3, 9, 4, 4}, 2, "fire"},
    {1300, "hp1300", {7, 5, 3, 8}, 3, "attack01"},
    {1400, "hp1400", {6, 8, 6, 4}, 3, "fire"},
    {1500, "hp1500", {5, 6, 4, 8}, 3, "fire"},
}};

/// The profile of a hero, or null.
constexpr const HeroProfile* GetHeroProfile(int heroId) {
    for (const HeroProfile& row : hero_profile) {
        if (row.heroId == heroId) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace config
