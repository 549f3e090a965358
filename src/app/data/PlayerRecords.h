// The player's records besides the army: backpack entries, tasks, achievements, the arena
// record and formations, as the player model keeps them after the server's replies.
#pragma once

#include "app/data/ArmyData.h"
#include "app/data/BoostData.h"
#include "app/info/TaskInfoManager.h"

#include "pb/AchievementProto.pb.h"
#include "pb/ArenaProto.pb.h"
#include "pb/FriendProto.pb.h"
#include "pb/MailProto.pb.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One backpack entry, one per item id of the item table.
struct ItemData {
    int itemId = 0;
    int num = 0;
    bool bHad = false;  ///< the player has held it at some time
    bool bNew = false;  ///< new to the player: the backpack shows a red point
    std::optional<int> quality;
    std::optional<int> bag_type;
};

/// An achievement's progress.
struct AchieveData {
    int id = 0;
    int num = 0;
    int receive = 0;  ///< td::AchievementState
};

/// One unit of a formation: unit type id and map position.
struct FormationItem {
    int id = 0;
    int x = 0;
    int y = 0;
};

/// The player's own arena entry.
struct SelfPVPData {
    int rank = 0;       ///< the rank the arena screen shows
    int next_rank = 0;  ///< the newest rank from the server
    int max_rank = 0;
    std::vector<FormationItem> hero_item;
    std::vector<FormationItem> soldier_item;
};

/// An opponent's army fetched for a battle.
struct EnemyPVPData {
    int reputation = 0;
    BoostData boostData;
    std::map<int64_t, SkillData> skills;    ///< by unique id
    std::map<int64_t, WeaponData> weapons;  ///< by unique id
    std::map<int, HeroData> heros;          ///< by hero type id
    std::vector<FormationItem> hero_item;
    std::map<int, SoldierData> soldiers;  ///< by soldier type id
    std::vector<FormationItem> soldier_item;
};

/// The arena record.
struct PVPData {
    std::optional<SelfPVPData> selfData;
    std::vector<korvat::OtherArenaProto> rivals;  ///< by rank ascending
    std::vector<korvat::ArenaLogProto> log;       ///< newest first
    std::map<std::string, EnemyPVPData> otherDatas;
};
