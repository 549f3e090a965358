// The rankings, the arena and robbing against the local game server in the same process, as a
// player reaches them: the arena from the play hub with rivals around the stored rank, a fight
// reported that writes the new rank and a log, the leaderboards over the stored accounts and the
// stand-in players with the player's own place.
#include "app/GameDataManager.h"
#include "app/layers/MainMenuUI/ArenaDlg.h"
#include "app/data/SideModeRecords.h"
#include "app/layers/MainMenuUI/RankDlg.h"
#include "app/layers/MainMenuUI/RobDetailDlg.h"
#include "app/layers/MainMenuUI/RobDlg.h"
#include "app/layers/MainMenuUI/RobSettingDlg.h"
#include "app/utils/LayoutUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/ListView.h"

#include "LocalServer.h"
#include "pb/MissionProto.pb.h"
#include "engine/ui/Text.h"
#include "RankingsFixture.h"
#include "support/LocalServerSupport.h"

#include <functional>
#include <memory>

namespace {

using td::RequestID;

// Drives the arena, the leaderboards and robbing through taps on the dialogs while a local server
// answers, then checks the client's records and, where something was saved, what a new login
// brings back. Each test first changes stored server data and logs in again, because the modes
// open from what a login brings. It then enters through a hub dialog, lets replies arrive with
// settle and dialogs appear with run, and reads the outcome from battles, the model or the
// records. SetUp keeps a fixed order: the fixture, loadOnJoin, then the login that waits for the
// missions.
class RankRoadsTest : public testsupport::LocalServerFixture<rankingstest::RankingsTest> {
protected:
    void SetUp() override {
        LocalServerFixture::SetUp();
        loadOnJoin();
        logInUntilMissions();
    }

    /// The camp high enough for the arena, then a fresh login.
    void storeCamp(int camp) {
        changeStored<korvat::UserDetail>(RequestID::JoinGame,
                                         [&](korvat::UserDetail& detail) { detail.set_camp(camp); });
        // The client holds the camp of the earlier login, so the stored change shows only after a
        // new one.
        relogIn();
    }
    /// A base camp and a won city that open every mode here, then a fresh login.
    void openEveryMode() {
        // Changed before storeCamp, whose login then brings the won city and the camp together.
        changeStored<korvat::GetMissionsResponse>(
            RequestID::GetMissions_req, [](korvat::GetMissionsResponse& missions) {
                korvat::MissionProto* won = missions.add_missions();
                won->set_missionid(1003);
                won->set_star("1,2,3");
            });
        storeCamp(20);
    }
    // Null stands for a hub that did not open as well as for a tap that led to no RobDlg, so a
    // caller asserts on it before using the dialog. The settle lets the server's replies in before
    // the dialogs are searched.
    RobDlg* openRobFromHub() {
        auto* hub = open<BaseDlg>(td::UIModule::Dungeon);
        if (!hub) {
            return nullptr;
        }
        touchNode(*nodeOf(*hub, "Button_1"));
        settle();
        run(0.1f);
        auto dialogs = childrenOf<RobDlg>();
        return dialogs.empty() ? nullptr : dialogs.front();
    }
    // Gives null in the same two cases as openRobFromHub.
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
};

TEST_F(RankRoadsTest, TheArenaOffersRivalsAboveThePlayerAndAWonFightTakesTheirRank) {
    storeCamp(20);
    ArenaDlg* dialog = openArenaFromHub();
    ASSERT_NE(dialog, nullptr);
    const auto rivals = dialog->ShownRivals();
    ASSERT_EQ(rivals.size(), 4u);  // the four nearest ranks above the starter's 500
    EXPECT_EQ(dialog->GetList()->getItems().size(), 4u);
    // A better rank is a smaller number, so the rivals above the player stand at 496 to 499
    // against 500.
    for (const auto* rival : rivals) {
        EXPECT_LT(rival->rank(), 500);
        EXPECT_NE(rival->uid(), model->GetUId());
    }
    // A copy, so the uid and the rank stay usable after the new login, whatever becomes of the
    // dialog's own entries.
    const korvat::OtherArenaProto nearest = *rivals.back();  // rank 499
    // The rows run towards the player's rank, so the last rival is item 3 counted from zero, while
    // its button is numbered 4.
    touchNode(*dialog->GetList()->getItem(3));
    run(1.f);
    touchNode(*nodeOf(*dialog, "Button_start_4"));
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].mapId, td::ARENA_ID);
    ASSERT_TRUE(GameDataManager::GetInstance()->GetCurPVPInfo());
    EXPECT_EQ(GameDataManager::GetInstance()->GetCurPVPInfo()->id, nearest.uid());

    // The fight as the arena battle reports it: announced, then won.
    korvat::ArenaFightBeforeResponse before;
    // Stays empty until the reply comes, which tells a missing reply apart from a log id of zero.
    std::optional<long long> logId;
    ReplyHandlers replies;
    // The handler writes into a local variable by reference, so it is removed once the fight is
    // over. The cast to a reference throws on a reply of another type.
    replies.Add(RequestID::ArenaFightBefore,
                [&](const google::protobuf::Message& reply, const engine::Value&) {
                    logId = dynamic_cast<const korvat::ArenaFightBeforeResponse&>(reply).log_id();
                });
    auto fight = std::make_shared<korvat::ArenaFightBeforeRequest>();
    fight->set_otherid(nearest.uid());
    layer->Send(MsgRecord{RequestID::ArenaFightBefore, fight, {}}, true);
    // The closing request carries the log id from this reply, so the reply has to be in before
    // that request is built.
    settle();
    ASSERT_TRUE(logId);
    auto after = std::make_shared<korvat::ArenaFightAfterRequest>();
    after->set_state(1);
    after->set_log_id(*logId);
    layer->Send(MsgRecord{RequestID::ArenaFightAfter, after, {}}, true);
    settle();
    replies.RemoveAll();

    // Read after a new login, so the rank and the log come from what the server stored and not
    // from what the client held after the fight.
    relogIn();
    PVPData& arena = model->GetPVPData();
    ASSERT_TRUE(arena.selfData);
    // The player takes the beaten rival's place, from 500 to 499. The log keeps both ends: srank
    // is the rank before the fight and erank the one after.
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
    // Opened from the arena, the dialog starts on the arena's tab and not on tab 1.
    EXPECT_EQ(dialog.GetCurTabIndex(), 3);
    EXPECT_EQ(dialog.GetList()->getItems().size(), 6u);  // the first batch of ten
    const auto& kept = UserRecordsManager::GetInstance()->GetRankRecords().GetRankListData();
    ASSERT_TRUE(kept.count(td::toInt(td::RankType::Arena)));
    const auto& list = kept.at(td::toInt(td::RankType::Arena));
    EXPECT_EQ(list.size(), 10u);
    const int place = UserRecordsManager::GetInstance()->GetRankRecords().GetMyRank(
        td::RankType::Arena);
    // The place counts from 1 and the list from 0, so place 3 is entry 2. A place of 0 would
    // become a huge index after the cast, hence the assert before it.
    ASSERT_GT(place, 0);
    EXPECT_EQ(list[static_cast<std::size_t>(place - 1)].uid(), model->GetUId());
    auto* shown = dynamic_cast<engine::Label*>(td::FindNode(&dialog, "Text_myRank"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getString(), std::to_string(place));
}

TEST_F(RankRoadsTest, ARaidOnAStandInStartsWithItsDefendersAndTakesAnAttempt) {
    openEveryMode();
    const int attempts = SideModeRecords::GetDungeonTime(td::UIModule::Rob);
    ASSERT_GT(attempts, 0);
    RobDlg* dialog = openRobFromHub();
    ASSERT_NE(dialog, nullptr);
    const auto rivals = dialog->ShownRivals();
    ASSERT_GE(rivals.size(), 9u);
    // The first stand-in offers more than its level lets a raid take.
    ASSERT_EQ(rivals[0]->uname(), "Vesna");
    auto* loot = dynamic_cast<engine::ui::Text*>(
        td::FindNode(dialog->GetList()->getItem(0), "Text_gold_data"));
    ASSERT_NE(loot, nullptr);
    // The row shows the cap of 100 for each level: an offer of 900 from a level 7 player would
    // read 700.
    EXPECT_EQ(loot->getString(), std::to_string(rivals[0]->level() * 100));
    touchNode(*dialog->GetList()->getItem(0));
    settle();
    run(0.1f);
    auto popups = childrenOf<RobDetailDlg>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->GetRecord().heros.size(), 2u);
    touchNode(*nodeOf(*popups[0], "Button_yes_2"));
    settle();
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].mapId, td::ROB_GOLD_ID);
    // Checked on both sides of a login: here the client's own count has gone down, and below the
    // server's stored count agrees.
    EXPECT_EQ(SideModeRecords::GetDungeonTime(td::UIModule::Rob), attempts - 1);
    relogIn();
    EXPECT_EQ(SideModeRecords::GetDungeonTime(td::UIModule::Rob), attempts - 1);
}

TEST_F(RankRoadsTest, TheSavedDefenceIsWhatTheNextLoginAndOtherPlayersSee) {
    openEveryMode();
    RobDlg* rob = openRobFromHub();
    ASSERT_NE(rob, nullptr);
    touchNode(*nodeOf(*rob, "Button_set"));
    run(0.1f);
    auto settings = childrenOf<RobSettingDlg>();
    ASSERT_EQ(settings.size(), 1u);
    RobSettingDlg& dialog = *settings[0];
    // PositionOf counts from 1 and the list from 0. The hero is tapped before the slot, because a
    // slot takes the hero chosen at that moment.
    touchNode(*dialog.GetList()->getItem(static_cast<std::size_t>(dialog.PositionOf(1100) - 1)));
    touchNode(*td::FindNode(dialog.GetUIRoot(), "Panel_hero1"));
    ASSERT_EQ(dialog.GetBattleHeroIds()[0], 1100);
    touchNode(*nodeOf(dialog, "Button_yes_2"));
    settle();
    run(1.f);
    EXPECT_TRUE(childrenOf<RobSettingDlg>().empty());

    relogIn();
    // Stays -1 if the hero is missing from the data, which differs from 0, a hero in no slot.
    int slot = -1;
    for (const auto& [id, hero] : model->GetHeroData()) {
        if (hero.hid == 1100) {
            slot = hero.plunder_battle;
        }
    }
    EXPECT_EQ(slot, 1);
    // Another player asking for this player's detail finds the defender.
    std::optional<korvat::GetRobDetailResponse> detail;
    ReplyHandlers replies;
    replies.Add(RequestID::GetRobDetail, [&](const google::protobuf::Message& reply, const engine::Value&) {
        detail = dynamic_cast<const korvat::GetRobDetailResponse&>(reply);
    });
    auto ask = std::make_shared<korvat::GetRobDetailRequest>();
    // The player's own id goes in as fid, so this one session plays the asking side as well.
    ask->set_fid(model->GetUId());
    layer->Send(MsgRecord{RequestID::GetRobDetail, ask, {}}, true);
    settle();
    replies.RemoveAll();
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->arenaheroproto_size(), 1);
    EXPECT_EQ(detail->arenaheroproto(0).hid(), 1100);
}

}  // namespace
