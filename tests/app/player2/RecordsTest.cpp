// The player-side records: free-draw gaps and the store mark, the chat store, trial forces,
// guild-skill boosts, progress and social records and the city lock.
#include "app/StoreDataManager.h"
#include "app/chat/ChatManager.h"
#include "app/data/BoostData.h"
#include "app/data/ProgressRecords.h"
#include "app/data/SideModeRecords.h"
#include "app/data/TrialData.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/constants/GameConstants.h"

#include "Player2Fixture.h"
#include "pb/ToolProto.pb.h"

namespace player2test {
namespace {

using RecordsTest = Player2Fixture;

// The time left is the gap minus the time since the last draw, held between 0 and the full gap.
// One second short of the gap leaves 1. A last draw 500 seconds in the future would give gap + 500
// and is cut to the gap.
TEST_F(RecordsTest, FreeDrawGapIsClampedToItsRange) {
    StoreDataManager* store = StoreDataManager::GetInstance();
    const std::int64_t gap = td::DiamondLotteryTimeGap;
    const std::int64_t t = account.now;
    struct Case {
        std::int64_t last;
        std::int64_t left;
    };
    for (Case c : {Case{t - gap + 1, 1}, Case{t - gap, 0}, Case{t - gap - 50, 0},
                   Case{t + 500, gap}, Case{0, 0}}) {
        account.lottery[td::LotteryType::DiamondOne] = c.last;
        EXPECT_EQ(store->GetFreeLotteryGap(td::LotteryType::DiamondOne), c.left) << c.last;
    }
    // A type outside the known ones gives the same marker as a known type without a record, so
    // callers can tell "no free draw" from 0, which means free now.
    EXPECT_EQ(store->GetFreeLotteryGap(static_cast<td::LotteryType>(9)),
              StoreDataManager::kNoFreeDraw);
    account.lottery.clear();
    EXPECT_EQ(store->GetFreeLotteryGap(td::LotteryType::GoldOne), StoreDataManager::kNoFreeDraw);

    // Never visited: the refresh mark always stands; a free draw adds index 2.
    EXPECT_EQ(store->CheckRP(), (std::pair<bool, std::vector<int>>{true, {1}}));
    // A stored time of 0 makes the gold draw free, while the cleared map before it meant no free
    // draw.
    account.lottery[td::LotteryType::GoldOne] = 0;
    EXPECT_EQ(store->CheckRP(), (std::pair<bool, std::vector<int>>{true, {1, 2}}));
    // Recording the visit removes index 1. The mark as a whole stays on, because the free draw is
    // still open.
    store->UpdateOpenStoreDate();
    EXPECT_EQ(store->CheckRP(), (std::pair<bool, std::vector<int>>{true, {2}}));
}

TEST_F(RecordsTest, ChatChannelKeepsItsLastFiftyMessages) {
    ChatManager* chat = ChatManager::GetInstance();
    // Records each message handed to the dialog with its channel, so the shown messages can be
    // compared with the stored ones.
    struct Dialog : ChatDialog {
        void appendContent(const engine::Value& data, int channel) override {
            shown.emplace_back(data.get("messages").asString(), channel);
        }
        std::vector<std::pair<std::string, int>> shown;
    } dialog;
    // The manager is given a pointer to a local object, so the test detaches it at the end, before
    // the dialog goes out of scope.
    chat->setChatDlg(&dialog);

    korvat::GetChatListResponse empty;
    empty.set_type(3);
    chat->getChatResponse(empty);
    EXPECT_TRUE(dialog.shown.empty());

    korvat::GetChatListResponse reply;
    reply.set_type(3);
    for (int i = 1; i <= 51; ++i) {
        reply.add_messages()->set_messages("m" + std::to_string(i));
    }
    chat->getChatResponse(reply);
    // With 51 messages and room for 50, m1 drops out. The rest move up, putting m2 at position 1
    // and m51 at 50.
    EXPECT_EQ(chat->getMsgData(3, 1).get("messages").asString(), "m2");
    EXPECT_EQ(chat->getMsgData(3, 50).get("messages").asString(), "m51");
    // The index follows the position after trimming, so the newest message has 50 and not 51.
    EXPECT_EQ(chat->getMsgData(3, 50).get("index").asInt(), 50);
    EXPECT_FALSE(chat->getMsgData(3, 50).get("isSelfSend").asBool(true));
    // Trimming concerns the store alone: the dialog was shown all 51 messages.
    EXPECT_EQ(dialog.shown.size(), 51u);
    EXPECT_EQ(dialog.shown.back(), (std::pair<std::string, int>{"m51", 3}));

    // A given name takes the place of the account's nickname "Kes", while the uid still comes from
    // the account.
    engine::Value own = chat->createSelfMsgData("hi", std::string("Pal"));
    EXPECT_EQ(own.get("uname").asString(), "Pal");
    EXPECT_EQ(own.get("uid").asString(), "me");
    EXPECT_TRUE(own.get("isSelfSend").asBool());
    // Own messages go to the channel named in the call, here 1, apart from the replies stored in
    // channel 3.
    chat->addSelfMsg(1, own);
    EXPECT_EQ(chat->getMsgData(1, 1).get("messages").asString(), "hi");
    chat->setChatDlg(nullptr);
}

TEST_F(RecordsTest, ChatStoreIsReadAsALiteralAndNeverRun) {
    // The stored text is a Lua-style table with one list per channel, the form the literal reader
    // accepts.
    engine::UserDefault::getInstance().setString(
        ChatManager::kStoreKey, R"({[1] = {[1] = {["messages"] = "kept",},},[2] = {},[3] = {},})");
    ChatManager* chat = ChatManager::GetInstance();
    chat->ClearValue();  // a reset reads the store again, as making the manager does
    EXPECT_EQ(chat->getMsgData(1, 1).get("messages").asString(), "kept");
    // Anything but a literal gives the empty store.
    engine::UserDefault::getInstance().setString(ChatManager::kStoreKey, "os.exit(1)");
    chat->ClearValue();
    // The rejected text leaves nothing of the earlier store behind, yet channel 3 is still a
    // table, so readers can index it without a check.
    EXPECT_TRUE(chat->getMsgData(1, 1).isNil());
    EXPECT_TRUE(chat->getMsgData().get(3).isTable());
}

TEST_F(RecordsTest, TrialForceRollsFromTheLastShownValue) {
    TrialData trial(50, 100, 150);
    // The change comes first and the 1-based slot second. It moves the current value from 100 to
    // 70 and leaves the last shown value, so a display has both ends of the roll.
    trial.UpdateInitRes(-30, 2);
    EXPECT_EQ(trial.GetLastRes(2), 100);
    EXPECT_EQ(trial.GetInitRes(2), 70);
    // Called once the change has been shown: the last value catches up with the current one, and
    // the next roll starts from 70.
    trial.UpdateLastRes(2);
    EXPECT_EQ(trial.GetLastRes(2), 70);
    EXPECT_EQ(trial.GetInitRes(1), 50);
}

TEST_F(RecordsTest, BoostValuesAreSetNotAdded) {
    // Without skills each lookup gives 0, so callers need no check for a missing boost.
    BoostData empty;
    EXPECT_EQ(empty.GetValue(td::BoostType::GoldSpeed), 0);
    EXPECT_EQ(empty.GetValue(td::BoostType::Soldier, 1, 2), 0);

    // Skill 1 raises soldier kind 1's attack by 2 a level; skill 4 the gold rate by 2.
    BoostData boost({{1, {1, 4}}, {4, {4, 3}}});
    // Skill 1 at level 4 gives 4 x 2 = 8. The two checks after it show that the boost is bound to
    // both the soldier kind and the property.
    EXPECT_EQ(boost.GetValue(td::BoostType::Soldier, 1, static_cast<int>(td::Property::Atk)), 8);
    EXPECT_EQ(boost.GetValue(td::BoostType::Soldier, 2, static_cast<int>(td::Property::Atk)), 0);
    EXPECT_EQ(boost.GetValue(td::BoostType::Soldier, 1, static_cast<int>(td::Property::HP)), 0);
    EXPECT_EQ(boost.GetValue(td::BoostType::GoldSpeed), 6);
    // Level 5 replaces the earlier value with 5 x 2 = 10. Adding it on top would have given 18.
    boost.UpdateData({1, 5});
    EXPECT_EQ(boost.GetValue(td::BoostType::Soldier, 1, static_cast<int>(td::Property::Atk)), 10);
    // A skill that was not in the initial data is taken in as well: level 2 x 3 = 6, filed under
    // the affected skill 4001.
    boost.UpdateData({3, 2});  // skill 3: cooldown of skill 4001, 3 a level
    EXPECT_EQ(boost.GetValue(td::BoostType::Skill, 4001), 6);
}

TEST_F(RecordsTest, LivenessFlagsAndChests) {
    // Flags are addressed by chest number, so there are five for four chests and index 0 stays
    // false.
    EXPECT_EQ(progress::ParseLivenessAward("1,3"),
              (std::vector<bool>{false, true, false, true, false}));
    // Unreadable and empty pieces are skipped one by one, and the valid 2 after them still counts.
    EXPECT_EQ(progress::ParseLivenessAward("x,,2"),
              (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(progress::ParseLivenessAward(std::nullopt), std::vector<bool>(5, false));
    std::vector<bool> flags = progress::ParseLivenessAward("1");
    // Thresholds 25, 50, 75, 100.
    EXPECT_FALSE(progress::CheckLivenessReward(flags, 60, 1));  // claimed
    // 60 points pass the threshold of 50 for chest 2 but miss the 75 needed for chest 3.
    EXPECT_TRUE(progress::CheckLivenessReward(flags, 60, 2));
    EXPECT_FALSE(progress::CheckLivenessReward(flags, 60, 3));
    // There is no chest 5, so no number of points may make it claimable. The number is also one
    // past the last flag.
    EXPECT_FALSE(progress::CheckLivenessReward(flags, 600, 5));
}

TEST_F(RecordsTest, TaskAwardAppliesOnlyStamina) {
    TaskInfo info;
    // The award holds both items, yet the result reports just the 20 stamina as something to
    // apply.
    info.awardTab = {{td::ItemID_Stamina, 20}, {td::ItemID_Gold, 500}};
    std::map<int, std::vector<TaskData>> tasks;
    tasks[1].push_back({5, td::TaskState::Complete, info});
    // A second task of another kind and without info, to show that claiming id 5 leaves its
    // neighbours as they are.
    tasks[2].push_back({6, td::TaskState::Complete, std::nullopt});
    progress::TaskReward reward = progress::ReceiveTaskReward(tasks, 5);
    ASSERT_NE(reward.task, nullptr);
    EXPECT_EQ(reward.stamina, 20);
    EXPECT_EQ(tasks[1][0].state, td::TaskState::Received);
    EXPECT_EQ(tasks[2][0].state, td::TaskState::Complete);
    // An unknown id gives a null task, which callers must check before using the result.
    EXPECT_EQ(progress::ReceiveTaskReward(tasks, 99).task, nullptr);
}

TEST_F(RecordsTest, AchievementsStepThroughTheirStates) {
    // The lists are indexed by kind first and by state second, so a change of state means moving
    // the entry from one list to another.
    AchieveLists lists = progress::InitAchieveData();
    const int incomplete = 0, complete = 1, received = 2;
    ASSERT_FALSE(lists[0][incomplete].empty());  // achievement 1 is of kind 0
    EXPECT_FALSE(progress::IsAchieveReached(lists, 1));
    // Each call moves the achievement one state on: from incomplete to complete here, then to
    // received. A third call changes nothing, so the received list keeps a single entry.
    progress::UpdateAchieveState(lists, 1);
    EXPECT_EQ(lists[0][complete].back().id, 1);
    EXPECT_TRUE(progress::IsAchieveReached(lists, 1));
    progress::UpdateAchieveState(lists, 1);
    EXPECT_EQ(lists[0][received].back().receive, received);
    progress::UpdateAchieveState(lists, 1);
    EXPECT_EQ(lists[0][received].size(), 1u);
    EXPECT_TRUE(lists[0][complete].empty());
    // An id found in no list counts as reached.
    EXPECT_TRUE(progress::IsAchieveReached(lists, 987654));

    // Unlike the stepwise update, this takes the number and the state from the given record: 1000
    // and complete.
    progress::UpdateAchieve(lists, {2, 1000, complete});  // achievement 2 is of kind 1
    EXPECT_EQ(lists[1][complete].back().num, 1000);
}

TEST_F(RecordsTest, LeaderboardsSortAndPlaceThePlayerInTheNewestList) {
    // Sets all three sort fields, so each list below can vary the one its type is ordered by and
    // leave the others at 0.
    auto entry = [](const std::string& uid, int myrank, int wave, int attack) {
        korvat::RankProto rank;
        rank.set_uid(uid);
        rank.set_myrank(myrank);
        rank.set_max_wave(wave);
        rank.set_attack(attack);
        return rank;
    };
    RankRecords ranks;
    // Arena entries arrive as 3, 1, 2 and are sorted upwards by the rank the server sent.
    ranks.UpdateRankListData({entry("a", 3, 0, 0), entry("me", 1, 0, 0), entry("b", 2, 0, 0)},
                             td::RankType::Arena, "me");
    const auto& arena = ranks.GetRankListData().at(static_cast<int>(td::RankType::Arena));
    EXPECT_EQ(arena[0].myrank(), 1);
    EXPECT_EQ(arena[2].myrank(), 3);
    EXPECT_EQ(ranks.GetMyRank(td::RankType::Arena), 1);

    // Endless is sorted by wave, highest first, so 9 comes before 5.
    ranks.UpdateRankListData({entry("a", 0, 5, 0), entry("b", 0, 9, 0)}, td::RankType::Endless,
                             "me");
    EXPECT_EQ(ranks.GetRankListData().at(static_cast<int>(td::RankType::Endless))[0].uid(), "b");

    std::vector<korvat::RankProto> general;
    for (int i = 1; i <= 8; ++i) {
        // Attack falls from 99 to 92 along the list and myrank is 0 throughout, so the player's
        // 7th place has to come from the sorted position.
        general.push_back(entry(i == 7 ? "me" : "p" + std::to_string(i), 0, 0, 100 - i));
    }
    ranks.UpdateRankListData(general, td::RankType::General, "me");
    EXPECT_EQ(ranks.GetMyRank(td::RankType::General), 7);
    // A new list replaces the old one of its type, and the rank falls to 0 instead of keeping the
    // earlier 7. A type that has received no list gives 0 too.
    ranks.UpdateRankListData({entry("a", 0, 0, 1)}, td::RankType::General, "me");
    EXPECT_EQ(ranks.GetMyRank(td::RankType::General), 0) << "a list without the player";
    EXPECT_EQ(ranks.GetMyRank(td::RankType::Hero), 0);
}

TEST_F(RecordsTest, FriendMoves) {
    FriendTables tables;
    korvat::FriendProto pal;
    pal.set_fid("pal");
    // An application is filed by type and then by friend id; it does not make the two friends yet.
    tables[static_cast<int>(td::FriendType::Apply)]["pal"] = pal;
    EXPECT_FALSE(progress::CheckIsFriend(tables, "pal"));
    // Accepting moves the record, so it must be gone from the applications as well as present
    // among the friends.
    progress::AddFriendData(tables, "pal");
    EXPECT_TRUE(progress::CheckIsFriend(tables, "pal"));
    EXPECT_FALSE(tables[static_cast<int>(td::FriendType::Apply)].contains("pal"));
    // Without an application there is no record to move, so the call has no effect.
    progress::AddFriendData(tables, "stranger");
    EXPECT_FALSE(progress::CheckIsFriend(tables, "stranger"));
    progress::DeleteFriendData(tables, "pal");
    EXPECT_FALSE(progress::CheckIsFriend(tables, "pal"));
}

TEST_F(RecordsTest, SideModeAttemptsAndTheRobberLock) {
    SideModeRecords cities;
    // This field holds the Trial attempts. The static functions reach it through the installed
    // account model, so no record object is needed.
    account.vip["vice2"] = 3;
    EXPECT_EQ(SideModeRecords::GetDungeonTime(td::UIModule::Trial), 3);
    EXPECT_EQ(SideModeRecords::GetDungeonTime(td::UIModule::PVP), 0);
    // The second argument is a change, not a new value: 3 - 1 leaves 2.
    SideModeRecords::UpdateDungeonTime(td::UIModule::Trial, -1);
    EXPECT_EQ(account.vip["vice2"], 2);

    struct Case {
        std::int64_t ago;
        bool locked;
    };
    // The lock holds for less than 240 seconds: 239 is still locked and 240 is free. Once it has
    // run out, the plundered item reads as 0 too.
    for (Case c : {Case{100, true}, Case{239, true}, Case{240, false}, Case{300, false}}) {
        cities.SetPlunder(20001, account.now - c.ago);
        EXPECT_EQ(cities.IsProfitLock(20001), c.locked) << c.ago;
        EXPECT_EQ(cities.GetPlunderItem(), c.locked ? 20001 : 0);
    }
    cities.SetPlunder(20001, 0);
    EXPECT_TRUE(cities.IsProfitLock(20001));  // no start time: held until reset
    // The lock concerns the plundered item alone, so 20003 stays free while 20001 is held.
    EXPECT_FALSE(cities.IsProfitLock(20003));
    // True resets the plunder and releases even a lock without a start time. False, below, stamps
    // the current server time as the start.
    cities.UpdateBeRobedTime(true);
    EXPECT_FALSE(cities.IsProfitLock(20001));
    cities.UpdateBeRobedTime(false);
    EXPECT_EQ(cities.GetPlunderTime(), account.now);
}

}  // namespace
}  // namespace player2test
