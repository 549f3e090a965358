// What is tested: a result that waits for the server when its post fails, when the server
// refuses it and when the session is lost (the battle never stays paused without a dialog), and
// a campaign win against the local game server, stored there and loaded again at the next login.
#include "app/UserDataManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/info/PokedexInfoManager.h"
#include "app/net/InfoRequestBridge.h"
#include "app/net/KeptResults.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/TableLiteral.h"

#include "LocalServer.h"
#include "ResultsFixture.h"
#include "pb/ErrorProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "support/LocalServerSupport.h"

#include <functional>
#include <memory>

namespace resultstest {
namespace {

using td::RequestID;

class ResultRoadsTest : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        InstallInfoRequestBridge();  // the real road to the request layer
        UserDataManager::GetInstance();
        MissionInfoManager::GetInstance();
        PokedexInfoManager::GetInstance();
    }
    /// Wins the campaign mission and lets the request layer post the result.
    void winCampaign() {
        setMap(kCampaign);
        battle()->GameWin();
        frame();
    }
    std::vector<std::string> buttonsOf(MessageBoxDlg* box) const {
        std::vector<std::string> texts;
        for (const MessageBoxButton& button : box->GetData().buttons) {
            texts.push_back(button.text);
        }
        return texts;
    }
};

TEST_F(ResultRoadsTest, AFailedPostOffersTheResendAndLeavingOnceTheBattleHasEnded) {
    // Before the end the resend offer is the resend alone.
    layer->Send({RequestID::GetMissions_req, nullptr, {}});
    frame();
    ASSERT_EQ(http->pending.size(), 1u);
    http->fail(0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(buttonsOf(boxes()[0]), std::vector<std::string>{"net001"});
    boxes()[0]->PressButton(0);

    winCampaign();
    ASSERT_EQ(http->pending.size(), 1u);  // the earlier message and the result, in one post
    http->fail(0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(buttonsOf(boxes()[0]), (std::vector<std::string>{"net001", "btl001"}));
    boxes()[0]->PressButton(0);  // resend: it fails again
    frame();
    ASSERT_EQ(http->pending.size(), 1u);
    http->fail(0);
    ASSERT_EQ(boxes().size(), 1u);
    boxes()[0]->PressButton(1);
    EXPECT_EQ(entered, std::vector<std::string>{"ClearScene 2 -"});
    EXPECT_EQ(layer->GetQueueSize(), 0u);  // the given-up post is not sent again
    frame();
    EXPECT_TRUE(http->pending.empty());

    // The next battle's result is answered as its own.
    setMap(td::TRAIN_ID);
    battle()->GameWin();
    frame();
    ASSERT_EQ(http->pending.size(), 1u);
    korvat::AddMissionResponse accepted;
    accepted.set_state(td::toInt(td::ResponseState::Success));
    http->reply(0, 200, nettest::replyOf({{RequestID::AddMission_req, &accepted}}));
    ASSERT_EQ(events.count(td::FIGHT_WIN), 1u);
    EXPECT_EQ(td::toTable(events.raised.back().second)->get("missionId").asInt(), td::TRAIN_ID);
}

TEST_F(ResultRoadsTest, ARefusedCampaignResultOffersLeavingAnAcceptedOneIsAnnounced) {
    for (td::ResponseState state : {td::ResponseState::Fail, td::ResponseState::Success}) {
        const bool accepted = state == td::ResponseState::Success;
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        entered.clear();
        events.raised.clear();
        winCampaign();
        ASSERT_EQ(http->pending.size(), 1u);
        korvat::AddMissionResponse reply;
        reply.set_state(td::toInt(state));
        http->reply(0, 200, nettest::replyOf({{RequestID::AddMission_req, &reply}}));
        EXPECT_EQ(events.count(td::FIGHT_WIN), accepted ? 1u : 0u);
        ASSERT_EQ(boxes().size(), accepted ? 0u : 1u);
        if (!accepted) {
            EXPECT_EQ(boxes()[0]->GetData().content, g_LM().getBy("btl002"));
            EXPECT_EQ(buttonsOf(boxes()[0]), std::vector<std::string>{g_LM().getBy("btl001")});
            boxes()[0]->PressButton(0);
            EXPECT_EQ(entered, std::vector<std::string>{"ClearScene 2 -"});
        }
    }
}

TEST_F(ResultRoadsTest, ALostSessionAfterTheResultLeadsBackToTheLogin) {
    winCampaign();
    ASSERT_EQ(http->pending.size(), 1u);
    korvat::ErrorProto lost;
    lost.set_error_id(10000);
    http->reply(0, 200, nettest::replyOf({{RequestID::ServerInfo, &lost}}));
    ASSERT_EQ(boxes().size(), 1u);
    boxes()[0]->PressButton(0);
    EXPECT_EQ(entered, std::vector<std::string>{"ClearScene 1"});
}

class ResultServerTest : public testsupport::LocalServerFixture<ResultRoadsTest> {
protected:
    void SetUp() override {
        LocalServerFixture::SetUp();
        loadOnJoin();
    }
    void step() override { frame(); }
};

TEST_F(ResultServerTest, ACampaignWinIsStoredAndSeenAtTheNextLogin) {
    logInUntilMissions();
    UserDataManager* model = UserDataManager::GetInstance();
    ASSERT_EQ(model->GetCityData(kCampaign), nullptr);
    setMap(kCampaign);
    battle()->UpdateStarCondition(td::StarLevel::KILL_ENEMY, 60);
    battle()->UpdateStarCondition(td::StarLevel::TIME_LIMIT, 250);
    battle()->UpdateStarCondition(td::StarLevel::HERO_DEATH, 1);
    battle()->AddPokedex(td::PokedexType::Monster, 5105);
    battle()->GameWin();
    ASSERT_TRUE(
        waitFor([&] { return events.count(td::FIGHT_WIN) == 1 && layer->GetQueueSize() == 0; }));
    const std::map<int, int> won = {{1, 1}, {3, 1}};
    ASSERT_NE(model->GetCityData(kCampaign), nullptr);
    EXPECT_EQ(model->GetCityData(kCampaign)->star, won);
    EXPECT_TRUE(PokedexInfoManager::GetInstance()->IsUnlocked(2, 5105));

    battle()->ExitGame();
    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);  // as the clear scene does
    ASSERT_EQ(model->GetCityData(kCampaign), nullptr);
    logInUntilMissions();
    ASSERT_NE(model->GetCityData(kCampaign), nullptr);
    EXPECT_EQ(model->GetCityData(kCampaign)->star, won);
    EXPECT_NE(model->GetCityData(1000), nullptr);  // the starter's missions are kept
    EXPECT_TRUE(PokedexInfoManager::GetInstance()->IsUnlocked(2, 5105));
}

// A session lost while the battle loads (its box stays through the change to the battle
// scene) and one lost on the result's own post: either way the won result is kept with the
// account, and the next login posts it once; the server then holds the win.
TEST_F(ResultServerTest, AWinOfALostSessionReachesTheServerAfterTheNextLogin) {
    UserDataManager* model = UserDataManager::GetInstance();
    for (const bool atLoading : {true, false}) {
        SCOPED_TRACE(atLoading ? "lost while loading" : "lost at the end");
        logInUntilMissions();
        ASSERT_EQ(model->GetCityData(kCampaign), nullptr);
        engine::Director* director = engine::Director::getInstance();
        server->setFault({localserver::FaultKind::LostSession, 0, 1});
        if (atLoading) {
            model->SendGetMailsRequest();  // what a loading battle may ask for
            ASSERT_TRUE(waitFor([&] { return layer->IsLostConnect(); }));
            director->replaceScene(engine::Scene::create());  // the battle scene comes
            frame();
            ASSERT_EQ(boxes().size(), 1u) << "the lost-session box went with its scene";
        }
        setMap(kCampaign);
        battle()->UpdateStarCondition(td::StarLevel::KILL_ENEMY, 60);
        battle()->GameWin();
        ASSERT_TRUE(waitFor([&] { return layer->IsLostConnect() && layer->GetQueueSize() == 0; }));
        ASSERT_EQ(kept_results::All().size(), 1u);
        EXPECT_EQ(kept_results::All()[0].account, model->GetUId());
        EXPECT_EQ(kept_results::All()[0].id, RequestID::AddMission_req);

        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0]->GetData().content, "a00277");
        boxes()[0]->PressButton(0);                                  // back to the login
        GameControl::ClearValueForType(td::GameControlType::Login);  // as the clear scene does
        logInUntilMissions();
        ASSERT_NE(model->GetCityData(kCampaign), nullptr) << "the win did not reach the server";
        EXPECT_EQ(model->GetCityData(kCampaign)->star.count(1), 1u);  // the kills' star
        EXPECT_TRUE(kept_results::All().empty());

        // Posted once: a later login has nothing left to send.
        const std::size_t posts = server->gamePostCount();
        GameControl::Logout();
        GameControl::ClearValueForType(td::GameControlType::Login);
        logInUntilMissions();
        // The join, the loads and the activity chain (two logs and the completion list).
        EXPECT_EQ(server->gamePostCount(), posts + 5);
        EXPECT_TRUE(kept_results::All().empty());

        // The next case starts from a fresh player.
        GameControl::Logout();
        GameControl::ClearValueForType(td::GameControlType::Login);
        engine::HttpClient::setInstance(nullptr);  // closes its kept-alive connections first
        server->stop();
        server = testsupport::StartLocalServer(dataDir.path() / (atLoading ? "again" : "last"),
                                               kPassword, *layer);
        ASSERT_TRUE(server);
    }
}

}  // namespace
}  // namespace resultstest
