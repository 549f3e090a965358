// What is tested: reading the unit tables (skill split, stat cells, duplicates, bad rows), the
// copies the getters hand out, and the soldier unlock and evolve checks.
// Setup: the fixture tables of InfoFixture and a fake player model.
// Expected: the records and answers the game's rules give for each case.
#include "app/info/ActorInfoManager.h"
#include "engine/platform/Log.h"

#include "InfoFixture.h"

#include <gtest/gtest.h>

// Records are written with designated initializers; the fields left out keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Checks the manager's records and unlock answers against values worked out by hand from the
// fixture tables. The tests share one manager for the whole process, so SetUp puts the tables on
// the search path before a test first asks for it. Record tests read through the getters and
// compare copies. The unlock and evolve tests also need a live FakePlayer, which registers itself
// as the player model when constructed and unregisters when destroyed.
class ActorInfoManagerTest : public ::testing::Test {
protected:
    void SetUp() override { UseInfoFixture(); }
    ActorInfoManager& actors() { return *ActorInfoManager::GetInstance(); }
};

// An absent entry becomes -1, so a cell piece that was not a number shows up as a mismatch instead
// of being dropped.
std::vector<int> Ids(const td::IdList& list) {
    std::vector<int> ids;
    for (const auto& id : list) {
        ids.push_back(id.value_or(-1));
    }
    return ids;
}

TEST_F(ActorInfoManagerTest, OneManagerAtLevelExitGameThatNoResetEmpties) {
    ActorInfoManager* manager = ActorInfoManager::GetInstance();
    EXPECT_EQ(ActorInfoManager::GetInstance(), manager);
    EXPECT_EQ(manager->GetType(), td::GameControlType::ExitGame);
    // Clears at the very level the manager reports, so hero 1000 must still be there afterwards.
    GameControl::ClearValueForType(td::GameControlType::ExitGame);
    EXPECT_TRUE(manager->GetHeroInfo(1000));
}

TEST_F(ActorInfoManagerTest, HeroSkillCellSplitsIntoNormalAttackAndPreviews) {
    struct Case {
        int hero;
        std::vector<int> skill;
        std::vector<int> basic;
    };
    // Hero 1000's cell is 2001#2002#2003#4001#4002#1: the last id lands in skill and the five
    // before it in basic_skill. Hero 1100's cell holds only 7, which goes to skill and leaves
    // basic_skill empty.
    for (const Case& c : {Case{1000, {1}, {2001, 2002, 2003, 4001, 4002}}, Case{1100, {7}, {}}}) {
        std::optional<HeroInfo> hero = actors().GetHeroInfo(c.hero);
        ASSERT_TRUE(hero) << c.hero;
        EXPECT_EQ(Ids(hero->skill), c.skill) << c.hero;
        EXPECT_EQ(Ids(hero->basic_skill), c.basic) << c.hero;
    }
}

TEST_F(ActorInfoManagerTest, StatCellsByColumnType) {
    struct Case {
        const char* what;
        PropertyTable property;
        td::Property kind;
        double value;
        // The part after the # in a text cell, as 15 in 120#15; a plain number cell gives 0.
        double ratio;
    };
    PropertyTable hero = actors().GetHeroInfo(1000)->property;
    PropertyTable monster = actors().GetMonsterInfo(5001)->property;
    PropertyTable camp = actors().GetCampInfo(1)->property;
    for (const Case& c : {
             Case{"text column value#growth", hero, td::Property::HP, 120, 15},
             Case{"number column", monster, td::Property::HP, 120, 0},
             Case{"missing column", monster, td::Property::Crit, 0, 0},
             Case{"stat columns absent from the table", camp, td::Property::Atk, 0, 0},
             Case{"never from the table", hero, td::Property::SuckHp, 0, 0},
             Case{"never from the table", hero, td::Property::Reflect, 0, 0},
         }) {
        // A stat without a column must still have an entry holding zeros. Checking the count first
        // also matters because at() throws on a missing key.
        ASSERT_EQ(c.property.count(c.kind), 1u) << c.what;
        EXPECT_EQ(c.property.at(c.kind).value, c.value) << c.what;
        EXPECT_EQ(c.property.at(c.kind).ratio, c.ratio) << c.what;
    }
    // Seven stat columns in the hero table plus SuckHp and Reflect, which have none, make nine.
    EXPECT_EQ(hero.size(), 9u);
    EXPECT_EQ(actors().GetMonsterInfo(5001)->hp, 120);  // raw number cells stay readable
    EXPECT_FALSE(actors().GetHeroInfo(1000)->hp);       // a text cell has no raw number
}

TEST_F(ActorInfoManagerTest, TextsTranslatedAndLaterRowReplacesEarlier) {
    EXPECT_EQ(actors().GetHeroInfo(1000)->name, "Aldric");
    // The table text is "A goblin@ small": the @ stands for a comma, which would otherwise end the
    // cell.
    EXPECT_EQ(actors().GetMonsterInfo(5001)->desc, "A goblin, small");
    EXPECT_EQ(actors().GetHeroInfo(1100)->name, "h2");  // a code without text shows as itself
    std::optional<MonsterInfo> twice = actors().GetMonsterInfo(5002);
    ASSERT_TRUE(twice);
    // The rows m2 and m3 share the id 5002, and both name and type must come from m3.
    EXPECT_EQ(twice->name, "m3");
    EXPECT_EQ(twice->monster_type, td::MonsterType::BOSS);
}

TEST_F(ActorInfoManagerTest, MalformedStatCellSkipsTheRowWithOneLogLine) {
    ActorInfoManager& built = actors();  // built (and logged) before the capture starts
    engine::log::Capture capture;
    // Reads the tables again into the same manager, so the warning for hero 1200 falls inside the
    // capture.
    built.Init();
    EXPECT_FALSE(actors().GetHeroInfo(1200));
    // Exactly one also means that the repeated monster id 5002 gives no warning.
    EXPECT_EQ(capture.count(engine::LogLevel::Warn), 1u);
    EXPECT_EQ(capture.countContaining("Config/hero.csv line 5: column hp value \"12x\""), 1u);
    EXPECT_TRUE(actors().GetHeroInfo(1100));  // the rest loads
}

TEST_F(ActorInfoManagerTest, HeroUnlockAndStarCostCells) {
    HeroInfo hero = *actors().GetHeroInfo(1100);
    // The cell 60001#30|20001#500 splits at | into two item and amount pairs, kept in table order.
    ASSERT_EQ(hero.unlock.size(), 2u);
    EXPECT_EQ(hero.unlock[1].itemId, 20001);
    EXPECT_EQ(hero.unlock[1].num, 500);
    EXPECT_TRUE(actors().GetHeroInfo(1000)->unlock.empty());
    td::StarCost cost = actors().GetHeroInfo(1000)->star_cost;
    ASSERT_EQ(cost.size(), 2u);
    // In 20001#100;0 the semicolon separates the groups, one per star: the first costs 100 of item
    // 20001.
    EXPECT_EQ(cost[0][0].num, 100);
    EXPECT_FALSE(cost[1][0].num);  // "0": the last star
}

TEST_F(ActorInfoManagerTest, GettersHandOutCopies) {
    std::optional<MonsterInfo> first = actors().GetMonsterInfo(5001);
    // These edits touch only the local copies. Were they to reach the manager, the fresh reads
    // below would differ, and so would later tests in the same process.
    first->property[td::Property::HP].value = 1;
    first->skill.clear();
    std::map<int, SoldierInfo> all = actors().GetSoldierInfos();
    all[101].name = "changed";
    std::optional<HeroInfo> hero = actors().GetHeroInfo(1000);
    hero->basic_skill.clear();

    EXPECT_EQ(actors().GetMonsterInfo(5001)->property[td::Property::HP].value, 120);
    EXPECT_EQ(actors().GetMonsterInfo(5001)->skill.size(), 2u);
    EXPECT_EQ(actors().GetSoldierInfo(101)->name, "r1");
    EXPECT_EQ(actors().GetHeroInfo(1000)->basic_skill.size(), 5u);
    EXPECT_FALSE(actors().GetMonsterInfo(4242));
}

TEST_F(ActorInfoManagerTest, CampAndRoleUnlock) {
    FakePlayer player;
    player.soldiers[101] = SoldierData{.role_id = 101, .level = 4};
    // Owning 101, the camp's level-1 soldier, is enough; 102 at level 2 is not owned here.
    EXPECT_TRUE(actors().IsCampUnlock(1));
    EXPECT_FALSE(actors().IsCampUnlock(2));  // its level-1 soldier is not owned
    EXPECT_FALSE(actors().IsCampUnlock(7));  // not in the table
    EXPECT_EQ(actors().GetUnlockedRoleIds(), std::vector<int>{101});
    // Counts the soldiers in the tables (101, 102 and 201), owned or not.
    EXPECT_EQ(actors().GetAllRoleCnt(), 3);

    struct Case {
        const char* what;
        int level101;
        int item21001;
        int item21002;
        bool can;
    };
    // Role 102 needs soldier 101 at level 5, three of item 21001 and one of 21002. Each failing
    // case is one short in a single condition, so no other condition can explain the refusal.
    for (const Case& c :
         {Case{"all met", 5, 3, 1, true}, Case{"prerequisite level low", 4, 3, 1, false},
          Case{"first item short", 5, 2, 1, false}, Case{"second item short", 5, 3, 0, false}}) {
        player.soldiers[101].level = c.level101;
        player.items = {{21001, c.item21001}, {21002, c.item21002}};
        EXPECT_EQ(actors().IsRoleCanUnlock(102), c.can) << c.what;
    }
    EXPECT_FALSE(actors().IsRoleCanUnlock(101));  // no unlock condition
}

TEST_F(ActorInfoManagerTest, RoleCanEvoChecksInOrder) {
    struct Case {
        const char* what;
        int role;
        int star;
        int level;
        int quality;
        int gold;
        int item21001;
        // The flag decides; the code only explains a refusal. An unowned soldier gives false
        // together with SUCCESS, so the code alone must not be read as a yes.
        std::pair<bool, td::ErrorCode> result;
    };
    using td::ErrorCode;
    // Soldier 101 at star 2 pays the second cost group, 20001#200|21001#3, so 199 gold or two of
    // item 21001 falls short. With level 19 and two items both checks would fail, and the material
    // error must win. Its table has four groups, so star 5 lies past the end and counts as the top
    // star.
    for (const Case& c : {
             Case{"ready", 101, 2, 20, 4, 500, 9, {true, ErrorCode::SUCCESS}},
             Case{"level below star x 10", 101, 2, 19, 4, 500, 9, {false, ErrorCode::LEVEL_LOW}},
             Case{"materials before level",
                  101,
                  2,
                  19,
                  4,
                  500,
                  2,
                  {false, ErrorCode::MATERIAL_NOT_ENOUGH}},
             Case{"gold counts as the item 20001",
                  101,
                  2,
                  20,
                  4,
                  199,
                  9,
                  {false, ErrorCode::MATERIAL_NOT_ENOUGH}},
             Case{"group \"0\" at the top star",
                  102,
                  2,
                  20,
                  2,
                  500,
                  9,
                  {false, ErrorCode::STAR_MAX}},
             Case{"star beyond the cost groups",
                  101,
                  5,
                  50,
                  4,
                  500,
                  9,
                  {false, ErrorCode::STAR_MAX}},
             Case{"not owned", 201, 0, 0, 0, 0, 0, {false, ErrorCode::SUCCESS}},
         }) {
        // A new player for each case, so no soldier or item carries over from the one before.
        FakePlayer player;
        // Star 0 marks the case where the player does not own the soldier.
        if (c.star > 0) {
            player.soldiers[c.role] = SoldierData{
                .role_id = c.role, .level = c.level, .star = c.star, .quality = c.quality};
        }
        player.detail.gold = c.gold;
        // The bag holds 100000 of item 20001 in every case, yet 199 gold must still be refused:
        // the cost is checked against detail.gold, not against this entry.
        player.items = {{21001, c.item21001}, {20001, 100000}};
        EXPECT_EQ(actors().IsRoleCanEvo(c.role), c.result) << c.what;
    }
}

}  // namespace
