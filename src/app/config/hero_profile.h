// The hero offer profiles of the hero purchase dialog: a short description, four ratings 0-10,
// where the hero is offered and the animation played once after buying.
#pragma once

#include <array>
#include <string_view>

namespace config {

struct HeroProfile {
    int heroId;
    std::string_view desc;        ///< shown unchanged
    std::array<int, 4> property;  ///< ratings 0 to 10
    int source;                   ///< 1 first top-up reward, 2 VIP reward, 3 shop purchase
    std::string_view anim;
};

inline constexpr std::array<HeroProfile, 5> hero_profile{{
    {1100, "攻速快，单点击杀", {4, 3, 5, 9}, 1, "fire"},
    {1200, "攻击高，技能输出", {3, 9, 4, 4}, 2, "fire"},
    {1300, "攻击高，单人作战", {7, 5, 3, 8}, 3, "attack01"},
    {1400, "群体攻击的射手", {6, 8, 6, 4}, 3, "fire"},
    {1500, "多段式攻击的法师", {5, 6, 4, 8}, 3, "fire"},
}};

}  // namespace config
