// The entries against the local game server in the same process, from the starter account's
// stored state: a sweep of a won city with its awards and wallet, bought attempts of a hard
// city, the endless standing a run leaves, a won trial floor and its chest, and the side modes'
// attempts and tickets as the stored VIP record counts them.
#include "app/GameDataManager.h"
#include "app/data/SideModeRecords.h"
#include "app/info/BaseInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/layers/MainMenuUI/EndlessDlg.h"
#include "app/layers/MainMenuUI/TrialDlg.h"
#include "app/net/ReplyState.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/constants/GameConstants.h"

#include "CampaignFixture.h"
#include "LocalServer.h"
#include "pb/EndlessProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/MallProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "pb/ToolProto.pb.h"
#include "support/LocalServerSupport.h"

#include <functional>
#include <memory>

namespace {

using td::RequestID;

class LocalRoadsTest : public testsupport::LocalServerFixture<campaigntest::CampaignTest> {
protected:
    void SetUp() override {
        LocalServerFixture::SetUp();
        loadOnJoin();
        logInUntilMissions();
    }
    void step() override { frame(); }

    /// Reports a won battle of the mission with these stars, as the battle's end does.
    void win(int missionId, std::vector<int> stars) {
        MissionInfoManager::GetInstance()->SendAddMissionRequest(missionId, stars, false);
        settle();
    }
    /// Changes the account's stored record (a VIP level the starter does not have).
    void storeDetail(const std::function<void(korvat::UserDetail&)>& change) {
        changeStored(RequestID::JoinGame, change);
    }
    /// A base camp high enough for every mode.
    void openEveryMode() {
        storeDetail([](korvat::UserDetail& detail) { detail.set_camp(30); });
        relogIn();
    }
    void post(RequestID id, std::shared_ptr<google::protobuf::Message> request) {
        layer->Send(MsgRecord{id, std::move(request), {}}, true);
        settle();
    }
};

TEST_F(LocalRoadsTest, ASweepTakesItsCostsAndGivesTheMissionsAwards) {
    UserDataManager* model = UserDataManager::GetInstance();
    openEveryMode();  // the top level: the missions' experience raises no level nor stamina
    win(1000, {1, 2, 3});
    ASSERT_NE(model->GetCityData(1000), nullptr);
    const int stamina = model->GetStamina();
    korvat::UserDetail stored;
    stored.ParseFromString(server->playerRoads().loadReply(accountId, RequestID::JoinGame));
    const int gold = model->GetGold();
    const int diamonds = model->GetDiamond();
    const int pieces = model->GetItemNum(21001);
    MissionInfoManager::GetInstance()->SendQuickMissionRequest(1000, 1);
    settle();
    // No sweep ticket held: 10 diamonds instead; the awards 500 gold and 2 of item 21001.
    EXPECT_EQ(model->GetStamina(), stamina - 6);
    EXPECT_EQ(model->GetDiamond(), diamonds - 10);
    EXPECT_EQ(model->GetGold(), gold + 500);
    EXPECT_EQ(model->GetItemNum(21001), pieces + 2);

    // A city with fewer than three stars is not swept.
    win(1001, {1});
    const int afterWin = model->GetGold();  // the battle's own awards
    MissionInfoManager::GetInstance()->SendQuickMissionRequest(1001, 1);
    settle();
    EXPECT_EQ(model->GetGold(), afterWin);

    relogIn();
    // The server takes the sweep's stamina and the won battle's, as the client does.
    EXPECT_EQ(model->GetStamina(), stored.stamina() - 6 - 6);
    EXPECT_EQ(model->GetDiamond(), diamonds - 10);
    EXPECT_EQ(model->GetItemNum(21001), pieces + 2);
}

TEST_F(LocalRoadsTest, AHardCityBuysItsAttemptsBackForTenDiamonds) {
    UserDataManager* model = UserDataManager::GetInstance();
    win(2000, {1, 2, 3});
    const int diamonds = model->GetDiamond();
    MissionInfoManager::GetInstance()->SendBuyMissionRequest(2000);
    settle();
    EXPECT_EQ(model->GetDiamond(), diamonds - 10);
    EXPECT_EQ(model->GetCityData(2000)->buy_num, 0);
    MissionInfoManager::GetInstance()->SendBuyMissionRequest(2000);  // none left: refused
    settle();
    EXPECT_EQ(model->GetDiamond(), diamonds - 10);
    relogIn();
    EXPECT_EQ(model->GetCityData(2000)->buy_num, 0);
    EXPECT_EQ(model->GetCityData(2000)->num, td::MissionTime);
}

TEST_F(LocalRoadsTest, AnEndlessRunLeavesItsBestWaveInTheGroupsRanking) {
    openEveryMode();
    post(RequestID::EndlessFightStart, nullptr);
    for (int wave = 0; wave < 9; ++wave) {
        auto request = std::make_shared<korvat::EndlessFightRequest>();
        request->set_team(1);
        post(RequestID::EndlessFight, request);
    }
    EndlessDlg* dialog = open<EndlessDlg>(td::UIModule::Endless);
    ASSERT_NE(dialog, nullptr);
    settle();
    ASSERT_NE(dialog->GetList(), nullptr);
    std::vector<std::pair<std::string, int>> rows;
    for (const EndlessDlg::Row& row : dialog->GetRows()) {
        rows.emplace_back(row.nickname, row.max_wave);
    }
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int>>{
                        {"Vesna", 12}, {"You", 9}, {"Rook", 7}, {"Tamsin", 3}, {"Oren", 0}}));
    EXPECT_EQ(GameDataManager::GetInstance()->GetEndlessMaxWave(), 9);
    dialog->close();
    relogIn();
    EXPECT_EQ(SideModeRecords::GetDungeonTime(td::UIModule::Endless), 2);  // the run took one
}

TEST_F(LocalRoadsTest, AWonTrialFloorLeavesAChestToClaimOnce) {
    openEveryMode();
    UserDataManager* model = UserDataManager::GetInstance();
    auto won = std::make_shared<korvat::TrialWinRequest>();
    won->set_id(101);
    won->set_num(100);
    post(RequestID::TrialWin, won);
    TrialDlg* dialog = open<TrialDlg>(td::UIModule::Trial);
    ASSERT_NE(dialog, nullptr);
    settle();
    ASSERT_EQ(dialog->GetRecords().size(), 1u);
    EXPECT_EQ(dialog->GetRecords().at(101).type, 1);
    EXPECT_EQ(dialog->GetCurLevelCount(), 1);
    const int gold = model->GetGold();
    dialog->GetReward(1);
    settle();
    EXPECT_EQ(dialog->GetRecords().at(101).type, 0);  // the list asked again after the claim
    EXPECT_EQ(model->GetGold(), gold + 1);            // one of the floor's first award item
    dialog->GetReward(1);                             // nothing left to claim: nothing is sent
    EXPECT_EQ(layer->GetQueueSize(), 0u);

    // The start announces the floor; the stored attempts count it.
    dialog->StartGame();
    ASSERT_TRUE(waitFor([&] { return battles.size() == 1; }));
    relogIn();
    EXPECT_EQ(SideModeRecords::GetDungeonTime(td::UIModule::Trial), 2);
}

TEST_F(LocalRoadsTest, TicketsAndAttemptsAreCountedInTheStoredVipRecord) {
    UserDataManager* model = UserDataManager::GetInstance();
    // The starter's VIP level buys one attempt of each side mode a day, then none.
    auto buy = std::make_shared<korvat::MallBuyRequest>();
    buy->set_id(td::BuyBombId);
    buy->set_num(1);
    const int diamonds = model->GetDiamond();
    const int attempts = SideModeRecords::GetDungeonTime(td::UIModule::Bombard);
    ASSERT_EQ(SideModeRecords::GetDungeonBuyTime(td::UIModule::Bombard), 1);
    post(RequestID::MallBuy, buy);
    EXPECT_EQ(model->GetDiamond(), diamonds - 10);
    post(RequestID::MallBuy, buy);
    EXPECT_EQ(model->GetDiamond(), diamonds - 10);
    relogIn();
    EXPECT_EQ(SideModeRecords::GetDungeonTime(td::UIModule::Bombard), attempts + 1);
    EXPECT_EQ(SideModeRecords::GetDungeonBuyTime(td::UIModule::Bombard), 0);

    storeDetail([](korvat::UserDetail& detail) {
        detail.mutable_vipproto()->set_level(1);  // one purchase a day
        detail.mutable_vipproto()->set_vice_num5(1);
        detail.mutable_vipproto()->set_vice5(0);
    });
    relogIn();
    EXPECT_EQ(SideModeRecords::GetDungeonTime(td::UIModule::Bombard), 0);
    post(RequestID::MallBuy, buy);
    EXPECT_EQ(model->GetDiamond(), diamonds - 20);
    relogIn();
    EXPECT_EQ(SideModeRecords::GetDungeonTime(td::UIModule::Bombard), 1);
    EXPECT_EQ(SideModeRecords::GetDungeonBuyTime(td::UIModule::Bombard), 0);
}

// The battle's cool-down clear: the n-th clear costs n x 10 diamonds from the stored wallet; a
// shortfall, a clear past the battle's limit or the revive item is refused and takes nothing.
TEST_F(LocalRoadsTest, ACoolDownClearTakesItsDiamondsAndRefusesWhatItCannotSell) {
    storeDetail([](korvat::UserDetail& detail) { detail.set_diamond(35); });
    relogIn();
    UserDataManager* model = UserDataManager::GetInstance();
    std::vector<int> states;
    auto handle = layer->registerCallback(RequestID::BuyBattleItem,
                                          [&states](const google::protobuf::Message& reply,
                                                    const engine::Value&) {
                                              states.push_back(td::GetReplyState(reply).value_or(-1));
                                          });
    auto buy = [this](int type, int num) {
        auto request = std::make_shared<korvat::BuyBattleItemRequest>();
        request->set_type(type);
        request->set_num(num);
        post(RequestID::BuyBattleItem, request);
    };
    const int success = td::toInt(td::ResponseState::Success);
    const int fail = td::toInt(td::ResponseState::Fail);
    struct Case {
        int type, num, state, diamondsAfter;
    };
    const Case cases[] = {
        {9005, 1, success, 25},
        {9005, 2, success, 5},
        {9005, 3, fail, 5},                         // 30 diamonds are not there
        {9005, td::MAX_CLEAR_CD_TIME + 1, fail, 5},  // past the battle's limit
        {9006, 1, fail, 5},                          // the revive is not sold
    };
    for (const Case& c : cases) {
        buy(c.type, c.num);
        ASSERT_FALSE(states.empty());
        EXPECT_EQ(states.back(), c.state) << c.type << " " << c.num;
        EXPECT_EQ(model->GetDiamond(), c.diamondsAfter) << c.type << " " << c.num;
    }
    korvat::UserDetail stored;
    stored.ParseFromString(server->playerRoads().loadReply(accountId, RequestID::JoinGame));
    EXPECT_EQ(stored.diamond(), 5);
    layer->unregisterCallback(RequestID::BuyBattleItem, handle);
}

TEST_F(LocalRoadsTest, TheCitiesStoreIsCollectedIntoTheWalletAndStartsAgainEmpty) {
    UserDataManager* model = UserDataManager::GetInstance();
    // The only city is the one won here.
    ASSERT_TRUE(server->playerRoads().storeReply(accountId, RequestID::GetMissions_req,
                                                 korvat::GetMissionsResponse()));
    win(1000, {1, 2, 3});  // pays 20 gold a tick
    const long long now = static_cast<long long>(model->GetServerTime());
    storeDetail([now](korvat::UserDetail& detail) {
        detail.set_reputation(0);  // a store of 600 at most
        detail.set_reward_time(now - 10 * 360 - 30);
        detail.set_reward("20001#15,20000#4");
    });
    relogIn();
    EXPECT_EQ(GetProfit(td::ItemID_Gold), (std::pair<double, double>{215, 600}));
    const int gold = model->GetGold();
    MissionInfoManager::GetInstance()->SendGetProfitRequest(td::ItemID_Gold);
    settle();
    EXPECT_EQ(model->GetGold(), gold + 215);
    EXPECT_EQ(GetProfit(td::ItemID_Gold).first, 0);

    relogIn();
    EXPECT_EQ(model->GetGold(), gold + 215);
    EXPECT_EQ(GetProfit(td::ItemID_Gold).first, 0);
    korvat::UserDetail stored;
    stored.ParseFromString(server->playerRoads().loadReply(accountId, RequestID::JoinGame));
    EXPECT_EQ(stored.reward(), "20000#4,20001#0");

    // A store over its limit pays the limit; an empty one is refused and pays nothing.
    storeDetail([](korvat::UserDetail& detail) { detail.set_reward("20001#5000"); });
    relogIn();
    MissionInfoManager::GetInstance()->SendGetProfitRequest(td::ItemID_Gold);
    settle();
    EXPECT_EQ(model->GetGold(), gold + 215 + 600);
    std::vector<int> states;
    auto handle = layer->registerCallback(
        RequestID::GetAllMissionReward_req,
        [&states](const google::protobuf::Message& reply, const engine::Value&) {
            states.push_back(td::GetReplyState(reply).value_or(-1));
        });
    MissionInfoManager::GetInstance()->SendGetProfitRequest(td::ItemID_Gold);
    settle();
    EXPECT_EQ(states, std::vector{td::toInt(td::ResponseState::Fail)});
    EXPECT_EQ(model->GetGold(), gold + 215 + 600);
    layer->unregisterCallback(RequestID::GetAllMissionReward_req, handle);
}

TEST_F(LocalRoadsTest, ACounterAttackIsStoredAndToldAtTheNextHeartbeat) {
    win(1000, {1, 2, 3});
    std::vector<std::pair<int, std::string>> told;
    auto handle = layer->registerCallback(
        RequestID::SendHeartBeat, [&told](const google::protobuf::Message& reply, const engine::Value&) {
            if (const auto* notices = dynamic_cast<const korvat::ToolProtoResponse*>(&reply)) {
                for (const korvat::ToolProto& notice : notices->toolproto()) {
                    told.emplace_back(notice.type(),
                                      notice.items_size() ? notice.items(0) : std::string());
                }
            }
        });
    server->occupyCity(1000, td::OccupState::Occupieding);
    server->occupyCity(1005, td::OccupState::Occupieding);  // not won: nobody is told
    bool answered = false;  // a heartbeat goes beside the queue
    layer->SendPrivate({RequestID::SendHeartBeat, nullptr, {}}, [&answered](bool) { answered = true; });
    ASSERT_TRUE(waitFor([&answered] { return answered; }));
    EXPECT_EQ(told, (std::vector<std::pair<int, std::string>>{
                        {td::toInt(td::HBType::Occupying), "1000"}}));
    layer->unregisterCallback(RequestID::SendHeartBeat, handle);

    relogIn();
    ASSERT_NE(UserDataManager::GetInstance()->GetCityData(1000), nullptr);
    EXPECT_EQ(UserDataManager::GetInstance()->GetCityData(1000)->occupation,
              td::OccupState::Occupieding);
    server->occupyCity(1000, td::OccupState::Normal);
    relogIn();
    EXPECT_EQ(UserDataManager::GetInstance()->GetCityData(1000)->occupation,
              td::OccupState::Normal);
}

// A won battle costs on the server what the client takes for it, so the next login shows the
// same: the mission's stamina, and on a hard city won before one of the day's attempts; a
// counter-attack won back costs nothing and leaves the city the player's again.
TEST_F(LocalRoadsTest, AWonBattleCostsOnTheServerWhatTheClientTakes) {
    UserDataManager* model = UserDataManager::GetInstance();
    openEveryMode();  // the top level: the missions' experience raises no level nor stamina
    const auto storedStamina = [this] {
        korvat::UserDetail stored;
        stored.ParseFromString(server->playerRoads().loadReply(accountId, RequestID::JoinGame));
        return stored.stamina();
    };
    const int before = storedStamina();
    win(1000, {1, 2, 3});
    EXPECT_EQ(storedStamina(), before - 6);
    EXPECT_EQ(model->GetStamina(), storedStamina());
    win(2000, {1});
    win(2000, {2, 3});  // the second win of the hard city takes an attempt
    EXPECT_EQ(storedStamina(), before - 6 - 8 - 8);
    const int shown = model->GetStamina();
    relogIn();
    EXPECT_EQ(model->GetStamina(), shown);
    ASSERT_NE(model->GetCityData(2000), nullptr);
    EXPECT_EQ(model->GetCityData(2000)->num, td::MissionTime - 1);

    server->occupyCity(1000, td::OccupState::Occupieding);
    relogIn();
    ASSERT_EQ(model->GetCityData(1000)->occupation, td::OccupState::Occupieding);
    MissionInfoManager::GetInstance()->SendAddMissionRequest(1000, {1, 2, 3}, true);
    settle();
    EXPECT_EQ(storedStamina(), before - 6 - 8 - 8);
    relogIn();
    EXPECT_EQ(model->GetCityData(1000)->occupation, td::OccupState::Normal);
    EXPECT_EQ(model->GetStamina(), storedStamina());
}

// A win and a sweep pay the base-camp experience that the mission detail shows (the mission's
// exp), once each time, and the next login shows the level it reached.
TEST_F(LocalRoadsTest, AWinAndASweepPayTheExperienceTheMissionDetailShows) {
    const auto stored = [this] {
        korvat::UserDetail detail;
        detail.ParseFromString(server->playerRoads().loadReply(accountId, RequestID::JoinGame));
        return detail;
    };
    const korvat::UserDetail before = stored();
    const MissionInfo* mission = MissionInfoManager::GetInstance()->GetMissionInfo(1001);
    ASSERT_NE(mission, nullptr);
    const int exp = static_cast<int>(mission->exp.value_or(0));
    ASSERT_GT(exp, 0);
    std::vector<int> paid;
    auto listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        std::string(td::FIGHT_WIN), [&paid](engine::EventCustom& event) {
            const engine::Value awards = td::toTable(event.getPayload()).value_or(engine::Value());
            const engine::Value& list = awards.get("awards");
            for (int i = 1; i <= static_cast<int>(list.length()); ++i) {
                const engine::Value& award = list.get(i);
                if (award.get("itemId").asInt() == td::ItemID_Exp) {
                    paid.push_back(static_cast<int>(award.get("num").asInt()));
                }
            }
        });
    win(1001, {1, 2, 3});
    MissionInfoManager::GetInstance()->SendQuickMissionRequest(1001, 1);
    settle();
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    EXPECT_EQ(paid, (std::vector<int>{exp, exp}));

    // The stored level follows the base table from where the account stood.
    int camp = before.camp();
    int left = before.campexp() + 2 * exp;
    for (const BaseInfo* row = BaseInfoManager::GetInstance()->GetBaseInfo(camp);
         row && BaseInfoManager::GetInstance()->GetBaseInfo(camp + 1) && left >= *row->exp;
         row = BaseInfoManager::GetInstance()->GetBaseInfo(camp)) {
        left -= static_cast<int>(*row->exp);
        ++camp;
    }
    EXPECT_GT(camp, before.camp());
    EXPECT_EQ(stored().camp(), camp);
    EXPECT_EQ(stored().campexp(), left);
    relogIn();
    EXPECT_EQ(UserDataManager::GetInstance()->GetBaseCampLevel(), camp);
    EXPECT_EQ(UserDataManager::GetInstance()->GetExp(), left);
}

}  // namespace
