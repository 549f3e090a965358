// What is tested: a headless login against the local game server on loopback: the account
// servlet, the join, the thirteen loads in one batch and the six data-ready events the login
// screen waits for, and the starter player's state held afterwards; a login whose item load
// fails, shows the error and succeeds when the player asks again; and a logout followed by a
// login as another account in the same process, which finds nothing of the first.
#include "app/info/CommonInfoManager.h"
#include "app/GameControl.h"
#include "app/GuideManager.h"
#include "app/UserDataManager.h"
#include "app/UserRecordsManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/net/InfoRequestBridge.h"
#include "app/net/NetTestSupport.h"
#include "app/utils/LanguageManager.h"

#include "LocalServer.h"
#include "support/LocalServerSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using localserver::LocalServer;
using td::RequestID;

constexpr const char* kPassword = "correct horse";

// The six events after which the login screen opens.
constexpr std::string_view kReadyEvents[] = {td::ITEM_UPDATE,        td::SOLDIER_DATA_INITED,
                                             td::FRIEND_DATA_INITED, td::TASK_UPDATE,
                                             td::ACTIVITY_INITED,    td::MISSION_DATA_INITED};

class LoginEndToEndTest : public nettest::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        engine::FileUtils::getInstance().addSearchPath((testsupport::sourceDir() / "res").string(),
                                                       true);
        g_LM().Init();
        server = testsupport::StartLocalServer(dataDir.path() / "players", kPassword, *layer);
        ASSERT_TRUE(server);

        InstallInfoRequestBridge();
        model = UserDataManager::GetInstance();
        MissionInfoManager::GetInstance();
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (std::string_view name : kReadyEvents) {
            dispatcher->addCustomEventListener(std::string(name),
                                               [this](engine::EventCustom&) { ++ready; });
        }
        // What the login scene does once the join is applied.
        dispatcher->addCustomEventListener(std::string(td::LOGIN_DATA_INITED),
                                           [this](engine::EventCustom& event) {
                                               joined = event.getPayload();
                                               if (joined == "1") {
                                                   postsBeforeLoads = server->gamePostCount();
                                                   model->SendInitialLoads();
                                               }
                                           });
    }
    void TearDown() override {
        GameControl::ClearValueForType(td::GameControlType::Login);
        engine::HttpClient::setInstance(nullptr);
        server->stop();
        NetFixture::TearDown();
    }
    void installHttpClient() override { engine::HttpClient::setInstance(nullptr); }

    bool runUntil(const std::function<bool()>& done, double seconds = 5) {
        return testsupport::stepUntil([this] { frame(); }, done, seconds);
    }

    /// The account servlet (the registration servlet for a new account), then the join on the
    /// server it lists.
    void logInAndJoin(const std::string& name = "player", const std::string& password = kPassword,
                      bool newAccount = false) {
        bool loggedIn = false;
        joined.clear();
        layer->SendNoProto(newAccount ? "AddUserServlet" : "UserServlet",
                           FormFields{{"username", name}, {"pwd", password}},
                           [&](const std::optional<nlohmann::json>& reply) {
                               ASSERT_TRUE(reply);
                               model->SetSessionId(reply->value("sessionId", ""));
                               model->SetUId(reply->value("id", ""));
                               loggedIn = true;
                           });
        ASSERT_TRUE(runUntil([&] { return loggedIn; }));
        layer->SetServer("127.0.0.1", server->port());
        model->SendJoinGameRequest();
        ASSERT_TRUE(runUntil([&] { return !joined.empty(); }));
        ASSERT_EQ(joined, "1");
    }

    testsupport::TempDir dataDir;
    std::unique_ptr<LocalServer> server;
    UserDataManager* model = nullptr;
    int ready = 0;
    std::string joined;
    std::size_t postsBeforeLoads = 0;
};

TEST_F(LoginEndToEndTest, JoinAndTheThirteenLoadsFillTheStarterPlayer) {
    logInAndJoin();
    ASSERT_TRUE(runUntil([&] { return ready >= 6 && layer->GetQueueSize() == 0; }));
    EXPECT_EQ(ready, 6);
    // The loads in one batch, then the activity chain: the logs of its top-up and spending
    // activities one after the other, and the completion list.
    EXPECT_EQ(server->gamePostCount(), postsBeforeLoads + 4);

    EXPECT_EQ(model->GetUserData().uid, model->GetUId());
    EXPECT_NE(model->GetSessionId(), td::ORI_SESSION);
    EXPECT_EQ(model->GetBaseCampLevel(), 3);
    EXPECT_EQ(model->GetGold(), 5000);
    EXPECT_EQ(model->GetItemNum(21001), 5);
    EXPECT_EQ(model->GetItemNum(80001), 2);  // two unworn gems of that type
    EXPECT_EQ(model->GetHeroData().size(), 2u);
    ASSERT_NE(model->GetHeroData(1), nullptr);
    EXPECT_EQ(model->GetHeroData(1)->level, 5);
    EXPECT_EQ(model->GetSoldierData().size(), 3u);
    EXPECT_EQ(model->GetWeaponData().size(), 2u);
    EXPECT_EQ(model->GetSkillLib().size(), 1u);
    EXPECT_EQ(model->GetFriends().at(td::toInt(td::FriendType::Mine)).count("2_kestro"), 1u);
    EXPECT_EQ(model->GetTasks().at(td::toInt(td::TaskType::MainLine)).size(), 2u);
    EXPECT_EQ(model->GetTasks().at(td::toInt(td::TaskType::Daily)).size(), 1u);
    ASSERT_TRUE(model->GetPVPData().selfData);
    EXPECT_EQ(model->GetPVPData().selfData->next_rank, 500);
    EXPECT_EQ(model->GetPVPData().selfData->soldier_item.size(), 2u);
    // Past the forced tutorial: its three missions won, task 100 claimed, soldier 302 unlocked.
    for (int city : {1000, 1001, 1002}) {
        EXPECT_NE(model->GetCityData(city), nullptr) << city;
    }
    EXPECT_TRUE(GuideManager::GetInstance()->IsForceGuideOver());
    for (int group : {1, 2, 3, 4, 5}) {
        EXPECT_TRUE(GuideManager::GetInstance()->IsGuideGroupOver(group)) << group;
    }
    EXPECT_GT(model->GetTotalPower(), 0);
}

TEST_F(LoginEndToEndTest, FailedItemLoadShowsTheErrorAndSucceedsOnRetry) {
    server->playerRoads().failLoad(RequestID::GetPack);
    logInAndJoin();
    ASSERT_TRUE(runUntil([&] { return ready >= 5 && !boxes().empty(); }));
    EXPECT_EQ(ready, 5);
    EXPECT_TRUE(model->GetAllItem().empty());

    boxes()[0]->PressButton(0);
    ASSERT_TRUE(runUntil([&] { return ready >= 6; }));
    EXPECT_EQ(model->GetItemNum(21001), 5);
}

TEST_F(LoginEndToEndTest, PushedWalletAndItemChangesRideOnTheNextReply) {
    logInAndJoin();
    ASSERT_TRUE(runUntil([&] { return ready >= 6 && layer->GetQueueSize() == 0; }));
    korvat::UpgradeResponse wallet;
    wallet.set_gold(7000);
    server->playerRoads().queuePush(RequestID::UpdateUser_req, wallet);
    korvat::UpdateItemsResponse items;
    items.set_state(td::toInt(td::ResponseState::Success));
    auto* change = items.add_itemproto();
    change->set_itemid(21001);
    change->set_num(-2);
    server->playerRoads().queuePush(RequestID::UpdateItems, items);

    model->SendGetMailsRequest();
    ASSERT_TRUE(runUntil([&] { return model->GetGold() == 7000; }));
    EXPECT_EQ(model->GetItemNum(21001), 3);
    ASSERT_EQ(model->GetMails().size(), 2u);
    EXPECT_GT(model->GetMails()[0].time(), model->GetMails()[1].time());
}

TEST_F(LoginEndToEndTest, LogoutThenAnotherAccountFindsOnlyItsOwnState) {
    logInAndJoin();
    ASSERT_TRUE(runUntil([&] { return ready >= 6 && layer->GetQueueSize() == 0; }));
    const std::string firstUid = model->GetUId();
    const std::string firstSession = model->GetSessionId();

    // The first account's own state beyond the starter's.
    korvat::UpgradeResponse wallet;
    wallet.set_gold(7000);
    wallet.set_diamond(10);
    server->playerRoads().queuePush(RequestID::UpdateUser_req, wallet);
    model->SendGetMailsRequest();
    ASSERT_TRUE(runUntil([&] { return model->GetGold() == 7000 && !model->GetMails().empty(); }));
    model->UpdateNickname("Ann");
    model->UpdateAssist("9_kestro", 21001);
    model->UpdateUserLog(5, td::ItemID_Diamond, 0, 1LL << 40);
    CityData won;
    won.missionId = 1003;
    model->UpdateCityData(won);
    korvat::RankProto self;
    self.set_uid(firstUid);
    UserRecordsManager::GetInstance()->GetRankRecords().UpdateRankListData(
        {self}, td::RankType::General, firstUid);

    // A load still on its way when the player logs out; its reply comes after the next login.
    server->setFault({localserver::FaultKind::Delay, 1.0, 1});
    model->SendGetMailsRequest();
    frame();
    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);  // as the clear scene does
    EXPECT_EQ(layer->GetServerUrl(), server->url());

    ready = 0;
    logInAndJoin("ben", "another horse", true);
    ASSERT_TRUE(runUntil([&] { return ready >= 6 && layer->GetQueueSize() == 0; }));
    testsupport::stepUntil([this] { frame(); }, [] { return false; }, 1.2);  // the late reply

    // The registered account is a newcomer of its own.
    EXPECT_NE(model->GetUId(), firstUid);
    EXPECT_EQ(model->GetUserData().uid, model->GetUId());
    EXPECT_NE(model->GetSessionId(), firstSession);
    EXPECT_EQ(model->GetGold(), 2000);
    EXPECT_EQ(model->GetDiamond(), 100);
    EXPECT_FALSE(model->GetNickname().second);
    EXPECT_TRUE(model->GetAssistMsg().empty());
    for (const auto& [id, windows] : model->GetUserLog()) {  // its own activities' logs only
        for (const UserLogEntry& window : windows) {
            EXPECT_EQ(window.num, 0) << id;
        }
    }
    EXPECT_TRUE(model->GetMails().empty());
    EXPECT_EQ(model->GetCityData(1003), nullptr);
    EXPECT_EQ(model->GetCityData(1000), nullptr);
    EXPECT_EQ(UserRecordsManager::GetInstance()->GetRankRecords().GetMyRank(td::RankType::General),
              0);
    EXPECT_EQ(model->GetItemNum(21001), 0);
    EXPECT_EQ(model->GetHeroData().size(), 1u);
}

// A registered account starts the tutorial: nothing won, main-line task 100 open, and what the
// tutorial's soldier unlock needs. The starter account stays as it was.
TEST_F(LoginEndToEndTest, ARegisteredAccountStartsAsANewcomerAndTheStarterDoesNot) {
    logInAndJoin("cleo", "third horse", true);
    ASSERT_TRUE(runUntil([&] { return ready >= 6 && layer->GetQueueSize() == 0; }));
    GuideManager* guide = GuideManager::GetInstance();
    EXPECT_TRUE(model->GetAllCitiesData().empty());
    EXPECT_EQ(model->GetBaseCampLevel(), 1);
    EXPECT_FALSE(guide->IsForceGuideOver());
    for (int group : {1, 2, 3, 4, 5, 6000}) {
        EXPECT_FALSE(guide->IsGuideGroupOver(group)) << group;
    }
    EXPECT_TRUE(ActorInfoManager::GetInstance()->IsRoleCanUnlock(302));
    // A soldier of each of the first two camps: mission 1000's guide sends both.
    EXPECT_NE(model->GetSoldierData(101), nullptr);
    EXPECT_NE(model->GetSoldierData(201), nullptr);
    // The day's exchanges of VIP level 0, so the first one costs the table's price.
    const VipInfo* vip = CommonInfoManager::GetInstance()->GetVipInfo(0);
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(model->GetBuyStamTimes(), vip->vit_numbers.value_or(-1));
    EXPECT_EQ(model->GetBuyGoldTimes(), vip->gold_numbers.value_or(-1));
    // Its hero has joined with its five skills in the library and its slots, so the first
    // battles offer its first active skill.
    ASSERT_EQ(model->GetHeroData().size(), 1u);
    const HeroData& hero = model->GetHeroData().begin()->second;
    EXPECT_EQ(model->GetSkillLib().size(), 5u);
    EXPECT_NE(hero.activeSkill[0], 0);
    EXPECT_NE(hero.passiveSkill[2], 0);

    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);
    ready = 0;
    logInAndJoin();
    ASSERT_TRUE(runUntil([&] { return ready >= 6 && layer->GetQueueSize() == 0; }));
    EXPECT_EQ(model->GetGold(), 5000);
    EXPECT_NE(model->GetCityData(1000), nullptr);
    EXPECT_TRUE(guide->IsGuideGroupOver(6000));  // its arena formation is set
}

}  // namespace
