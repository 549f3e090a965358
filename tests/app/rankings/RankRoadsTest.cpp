// The rankings, the arena and robbing against the local game server in the same process, as a
// player reaches them: the arena from the play hub with rivals around the stored rank, a fight
// reported that writes the new rank and a log, the leaderboards over the stored accounts and the
// stand-in players with the player's own place.
#include "app/GameDataManager.h"
#include "app/layers/MainMenuUI/ArenaDlg.h"
#include "app/layers/MainMenuUI/RankDlg.h"
#include "app/utils/LayoutUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/ListView.h"

#include "LocalServer.h"
#include "RankingsFixture.h"
#include "support/LocalServerSupport.h"

#include <functional>
#include <memory>

namespace {

using td::RequestID;

class RankRoadsTest : public rankingstest::RankingsTest {
protected:
    void SetUp() override {
        RankingsTest::SetUp();
        server = testsupport::StartLocalServer(dataDir.path() / "players", "rank road", *layer);
        ASSERT_TRUE(server);
        auto* input = engine::Director::getInstance()->getEventDispatcher();
        input->addCustomEventListener(std::string(td::LOGIN_DATA_INITED),
                                      [](engine::EventCustom& event) {
                                          if (event.getPayload() == "1") {
                                              UserDataManager::GetInstance()->SendInitialLoads();
                                          }
                                      });
        input->addCustomEventListener(std::string(td::MISSION_DATA_INITED),
                                      [this](engine::EventCustom&) { loaded = true; });
        logIn();
    }
    void TearDown() override {
        engine::HttpClient::setInstance(nullptr);  // closes its kept-alive connections first
        server->stop();
        RankingsTest::TearDown();
    }
    void installHttpClient() override { engine::HttpClient::setInstance(nullptr); }

    bool runUntil(const std::function<bool()>& done) {
        return testsupport::stepUntil([this] { run(1.f / 60); }, done, 5);
    }
    void settle() { ASSERT_TRUE(runUntil([this] { return layer->GetQueueSize() == 0; })); }
    void logIn() {
        loaded = false;
        const std::optional<long long> id =
            testsupport::LogInToLocalServer(*layer, *server, "rank road", [this] { frame(); });
        ASSERT_TRUE(id);
        account = *id;
        model->SendJoinGameRequest();
        ASSERT_TRUE(runUntil([&] { return loaded && layer->GetQueueSize() == 0; }));
    }
    void relogIn() {
        GameControl::Logout();
        GameControl::ClearValueForType(td::GameControlType::Login);
        logIn();
    }
    /// The camp high enough for the arena, then a fresh login.
    void storeCamp(int camp) {
        korvat::UserDetail detail;
        detail.ParseFromString(server->playerRoads().loadReply(account, RequestID::JoinGame));
        detail.set_camp(camp);
        ASSERT_TRUE(server->playerRoads().storeReply(account, RequestID::JoinGame, detail));
        relogIn();
    }
    ArenaDlg* openArenaFromHub() {
        auto* hub = open<BaseDlg>(td::UIModule::Playground);
        if (!hub) {
            return nullptr;
        }
        run(0.1f);
        touchNode(*nodeOf(*hub, "Button_arena"));
        settle();
        run(0.1f);
        auto dialogs = childrenOf<ArenaDlg>();
        return dialogs.empty() ? nullptr : dialogs.front();
    }

    testsupport::TempDir dataDir;
    std::unique_ptr<localserver::LocalServer> server;
    bool loaded = false;
    long long account = 0;
};

TEST_F(RankRoadsTest, TheArenaOffersRivalsAboveThePlayerAndAWonFightTakesTheirRank) {
    storeCamp(20);
    ArenaDlg* dialog = openArenaFromHub();
    ASSERT_NE(dialog, nullptr);
    const auto rivals = dialog->ShownRivals();
    ASSERT_EQ(rivals.size(), 4u);  // the four nearest ranks above the starter's 500
    EXPECT_EQ(dialog->GetList()->getItems().size(), 4u);
    for (const auto* rival : rivals) {
        EXPECT_LT(rival->rank(), 500);
        EXPECT_NE(rival->uid(), model->GetUId());
    }
    const korvat::OtherArenaProto nearest = *rivals.back();  // rank 499
    touchNode(*dialog->GetList()->getItem(3));
    run(1.f);
    touchNode(*nodeOf(*dialog, "Button_start_4"));
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].mapId, td::ARENA_ID);
    ASSERT_TRUE(GameDataManager::GetInstance()->GetCurPVPInfo());
    EXPECT_EQ(GameDataManager::GetInstance()->GetCurPVPInfo()->id, nearest.uid());

    // The fight as the arena battle reports it: announced, then won.
    korvat::ArenaFightBeforeResponse before;
    std::optional<long long> logId;
    ReplyHandlers replies;
    replies.Add(RequestID::ArenaFightBefore,
                [&](const google::protobuf::Message& reply, const engine::Value&) {
                    logId = dynamic_cast<const korvat::ArenaFightBeforeResponse&>(reply).log_id();
                });
    auto fight = std::make_shared<korvat::ArenaFightBeforeRequest>();
    fight->set_otherid(nearest.uid());
    layer->Send(MsgRecord{RequestID::ArenaFightBefore, fight, {}}, true);
    settle();
    ASSERT_TRUE(logId);
    auto after = std::make_shared<korvat::ArenaFightAfterRequest>();
    after->set_state(1);
    after->set_log_id(*logId);
    layer->Send(MsgRecord{RequestID::ArenaFightAfter, after, {}}, true);
    settle();
    replies.RemoveAll();

    relogIn();
    PVPData& arena = model->GetPVPData();
    ASSERT_TRUE(arena.selfData);
    EXPECT_EQ(arena.selfData->next_rank, nearest.rank());
    ASSERT_FALSE(arena.log.empty());
    EXPECT_EQ(arena.log.front().result(), 1);
    EXPECT_EQ(arena.log.front().other_id(), nearest.uid());
    EXPECT_EQ(arena.log.front().srank(), 500);
    EXPECT_EQ(arena.log.front().erank(), nearest.rank());
}

TEST_F(RankRoadsTest, TheLeaderboardsHoldEveryAccountAndTheStandInsWithThePlayersPlace) {
    storeCamp(20);
    ArenaDlg* arena = openArenaFromHub();
    ASSERT_NE(arena, nullptr);
    touchNode(*nodeOf(*arena, "Image_leaderboard"));
    run(0.2f);
    settle();
    auto ranks = childrenOf<RankDlg>();
    ASSERT_EQ(ranks.size(), 1u);
    RankDlg& dialog = *ranks.front();
    EXPECT_EQ(dialog.GetCurTabIndex(), 3);
    EXPECT_EQ(dialog.GetList()->getItems().size(), 6u);  // the first batch of ten
    const auto& kept = UserRecordsManager::GetInstance()->GetRankRecords().GetRankListData();
    ASSERT_TRUE(kept.count(td::toInt(td::RankType::Arena)));
    const auto& list = kept.at(td::toInt(td::RankType::Arena));
    EXPECT_EQ(list.size(), 10u);
    const int place = UserRecordsManager::GetInstance()->GetRankRecords().GetMyRank(
        td::RankType::Arena);
    ASSERT_GT(place, 0);
    EXPECT_EQ(list[static_cast<std::size_t>(place - 1)].uid(), model->GetUId());
    auto* shown = dynamic_cast<engine::Label*>(td::FindNode(&dialog, "Text_myRank"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getString(), std::to_string(place));
}

}  // namespace
