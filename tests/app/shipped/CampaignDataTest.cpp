// What is tested: the campaign, base, shop, item, task, codex and guild tables that ship with the
// game.
// Setup: the managers load res/Config as the game does, after the text table.
// Expected: no warning while loading; every id a row names exists (missions, items, heroes,
// soldiers, monsters, trial maps, modules), the ids the game names have their rows, every wave
// script passes the wave-script check, every text code has a text, and every mission's and trial
// map loads through the map component.
#include "app/config/collect_config.h"
#include "app/config/shop_item_hero.h"
#include "app/info/AchievementInfo.h"
#include "app/info/ActivityInfoManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/BaseInfoManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/info/GuildInfoManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/info/PokedexInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/info/TaskInfoManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/utils/CSVLoader.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/TextUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"

#include "support/ScreenCheck.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

// The tables are loaded once for the whole suite and the tests only read them, so their order does
// not matter. The helpers take an owner text, which names the row at fault in the failure message.
class CampaignDataTest : public ::testing::Test {
protected:
    // The order counts: the search path first, since the tables are found by paths such as
    // Config/item.csv, then the text table, then the managers.
    static void SetUpTestSuite() {
        engine::FileUtils::getInstance().addSearchPath((testsupport::sourceDir() / "res").string(),
                                                       true);
        // Must exist before the first table is read, or the warnings of that load would be missed.
        engine::log::Capture capture;
        g_LM().Init();
        // The returned pointers are dropped: these calls are made so that the managers read their
        // tables here, while the capture listens.
        ActorInfoManager::GetInstance();
        StrongInfoManager::GetInstance();
        SkillInfoManager::GetInstance();
        MissionInfoManager::GetInstance();
        BaseInfoManager::GetInstance();
        WardenInfoManager::GetInstance();
        CommonInfoManager::GetInstance();
        ItemInfoManager::GetInstance();
        TaskInfoManager::GetInstance();
        AchievementInfo::GetInstance();
        ActivityInfoManager::GetInstance();
        PokedexInfoManager::GetInstance();
        GuildInfoManager::GetInstance();
        // The capture ends with this function, so the count is kept in a static for
        // LoadsWithoutWarnings.
        loadWarnings = capture.count(engine::LogLevel::Warn);
    }
    static inline std::size_t loadWarnings = 0;

    const MissionInfoManager& missions() { return *MissionInfoManager::GetInstance(); }
    const ActorInfoManager& actors() { return *ActorInfoManager::GetInstance(); }

    // An award id: weapons below 20000, gems above 80000, items in between.
    bool AwardExists(int id) {
        // The borders themselves belong to the item table: 19999 is looked up as a weapon, 20000
        // and 80000 as items, 80001 as a gem.
        if (id < 20000) {
            return StrongInfoManager::GetInstance()->GetWeaponInfo(id).has_value();
        }
        if (id > 80000) {
            return StrongInfoManager::GetInstance()->GetGemInfo(id).has_value();
        }
        return ItemInfoManager::GetInstance()->GetItemInfo(id) != nullptr;
    }
    // An item list; with `heroCards`, item 1 stands for the hero card of the second field (as
    // ParserItemStr reads it, the hero id is already in itemId).
    void ExpectAwards(const std::vector<td::ItemEntry>& items, const std::string& owner,
                      bool heroCards = false) {
        // A fatal assertion here leaves only this helper; the calling test goes on with its next
        // row. Both fields are optional, so they are tested before they are read.
        for (const td::ItemEntry& item : items) {
            ASSERT_TRUE(item.itemId && item.num) << owner << ": an entry without id or count";
            EXPECT_GT(*item.num, 0) << owner;
            // Without heroCards an id such as 1003 would be looked up as a weapon, because it lies
            // below 20000. The flag is therefore set only for lists that may hold hero cards.
            if (heroCards && *item.itemId >= 1000 && *item.itemId < 5000) {
                EXPECT_TRUE(actors().GetHeroInfo(*item.itemId))
                    << owner << ": hero " << *item.itemId;
            } else {
                EXPECT_TRUE(AwardExists(*item.itemId)) << owner << ": item " << *item.itemId;
            }
        }
    }
    // The map form keeps a hero card as key 1 with the hero id as its value: {1, 1003} is the card
    // of hero 1003, not 1003 pieces of item 1. For other keys the id alone is checked, not the
    // count.
    void ExpectAwardMap(const std::map<int, int>& items, const std::string& owner) {
        for (const auto& [id, num] : items) {
            if (id == 1) {
                EXPECT_TRUE(actors().GetHeroInfo(num)) << owner << ": hero card " << num;
            } else {
                EXPECT_TRUE(AwardExists(id)) << owner << ": item " << id;
            }
        }
    }
};

TEST_F(CampaignDataTest, LoadsWithoutWarnings) {
    EXPECT_EQ(loadWarnings, 0u);
}

TEST_F(CampaignDataTest, EveryTextCodeHasAText) {
    // These columns hold codes that the text table turns into words. A new column with such codes
    // has to be added here to be covered.
    const char* const kTextColumns[][2] = {
        {"Config/chapter.csv", "name"},        {"Config/mission.csv", "name"},
        {"Config/mission.csv", "text"},        {"Config/mission.csv", "story"},
        {"Config/honor.csv", "military_rank"}, {"Config/charge.csv", "name"},
        {"Config/moon.csv", "name"},           {"Config/reward_bag.csv", "name"},
        {"Config/item.csv", "name"},           {"Config/item.csv", "desc"},
        {"Config/achievement.csv", "name"},    {"Config/achievement.csv", "descrip"},
        {"Config/task.csv", "target_text"},    {"Config/league.csv", "name"},
        {"Config/league_skill.csv", "desc"},
    };
    for (const auto& [file, column] : kTextColumns) {
        std::vector<CSVLoader::Record> rows = CSVLoader::loadCSV(file);
        EXPECT_FALSE(rows.empty()) << file;
        for (const CSVLoader::Record& row : rows) {
            const std::string& code = row[column].asString();
            // A lookup that gives back the code itself is taken to mean that the code has no text.
            EXPECT_NE(g_LM().getBy(code), code) << file << " " << column << " " << code;
        }
    }
    // Codes checked by themselves, apart from the table columns above.
    for (const char* code : {"a00323", "a00278", "a00279", "a00280", "rt00001", "rt00019"}) {
        EXPECT_NE(g_LM().getBy(code), code) << code;
    }
}

TEST_F(CampaignDataTest, MissionsNameRowsThatExist) {
    for (const auto& [id, m] : missions().GetAllMissionInfo()) {
        std::string owner = "mission " + std::to_string(id);
        ASSERT_TRUE(m.type) << owner;
        // An absent value and 0 both mean that no mission is named, so only other values are
        // looked up.
        if (m.unlock_mission.value_or(0) != 0) {
            EXPECT_TRUE(missions().GetMissionInfo(*m.unlock_mission)) << owner;
        }
        if (m.defense_mission.value_or(0) != 0) {
            EXPECT_TRUE(missions().GetMissionInfo(*m.defense_mission)) << owner;
        }
        ExpectAwards(m.award, owner);
        // Both "0" and an empty field mean no tax; anything else is read as an award list and
        // checked like one.
        if (m.tax != "0" && !m.tax.empty()) {
            ExpectAwards(td::ParseAwardList(m.tax), owner + " tax");
        }
        // A mission has at most three star goals, and their types run from 1 to 11.
        EXPECT_LE(m.star_level.size(), 3u) << owner;
        for (const td::StarCondition& star : m.star_level) {
            EXPECT_TRUE(star.type && *star.type >= 1 && *star.type <= 11) << owner;
        }
        // rfind from position 0 gives 0 only when the path starts with "Map/".
        EXPECT_EQ(m.map.rfind("Map/", 0), 0u) << owner << ": " << m.map;
        // Trial and arena rows hold formations; every other script passes the check.
        if (*m.type != td::MapType::Trial) {
            // The check returns its complaints as a list. Comparing with an empty list prints them
            // when the test fails, which a plain test for emptiness would not.
            EXPECT_EQ(missions().TestMonsterPlan(m.monster_plan), std::vector<std::string>{})
                << owner;
        }
    }
    EXPECT_TRUE(missions().TestMissions().empty());

    // Each difficulty's chapters run 1, 2, ... and hold four missions of their difficulty.
    for (const auto& [mode, chapters] : missions().GetChaptersInfo()) {
        // Counts along with the ids, so a gap shows at once: chapters 1, 2, 4 fail at 4, where 3
        // is expected.
        int expected = 1;
        for (const auto& [chapterId, chapter] : chapters) {
            EXPECT_EQ(chapterId, expected++) << "difficulty " << mode;
            EXPECT_EQ(chapter.missions.size(), 4u) << "difficulty " << mode;
        }
    }
    EXPECT_EQ(missions().GetChaptersInfo().size(), 3u);
}

TEST_F(CampaignDataTest, EveryStarGoalReadsAsASentence) {
    for (const auto& [id, m] : missions().GetAllMissionInfo()) {
        for (const td::StarCondition& star : m.star_level) {
            const std::string text = StarConditionText(star);
            // Uses the same text rule as the screen check, so a leftover %d or raw code in a goal
            // is found here without opening a screen.
            EXPECT_EQ(testsupport::TextContentFault(text), "") << "mission " << id << ": " << text;
        }
    }
    // A limit of nothing has words of its own; any other limit is written in.
    const std::pair<td::StarCondition, const char*> cases[] = {
        {{3, 0}, "No hero deaths"},         {{3, 2}, "No more than 2 hero deaths"},
        {{8, 0}, "Lose no units"},          {{8, 6}, "Lose no more than 6 units"},
        {{11, 0}, "Build no barracks"},     {{1, 0}, "Kill 0 enemies"},
    };
    // The pairs are goal type and limit. Types 3, 8 and 11 have their own wording for a limit of
    // 0, while type 1 simply writes the number in.
    for (const auto& [goal, text] : cases) {
        EXPECT_EQ(StarConditionText(goal), text);
    }
}

TEST_F(CampaignDataTest, TheMapsTheGameNamesHaveRows) {
    std::vector<int> named = {td::TRAIN_ID,    8010,       7010, td::ARENA_ID, td::ENDLESS_ID,
                              td::ROB_GOLD_ID, td::BOMB_ID};
    // The collect missions come from the config table rather than from constants, so ids added
    // there are covered without a change here.
    for (const auto& type : config::collect_config.MissionIds) {
        named.insert(named.end(), type.begin(), type.end());
    }
    for (int id : named) {
        EXPECT_TRUE(missions().GetMissionInfo(id)) << "mission " << id;
    }
    // The type of row 7010 matters beyond this test: the map test below loads the trial maps with
    // it.
    EXPECT_EQ(missions().GetMissionInfo(7010)->type, td::MapType::Trial);
    EXPECT_EQ(missions().GetMissionInfo(td::ARENA_ID)->type, td::MapType::PVP);
    EXPECT_EQ(missions().GetMissionInfo(6001)->type, td::MapType::Collect);

    for (int mode = 1; mode <= 3; ++mode) {
        const std::vector<TrialLevelInfo>* floors = missions().GetTrialLevelInfo(mode);
        // Fatal, because the list is read through the pointer right after.
        ASSERT_TRUE(floors && !floors->empty()) << "trial difficulty " << mode;
        for (const TrialLevelInfo& floor : *floors) {
            ASSERT_FALSE(floor.maps.empty()) << "trial floor " << floor.id;
            for (const std::optional<int>& map : floor.maps) {
                ASSERT_TRUE(map && missions().GetTrialInfo(*map)) << "trial floor " << floor.id;
                // The formation: monster id, x and y per unit.
                for (const std::string& unit :
                     td::SplitText(missions().GetTrialInfo(*map)->monster_plan, ";")) {
                    // Units are divided by ";" and their fields by ":", so a unit "301:4:7" names
                    // monster 301 at 4, 7. std::stoi throws on a field that does not start with a
                    // number, which fails the test as well.
                    int monster = std::stoi(td::SplitText(unit, ":")[0]);
                    EXPECT_TRUE(actors().GetMonsterInfo(monster)) << "trial map " << *map;
                }
            }
        }
    }
}

// Every battle map loads through the map component as the battle opens it: the row's `map`
// (a path without extension) and the row's map type; trial maps with the type of row 7010.
TEST_F(CampaignDataTest, EveryMissionAndTrialMapLoadsThroughTheMapComponent) {
    std::map<std::string, std::string> maps;  // file -> the first row naming it
    // Keeps an entry per row even when rows share a file, since the same file may be loaded with
    // different map types. The map beside it serves only to name a row in the failure message.
    std::vector<std::pair<std::string, td::MapType>> loads;
    for (const auto& [id, m] : missions().GetAllMissionInfo()) {
        ASSERT_TRUE(m.type) << "mission " << id;
        loads.emplace_back(m.map, *m.type);
        maps.emplace(m.map, "mission " + std::to_string(id));
    }
    const td::MapType trialType = *missions().GetMissionInfo(7010)->type;
    for (int mode = 1; mode <= 3; ++mode) {
        for (const TrialLevelInfo& floor : *missions().GetTrialLevelInfo(mode)) {
            for (const std::optional<int>& id : floor.maps) {
                const TrialInfo* trial = missions().GetTrialInfo(*id);
                ASSERT_NE(trial, nullptr);
                loads.emplace_back(trial->map, trialType);
                maps.emplace(trial->map, "trial map " + std::to_string(*id));
            }
        }
    }
    // Set up after the rows are gathered, so that the count at the end covers the loading of the
    // maps alone.
    engine::log::Capture capture;
    for (const auto& [file, type] : loads) {
        // Files are entered in both lists together, so this lookup finds its entry and adds none.
        SCOPED_TRACE(maps[file]);
        EXPECT_EQ(std::filesystem::path(file).extension(), "") << file;
        auto map = native::CGameTileMap::create(file, td::toInt(type));
        ASSERT_NE(map, nullptr) << file;
        // The map must report the type it was created with, since the type comes from the caller
        // and not from the file name.
        EXPECT_EQ(map->GetMapType(), td::toInt(type));
        EXPECT_FALSE(map->GetMapPath(1).empty()) << file;  // monsters walk path 1
    }
    EXPECT_EQ(capture.count(engine::LogLevel::Warn), 0u);
}

TEST_F(CampaignDataTest, ShopVipAndProductsNameItemsThatExist) {
    const CommonInfoManager& common = *CommonInfoManager::GetInstance();
    // Shop entries looked up by number, from constants and plain ids alike; the entries listed by
    // type follow below.
    for (int id : {td::BuyGoldId, td::BuyStaminaId, 9002, 9003, 9004, td::BuyEndlessId,
                   td::BuyBombId, td::BuyCollectId, td::BuyTrialId, td::BuyRobId}) {
        EXPECT_TRUE(common.GetMallItemInfo(id)) << "shop entry " << id;
    }
    for (const auto& [type, entries] : common.GetMallItemsInfo()) {
        // Shop types run from 1 to 7; an entry filed under another type fails here.
        EXPECT_GE(type, 1);
        EXPECT_LE(type, 7);
        for (const auto& [id, entry] : entries) {
            ASSERT_TRUE(entry.item) << "shop entry " << id;
            EXPECT_TRUE(AwardExists(*entry.item)) << "shop entry " << id;
        }
    }
    // A card ties an item to a hero, so both ends of the pair must exist.
    for (const config::ShopItemHero& card : config::shop_item_hero) {
        EXPECT_TRUE(ItemInfoManager::GetInstance()->GetItemInfo(card.itemId)) << card.itemId;
        EXPECT_TRUE(actors().GetHeroInfo(card.heroId)) << card.heroId;
    }
    int level = 0;
    for (const auto& [vip, row] : common.GetVipInfo()) {
        EXPECT_EQ(vip, level++) << "VIP levels run 0, 1, 2, ...";
        // The single sweep entry is wrapped in a list to pass through the same helper. It is
        // checked as a plain item, while the VIP awards may hold hero cards.
        ExpectAwards({row.sweep}, "VIP " + std::to_string(vip));
        ExpectAwards(row.award_vip, "VIP " + std::to_string(vip), true);
    }
    for (const auto& [id, row] : common.GetArenaAwardInfo()) {
        ASSERT_TRUE(row.level) << "arena award " << id;
        ExpectAwards({row.award}, "arena award " + std::to_string(id));
        // Looks the row up by the low end of its own level range and compares addresses, so the
        // very same row must come back. If an earlier range also took in that level, the lookup
        // could return the other row and fail.
        EXPECT_EQ(common.GetArenaAwardInfo(static_cast<int>(row.level->low)), &row) << id;
    }
    EXPECT_EQ(common.GetChargeInfos().size(), 5u);  // rows 2 to 5 count for the first top-up
    EXPECT_TRUE(common.GetGiftPackInfo(30));
    EXPECT_TRUE(common.GetGiftPackInfo(7));
    for (const auto& [id, bag] : common.GetGiftPackInfos()) {
        ExpectAwards(bag.reward, "gift pack " + std::to_string(id), true);
        // custom_data is text that holds a soldier id, so it is turned into a number before the
        // lookup.
        EXPECT_TRUE(actors().GetSoldierInfo(std::stoi(bag.custom_data))) << "gift pack " << id;
    }
}

TEST_F(CampaignDataTest, ItemTablesNameItemsThatExist) {
    const ItemInfoManager& items = *ItemInfoManager::GetInstance();
    // The items the game names.
    for (int id : {20000,
                   20001,
                   20002,
                   20003,
                   20004,
                   20005,
                   20006,
                   20007,
                   20107,
                   20108,
                   20109,
                   20110,
                   20121,
                   20122,
                   20123,
                   20129,
                   20130,
                   20131,
                   30000,
                   50000,
                   50003,
                   50004,
                   td::ItemID_Check,
                   td::ItemId_FriendNote}) {
        EXPECT_TRUE(items.GetItemInfo(id)) << "item " << id;
    }
    // The collect items are nested by type and then by difficulty.
    for (const auto& type : config::collect_config.Items) {
        for (const auto& difficulty : type) {
            for (const config::CollectItem& item : difficulty) {
                EXPECT_TRUE(items.GetItemInfo(item.id)) << "collect item " << item.id;
            }
        }
    }
    for (const auto& [id, item] : items.GetItemAllInfos()) {
        // AwardExists picks its table by these borders. An item with an id below 20000 would be
        // sought among the weapons, and one above 80000 among the gems.
        EXPECT_GE(id, 20000);
        EXPECT_LE(id, 80000);
        for (const td::ItemSource& source : item.source) {
            ASSERT_TRUE(source.type) << "item " << id;
            // Only a source of type 1 names a mission; ids of other types are not looked up.
            if (*source.type == 1) {
                EXPECT_TRUE(source.id && missions().GetMissionInfo(*source.id)) << "item " << id;
            }
        }
    }
    for (int kind = 1; kind <= 3; ++kind) {
        EXPECT_FALSE(items.GetExpItemInfos(kind).empty()) << "experience items of kind " << kind;
    }
    // The donation rows are asked for one by one, 21001 to 21030, so a gap among the thirty is
    // found.
    for (int id = 21001; id <= 21030; ++id) {
        EXPECT_TRUE(items.GetDonateInfo(id)) << "donation " << id;
    }
    // The costs of the unit and growth tables.
    for (const auto& [id, hero] : actors().GetHeroInfos()) {
        for (const auto& group : hero.star_cost) {
            for (const td::ItemEntry& e : group) {
                // An entry without a count is passed over, and the || keeps its id from being read
                // in that case.
                EXPECT_TRUE(!e.num || AwardExists(*e.itemId)) << "hero " << id << " " << *e.itemId;
            }
        }
    }
    // The key of this map is the skill book's item id, so it has to be in the item table.
    for (const auto& [book, skill] : SkillInfoManager::GetInstance()->GetItemSkillInfo()) {
        EXPECT_TRUE(items.GetItemInfo(book)) << "skill book " << book;
    }
    // The row must also say what the composing yields, and that result must exist in the table its
    // id belongs to.
    for (int id : {20107, 20108, 20109}) {
        const ComposeInfo* compose = items.GetComposeInfo(id);
        ASSERT_TRUE(compose && compose->gain_id) << id;
        EXPECT_TRUE(AwardExists(*compose->gain_id)) << id;
    }
}

TEST_F(CampaignDataTest, BaseRanksPortraitsAndNames) {
    const BaseInfoManager& base = *BaseInfoManager::GetInstance();
    for (int level = 1; level <= 20; ++level) {
        EXPECT_TRUE(base.GetBaseInfo(level)) << "base level " << level;  // nightmare needs 20
    }
    for (int module : {3, 4, 17, 20, 27, 29, 30, 39, 40, 41}) {
        const OpenInfo* open = base.GetOpenInfo(module);
        ASSERT_TRUE(open) << "module " << module;
        // A module opens by base level, by mission or by both. A row with neither would give no
        // condition, so at least one is required, and whichever is present is then looked up.
        EXPECT_TRUE(open->baseLevel || open->missionId) << "module " << module;
        if (open->missionId) {
            EXPECT_TRUE(missions().GetMissionInfo(*open->missionId)) << "module " << module;
        }
        if (open->baseLevel) {
            EXPECT_TRUE(base.GetBaseInfo(*open->baseLevel)) << "module " << module;
        }
    }
    const WardenInfoManager& warden = *WardenInfoManager::GetInstance();
    // Starts below 0 so that a first rank that needs 0 honour passes.
    double need = -1;
    for (const auto& [rank, honor] : warden.GetAllHonorInfo()) {
        // The need must rise strictly: 0, 100, 100 fails at the third rank. A missing need counts
        // as -1 and fails too, since it is never above the one before.
        EXPECT_GT(honor.honor_need.value_or(-1), need) << "rank " << rank;
        need = honor.honor_need.value_or(-1);
        EXPECT_TRUE(honor.limit) << "rank " << rank;
    }
    EXPECT_TRUE(warden.GetHonorInfo(1));
    int expected = 1;
    for (const auto& [id, portrait] : warden.GetAllPortraitInfo()) {
        EXPECT_EQ(id, expected++) << "portraits run 1, 2, ...";
        const PortraitUnlock& unlock = portrait.condition;
        // A portrait is either always open or has a full condition, a kind together with an id.
        ASSERT_TRUE(unlock.always || (unlock.kind && unlock.id)) << "portrait " << id;
        // Kind 1 asks for a soldier, 2 for a mission and 3 for a hero. An empty kind equals none
        // of them, so a portrait that is always open passes through without its id being read.
        if (unlock.kind == 1) {
            EXPECT_TRUE(actors().GetSoldierInfo(*unlock.id)) << "portrait " << id;
        } else if (unlock.kind == 2) {
            EXPECT_TRUE(missions().GetMissionInfo(*unlock.id)) << "portrait " << id;
        } else if (unlock.kind == 3) {
            EXPECT_TRUE(actors().GetHeroInfo(*unlock.id)) << "portrait " << id;
        }
    }
    // Every first piece shorter than six has a second piece that fits.
    std::vector<CSVLoader::Record> first = CSVLoader::loadCSV("Config/name_1.csv");
    // Both lists are read straight from their files, since the lengths of the pieces are what is
    // tested.
    std::vector<CSVLoader::Record> second = CSVLoader::loadCSV("Config/name_2.csv");
    ASSERT_FALSE(first.empty());
    for (const CSVLoader::Record& piece : first) {
        double length = piece["length"].asNumber();
        EXPECT_LE(length, 6);
        // A piece of length 6 fills the name alone. A shorter one needs a partner: with length 4,
        // some second piece of at most 2 must exist. Once found, fits stays true for the rest of
        // the loop.
        bool fits = length >= 6;
        for (const CSVLoader::Record& next : second) {
            fits = fits || length + next["length"].asNumber() <= 6;
        }
        EXPECT_TRUE(fits) << piece["name"].asString();
    }
}

TEST_F(CampaignDataTest, TasksActivitiesCodexAndGuildNameRowsThatExist) {
    const TaskInfoManager& tasks = *TaskInfoManager::GetInstance();
    // The ids come from the file itself and are then asked of the manager, so a row that the
    // manager did not take in is noticed.
    for (const CSVLoader::Record& row : CSVLoader::loadCSV("Config/task.csv")) {
        int id = static_cast<int>(row["id"].asNumber());
        std::optional<TaskInfo> task = tasks.GetTaskInfo(id);
        ASSERT_TRUE(task) << "task " << id;
        ExpectAwardMap(task->awardTab, "task " + std::to_string(id));
        // Target type 21 names a mission in its second field. A missing id becomes 0 and is looked
        // up like any other.
        if (task->targetTab.first == 21) {
            EXPECT_TRUE(missions().GetMissionInfo(task->targetTab.second.value_or(0)))
                << "task " << id;
        }
    }
    EXPECT_TRUE(tasks.GetTaskInfo(100));  // the guide's main-line task
    for (int chest = 1; chest <= 4; ++chest) {
        std::optional<LivenessInfo> info = tasks.GetLivenessInfo(chest);
        ASSERT_TRUE(info) << "chest " << chest;
        // Chests are numbered from 1 and the array from 0, so chest 1 is compared with element 0.
        EXPECT_EQ(info->active, td::AwardLiveness[chest - 1]) << "chest " << chest;
        ExpectAwardMap(info->awardTab, "chest " + std::to_string(chest));
    }
    for (const auto& [id, achievement] : AchievementInfo::GetInstance()->GetInfos()) {
        for (const AchieveAward& award : achievement.award) {
            EXPECT_TRUE(award.id && AwardExists(*award.id)) << "achievement " << id;
        }
    }
    // Two achievements checked by number, because the loop above sees only rows that are there and
    // would not notice one missing.
    EXPECT_TRUE(AchievementInfo::GetInstance()->GetInfo(183));
    EXPECT_TRUE(AchievementInfo::GetInstance()->GetInfo(200));
    const ActivityInfoManager& activity = *ActivityInfoManager::GetInstance();
    for (int day = 1; day <= 7; ++day) {
        const SignInfo* sign = activity.GetSignInfo(day);
        ASSERT_TRUE(sign && sign->itemId && sign->num) << "sign-in day " << day;
        // Item 1 is a hero card, and num then holds the hero id instead of a count, as in
        // ExpectAwardMap.
        if (*sign->itemId == 1) {
            EXPECT_TRUE(actors().GetHeroInfo(*sign->num)) << "sign-in day " << day;
        } else {
            EXPECT_TRUE(AwardExists(*sign->itemId)) << "sign-in day " << day;
        }
    }
    // Invite rows run 1, 2, 3 without a gap.
    int invite = 1;
    for (const auto& [id, row] : activity.GetInviteInfos()) {
        EXPECT_EQ(id, invite++);
        EXPECT_TRUE(row.itemId && AwardExists(*row.itemId)) << "invite " << id;
    }

    const PokedexInfoManager& codex = *PokedexInfoManager::GetInstance();
    for (int page = 0; page <= 3; ++page) {
        // The page number decides which table the ids belong to: 0 soldiers, 1 heroes, 2 monsters,
        // 3 anything AwardExists can find.
        const std::vector<int>* ids = codex.GetInfoSortForType(page);
        ASSERT_TRUE(ids) << "codex page " << page;
        for (int id : *ids) {
            bool exists = page == 0   ? actors().GetSoldierInfo(id).has_value()
                          : page == 1 ? actors().GetHeroInfo(id).has_value()
                          : page == 2 ? actors().GetMonsterInfo(id).has_value()
                                      : AwardExists(id);
            EXPECT_TRUE(exists) << "codex page " << page << " id " << id;
        }
    }

    const GuildInfoManager& guild = *GuildInfoManager::GetInstance();
    // Buildings 1 to 6 are asked for by number, so a missing row is found.
    for (int id = 1; id <= 6; ++id) {
        EXPECT_TRUE(guild.GetBuildingInfo(id)) << "guild building " << id;
    }
    for (const auto& [id, skill] : guild.GetSkillInfo()) {
        ASSERT_TRUE(skill.type) << "guild skill " << id;
        // Only a boost of type Skill refers to the skill table, through its first parameter. For
        // other types the parameters are not looked up.
        if (*skill.type == static_cast<int>(td::BoostType::Skill)) {
            ASSERT_FALSE(skill.type_param.empty()) << "guild skill " << id;
            // An absent first parameter is looked up as 0.
            EXPECT_TRUE(SkillInfoManager::GetInstance()->GetInfo(skill.type_param[0].value_or(0)))
                << "guild skill " << id;
        }
    }
    for (const auto& [id, award] : guild.GetBossAwardInfo()) {
        // The lookup goes by level, not by row id, so the low end of the row's own range is used
        // to ask for it.
        EXPECT_TRUE(guild.GetBossAwardInfo(static_cast<int>(award.level->low))) << id;
        ExpectAwards(award.award, "boss award " + std::to_string(id));
    }
}

}  // namespace
