// What the menus of the game modes hand to the battle before it is loaded: the arena or duel
// opponent, the trial floor, the rob opponent's army, the bombardment waves and the guild boss.
// GameDataManager keeps these through every reset; the battle scenes, units and result dialogs
// read them.
#pragma once

#include "app/data/ArmyData.h"
#include "app/data/BoostData.h"
#include "app/utils/constants/BattleEnums.h"

#include "pb/HeroProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "pb/SkillProto.pb.h"
#include "pb/WeaponProto.pb.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// The opponent of an arena battle or a friend duel (built by the arena or the friend menu).
struct CurPVPInfo {
    int myRank = 0;  ///< the player's arena rank
    std::string id;  ///< the opponent's user id
    std::string enemyName;
    int enemyRank = 0;
    int enemyZhanli = 0;           ///< power rating
    int enemyHeadId = 0;           ///< portrait id
    std::optional<bool> isFriend;  ///< true in a friend duel; absent in an arena battle
    /// Battle log id, written by the arena battle scene from its battle start reply.
    std::optional<std::int64_t> logId;
};

/// The chosen trial mode (1..3) and floor (floors cleared + 1).
struct TrialBattleData {
    int mode = 1;
    int level = 1;
};

/// What the rob menu hands over: the opponent as the server described it.
struct RobEnemyData {
    int level = 0;
    std::string name;
    double num = 0;                                  ///< amount that can be robbed
    td::ResourceType type = td::ResourceType::Gold;  ///< the robbed resource kind
    std::vector<korvat::HeroProto> heros;
    std::vector<korvat::WeaponProto> weapons;
    std::vector<GuildSkillLevel> guildSkill;
    std::vector<korvat::SkillProto> skillProto;
    /// The player robbed: set when the detail of that player has arrived, empty before.
    std::string fid;
};

/// The rob opponent grown from RobEnemyData with its own guild boosts.
struct RobData {
    int level = 0;
    std::string name;
    double num = 0;
    td::ResourceType type = td::ResourceType::Gold;
    BoostData boostData;
    std::map<std::int64_t, SkillData> skills;    ///< by library id
    std::map<std::int64_t, WeaponData> weapons;  ///< by weapon id
    std::map<int, HeroData> heros;               ///< by hero id
};

/// The bombardment battle: difficulty, the chosen hero and one monster per wave with its drop.
struct BombData {
    int mode = 1;  ///< index of the bombardment table's starting ratios
    int hero = 0;
    std::vector<korvat::BombMonsterProto> monsters;
};

struct GuildBossData {
    int bossId = 0;
    double hp = 0;
};

/// One entry of the endless reward list.
struct EndlessReward {
    int itemId = 0;
    int num = 0;
};
