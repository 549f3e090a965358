// Activity data: where the server's activities go and which kind they get, the order of their
// award lines, the load chain, completions, claims, red points and the video-advert limits.
#include "app/ActivityDataManager.h"
#include "app/utils/constants/GameConstants.h"

#include "Player2Fixture.h"
#include "pb/ErrorProto.pb.h"
#include "pb/ToolProto.pb.h"

namespace player2test {
namespace {

using C = td::ActConditionType;

// Builds an activity with one award line per value, numbered from 1 in the order given. Without a
// kind the lines carry no condition, and the values then only decide how many lines there are.
korvat::ActivityProto activity(int id, std::optional<C> kind, std::vector<int> values,
                               std::int64_t from = 0, std::int64_t to = 0) {
    korvat::ActivityProto proto;
    proto.set_type(id);
    proto.set_name("act" + std::to_string(id));
    proto.set_icon("3");
    proto.set_start_time(from);
    proto.set_end_time(to);
    int line = 1;
    for (int value : values) {
        korvat::ActivityItemProto* item = proto.add_activityproto();
        item->set_id(line++);
        // An award text is the item id, a hash sign and the count, so this one reads as 10 pieces
        // of item 50000.
        item->add_award("50000#10");
        item->add_award("20001#5");
        if (kind) {
            korvat::ConditionProto* condition = item->add_conditions();
            condition->set_id(static_cast<int>(*kind));
            condition->set_value(value);
        }
    }
    return proto;
}

class ActivityTest : public Player2Fixture {
protected:
    void SetUp() override {
        Player2Fixture::SetUp();
        manager = ActivityDataManager::GetInstance();
    }

    // Hands the list directly to the manager's callback, bypassing the HTTP client. Anything
    // pending there afterwards was therefore asked for by the manager itself.
    void load(const std::vector<korvat::ActivityProto>& list) {
        korvat::GetActivityListResponse reply;
        for (const auto& proto : list) {
            *reply.add_activityproto() = proto;
        }
        manager->GetActivityListCallback(reply);
    }

    // Keeps the order of the tab, and includes the Notice and Redeem entries that the manager puts
    // ahead of the server's activities.
    std::vector<int> tab1Ids() const {
        std::vector<int> ids;
        for (const ActivityEntry& entry : manager->GetActivityData().first) {
            ids.push_back(entry.id);
        }
        return ids;
    }

    ActivityDataManager* manager = nullptr;
};

TEST_F(ActivityTest, KindsAndPlacesByIdAndFirstCondition) {
    struct Case {
        int id;
        std::optional<C> kind;
        td::ActType expected;
        bool hidden;
    };
    // The id is looked at before the condition: the fund keeps its own type although its condition
    // is Base. Other ids below 10000 follow their first condition. The rows at 9999, 10000, 49999
    // and 50000 pin the edges where activities move to the hidden list and where gift packs give
    // way to adverts.
    const Case cases[] = {
        {101, C::Base, td::ActType::Level, false},
        {102, C::Mission, td::ActType::Mission, false},
        {103, C::Arena, td::ActType::Arena, false},
        {104, C::Online, td::ActType::OnlineTime, false},
        {105, C::Charge, td::ActType::TotalCharge, false},
        {106, C::Consume, td::ActType::Consume, false},
        {static_cast<int>(td::ActType::Fund), C::Base, td::ActType::Fund, false},
        {static_cast<int>(td::ActType::NewSignIn), std::nullopt, td::ActType::NewSignIn, false},
        {9999, C::Base, td::ActType::Level, false},
        {10000, C::Base, td::ActType::SoldierBag, true},
        {49999, std::nullopt, td::ActType::SoldierBag, true},
        {50000, std::nullopt, td::ActType::Ad, true},
    };
    std::vector<korvat::ActivityProto> list;
    for (const Case& c : cases) {
        list.push_back(activity(c.id, c.kind, {1}));
    }
    load(list);
    std::vector<ActivityEntry> hidden = manager->GetHiddenList();
    std::vector<ActivityEntry> tab1 = manager->GetActivityData().first;
    for (const Case& c : cases) {
        const auto& where = c.hidden ? hidden : tab1;
        auto it = std::find_if(where.begin(), where.end(),
                               [&](const ActivityEntry& e) { return e.id == c.id; });
        ASSERT_NE(it, where.end()) << c.id;
        EXPECT_EQ(it->type, static_cast<int>(c.expected)) << c.id;
    }
    // These two entries were not in the loaded list, so the server's first activity sits at index
    // 2.
    EXPECT_EQ(tab1[0].type, static_cast<int>(td::ActType::Notice));
    EXPECT_EQ(tab1[1].type, static_cast<int>(td::ActType::Redeem));
    EXPECT_EQ(tab1[0].name, "Notice");
    ASSERT_EQ(tab1[2].items[0].award.size(), 2u);
    EXPECT_EQ(tab1[2].items[0].award[1].itemId, 20001);
    EXPECT_EQ(tab1[2].items[0].award[1].num, 5);
}

// An arena value is a rank limit, so the largest is the easiest to meet and 10, 1000, 100 becomes
// 1000, 100, 10. For other kinds the smallest is easiest and the order is ascending.
TEST_F(ActivityTest, ArenaLinesWidestFirstOthersEasiestFirst) {
    load({activity(1, C::Arena, {10, 1000, 100}), activity(2, C::Base, {30, 10, 20})});
    auto values = [&](int id) {
        std::vector<int> out;
        for (const ActivityEntry& entry : manager->GetActivityData().first) {
            if (entry.id == id) {
                for (const ActivityItem& item : entry.items) {
                    // The condition can be read without a check because both activities were built
                    // with a kind.
                    out.push_back(item.condition->value);
                }
            }
        }
        return out;
    };
    EXPECT_EQ(values(1), (std::vector<int>{1000, 100, 10}));
    EXPECT_EQ(values(2), (std::vector<int>{10, 20, 30}));
}

TEST_F(ActivityTest, WindowsIncludeBothEndsAndZeroMeansAlwaysOpen) {
    std::int64_t now = account.now;
    // Activity 1 ended ten seconds ago and is dropped, 2 ends exactly now and stays, 3 starts one
    // second from now and is dropped, and 4 has started and, with an end of 0, does not close.
    load({activity(1, C::Base, {1}, 0, now - 10), activity(2, C::Base, {1}, now - 10, now),
          activity(3, C::Base, {1}, now + 1, now + 10), activity(4, C::Base, {1}, now - 20, 0)});
    EXPECT_EQ(tab1Ids(), (std::vector<int>{static_cast<int>(td::ActType::Notice),
                                           static_cast<int>(td::ActType::Redeem), 1, 2, 4}));
}

// Charge and consume activities each need a log from the server before their progress is known.
// The requests go one at a time, from the end of the list backwards, and the level activity needs
// none.
TEST_F(ActivityTest, LogChainRunsFromTheLastActivityThenAsksForCompletions) {
    load({activity(1, C::Charge, {100}, 10, 20), activity(2, C::Consume, {100}, 30, 40),
          activity(3, C::Base, {1})});
    ASSERT_EQ(account.logRequests.size(), 1u);
    EXPECT_EQ(account.logRequests[0].itemId, td::ItemID_Diamond);  // B's log first
    EXPECT_EQ(account.logRequests[0].type, 0);
    EXPECT_EQ(account.logRequests[0].from, 30);
    // The fake account only records log requests, so the test plays the reply by calling the next
    // step itself.
    manager->GetUserLogs();  // the log reply continues the chain
    ASSERT_EQ(account.logRequests.size(), 2u);
    EXPECT_EQ(account.logRequests[1].itemId, 1);
    EXPECT_EQ(account.logRequests[1].from, 10);
    frame();
    // With both logs requested but the second one not yet answered, the completion list must not
    // be asked for.
    EXPECT_TRUE(http->pending.empty());
    manager->GetUserLogs();
    frame();
    ASSERT_EQ(http->pending.size(), 1u);  // the completion list

    korvat::GetCompleteActivityListResponse over;
    korvat::ActivityOverProto* done = over.add_over();
    done->set_type(3);
    done->set_id(1);
    done->set_ctime(5);
    http->reply(0, 200, nettest::replyOf({{td::RequestID::GetCompleteActivityList, &over}}));
    EXPECT_TRUE(manager->IsRewardReceived(3, 1));
    EXPECT_EQ(events.count(td::ACTIVITY_INITED), 1u);
}

TEST_F(ActivityTest, ASecondListReplacesTheFirst) {
    load({activity(1, C::Base, {1}), activity(20000, std::nullopt, {1})});
    load({activity(1, C::Base, {1}), activity(20000, std::nullopt, {1})});
    // Notice, Redeem and activity 1. Appending instead of replacing would repeat activity 1 here
    // and leave two hidden entries below.
    EXPECT_EQ(tab1Ids().size(), 3u);
    EXPECT_EQ(manager->GetHiddenList().size(), 1u);
}

TEST_F(ActivityTest, GiftPackIsFoundInTheHiddenListUntilBought) {
    korvat::ActivityProto bought = activity(10001, std::nullopt, {1});
    // A result of 1 on the line marks the pack as bought, so the search passes over 10001 and
    // returns 10002, whose end time is carried along with it.
    bought.mutable_activityproto(0)->set_result(1);
    load({bought, activity(10002, std::nullopt, {1}, account.now - 5, account.now + 5)});
    std::optional<ActivityEntry> pack = manager->GetSoldierBagActivityData();
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->id, 10002);
    EXPECT_EQ(pack->to, account.now + 5);
}

// Marks are positions within a tab, counted from 1, not activity ids. At camp level 5 the line
// asking for 3 can be claimed and the one asking for 8 cannot, so the level entry is marked from
// the start.
TEST_F(ActivityTest, RedPoints) {
    account.camp = 5;
    load({activity(1, C::Base, {3, 8}), activity(static_cast<int>(td::ActType::Fund), C::Base, {1}),
          activity(static_cast<int>(td::ActType::NewSignIn), std::nullopt, {})});
    // Tab 1: Notice 1, Redeem 2, level 3, fund 4, sign-in 5. Tab 2: sign-in 1, card 2.
    account.signDay = 7;
    account.signMonth = 1;
    account.signMonthTime = account.now;
    account.vip["week_day"] = 0;
    account.vip["month_day"] = 3;
    EXPECT_EQ(manager->CheckRP(1), (std::pair<bool, std::vector<int>>{true, {3}}));
    // The card entry is marked, the tab is not flagged.
    EXPECT_EQ(manager->CheckRP(2), (std::pair<bool, std::vector<int>>{false, {2}}));

    // Owning the fund makes its level 1 line claimable, and a sign-in last made a day ago is due
    // again, so positions 4 and 5 join 3.
    account.vip["fund"] = 1;
    account.signDay = 3;
    account.signTime = account.now - 86400;
    EXPECT_EQ(manager->CheckRP(1), (std::pair<bool, std::vector<int>>{true, {3, 4, 5}}));

    manager->UpdateCompleteList(1, 1, account.now);  // the reachable line claimed
    // With no tab given, the positions of both tabs are joined, first tab first: 4 and 5 are fund
    // and sign-in, and the 2 is the card entry of the second tab. The level entry is gone because
    // its remaining line needs level 8.
    EXPECT_EQ(manager->CheckRP(), (std::pair<bool, std::vector<int>>{true, {4, 5, 2}}));
}

// For the advert id the second argument is the number of views, not a line number. Showing an
// advert requires views left today, 300 seconds since the last view and an advert ready on the
// platform bridge.
TEST_F(ActivityTest, VideoAdvertLimits) {
    // Yesterday's view does not count.
    manager->UpdateCompleteList(ActivityDataManager::kVideoAdId, 1, account.now - 86400);
    EXPECT_EQ(manager->GetViewVideoAdCount(), 0);
    EXPECT_TRUE(manager->CanShowVideoAd());

    manager->UpdateCompleteList(ActivityDataManager::kVideoAdId, 2, account.now);
    EXPECT_EQ(events.count(td::CLOSE_GIFT_PACK), 1u);
    // The wait is inclusive: 299 seconds after the view is refused, and 300 is accepted.
    account.now += 299;
    EXPECT_FALSE(manager->CanShowVideoAd());
    account.now += 1;
    EXPECT_TRUE(manager->CanShowVideoAd());
    bridge->adReady = false;
    EXPECT_FALSE(manager->CanShowVideoAd());
    bridge->adReady = true;
    // This view lies 100 seconds before the recorded one, so the newer time must survive.
    manager->UpdateCompleteList(ActivityDataManager::kVideoAdId, 1, account.now - 400);
    EXPECT_EQ(manager->GetViewVideoAdTime(), account.now - 300);  // an older view keeps the time
    // The wait is over and an advert is ready, so only the count of 5 can cause this refusal.
    manager->SetViewVideoAdCount(5);
    EXPECT_FALSE(manager->CanShowVideoAd());
}

TEST_F(ActivityTest, ClaimRecordsAndShowsTheLineOnlyOnSuccess) {
    load({activity(1, C::Base, {1})});
    // The failing state goes first because popups and events add up over the loop. After it both
    // counts must still be 0, and the success then brings them to 1.
    for (int state : {0, 1}) {
        manager->GetActivityAwardRequest(1, 1);
        korvat::StateResponse reply;
        reply.set_state(state);
        answer(td::RequestID::GetActivityAward, reply);
        EXPECT_EQ(manager->IsRewardReceived(1, 1), state == 1);
        EXPECT_EQ(popups.size(), state == 1 ? 1u : 0u);
        EXPECT_EQ(events.count(td::GET_ACTIVITY_AWARD), state == 1 ? 1u : 0u);
    }
    // The popup shows the claimed line's awards as item id to count, taken from the two award
    // texts.
    EXPECT_EQ(popups[0], (std::map<int, int>{{50000, 10}, {20001, 5}}));

    // Completing the rating entry is what sets the rated flag; no activity with that id has been
    // loaded.
    manager->UpdateCompleteList(ActivityDataManager::kRateId, 1, account.now);
    EXPECT_TRUE(manager->GetDidRate());
}

}  // namespace
}  // namespace player2test
