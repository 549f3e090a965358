// What is tested: the lookups of the base, player-card, shop, item, task, codex and guild tables
// and the fixed tables: ranks by reputation, VIP by charge, range lookups with their ends and
// gaps, fallbacks, the bounded random name, the task time window and the codex pages.
// Setup: the fixture's small tables.
#include "app/config/bomb_config.h"
#include "app/config/collect_config.h"
#include "app/config/compose_config.h"
#include "app/config/donationItem.h"
#include "app/config/mission_pos_config.h"
#include "app/config/mission_target.h"
#include "app/info/AchievementInfo.h"
#include "app/info/ActivityInfoManager.h"
#include "app/info/BaseInfoManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/info/GuildInfoManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/PokedexInfoManager.h"
#include "app/info/TaskInfoManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/RandomUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

#include "Info2Fixture.h"
#include "pb/ErrorProto.pb.h"

#include <gtest/gtest.h>

namespace {

class TablesTest : public ::testing::Test {
protected:
    void SetUp() override { UseInfo2Fixture(); }
    FakeProgress player;
};

// Draws the given row numbers in turn.
struct ScriptedRandom : td::RandomSource {
    // Installs itself as the process-wide source, so the object has to live as long as the code
    // under test draws from it.
    explicit ScriptedRandom(std::vector<int> draws) : draws(std::move(draws)) {
        td::SetRandomSource(this);
    }
    // Clears the source instead of restoring an earlier one, so two of these must not be nested:
    // the end of the inner one would also uninstall the outer.
    ~ScriptedRandom() override { td::SetRandomSource(nullptr); }
    int Next(int lo, int hi) override {
        // Once the script is used up, every further draw gives the lowest value, so a test needs
        // to list only the draws it cares about.
        int n = draws.empty() ? lo : draws.front();
        if (!draws.empty()) {
            draws.erase(draws.begin());
        }
        // Both ends are allowed, and a scripted number outside them moves to the nearer one: 5
        // drawn from 1 to 3 gives 3.
        return std::clamp(n, lo, hi);
    }
    std::vector<int> draws;
};

TEST_F(TablesTest, RankByReputation) {
    const WardenInfoManager& warden = *WardenInfoManager::GetInstance();
    // A rank begins exactly at its threshold: 499 is still rank 1 and 500 is rank 2. The ends are
    // open, so 0 gives the first rank and 1e9 the last, and no reputation listed here goes without
    // a rank.
    for (auto [repu, rank] : std::vector<std::pair<double, int>>{
             {0, 1}, {99, 1}, {100, 1}, {499, 1}, {500, 2}, {1999, 2}, {2000, 3}, {1e9, 3}}) {
        ASSERT_NE(warden.GetHonorInfoByRepu(repu), nullptr);
        EXPECT_EQ(warden.GetHonorInfoByRepu(repu)->id, rank) << repu;
    }
    // 600 lies in rank 2 (500 to 1999) and 2500 in rank 3, so these two values come from the rows
    // of those ranks.
    EXPECT_EQ(warden.GetMaxProfitByRepu(600), 900);
    EXPECT_EQ(warden.GetSoldierByRepu(2500), 10);
    EXPECT_EQ(warden.GetHonorInfo(1)->military_rank, "Recruit");
    EXPECT_EQ(warden.GetPortraitInfo(42)->id, 1);  // a wrong id falls back to portrait 1
    EXPECT_EQ(warden.GetPortraitInfo(2)->condition.kind, 1);
    EXPECT_FALSE(warden.GetPortraitInfo(3)->condition.kind);  // one field: locked
    EXPECT_TRUE(warden.GetPortraitInfo(1)->condition.always);
}

TEST_F(TablesTest, RandomNameStaysWithinSixAndEndsWhenNothingFits) {
    WardenInfoManager& warden = *WardenInfoManager::GetInstance();
    {
        // The inner block ends this script before the next one is installed.
        ScriptedRandom random({1});
        EXPECT_EQ(warden.GetRandomName(), "Elowen");  // length 6 stands alone
    }
    ScriptedRandom random({2});
    // Has to exist before the name is drawn, or the warning would be missed.
    engine::log::Capture capture;
    // After the scripted 2 the draws stay at the lowest row, so the same ending comes up on each
    // try: 3 + 4 = 7 letters, over the limit of 6. Only a limit on the number of tries ends this
    // search.
    EXPECT_EQ(warden.GetRandomName(), "Ash");  // "ford" never fits after "Ash": bounded
    // One warning for the whole search, not one per try.
    EXPECT_EQ(capture.count(engine::LogLevel::Warn), 1u);
}

TEST_F(TablesTest, VipByCharge) {
    const CommonInfoManager& common = *CommonInfoManager::GetInstance();
    // A level starts at its exact charge: 59 is VIP 0 and 60 is VIP 1. Above the last threshold
    // the top level stays.
    for (auto [charge, vip] : std::vector<std::pair<double, int>>{
             {0, 0}, {59, 0}, {60, 1}, {299, 1}, {300, 2}, {1e6, 2}}) {
        EXPECT_EQ(common.GetVipByCharge(charge), vip) << charge;
    }
    EXPECT_EQ(common.GetVipInfo(0)->vip, 0);
    // One past the top level gives null; there is no fallback to a neighbouring level, unlike the
    // portraits.
    EXPECT_EQ(common.GetVipInfo(3), nullptr);
    EXPECT_EQ(common.GetVipInfo().size(), 3u);
    EXPECT_EQ(common.GetVipInfo(1)->sweep.num, 2);
    ASSERT_EQ(common.GetVipInfo(1)->award_vip.size(), 2u);
    EXPECT_EQ(common.GetVipInfo(1)->award_vip[0].itemId, 1100);  // a hero card
    EXPECT_EQ(common.GetChargeInfo(2)->product_id, "p2");        // by row number
    EXPECT_EQ(common.GetGiftPackInfo(30)->id, 30);
}

TEST_F(TablesTest, ArenaAwardRangeAndTheHeroShopEntry) {
    const CommonInfoManager& common = *CommonInfoManager::GetInstance();
    // Row 1 covers ranks 1 to 10 and row 2 covers 11 to 50, both ends included. Ranks outside, 0
    // and 51, have no row, which the list writes as 0.
    for (auto [rank, row] : std::vector<std::pair<int, int>>{
             {1, 1}, {10, 1}, {11, 2}, {30, 2}, {50, 2}, {51, 0}, {0, 0}}) {
        const ArenaAwardInfo* award = common.GetArenaAwardInfo(rank);
        EXPECT_EQ(award ? award->id : 0, row) << rank;
    }
    EXPECT_EQ(common.GetArenaAwardInfo(11)->award.num, 50);
    ASSERT_NE(common.GetHeroMallItem(1300), nullptr);
    // The lookup key is not the shop row's own id: 1300 finds row 201.
    EXPECT_EQ(common.GetHeroMallItem(1300)->id, 201);
    EXPECT_EQ(common.GetHeroMallItem(1100), nullptr);  // its card is sold nowhere
    EXPECT_EQ(common.GetHeroMallItem(4200), nullptr);  // no card
    EXPECT_EQ(common.GetMallItemInfo(101)->consume_type, 1);
}

TEST_F(TablesTest, BaseCampAndOpenConditions) {
    const BaseInfoManager& base = *BaseInfoManager::GetInstance();
    EXPECT_FALSE(base.checkBaseCampHasFullLevel(2));
    EXPECT_TRUE(base.checkBaseCampHasFullLevel(3));
    // One short of the 300 that level 2 needs to go up.
    player.detail.campExp = 299;
    EXPECT_EQ(base.checkBaseCampCanUpgrade(2).second, td::ErrorCode::EXP_NOT_ENOUGH);
    player.detail.campExp = 300;
    EXPECT_EQ(base.checkBaseCampCanUpgrade(2), std::make_pair(true, td::ErrorCode::SUCCESS));
    // The level comes from the argument, not from the player: with the same 300 experience, level
    // 2 may go up and level 3 is already the last.
    EXPECT_EQ(base.checkBaseCampCanUpgrade(3).second, td::ErrorCode::LEVEL_MAX);
    EXPECT_EQ(base.GetOpenInfo(3)->baseLevel, 5);
    EXPECT_EQ(base.GetOpenInfo(29)->missionId, 1003);
    EXPECT_EQ(base.GetOpenInfo(30)->baseLevel, 10);
    // An entry can carry a level, a mission or both; 3 and 29 have one each, and 30 has both.
    EXPECT_EQ(base.GetOpenInfo(30)->missionId, 1002);
    EXPECT_FALSE(base.GetOpenInfo(31)->baseLevel);  // another kind: no condition
    EXPECT_FALSE(base.GetOpenInfo(31)->missionId);
    // Null means there is no such entry, while 31 above exists but has neither condition.
    EXPECT_EQ(base.GetOpenInfo(1), nullptr);
}

TEST_F(TablesTest, Items) {
    const ItemInfoManager& items = *ItemInfoManager::GetInstance();
    EXPECT_EQ(items.GetItemExp(20008), 100);
    EXPECT_EQ(items.GetItemExp(20001), 0);  // no experience item
    EXPECT_EQ(items.GetExpItemInfos(1).size(), 2u);
    EXPECT_EQ(items.GetDonateInfo(21001)->reward.itemId, "20001");  // the last pair
    // The reward's id and number are kept as text here, unlike the numeric source ids below.
    EXPECT_EQ(items.GetDonateInfo(21001)->reward.num, "100");
    ASSERT_EQ(items.GetItemInfo(20001)->source.size(), 2u);
    EXPECT_EQ(items.GetItemInfo(20001)->source[0].id, 1000);
    EXPECT_EQ(items.GetItemInfo(20001)->use_type, (td::IdList{3, 0}));
    // The shared formulas find item records through the manager.
    auto award = td::GetItemInfo(20001);
    // Must hold before std::get below, which throws when the variant holds another type.
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const ItemInfo>>(award));
    EXPECT_EQ(std::get<std::shared_ptr<const ItemInfo>>(award)->id, 20001);
}

TEST_F(TablesTest, TaskTimeWindowAndCells) {
    const TaskInfoManager& tasks = *TaskInfoManager::GetInstance();
    TaskData timed{1, td::TaskState::Incomplete, tasks.GetTaskInfo(1)};
    // The window runs from 12 up to but not including 14. Before it the task is incomplete, inside
    // it complete, and from 14 on it reads as received, so a missed window looks the same as a
    // collected one.
    for (auto [hour, state] :
         std::vector<std::pair<int, td::TaskState>>{{11, td::TaskState::Incomplete},
                                                    {12, td::TaskState::Complete},
                                                    {13, td::TaskState::Complete},
                                                    {14, td::TaskState::Received},
                                                    {23, td::TaskState::Received}}) {
        EXPECT_EQ(tasks.CheckTaskState(timed, hour), state) << hour;
    }
    timed.state = td::TaskState::Received;
    // A stored Received wins over the open window, so a collected task does not become collectable
    // again at 12.
    EXPECT_EQ(tasks.CheckTaskState(timed, 12), td::TaskState::Received);
    TaskData untimed{2, td::TaskState::Complete, tasks.GetTaskInfo(2)};
    // Without a window the hour plays no part and the stored state comes back.
    EXPECT_EQ(tasks.CheckTaskState(untimed, 3), td::TaskState::Complete);

    // The hour is the server time's on the wall clock's local calendar: 10:30 UTC is 12:30
    // two hours east.
    engine::ManualWallClock clock(0, 2 * 3600);
    engine::WallClock::set(&clock);
    // 10 x 3600 + 1800 = 37800 seconds, which is 10:30 UTC.
    player.serverTime = 10 * 3600 + 1800;
    // Needed because the state was left at Received above, which would hide the window.
    timed.state = td::TaskState::Incomplete;
    EXPECT_EQ(tasks.CheckTaskState(timed), td::TaskState::Complete);
    clock.setUtcOffset(0);
    // With no offset the same moment is hour 10, before the window opens.
    EXPECT_EQ(tasks.CheckTaskState(timed), td::TaskState::Incomplete);
    // The clock is a local object, so the global pointer must be cleared before the test returns.
    // The checks in between are EXPECT, which carry on after a failure, so this line is still
    // reached.
    engine::WallClock::set(nullptr);

    std::optional<TaskInfo> task = tasks.GetTaskInfo(1);
    EXPECT_EQ(task->awardTab, (std::map<int, int>{{20001, 9}}));  // the later pair wins
    EXPECT_TRUE(task->guide->subData);                            // three parts
    EXPECT_FALSE(task->guide->data);
    ASSERT_EQ(task->guide_widget->size(), 2u);
    EXPECT_EQ(std::get<std::string>((*task->guide_widget)[0]), "Button_go");
    // Each cell part is stored by its kind: text stays a string and a number becomes a double.
    EXPECT_EQ(std::get<double>((*task->guide_widget)[1]), 3);
    EXPECT_EQ(tasks.GetTaskInfo(2)->guide->data, 2);  // two parts
    EXPECT_FALSE(tasks.GetTaskInfo(2)->guide_widget);
    EXPECT_TRUE(tasks.GetTaskInfo(2)->awardTab.empty());
    EXPECT_EQ(tasks.GetTaskInfo(3)->guide->data, 2);  // four parts
    EXPECT_FALSE(tasks.GetTaskInfo(3)->time);
    EXPECT_FALSE(tasks.GetTaskInfo(9));
    EXPECT_TRUE(tasks.GetLivenessInfo(1)->awardTab.empty());

    // The lookup returns a copy, so clearing its awards must leave the table as it was.
    std::optional<TaskInfo> copy = tasks.GetTaskInfo(1);
    copy->awardTab.clear();
    EXPECT_FALSE(tasks.GetTaskInfo(1)->awardTab.empty());

    const AchievementInfo& achievements = *AchievementInfo::GetInstance();
    EXPECT_EQ(achievements.GetInfo(1)->childType, 5);
    EXPECT_EQ(achievements.GetInfo(1)->maxNum, 100);
    EXPECT_EQ(achievements.GetInfo(2)->maxNum, 1);
    EXPECT_EQ(achievements.GetInfo(1)->award[1].id, 50000);
    EXPECT_EQ(ActivityInfoManager::GetInstance()->GetSignInfo(1)->num, 1000);
    EXPECT_EQ(ActivityInfoManager::GetInstance()->GetSignInfo(7)->itemId, 1);
}

TEST_F(TablesTest, CodexPageBoundaries) {
    PokedexInfoManager& codex = *PokedexInfoManager::GetInstance();
    for (int page = 0; page <= 3; ++page) {
        EXPECT_EQ(codex.GetInfo(page, 50), nullptr);  // id 50 fits no page: skipped at load
    }
    // First and last ids of the pages: 101 to 999 is page 0, 1000 to 4999 page 1, 5000 to 9999
    // page 2, and 10000 is already page 3.
    for (auto [id, page] : std::vector<std::pair<int, int>>{
             {101, 0}, {999, 0}, {1000, 1}, {4999, 1}, {5000, 2}, {9999, 2}, {10000, 3}}) {
        EXPECT_EQ(PokedexInfoManager::PageOf(id), page) << id;
        EXPECT_NE(codex.GetInfo(page, id), nullptr) << id;
    }
    EXPECT_FALSE(PokedexInfoManager::PageOf(100));
    // The order is not by id, since 9999 stands before 5001.
    EXPECT_EQ(*codex.GetInfoSortForType(2), (std::vector<int>{5000, 9999, 5001}));

    EXPECT_FALSE(codex.CanUnlock(2, 9007));
    // The answer depends on the page passed as well as on the id.
    EXPECT_TRUE(codex.CanUnlock(0, 9007));
    FakeNet net;
    codex.SendAddCardRequest({{2, {5001, 5002}}, {0, {}}});
    ASSERT_EQ(net.sent.size(), 1u);
    const engine::Value& cards = net.sent[0].sendData.get("cardProts");
    // The empty list for page 0 is dropped, which leaves one entry. Lists in these values count
    // from 1, hence get(1) below.
    ASSERT_EQ(cards.length(), 1);
    EXPECT_EQ(cards.get(1).get("type").asNumber(), 2);
    EXPECT_EQ(cards.get(1).get("itemId").length(), 2);
    EXPECT_FALSE(codex.IsUnlocked(2, 5001));  // held once the server confirms
    korvat::StateResponse confirmed;
    confirmed.set_state(td::toInt(td::ResponseState::Success));
    // The reply carries only a state, so the ids to unlock have to come from the request sent
    // before it.
    net.Reply(td::RequestID::AddCardRequest, confirmed);
    EXPECT_TRUE(codex.IsUnlocked(2, 5001));
    EXPECT_FALSE(codex.CanUnlock(2, 5001));
    codex.SendAddCardRequest({{1, {}}});
    // Still the one request from above.
    EXPECT_EQ(net.sent.size(), 1u);  // only empty lists: nothing sent
}

TEST_F(TablesTest, GuildBandLookupWithAGap) {
    const GuildInfoManager& guild = *GuildInfoManager::GetInstance();
    // Row 1 covers ranks 1 to 3 and row 2 covers 4 to 10; 11 and 15 fall in no band and get null,
    // written as 0 in the list, not the nearest row.
    for (auto [rank, row] :
         std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {4, 2}, {10, 2}, {11, 0}, {15, 0}}) {
        const BossAwardInfo* award = guild.GetBossAwardInfo(rank);
        EXPECT_EQ(award ? award->id : 0, row) << rank;
    }
    EXPECT_FALSE(guild.GetSkillInfo(1)->need);  // an empty cell
    EXPECT_EQ(guild.GetSkillInfo(2)->need, (td::IdList{100, 200}));
    EXPECT_EQ(guild.GetSkillInfo().size(), 2u);
    EXPECT_EQ(guild.GetExchangeRate(20001), 1);
    // An item without a rate gives 0.
    EXPECT_EQ(guild.GetExchangeRate(50000), 0);
}

TEST_F(TablesTest, FixedTables) {
    EXPECT_DOUBLE_EQ(config::BombMonsterRatio(2, 1), 1.2);
    // The second argument works in steps: 1 and 10 share a ratio, and 11 starts the next.
    EXPECT_DOUBLE_EQ(config::BombMonsterRatio(2, 10), 1.2);
    EXPECT_DOUBLE_EQ(config::BombMonsterRatio(2, 11), 1.3);
    EXPECT_EQ(config::collect_config.MissionIds[2][1], 6006);
    EXPECT_EQ(config::collect_config.Items[0][2][1].id, 20106);
    // The entries checked here follow one pattern: index i has item 21001 + i, and soldiers change
    // their hundreds every five entries. Index 29 gives 21030 and, as 29 / 5 = 5 with remainder 4,
    // soldier 606.
    EXPECT_EQ(config::donationItem[0].soldierId, 102);
    EXPECT_EQ(config::donationItem[4].itemId, 21005);
    EXPECT_EQ(config::donationItem[5].soldierId, 202);
    EXPECT_EQ(config::donationItem[29].soldierId, 606);
    EXPECT_EQ(config::donationItem[29].itemId, 21030);
    EXPECT_EQ(config::mission_pos_config[0].label, config::LabelSide::Below);
    EXPECT_TRUE(config::FindMissionTarget(1003)->autoShow);
    EXPECT_EQ(config::FindMissionTarget(1010), nullptr);

    // Books answer by their skill's type, whatever their own id.
    EXPECT_EQ(config::GetBreakConfig(22001)->num.min, 18);
    EXPECT_EQ(config::GetBreakConfig(22002)->num.max, 12);
    EXPECT_EQ(config::GetBreakConfig(20108)->itemId, 20107);
    EXPECT_EQ(config::GetBreakConfig(20108)->num.max, 8);
    // 20107 is what 20108 breaks into and has no break entry of its own, though it does have a
    // compose entry.
    EXPECT_FALSE(config::GetBreakConfig(20107));
    EXPECT_EQ(config::GetComposeConfig(20107)->num, 10);
}

}  // namespace
