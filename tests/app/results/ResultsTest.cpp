// What is tested: the result request and the event of every mode's win and loss, that a battle
// ends once, the won star indices, codex cards and new-enemy tips, the mode data through resets,
// and replaying and leaving a battle.
#include "app/info/InfoLinks.h"
#include "app/info/PokedexInfoManager.h"

#include "ResultsFixture.h"
#include "pb/ErrorProto.pb.h"

#include <fmt/format.h>

namespace resultstest {
namespace {

using td::RequestID;

// The recorder never answers, so a mode whose win is announced only after the server's reply shows
// its request and no FIGHT_WIN here. Every loss in the table is announced at once, whether or not
// a request goes with it.
TEST_F(ResultsTest, EveryModeSendsItsResultAndAnnouncesItWhereItHasNoReply) {
    struct Case {
        const char* name;
        int mission;
        bool won;
        std::vector<RequestID> sent;
        // How often FIGHT_WIN and FIGHT_LOSE are raised by the time the battle's end returns, with
        // no reply given.
        int wins, losses;
    };
    // Friend duel and arena rows share the map kArena; only the opponent's isFriend flag makes the
    // battle send FriendFight instead of ArenaFightAfter.
    const std::vector<Case> cases = {
        {"friend duel won", kArena, true, {RequestID::FriendFight}, 1, 0},
        {"friend duel lost", kArena, false, {RequestID::FriendFight}, 0, 1},
        {"arena won", kArena, true, {RequestID::ArenaFightAfter}, 0, 0},
        {"arena lost", kArena, false, {RequestID::ArenaFightAfter}, 0, 1},
        {"guild war won", kGuildWar, true, {RequestID::GuildPVPAfter}, 0, 0},
        {"guild war lost", kGuildWar, false, {RequestID::GuildPVPAfter}, 0, 1},
        {"rob won", kRob, true, {}, 1, 0},
        {"collect won", kCollect, true, {RequestID::GetCollectReward}, 0, 0},
        {"collect lost", kCollect, false, {}, 0, 1},
        {"campaign won", kCampaign, true, {RequestID::AddMission_req}, 0, 0},
        {"campaign lost", kCampaign, false, {}, 0, 1},
        {"training won", td::TRAIN_ID, true, {RequestID::AddMission_req}, 0, 0},
        {"trial won", kTrial, true, {}, 1, 0},
        {"guide battle won", kGuide, true, {}, 1, 0},
        {"side mode won", kSideMode, true, {}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all rows, so what the previous row recorded has to go before the next
        // is counted.
        recorder.sent.clear();
        events.raised.clear();
        pauses = 0;
        CurPVPInfo opponent;
        opponent.id = "7_rival";
        opponent.logId = 42;
        // The row's name is also input: a friend duel row must keep the prefix "friend", or it is
        // played as an arena fight.
        if (std::string_view(c.name).starts_with("friend")) {
            opponent.isFriend = true;
        }
        battle()->SetCurPVPInfo(opponent);
        // Difficulty first, then type: the collect request below must carry difficulty 2 and type
        // 1.
        battle()->SetCollectData(2, 1);
        setMap(c.mission);
        battle()->UpdateNeedResCount(td::ResourceType::EnergyBall_s, 5);
        // Starts from double speed so that the later check for 1 proves the end of the battle
        // restored the speed.
        engine::Director::getInstance()->getScheduler()->setTimeScale(2);

        c.won ? battle()->GameWin() : battle()->GameLose();
        EXPECT_EQ(recorder.ids(), c.sent);
        EXPECT_EQ(events.count(td::FIGHT_WIN), std::size_t(c.wins));
        EXPECT_EQ(events.count(td::FIGHT_LOSE), std::size_t(c.losses));
        // A pause request adds 1 and a release takes 1 away, so 1 means the scene is left paused
        // once.
        EXPECT_EQ(pauses, 1);
        EXPECT_EQ(engine::Director::getInstance()->getScheduler()->getTimeScale(), 1.f);
        EXPECT_TRUE(battle()->IsGameOver());
        EXPECT_EQ(battle()->IsFightWin(), c.won);
        // Rows without a request stop here; sent[0] below needs an entry.
        if (recorder.sent.empty()) {
            continue;
        }
        const engine::Value& fields = recorder.sent[0].fields;
        switch (recorder.sent[0].id) {
            case RequestID::FriendFight:
                EXPECT_EQ(fields.get("fid").asString(), "7_rival");
                EXPECT_EQ(fields.get("state").asInt(), c.won ? 1 : 0);
                break;
            case RequestID::ArenaFightAfter:
                EXPECT_EQ(fields.get("state").asInt(), c.won ? 1 : 0);
                // The log id comes from the opponent record set before the map was prepared, so it
                // has to survive setMap.
                EXPECT_EQ(fields.get("log_id").asInt(), 42);
                break;
            case RequestID::GuildPVPAfter:
                EXPECT_EQ(fields.get("result").asInt(), c.won ? 1 : 0);
                break;
            case RequestID::GetCollectReward:
                EXPECT_EQ(fields.get("type").asInt(), 1);
                EXPECT_EQ(fields.get("difficulty").asInt(), 2);
                ASSERT_EQ(fields.get("items").length(), 2);  // every item of the record
                EXPECT_EQ(fields.get("items").get(1).get("item_id").asInt(), 20105);
                EXPECT_EQ(fields.get("items").get(1).get("item_num").asInt(), 5);
                break;
            // Campaign and training wins both arrive here, as both send AddMission_req with the
            // mission's own id.
            default:
                EXPECT_EQ(fields.get("missionId").asInt(), c.mission);
                EXPECT_EQ(fields.get("type").asInt(), 1);
                break;
        }
    }
}

// A friend duel suits this test because both its win and its loss send a request and raise an
// event at once, so a second ending would show in both counts.
TEST_F(ResultsTest, ABattleEndsOnce) {
    for (bool winFirst : {true, false}) {
        SCOPED_TRACE(winFirst ? "won first" : "lost first");
        recorder.sent.clear();
        events.raised.clear();
        pauses = 0;
        CurPVPInfo duel;
        duel.id = "7_rival";
        duel.isFriend = true;
        battle()->SetCurPVPInfo(duel);
        setMap(kArena);
        // The first GameWin decides the battle; the three calls after it must change nothing.
        for (int i = 0; i < 2; ++i) {
            battle()->GameWin();
            battle()->GameLose();
        }
        EXPECT_EQ(recorder.sent.size(), 1u);
        EXPECT_EQ(events.raised.size(), 1u);
        EXPECT_EQ(pauses, 1);
        EXPECT_TRUE(battle()->IsFightWin());
        if (!winFirst) {
            // Preparing the map again starts a new battle that can end once more, this time with
            // the loss first.
            setMap(kArena);
            recorder.sent.clear();
            events.raised.clear();
            battle()->GameLose();
            battle()->GameWin();
            EXPECT_EQ(recorder.sent.size(), 1u);
            EXPECT_EQ(events.count(td::FIGHT_LOSE), 1u);
            EXPECT_EQ(events.raised.size(), 1u);
            EXPECT_FALSE(battle()->IsFightWin());
        }
    }
    // Without a map row neither does anything.
    GameControl::ClearValueForType(td::GameControlType::SwichScene);
    recorder.sent.clear();
    events.raised.clear();
    battle()->GameLose();
    battle()->GameWin();
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_TRUE(events.raised.empty());
    // The clear has also dropped the end state of the duel before it, and neither call sets it
    // again.
    EXPECT_FALSE(battle()->IsGameOver());
}

// Stars are reported as places in the row's list 1#50|3#0|4#300, not as star types. 60 kills reach
// 50 (place 1), one hero death breaks the limit of 0 (place 2 is lost), and 250 is within the 300
// of the time limit (place 3), which gives {1, 3}.
TEST_F(ResultsTest, TheWonStarsOfTheMapRowAndNoneInACounterAttack) {
    for (std::optional<int> mission : {std::optional<int>(), std::optional<int>(1006)}) {
        SCOPED_TRACE(mission ? "counter-attack" : "own mission");
        recorder.sent.clear();
        // With a mission id of its own the battle still runs on map 1005, but the request names
        // 1006 and its star list stays empty.
        setMap(kCampaign, mission);
        battle()->UpdateStarCondition(td::StarLevel::KILL_ENEMY, 60);
        battle()->UpdateStarCondition(td::StarLevel::HERO_DEATH, 1);
        battle()->UpdateStarCondition(td::StarLevel::TIME_LIMIT, 250);
        battle()->GameWin();
        ASSERT_EQ(recorder.ids(), std::vector<RequestID>{RequestID::AddMission_req});
        const engine::Value& fields = recorder.sent[0].fields;
        EXPECT_EQ(fields.get("missionId").asInt(), mission.value_or(kCampaign));
        std::vector<int> stars;
        // Lists in an engine::Value count from 1, so the last index is the length itself.
        for (int64_t i = 1; i <= fields.get("star").length(); ++i) {
            stars.push_back(static_cast<int>(fields.get("star").get(i).asInt()));
        }
        EXPECT_EQ(stars, mission ? std::vector<int>() : std::vector<int>({1, 3}));
    }
}

TEST_F(ResultsTest, CodexCardsAndTipsOncePerKindOnCampaignMapsSentWithAWin) {
    using td::PokedexType;
    setMap(kCampaign);
    // The tip queue is empty at this point, so this first card also raises the event.
    battle()->AddPokedex(PokedexType::Monster, 5105);
    EXPECT_EQ(events.count(td::NEW_MONSTER_TIP), 1u);
    battle()->AddPokedex(PokedexType::Monster, 5105);
    battle()->AddPokedex(PokedexType::Monster, 9006);  // never shown in the codex
    battle()->AddPokedex(PokedexType::Monster, 5106);  // the queue was not empty
    EXPECT_EQ(events.count(td::NEW_MONSTER_TIP), 1u);
    EXPECT_EQ(battle()->GetPokedex().at(PokedexType::Monster), (std::vector<int>{5105, 5106}));
    EXPECT_EQ(battle()->GetNewMonsterTips(), (std::vector<int>{5105, 5106}));
    battle()->ClearNewMonsterTips();
    // Queued directly, as 5106 already has its card; the queue was just emptied, so the event is
    // raised a second time.
    battle()->AddNewMonsterTip(5106);
    EXPECT_EQ(events.count(td::NEW_MONSTER_TIP), 2u);

    battle()->GameWin();
    // The result goes out before the cards; an ASSERT, because sent[1] is read next.
    ASSERT_EQ(recorder.ids(),
              (std::vector<RequestID>{RequestID::AddMission_req, RequestID::AddCardRequest}));
    const engine::Value& pages = recorder.sent[1].fields.get("cardProts");
    ASSERT_EQ(pages.length(), 1);
    EXPECT_EQ(pages.get(1).get("type").asInt(), td::toInt(PokedexType::Monster));
    // 5105 and 5106: the repeated 5105 and the hidden 9006 are not sent.
    EXPECT_EQ(pages.get(1).get("itemId").length(), 2);

    // Other maps record nothing.
    for (int map : {kSideMode, td::TRAIN_ID, kGuide}) {
        setMap(map);
        events.raised.clear();
        battle()->AddPokedex(PokedexType::Monster, 5107);
        // Emptiness here also shows that setMap dropped the cards of the map played before.
        EXPECT_TRUE(battle()->GetPokedex().empty()) << map;
        EXPECT_TRUE(battle()->GetNewMonsterTips().empty()) << map;
        EXPECT_EQ(events.count(td::NEW_MONSTER_TIP), 0u) << map;
    }
}

TEST_F(ResultsTest, ModeDataOutlivesResetsAndTheRobTargetIsSetAgain) {
    EXPECT_EQ(battle()->GetEndlessMaxWave(), 0);
    CurPVPInfo opponent;
    opponent.enemyName = "Rook";
    battle()->SetCurPVPInfo(opponent);
    battle()->GetCurPVPInfo()->logId = 9;  // the arena scene writes into the stored record
    battle()->SetTrialData(2, 5);
    battle()->SetEndlessMaxWave(12);
    battle()->SetGuildBossData(3, 900);
    RobEnemyData rob;
    rob.num = 500;
    rob.type = td::ResourceType::Gold;
    rob.name = "Rook";
    korvat::WeaponProto unknownWeapon;
    unknownWeapon.set_id(5);
    unknownWeapon.set_weaponid(424242);  // not in the tables: skipped
    rob.weapons.push_back(unknownWeapon);
    battle()->SetRobData(rob);
    // Setting the rob target fills the needed count at once, before any map is prepared.
    EXPECT_EQ(battle()->GetMaxNeedCount(td::ResourceType::Gold), 500);
    battle()->AddBattleLog(1000, 0);
    battle()->AddBattleLog(1000, 2);
    EXPECT_EQ(battle()->GetBattleLog().at(1000), 2);

    // A reset alone leaves the count at 0, as the clear below shows, so the 500 found after this
    // call was set again from the kept rob record.
    setMap(kRob);  // a reset, then the map preparation
    EXPECT_EQ(battle()->GetMaxNeedCount(td::ResourceType::Gold), 500);
    GameControl::ClearValueForType(td::GameControlType::SwichScene);
    EXPECT_EQ(battle()->GetMaxNeedCount(td::ResourceType::Gold), 0);
    // The battle log goes with the reset, unlike the mode records checked next.
    EXPECT_TRUE(battle()->GetBattleLog().empty());
    ASSERT_TRUE(battle()->GetCurPVPInfo());
    EXPECT_EQ(battle()->GetCurPVPInfo()->logId, 9);
    EXPECT_EQ(battle()->GetTrialData()->level, 5);
    EXPECT_EQ(battle()->GetEndlessMaxWave(), 12);
    EXPECT_EQ(battle()->GetGuildBossData()->hp, 900);
    ASSERT_TRUE(battle()->GetRobData());
    EXPECT_EQ(battle()->GetRobData()->name, "Rook");
    // The unknown weapon is left out while the rest of the record is kept.
    EXPECT_TRUE(battle()->GetRobData()->weapons.empty());
    // Resets do not touch this value and the manager is shared between tests, so it is put back to
    // the 0 expected at the start.
    battle()->SetEndlessMaxWave(0);
}

TEST_F(ResultsTest, ReplayPreparesTheMapAgainAndLeavingOpensTheModule) {
    setMap(kCampaign);
    battle()->GameLose();
    // Enters BattleScene and prepares the same map again, which also lifts the game-over state.
    battle()->ReplayGame();
    EXPECT_FALSE(battle()->IsGameOver());
    EXPECT_EQ(battle()->GetMapId(), kCampaign);
    battle()->ExitGame(td::UIModule::Endless);
    battle()->ExitGame();
    // Scenes in call order. The replay passes neither a number nor a table, so its name stands
    // alone; leaving without a module shows as "-".
    EXPECT_EQ(entered,
              (std::vector<std::string>{
                  "BattleScene", fmt::format("ClearScene 2 {}", td::toInt(td::UIModule::Endless)),
                  "ClearScene 2 -"}));
}

}  // namespace
}  // namespace resultstest
