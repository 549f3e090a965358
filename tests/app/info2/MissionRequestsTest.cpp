// What is tested: the mission requests, their replies (first and later wins, counter-attacks,
// sweeps, purchases, the city list, collections) and the city income.
// Setup: the fixture's missions (1000 and 1001 pay 20 gold per tick), a fake player and a fake
// request layer whose handlers the manager registers when it is built.
#include "app/info/MissionInfoManager.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"

#include "Info2Fixture.h"
#include "pb/ErrorProto.pb.h"
#include "pb/MissionProto.pb.h"

#include <gtest/gtest.h>

namespace {

class MissionRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseInfo2Fixture();
        MissionInfoManager::GetInstance();  // registers its handlers with `net`
    }
    MissionInfoManager& missions() { return *MissionInfoManager::GetInstance(); }

    korvat::AddMissionResponse Success(std::vector<std::pair<int, int>> items = {}) {
        korvat::AddMissionResponse reply;
        reply.set_state(static_cast<int>(td::ResponseState::Success));
        for (const auto& [id, num] : items) {
            korvat::ItemNumProto* item = reply.add_missionitem();
            item->set_item_id(id);
            item->set_item_num(num);
        }
        return reply;
    }
    std::optional<engine::Value> LastWin() {
        for (auto it = net.events.rbegin(); it != net.events.rend(); ++it) {
            if (it->first == td::FIGHT_WIN) {
                return td::toTable(it->second);
            }
        }
        return std::nullopt;
    }

    FakeNet net;
    FakeProgress player;
};

TEST_F(MissionRequestsTest, FirstWinStoresTheCityAndBanksTheIncomeFirst) {
    player.Win(1001);
    player.speed[td::ItemID_Gold] = 30;
    player.rest[td::ItemID_Gold] = 100;
    player.profitTime = player.serverTime - 1000;  // two whole ticks at the old rate

    missions().SendAddMissionRequest(1000, {1, 3}, false);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].msgType, td::RequestID::AddMission_req);
    EXPECT_EQ(net.sent[0].sendData.get("type").asNumber(), 1);
    EXPECT_EQ(net.sent[0].sendData.get("star").length(), 2);
    EXPECT_FALSE(net.sent[0].sendData.has("bIsDF"));  // kept with the request, not sent
    net.Reply(td::RequestID::AddMission_req, Success({{20001, 500}, {21001, 2}}));

    const CityData* city = player.GetCityData(1000);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->star, (std::map<int, int>{{1, 1}, {3, 1}}));
    EXPECT_EQ(city->occupation, td::OccupState::Normal);
    EXPECT_EQ(city->num, 10);  // a first win costs no attempt
    EXPECT_EQ(player.stamina, 94);
    EXPECT_EQ(player.rest[td::ItemID_Gold], 160);     // 100 + 2 x 30 at the old rate
    EXPECT_EQ(player.profitTime, player.serverTime);  // the period restarts
    EXPECT_EQ(player.speed[td::ItemID_Gold], 40);     // now two cities of 20

    std::optional<engine::Value> win = LastWin();
    ASSERT_TRUE(win);
    EXPECT_EQ(win->get("missionId").asNumber(), 1000);
    ASSERT_EQ(win->get("awards").length(), 2);
    EXPECT_EQ(win->get("awards").get(2).get("itemId").asNumber(), 21001);
    EXPECT_EQ(win->get("awards").get(2).get("num").asNumber(), 2);
}

TEST_F(MissionRequestsTest, FirstWinBanksIncomeOfItemsWithoutARestEntry) {
    player.Win(1001);
    player.speed[td::ItemID_Gold] = 30;  // never collected since: no rest entry
    player.profitTime = player.serverTime - 1000;
    missions().SendAddMissionRequest(1000, {}, false);
    net.Reply(td::RequestID::AddMission_req, Success());
    EXPECT_EQ(player.rest[td::ItemID_Gold], 60);
    EXPECT_EQ(player.profitTime, player.serverTime);
}

TEST_F(MissionRequestsTest, LaterWinsOnlyAddStarsAndCounterAttacksCostNothing) {
    player.Win(1000, {1, 3});
    player.cities[1000].occupation = td::OccupState::Occupieded;

    missions().SendAddMissionRequest(1000, {2}, false);
    net.Reply(td::RequestID::AddMission_req, Success());
    EXPECT_EQ(player.cities[1000].star, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(player.cities[1000].occupation, td::OccupState::Normal);
    EXPECT_EQ(player.cities[1000].num, 9);
    EXPECT_EQ(player.stamina, 94);

    missions().SendAddMissionRequest(1000, {}, false);
    net.Reply(td::RequestID::AddMission_req, Success());
    EXPECT_EQ(player.cities[1000].star.size(), 3u);

    player.cities[1000].occupation = td::OccupState::Occupieded;
    missions().SendAddMissionRequest(1000, {}, true);
    net.Reply(td::RequestID::AddMission_req, Success());
    EXPECT_EQ(player.cities[1000].occupation, td::OccupState::Normal);
    EXPECT_EQ(player.cities[1000].num, 8);  // unchanged by the counter-attack
    EXPECT_EQ(player.stamina, 88);          // likewise
    EXPECT_EQ(net.Count(td::FIGHT_WIN), 3);
}

TEST_F(MissionRequestsTest, TenSweepsCostEightFightsOfStaminaAndTenAttempts) {
    player.Win(1000);
    missions().SendQuickMissionRequest(1000, 10);
    EXPECT_EQ(net.sent.back().sendData.get("num").asNumber(), 10);
    EXPECT_EQ(net.sent.back().sendData.get("type").asNumber(), 0);
    net.Reply(td::RequestID::AddMission_req, Success({{20001, 50}}));
    EXPECT_EQ(player.stamina, 52);  // vit 6 x 8
    EXPECT_EQ(player.cities[1000].num, 0);
    EXPECT_EQ(net.Count(td::FIGHT_WIN), 1);
}

// Two results of the same id sent before the first reply: each reply gets its own request, so
// neither battle loses its result screen.
TEST_F(MissionRequestsTest, TwoRequestsBeforeTheFirstReplyEachKeepTheirData) {
    player.Win(1001);
    missions().SendAddMissionRequest(1000, {1}, false);
    missions().SendQuickMissionRequest(1001, 1);
    net.Reply(td::RequestID::AddMission_req, Success());
    net.Reply(td::RequestID::AddMission_req, Success());

    ASSERT_EQ(net.Count(td::FIGHT_WIN), 2);
    EXPECT_EQ(player.cities[1000].star, (std::map<int, int>{{1, 1}}));
    EXPECT_EQ(player.cities[1001].num, 9);
    EXPECT_EQ(player.cities[1001].star.size(), 0u);  // a sweep adds no stars
    EXPECT_EQ(td::toTable(net.events[0].second)->get("missionId").asNumber(), 1000);
    EXPECT_EQ(LastWin()->get("missionId").asNumber(), 1001);
}

TEST_F(MissionRequestsTest, FailedOrUnrequestedResultsChangeNothing) {
    missions().SendAddMissionRequest(1000, {1}, false);
    korvat::AddMissionResponse failed;
    failed.set_state(static_cast<int>(td::ResponseState::Fail));
    net.Reply(td::RequestID::AddMission_req, failed);
    net.Reply(td::RequestID::AddMission_req, Success());  // nothing was asked for any more
    EXPECT_TRUE(player.cities.empty());
    EXPECT_EQ(player.stamina, 100);
    EXPECT_EQ(net.Count(td::FIGHT_WIN), 0);

    player.stamina = 3;  // short of the cost: refused, the rest goes on
    missions().SendAddMissionRequest(1000, {1}, false);
    net.Reply(td::RequestID::AddMission_req, Success());
    EXPECT_EQ(player.stamina, 3);
    EXPECT_EQ(player.cities.count(1000), 1u);
}

TEST_F(MissionRequestsTest, BuyingAttemptsAndTheCityList) {
    player.Win(1000);
    player.cities[1000].num = 0;
    player.cities[1000].buy_num = 2;
    missions().SendBuyMissionRequest(1000);
    EXPECT_EQ(net.sent.back().sendData.get("mission_id").asNumber(), 1000);
    korvat::StateResponse ok;
    ok.set_state(static_cast<int>(td::ResponseState::Success));
    net.Reply(td::RequestID::BuyMissionTime, ok);
    EXPECT_EQ(player.cities[1000].num, td::MissionTime);
    EXPECT_EQ(player.cities[1000].buy_num, 1);
    EXPECT_EQ(net.Count(td::MISSION_UPDATE), 1);

    missions().SendBuyMissionRequest(1000);
    korvat::StateResponse refused;
    refused.set_state(static_cast<int>(td::ResponseState::Fail));
    net.Reply(td::RequestID::BuyMissionTime, refused);
    EXPECT_EQ(net.alerts, std::vector<std::string>{"a00323"});
    EXPECT_EQ(player.cities[1000].buy_num, 1);
    EXPECT_EQ(net.Count(td::MISSION_UPDATE), 1);

    player.vipLevel = 1;
    korvat::GetMissionsResponse list;
    korvat::MissionProto* entry = list.add_missions();
    entry->set_missionid(1001);
    entry->set_star("1,3,");
    entry->set_occupation(static_cast<int>(td::OccupState::Occupieding));
    korvat::MissionProto* none = list.add_missions();
    none->set_missionid(1002);
    none->set_star("");
    none->set_num(4);
    none->set_buy_num(0);
    net.Reply(td::RequestID::GetMissions_req, list);
    EXPECT_EQ(player.cities[1001].star, (std::map<int, int>{{1, 1}, {3, 1}}));
    EXPECT_EQ(player.cities[1001].occupation, td::OccupState::Occupieding);
    EXPECT_EQ(player.cities[1001].buy_num, 2);  // VIP 1's purchases
    EXPECT_TRUE(player.cities[1002].star.empty());
    EXPECT_EQ(player.cities[1002].num, 4);
    EXPECT_EQ(player.cities.count(1000), 1u);      // records the reply does not name stay
    EXPECT_EQ(player.speed[td::ItemID_Gold], 42);  // 1000 and 1001 at 20, plus 5 %
    EXPECT_EQ(net.Count(td::MISSION_DATA_INITED), 1);
    EXPECT_EQ(missions().GetCityNumByState(td::OccupState::Normal), 3);
}

TEST_F(MissionRequestsTest, CityIncome) {
    struct Case {
        std::int64_t sinceCollection;  // seconds; -1: never collected
        double expected;
    };
    player.rest[td::ItemID_Gold] = 100;
    player.speed[td::ItemID_Gold] = 30;
    player.maxProfit = 300;
    for (const Case& c :
         {Case{-1, 0}, Case{0, 100}, Case{359, 100}, Case{1000, 160}, Case{3600, 300}}) {
        player.profitTime = c.sinceCollection < 0 ? 0 : player.serverTime - c.sinceCollection;
        auto [amount, cap] = GetProfit(td::ItemID_Gold);
        EXPECT_EQ(amount, c.expected) << c.sinceCollection;
        EXPECT_EQ(cap, 300);
    }

    // Gold rate: 20 per city on two cities, a guild boost of 10 and VIP 5 % give 46; a tax of
    // "0" and a tax of other items add nothing.
    player.Win(1000);
    player.Win(1001);
    player.Win(1002);
    player.Win(1003);
    player.vipLevel = 1;
    player.boost.SetValue(td::BoostType::GoldSpeed, 0, 0, 10);
    missions().UpdateProfitSpeed();
    EXPECT_DOUBLE_EQ(player.speed[td::ItemID_Gold], 46);
    EXPECT_EQ(CalculateProfitSpeed(20003, {1001, 1003, 1002}), 9);

    // Collecting: the rest of the named items, the time now; others keep theirs.
    player.rest[20003] = 7;
    missions().SendGetProfitRequest(td::ItemID_Gold);
    EXPECT_EQ(net.sent.back().sendData.get("item_id").asNumber(), td::ItemID_Gold);
    korvat::GetAllMissionRewardResponse collected;
    collected.set_state(static_cast<int>(td::ResponseState::Success));
    collected.set_reward("20001#12,,20006#3");
    player.profitTime = 5;
    net.Reply(td::RequestID::GetAllMissionReward_req, collected);
    EXPECT_EQ(player.profitTime, player.serverTime);
    EXPECT_EQ(player.rest[td::ItemID_Gold], 12);
    EXPECT_EQ(player.rest[20006], 3);
    EXPECT_EQ(player.rest[20003], 7);
    EXPECT_EQ(net.Count(td::UPDATE_PROFIT), 1);
}

}  // namespace
