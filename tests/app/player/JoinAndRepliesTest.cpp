// What is tested: how the join reply is normalised (session, base-skill levels, assistance,
// first purchases, adverts, chests, a failed join) and how the load replies merge into what the
// model holds (tasks by kind and id, achievements, pushed wallet, arena and opponents, friends).
#include "app/utils/constants/GameConstants.h"
#include "engine/storage/UserDefault.h"

#include "PlayerFixture.h"

#include <gtest/gtest.h>

namespace {

using JoinTest = playertest::PlayerFixture;

// The clock counts seconds and the join reply's systime is in milliseconds. The product is taken
// before the cast, so fractions of a second survive down to the millisecond.
int64_t nowMs(const engine::ManualWallClock& clock) {
    return int64_t(clock.now() * 1000);
}

TEST_F(JoinTest, SessionOfThePlatformLoginComesWithTheJoin) {
    korvat::JoinGameResponse reply;
    reply.set_systime(nowMs(clock));
    reply.set_sessionid("platform-session");
    reply.mutable_userdetail()->set_camp(1);
    deliver(td::RequestID::JoinGame, reply);
    EXPECT_EQ(model->GetSessionId(), "platform-session");

    GameControl::ClearValueForType(td::GameControlType::Login);
    // The session is set before the reply arrives, and the same reply still carries its own. The
    // one already held wins; the reply's is used when the login has set none, as in the first
    // half.
    model->SetSessionId("account-session");
    deliver(td::RequestID::JoinGame, reply);
    EXPECT_EQ(model->GetSessionId(), "account-session");
}

TEST_F(JoinTest, BaseSkillLevelsAreClampedAndAbsentOnesReadAsOne) {
    // The optional keeps a field that was never set apart from one sent as 0; both have to read as
    // level 1.
    struct Case {
        std::optional<int> sent;
        int expected;
    };
    const Case cases[] = {{std::nullopt, 1}, {0, 1}, {7, 7}, {td::MaxLevel + 5, td::MaxLevel}};
    for (const Case& c : cases) {
        // An absent level is traced as -1, a value that no case sends, so a failure names its row
        // unambiguously.
        SCOPED_TRACE(c.sent.value_or(-1));
        korvat::UserDetail detail;
        if (c.sent) {
            detail.set_arena_level(*c.sent);
            detail.set_mission_level(*c.sent);
        }
        join(nowMs(clock), detail);
        EXPECT_EQ(model->GetUserDetailRecord().arena_level(), c.expected);
        EXPECT_EQ(model->GetUserDetailRecord().mission_level(), c.expected);
    }
}

TEST_F(JoinTest, AssistancePurchasesChestsAndAdverts) {
    struct Case {
        const char* friends;
        std::size_t assists;
        const char* moneyType;
        std::vector<int> bought;
        int totalCharge;
        bool adsAfter;
    };
    // The charge totals sit on either side of the advert limit: 239 without purchases keeps
    // adverts on, 240 with purchases turns them off.
    const Case cases[] = {
        {"", 0, "", {}, 239, true},
        {"3_kestro,4_kestro", 2, "2,3", {2, 3}, 240, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friends);
        // Both the global flag and the stored one outlive a join, so each row sets them back to on
        // before it starts.
        td::ShowAds = true;
        engine::UserDefault::getInstance().setBool("ad", true);
        korvat::UserDetail detail;
        // The names are a comma-separated list and the single gift applies to each of them: two
        // names give two assists, both with item 21001.
        detail.set_friend_name(c.friends);
        detail.set_gift(21001);
        detail.set_money_type(c.moneyType);
        detail.set_liveness_award("1,3,x");
        detail.mutable_vipproto()->set_diamond(c.totalCharge);
        join(nowMs(clock), detail);
        EXPECT_EQ(model->GetAssistData().size(), c.assists);
        for (const auto& [id, assist] : model->GetAssistData()) {
            EXPECT_EQ(assist.itemId, 21001);
            // Assists that come with the join are not marked as new.
            EXPECT_FALSE(assist.bNew);
        }
        EXPECT_EQ(model->GetMoneyTypes(), c.bought);
        EXPECT_EQ(model->DidGetFirstChargeGift(), !c.bought.empty());
        // The numbers in the award text index the five flags directly, counted from 0: 1 and 3 set
        // the second and fourth, and the unreadable piece "x" is skipped without spoiling the
        // rest.
        EXPECT_EQ(model->GetLivenessAward(), (std::vector<bool>{false, true, false, true, false}));
        EXPECT_EQ(td::ShowAds, c.adsAfter);
        EXPECT_EQ(engine::UserDefault::getInstance().getBool("ad", true), c.adsAfter);
    }
}

TEST_F(JoinTest, FailedJoinLeavesTheModelEmpty) {
    korvat::JoinGameResponse reply;
    // A failed join reports its state in the field that otherwise holds the server time, so the
    // model has to test for it before taking the value as a time.
    reply.set_systime(td::toInt(td::ResponseState::Fail));
    reply.mutable_userdetail()->set_gold(500);
    deliver(td::RequestID::JoinGame, reply);
    EXPECT_EQ(events.raised.back(),
              (std::pair<std::string, std::string>{"LOGIN_DATA_INITED", "0"}));
    // The reply did carry 500 gold; a failed state means none of its user detail is applied.
    EXPECT_EQ(model->GetGold(), 0);
}

TEST_F(JoinTest, TaskRepliesMergeByKindAndKeepPlaces) {
    join(nowMs(clock), korvat::UserDetail());
    auto reply = [](int type, std::vector<std::pair<int, int>> tasks) {
        korvat::TaskResponse r;
        r.set_type(type);
        for (auto [tid, state] : tasks) {
            auto* task = r.add_taskproto();
            task->set_tid(tid);
            task->set_state(state);
        }
        return r;
    };
    // A reply of type 0 may mix kinds, and each task is filed by its id: 100 and 101 as main line,
    // 200 as daily. Id 999999 turns up in neither list.
    deliver(td::RequestID::TaskRequest, reply(0, {{100, 0}, {101, 0}, {200, 0}, {999999, 0}}));
    // This reference is read again after the later replies, so it has to show merges made in the
    // model's own map.
    const auto& tasks = model->GetTasks();
    ASSERT_EQ(tasks.at(td::toInt(td::TaskType::MainLine)).size(), 2u);
    ASSERT_EQ(tasks.at(td::toInt(td::TaskType::Daily)).size(), 1u);

    // A reply for one kind leaves the other alone: the daily task changes state and both main-line
    // tasks stay.
    deliver(td::RequestID::TaskRequest, reply(td::toInt(td::TaskType::Daily), {{200, 1}}));
    EXPECT_EQ(tasks.at(td::toInt(td::TaskType::MainLine)).size(), 2u);
    // Only task 100 is sent, yet the list keeps two entries with 100 still first: a known id is
    // updated in place, not appended or moved, and ids absent from the reply are kept.
    deliver(td::RequestID::TaskRequest, reply(0, {{100, 1}}));
    const auto& mainLine = tasks.at(td::toInt(td::TaskType::MainLine));
    ASSERT_EQ(mainLine.size(), 2u);
    EXPECT_EQ(mainLine[0].tid, 100);
    EXPECT_EQ(mainLine[0].state, td::TaskState::Complete);
    EXPECT_EQ(tasks.at(td::toInt(td::TaskType::Daily))[0].state, td::TaskState::Complete);
}

TEST_F(JoinTest, AchievementsMoveUpOneStateAndStopAtReceived) {
    join(nowMs(clock), korvat::UserDetail());
    // Achievements are held by type and then by state, so the state is the key of the list an
    // achievement sits in, and a rise moves it between lists. Returns -1 if no list has it.
    auto stateOf = [&](int id) {
        for (const auto& [type, lists] : model->GetAchievements()) {
            for (const auto& [state, list] : lists) {
                for (const AchieveData& a : list) {
                    if (a.id == id) {
                        return state;
                    }
                }
            }
        }
        return -1;
    };
    ASSERT_EQ(stateOf(1), td::toInt(td::AchievementState::Incomplete));
    korvat::ErrorProto notice;
    // In this notice the error id carries the id of the achievement that advances.
    notice.set_error_id(1);
    // The third notice finds the achievement already at 2, the last state, and must not move it
    // further.
    for (int expected : {1, 2, 2}) {
        deliver(td::RequestID::ServerInfo, notice);
        EXPECT_EQ(stateOf(1), expected);
    }
}

TEST_F(JoinTest, PushedWalletReplacesPresentFieldsAndLogsDecreasesInTheWindowsOfNow) {
    korvat::UserDetail detail;
    detail.set_diamond(100);
    detail.set_gold(10);
    join(nowMs(clock), detail);
    // The spending windows of two activities, as their log replies made them.
    const int64_t now = model->GetServerTime();
    // The first window spans the present and starts at 0 spent; the second opens 1000 later and
    // starts at 4, so a decrease booked to the wrong window would show.
    model->UpdateUserLog(0, td::ItemID_Diamond, now - 100, now + 100);
    model->UpdateUserLog(4, td::ItemID_Diamond, now + 1000, now + 2000);

    korvat::UpgradeResponse goldOnly;
    // Only gold is set. The diamond field is absent, which means unchanged and not zero, so the
    // 100 from the join stays.
    goldOnly.set_gold(50);
    deliver(td::RequestID::UpdateUser_req, goldOnly);
    EXPECT_EQ(model->GetGold(), 50);
    EXPECT_EQ(model->GetDiamond(), 100);

    korvat::UpgradeResponse rise;
    rise.set_diamond(150);
    deliver(td::RequestID::UpdateUser_req, rise);
    // Going from 100 to 150 is income, and only decreases count as spending.
    EXPECT_EQ(model->GetUserLog(td::ItemID_Diamond, now - 100, now + 100), 0);

    korvat::UpgradeResponse spend;
    spend.set_diamond(120);
    deliver(td::RequestID::UpdateUser_req, spend);
    // The decrease is measured from the last wallet, not from the join: 150 - 120 = 30. The window
    // that has not opened keeps its 4.
    EXPECT_EQ(model->GetUserLog(td::ItemID_Diamond, now - 100, now + 100), 30);
    EXPECT_EQ(model->GetUserLog(td::ItemID_Diamond, now + 1000, now + 2000), 4);
    EXPECT_EQ(model->GetUserLog().at(td::ItemID_Diamond).size(), 2u);  // nothing appended
}

TEST_F(JoinTest, JoinStartsTheCityStateAfresh) {
    join(nowMs(clock), korvat::UserDetail());
    CityData won;
    won.missionId = 1000;
    // The won city, the profit speeds and the rest profit are leftovers for the second join to
    // deal with.
    model->UpdateCityData(won);
    model->UpdateProfitSpeed(td::ItemID_Gold, 40);
    model->UpdateProfitSpeed(21001, 3);
    model->UpdateRestProfit(20006, 8);

    korvat::UserDetail again;
    again.set_reward_time(1000);
    // Each piece is an item id and an amount joined by "#", with commas between pieces; the empty
    // piece in the middle is skipped.
    again.set_reward("20001#350,,20003#12");
    join(nowMs(clock), again);
    EXPECT_TRUE(model->GetAllCitiesData().empty());
    // The speeds are rebuilt with a fixed set of ids at 0, so 20000 loses its place only if absent
    // from that set, and 21001, added above, is gone.
    EXPECT_EQ(model->GetProfitSpeed(),
              (std::map<int, double>{{20000, 0}, {20001, 0}, {20003, 0}, {20006, 0}, {20007, 0}}));
    EXPECT_EQ(model->GetProfitTime(), 1000);
    // Rest profits behave differently from speeds: the reply's amounts are merged in, and the 8 of
    // 20006, which the reply does not name, survives the second join.
    EXPECT_EQ(model->GetRestProfits(),
              (std::map<int, double>{{20001, 350}, {20003, 12}, {20006, 8}}));

    join(nowMs(clock), korvat::UserDetail());  // no collection time: nothing accrues
    EXPECT_EQ(model->GetProfitTime(), 0);
}

TEST_F(JoinTest, SignInsCountUpAndTakeTheServerTime) {
    korvat::UserDetail detail;
    detail.set_sign_day(6);
    detail.set_sign_moth(30);
    join(nowMs(clock), detail);
    // Moving the clock on makes the sign-in time differ from the time of the join, so a stamp left
    // at the join time would fail.
    clock.advance(50);
    model->UpdateSignInDay(true);
    model->UpdateSignInTime(true);
    EXPECT_EQ(model->GetSignInDay(true), 31);  // the monthly count has no cap here
    EXPECT_EQ(model->GetSignInTime(true), model->GetServerTime());
    // The flag picks the calendar, true for the monthly one and false for the seven-day one.
    // Raising the monthly count and time leaves the other pair as the join set it.
    EXPECT_EQ(model->GetSignInDay(false), 6);
    EXPECT_EQ(model->GetSignInTime(false), 0);

    korvat::StateResponse ok;
    ok.set_state(td::toInt(td::ResponseState::Success));
    for (int expected : {7, 7}) {  // the seven-day count stops at 7
        deliver(td::RequestID::NewSignIn, ok);
        EXPECT_EQ(model->GetSignInDay(false), expected);
    }
    // The seven-day sign-in is applied by its reply, which stamps the time as well as raising the
    // day; the monthly count stays at 31.
    EXPECT_EQ(model->GetSignInTime(false), model->GetServerTime());
    EXPECT_EQ(model->GetSignInDay(true), 31);
}

TEST_F(JoinTest, FriendListsAreReplacedAndAddFriendMovesToAsked) {
    join(nowMs(clock), korvat::UserDetail());
    korvat::GetFriendsResponse friends;
    auto add = [&](const char* fid, td::FriendType type) {
        auto* f = friends.add_friendproto();
        f->set_fid(fid);
        f->set_type(td::toInt(type));
    };
    add("a", td::FriendType::Mine);
    add("b", td::FriendType::Apply);
    add("c", td::FriendType::Recommend);  // not a list of this reply
    deliver(td::RequestID::GetFriends_req, friends);
    EXPECT_EQ(model->GetFriends().at(td::toInt(td::FriendType::Mine)).size(), 1u);
    EXPECT_EQ(model->GetFriends().at(td::toInt(td::FriendType::Apply)).size(), 1u);
    // The lookup throws on a missing key, so this also shows that a list without entries still
    // exists in the map.
    EXPECT_EQ(model->GetFriends().at(td::toInt(td::FriendType::Applyed)).size(), 0u);

    model->SendAddFriendReq("b");
    // The request leaves the queue on a frame; only then is there a pending post to answer at
    // index 0.
    frame();
    ASSERT_EQ(http->pending.size(), 1u);
    korvat::StateResponse ok;
    ok.set_state(td::toInt(td::ResponseState::Success));
    http->reply(0, 200, nettest::replyOf({{td::RequestID::AddFriend_req, &ok}}));
    // On success the friend moves between lists: "b" leaves those who applied and appears among
    // those already asked.
    EXPECT_EQ(model->GetFriends().at(td::toInt(td::FriendType::Apply)).size(), 0u);
    EXPECT_EQ(model->GetFriends().at(td::toInt(td::FriendType::Applyed)).count("b"), 1u);

    model->SendAddFriendReq("a");  // a friend already: refused, nothing sent
    frame();
    EXPECT_TRUE(http->pending.empty());
}

TEST_F(JoinTest, ArenaDataSortsAndOpponentArmiesAreCached) {
    join(nowMs(clock), korvat::UserDetail());
    korvat::GetPVPDataResponse arena;
    // Times and ranks come unsorted and share a pair only to fill both lists in one loop. Logs
    // must end up newest first (9, 5, 1) and rivals best rank first (10, 20, 30).
    for (auto [time, rank] : {std::pair{5, 30}, {9, 10}, {1, 20}}) {
        arena.add_arenglogs()->set_time(time);
        arena.add_otherarena()->set_rank(rank);
    }
    arena.mutable_arenaproto()->set_rank(300);
    deliver(td::RequestID::GetPVPData_req, arena);
    const PVPData& pvp = model->GetPVPData();
    EXPECT_EQ(pvp.log[0].time(), 9);
    EXPECT_EQ(pvp.log[2].time(), 1);
    EXPECT_EQ(pvp.rivals[0].rank(), 10);
    EXPECT_EQ(pvp.selfData->rank, 300);

    korvat::OtherArenaProto rival;
    rival.set_uid("5_kestro");
    rival.set_reputation(40);
    auto* hero = rival.add_heros();
    hero->set_id(1);
    hero->set_hid(1000);
    hero->set_x(3);
    hero->set_y(4);
    auto* role = rival.add_arenaroleproto();
    role->set_role_id(101);
    // Units are separated by semicolons; the malformed second piece is dropped and the valid one
    // kept, hence one soldier item below.
    rival.set_soldier_item("101:1:1;bad");
    model->SetEnemyPVPData(&rival, false);
    const EnemyPVPData& enemy = model->GetPVPData().otherDatas.at("5_kestro");
    EXPECT_EQ(enemy.reputation, 40);
    // The cached heroes are keyed by hero type 1000, not by hero id 1.
    EXPECT_EQ(enemy.heros.count(1000), 1u);
    ASSERT_EQ(enemy.hero_item.size(), 1u);
    EXPECT_EQ(enemy.hero_item[0].x, 3);
    EXPECT_EQ(enemy.soldiers.count(101), 1u);
    EXPECT_EQ(enemy.soldier_item.size(), 1u);
}

TEST_F(JoinTest, RivalWhoPlacedNothingDefendsWithTheDefaultFormation) {
    struct Case {
        const char* what;
        bool hero;
        std::size_t soldiers;
    };
    // The default formation of seven soldiers depends on there being no heroes. One hero, even
    // without a position, counts as a placed army, and no soldiers are added to it.
    const Case cases[] = {{"no heroes", false, 7}, {"a hero", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        korvat::OtherArenaProto rival;
        rival.set_uid("6_kestro");
        if (c.hero) {
            rival.add_heros()->set_hid(1000);
        }
        // Both rows use the same uid, so the second call must replace the cached army; otherwise
        // the seven default soldiers would still be there.
        model->SetEnemyPVPData(&rival, false);
        const auto& units = model->GetPVPData().otherDatas.at("6_kestro").soldier_item;
        EXPECT_EQ(units.size(), c.soldiers);
        if (!units.empty()) {
            EXPECT_EQ(units[0].id, 101);
            EXPECT_EQ(units[6].id, 301);
        }
    }
}

}  // namespace
