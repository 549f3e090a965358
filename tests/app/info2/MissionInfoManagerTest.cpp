// What is tested: the campaign tables as read, the chapter and mission unlock rules, attack costs
// and the wave-script check.
// Setup: the fixture's chapter and mission rows; the player's cities set per case.
#include "app/info/MissionInfoManager.h"
#include "engine/platform/Log.h"

#include "Info2Fixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the campaign manager in two ways: the table tests compare parsed rows with the cells they
// came from, and the unlock tests change the player's cities and base level and ask again. The
// tables must be in place before missions() first builds the manager, so SetUp prepares them and
// test bodies reach the manager through missions(). Each test gets a new FakeProgress, so wins
// never carry over from one test to the next, only between the rows of a loop inside one test.
class MissionInfoManagerTest : public ::testing::Test {
protected:
    void SetUp() override { UseInfo2Fixture(); }
    MissionInfoManager& missions() { return *MissionInfoManager::GetInstance(); }
    FakeProgress player;
};

TEST_F(MissionInfoManagerTest, ReadsTheRowsOfAMission) {
    const MissionInfo* first = missions().GetMissionInfo(1000);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->camera_dot);
    EXPECT_EQ(first->camera_dot->x, 120);
    EXPECT_EQ(first->camera_dot->y, 340);
    ASSERT_EQ(first->star_level.size(), 2u);  // "1#30|3"
    EXPECT_EQ(first->star_level[0].type, 1);
    EXPECT_EQ(first->star_level[0].param, 30);
    EXPECT_EQ(first->star_level[1].type, 3);
    // The second entry of the cell has no number after its type, so its parameter reads as 0.
    EXPECT_EQ(first->star_level[1].param, 0);
    ASSERT_EQ(first->award.size(), 2u);  // the trailing "|" gives no entry
    EXPECT_EQ(first->award[1].itemId, 20003);
    EXPECT_FALSE(missions().GetMissionInfo(1001)->camera_dot);  // "0"
    EXPECT_FALSE(missions().GetMissionInfo(1002)->camera_dot);  // empty
    EXPECT_EQ(missions().GetMissionInfo(1000)->bgm, 8);         // absent
    EXPECT_EQ(missions().GetMissionInfo(9999), nullptr);

    // Chapters list their missions in file order; the difficulty 4 row is not stored.
    const auto& chapters = missions().GetChaptersInfo();
    EXPECT_EQ(chapters.at(1).at(1).missions, (std::vector<int>{1000, 1001, 1002, 1003}));
    EXPECT_EQ(chapters.at(1).at(2).missions, (std::vector<int>{1004}));
    EXPECT_EQ(chapters.count(4), 0u);
    EXPECT_EQ(missions().getAllMissionCnt(), 4);  // 9 rows from 1000 below 3000

    ASSERT_NE(missions().GetTrialLevelInfo(), nullptr);
    EXPECT_EQ(missions().GetTrialLevelInfo()->size(), 2u);  // difficulty 1 by default
    EXPECT_EQ(missions().GetTrialLevelInfo(1, 2)->id, 102);
    EXPECT_EQ(missions().GetTrialLevelInfo(1, 3), nullptr);
    EXPECT_EQ(missions().GetTrialLevelInfo(1, 1)->maps, (td::IdList{1, 2}));
    EXPECT_EQ(missions().GetZiyuanPosInfo(1003)->oil.y, 20);
    EXPECT_EQ(missions().GetZiyuanPosInfo(1003)->crystal.x, 0);  // one number: (0, 0)
    EXPECT_EQ(missions().GetMissionCaidan(1000)->effectId, (td::IdList{2213, 2214}));
    EXPECT_EQ(missions().GetTrialInfo(1)->map, "Map/t.tmx");
}

TEST_F(MissionInfoManagerTest, CostsOfFightsAndSweeps) {
    struct Case {
        int type;
        double per;
        double stamina;
        double tickets;
    };
    // Type 0 takes the mission's cost once and no tickets, type 1 adds the same number of tickets,
    // and type 2 takes eight times the cost in both: 6 x 8 = 48 and 2 x 8 = 16.
    for (const Case& c : {Case{0, 6, 6, 0}, Case{1, 6, 6, 6}, Case{2, 6, 48, 48}, Case{0, 2, 2, 0},
                          Case{2, 2, 16, 16}}) {
        EXPECT_EQ(GetStaminaCost(c.type, c.per), c.stamina) << c.type << " " << c.per;
        EXPECT_EQ(GetSweepCost(c.type, c.per), c.tickets) << c.type << " " << c.per;
    }
}

TEST_F(MissionInfoManagerTest, MissionUnlocksOnceTheMissionBeforeIsWon) {
    EXPECT_TRUE(missions().IsMissionUnlock(1000));
    EXPECT_FALSE(missions().IsMissionUnlock(1001));
    // Won without stars: the next mission asks only for the win.
    player.Win(1000);
    EXPECT_TRUE(missions().IsMissionUnlock(1001));
}

TEST_F(MissionInfoManagerTest, ChapterUnlockOrder) {
    struct Case {
        const char* what;
        int chapter;
        int difficulty;
        int baseLevel;
        std::vector<std::pair<int, int>> won;  // mission and its star count
        bool open;
        td::ErrorCode code;
    };
    // Four missions with three stars give exactly the twelve that hard chapter 1 asks for; the
    // eleven-star row takes one star off 1003.
    const std::vector<std::pair<int, int>> hardDone = {{1000, 3}, {1001, 3}, {1002, 3}, {1003, 3}};
    // The rows also fix which check answers first. With only 1000 won, hard chapter 1 is short of
    // stars too, yet the missing mission is what gets reported. Hard opens at base level 1, so it
    // has no level condition, while nightmare opens at level 20 with 1 + 1 + 0 + 1 = 3 stars, so
    // it has no twelve-star condition.
    const std::vector<Case> cases = {
        {"normal chapter 1 is always open", 1, 1, 1, {}, true, td::ErrorCode::SUCCESS},
        {"chapter 2 waits for its first mission",
         2,
         1,
         1,
         {},
         false,
         td::ErrorCode::MISSION_LOCKED},
        {"chapter 2 opens after 1003", 2, 1, 1, {{1003, 0}}, true, td::ErrorCode::SUCCESS},
        {"hard chapter 1 needs the fourth mission",
         1,
         2,
         30,
         {{1000, 3}},
         false,
         td::ErrorCode::MISSION_LOCKED},
        {"twelve stars open hard chapter 1", 1, 2, 1, hardDone, true, td::ErrorCode::SUCCESS},
        {"eleven stars are short",
         1,
         2,
         1,
         {{1000, 3}, {1001, 3}, {1002, 3}, {1003, 2}},
         false,
         td::ErrorCode::STAR_LOW},
        {"nightmare at base level 19",
         1,
         3,
         19,
         {{2000, 3}, {2001, 3}, {2002, 3}, {2003, 3}},
         false,
         td::ErrorCode::LEVEL_LOW},
        {"nightmare at base level 20",
         1,
         3,
         20,
         {{2000, 1}, {2001, 1}, {2002, 0}, {2003, 1}},
         true,
         td::ErrorCode::SUCCESS},
    };
    for (const Case& c : cases) {
        // The rows share one player. Without this, the win of 1003 from the row before would still
        // count when hard chapter 1 is expected to be locked.
        player.cities.clear();
        player.detail.camp = c.baseLevel;
        for (const auto& [id, stars] : c.won) {
            // Win takes star ids, not a count, so a count of 3 becomes {1, 2, 3}, and 0 leaves the
            // list empty but still records the win.
            std::vector<int> set;
            for (int s = 1; s <= stars; ++s) {
                set.push_back(s);
            }
            player.Win(id, set);
        }
        auto [open, code] = missions().IsChapterUnlock(c.chapter, c.difficulty);
        EXPECT_EQ(open, c.open) << c.what;
        EXPECT_EQ(code, c.code) << c.what;
    }
}

TEST_F(MissionInfoManagerTest, WaveScriptCheckReportsMissingMonstersAndCounts) {
    // The cell "0" stands for a mission without waves and is no error.
    EXPECT_TRUE(missions().TestMonsterPlan("0").empty());
    EXPECT_TRUE(missions().TestMonsterPlan(missions().GetMissionInfo(1001)->monster_plan).empty());
    // An announced monster that does not exist, then a tip with too few fields ends the row.
    std::vector<std::string> broken =
        missions().TestMonsterPlan(missions().GetMissionInfo(5000)->monster_plan);
    // Stops here on a wrong count, because the next lines index both messages.
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_NE(broken[0].find("5009"), std::string::npos);
    EXPECT_NE(broken[1].find("fewer than four"), std::string::npos);
    // A group without a count and one whose monster is missing.
    std::vector<std::string> groups =
        missions().TestMonsterPlan("5#1|1#4#5001|2&5001|1%2:7777#2|1%2");
    // Unlike the short tip above, a faulty group does not end the check: the group without a count
    // is reported and the one after it is still read, in script order.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_NE(groups[0].find("count missing"), std::string::npos);
    EXPECT_NE(groups[1].find("7777"), std::string::npos);

    auto errors = missions().TestMissions();
    // The result has one entry per faulty mission, not per message: 5000 gives two messages but
    // counts once.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.count(5000), 1u);
}

}  // namespace
