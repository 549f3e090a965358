// The player's army records as the client keeps them: the server's hero, soldier, weapon, gem
// and skill-library records, completed with grown copies of the static records by the makers of
// StrongInfoManager and SkillInfoManager. The player model stores them by id; unique ids are
// the server's 64-bit ids.
#pragma once

#include "app/info/InfoTypes.h"

#include <array>
#include <cstdint>
#include <optional>

/// A hero the player owns (or an opponent's hero).
struct HeroData {
    // From the server.
    int64_t id = 0;  ///< unique id
    int hid = 0;     ///< hero config id
    int level = 1;
    int exp = 0;            ///< experience inside the level
    int star = 1;           ///< 1 when the server sends none
    int64_t gemstone1 = 0;  ///< gem unique id of slot 1; 0 = empty
    int64_t gemstone2 = 0;
    int64_t gemstone3 = 0;
    int64_t gemstone4 = 0;
    int64_t attackSite = 0;                 ///< unique id of the worn weapon; 0 = none
    int64_t defSite = 0;                    ///< unique id of the worn armour; 0 = none
    std::array<int64_t, 2> activeSkill{};   ///< skill-library unique ids of the two active slots
    std::array<int64_t, 3> passiveSkill{};  ///< skill-library unique ids of the three passive slots
    int battle = 0;                         ///< line-up slot; 0 = not in the line-up
    int plunder_battle = 0;                 ///< robbery-defence slot; 0 = not in it
    // Added by MakeHeroData.
    std::array<int64_t, 4> gems{};  ///< the four gem unique ids in slot order
    std::optional<int> quality;     ///< highest star of the hero
    HeroInfo heroInfo;              ///< the hero's record grown to its level, with boosts
};

/// A soldier role the player owns.
struct SoldierData {
    // From the server.
    int role_id = 0;
    int level = 1;
    int exp = 0;
    int star = 1;
    std::optional<int> skill_level;  ///< absent: no skill overrides (the training army)
    // Added by MakeSoldierData.
    std::optional<int> quality;  ///< highest star, from "Config/role.csv"
    SoldierInfo soldierInfo;     ///< the role's record grown to its star and level, with skills
};

/// A weapon or armour the player owns.
struct WeaponData {
    // From the server.
    int64_t id = 0;    ///< unique id
    int weaponId = 0;  ///< weapon config id
    int level = 1;
    int exp = 0;
    int star = 1;
    int64_t hero_id = 0;  ///< unique id of the wearer; 0 = none
    // Added by MakeWeaponData.
    WeaponInfo weaponInfo;         ///< copy of the table record
    td::PropertyAmounts property;  ///< amounts at the weapon's level and star
};

/// A gem the player owns.
struct GemData {
    // From the server.
    int64_t id = 0;       ///< unique id
    int gemstoneId = 0;   ///< gem config id (also its item id)
    int64_t hero_id = 0;  ///< unique id of the wearer; 0 = none
    // Added by MakeGemData.
    std::optional<int> quality;
    std::optional<td::WeaponType> type;  ///< slot kind
};

/// A skill of the player's library, made by MakeSkillData from the server's SkillProto.
struct SkillData {
    int64_t id = 0;               ///< unique id in the library
    int skill_id = 0;             ///< skill config id
    int star = 0;                 ///< clamped to quality
    std::optional<int> quality;   ///< highest star
    int state = 1;                ///< 1 = not enough books yet, 2 = enough books to rise
    std::optional<int> itemNeed;  ///< book of the current step
    std::optional<int> curNeed;   ///< books put in so far
    SkillInfo skillInfo;  ///< the skill with its star's overrides and the guild cooldown boost
};
