// Hero-card items and the heroes they unlock; the shop finds a hero's card entry through it and
// the sign-in screens reload the heroes when the day's reward is one of these cards.
#pragma once

#include <array>
#include <optional>

namespace config {

struct ShopItemHero {
    int itemId;  ///< the hero card
    int heroId;  ///< the hero it unlocks
};

inline constexpr std::array<ShopItemHero, 5> shop_item_hero{{
    {60001, 1100},
    {60002, 1200},
    {60003, 1300},
    {60004, 1400},
    {60005, 1500},
}};

/// The card item of a hero, or nothing.
constexpr std::optional<int> HeroCardItem(int heroId) {
    for (const ShopItemHero& row : shop_item_hero) {
        if (row.heroId == heroId) {
            return row.itemId;
        }
    }
    return std::nullopt;
}

}  // namespace config
