// What is tested, on the fixture lanes: the bombardment's spawn rhythm and its kill reports
// (batched per period in kill order, unknown tags ignored, an unanswered report carried by the
// next), the collect result opening only on a successful reply, the arena's mirrored enemy
// formation (from a copy of the stored record), its formation save only after a change and its
// win at once against an empty formation, and the trial floor's placement phase, spawner and
// force accounting; the arena's and the trial's HUDs counting the enemies as they come.
#include "app/UserDataManager.h"
#include "app/UserRecordsManager.h"
#include "app/actor/Actor.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/info/RequestSender.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/layers/battle/ArmyBattleUILayer.h"
#include "app/layers/battle/BattleResultLayers.h"
#include "app/layers/battle/PaibingUILayer.h"
#include "app/scenes/BattleModeScenes.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LocalDataUtil.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "native/CGameTileMap.h"

#include "SceneFixture.h"
#include "pb/ErrorProto.pb.h"
#include "pb/HeroProto.pb.h"
#include "pb/MissionProto.pb.h"

#include <gtest/gtest.h>

namespace scenetest {
namespace {

// Keeps each request in `sent` and gives no answer. A test therefore hands replies to the scene's
// callbacks itself, and it can check both the message type and the fields of what was asked.
class RecordingSender : public RequestSender {
public:
    void Send(td::RequestID msgType, const engine::Value& fields, bool) override {
        sent.emplace_back(msgType, fields);
    }
    // Looks only for the message type; order and repeats don't matter here. Tests that need
    // exactly one request check the size of `sent` instead.
    bool Holds(td::RequestID id) const {
        return std::any_of(sent.begin(), sent.end(), [id](const auto& s) { return s.first == id; });
    }
    std::vector<std::pair<td::RequestID, engine::Value>> sent;
};

korvat::StateResponse stateReply(td::ResponseState state) {
    korvat::StateResponse reply;
    reply.set_state(td::toInt(state));
    return reply;
}

// `id` is the entry's own number, which comes back in the kill reports. It differs from the
// monster's id, which enemyIds() returns, so the tests can tell the two apart.
korvat::BombMonsterProto bombEntry(int id, int monster, int item, int num) {
    korvat::BombMonsterProto entry;
    entry.set_id(id);
    entry.set_monster_id(monster);
    entry.set_item_id(item);
    entry.set_item_num(num);
    return entry;
}

// Adds to SceneTest what the special battle modes share: entering a scene of a given class,
// waiting on a condition and reading the registry's tags.
class ModeSceneTest : public SceneTest {
protected:
    void TearDown() override {
        // Both senders are set outside any scene and refer to locals of a test or to members of a
        // fixture. They are taken away before the base tears down, so nothing calls into them
        // afterwards.
        BattleBombScene::SetReportSender({});
        SetRequestSender(nullptr);
        SceneTest::TearDown();
    }

    // Chooses the mission's map, then creates and runs the scene, then steps frames until it has
    // entered. Whatever data the mode reads has to be set in the managers before this call.
    template <typename Scene>
    Scene* enter(int missionId) {
        // EXPECT and not ASSERT, because ASSERT_TRUE returns without a value and can't be used in
        // a function that returns a pointer.
        EXPECT_TRUE(battle()->SetGameMap(missionId));
        auto scene = Scene::create();
        run(scene);
        for (int i = 0; i < 600 && !scene->IsEntered(); ++i) {
            frameOnce();
        }
        // A plain pointer: the local owner ends here and the scene lives on only through the
        // director. A test that looks at a scene after it was replaced must hold its own
        // engine::Ptr.
        return scene.get();
    }

    /// Frames until `done` or `seconds` have passed; the seconds waited.
    double until(const std::function<bool()>& done, double seconds = 10) {
        // The condition is checked before each frame, so one that already holds gives 0. On a
        // timeout the result is `seconds` or up to one frame more, which fails the callers' time
        // checks.
        const float dt = GameDataManager::kFixedFrameTime;
        double waited = 0;
        while (!done() && waited < seconds) {
            frameOnce(dt);
            waited += dt;
        }
        return waited;
    }

    // Returns the registry's keys, which is what ACTOR_DIED carries, whereas enemyIds() returns
    // the monsters' table ids. The type filter leaves out other actors of the enemy side.
    std::vector<int> enemyTags() const {
        std::vector<int> tags;
        for (const auto& [tag, actor] : registry()->GetEnemyVec()) {
            if (actor->GetType() == td::ActorType::Monster) {
                tags.push_back(tag);
            }
        }
        return tags;
    }

    // Two entries that drop the same item: 11 is monster 5001 with 2 of 21001, and 12 is monster
    // 5002 with 3. It returns once the scene is no longer paused, so the times a test measures
    // start with the running battle.
    BattleBombScene* enterBomb() {
        BombData bomb;
        bomb.monsters = {bombEntry(11, 5001, 21001, 2), bombEntry(12, 5002, 21001, 3)};
        battle()->SetBombData(bomb);
        BattleBombScene* scene = enter<BattleBombScene>(kBomb);
        until([scene] { return !scene->IsPause(); });
        return scene;
    }
};

// Each until() counts from the end of the one before, so `first`, `second` and `third` are gaps
// between spawns and not times since the start.
TEST_F(ModeSceneTest, BombardmentSpawnsAfterTheTroopGapAndStartsTheListOverWithTheLoopCounter) {
    enterBomb();
    const float dt = GameDataManager::kFixedFrameTime;
    const double first = until([this] { return enemyIds().size() == 1; });
    EXPECT_NEAR(first, 1.0, 0.2);
    // Each next entry: the in-group gap finds the wave done, the troop gap later it spawns.
    const double second = until([this] { return enemyIds().size() == 2; });
    EXPECT_NEAR(second, td::NewActorGap + 1.0, 2 * dt);
    // Two spawns have used up the list once, but the counter moves on only when the list starts
    // over; at the third spawn it is 2.
    EXPECT_EQ(battle()->GetMonsterWave(), 1);
    // After the last entry the list starts again, one loop higher, with the first entry.
    const double third = until([this] { return enemyIds().size() == 3; });
    EXPECT_NEAR(third, 2 * td::NewActorGap, 2 * dt);
    EXPECT_EQ(enemyIds(), (std::vector<int>{5001, 5002, 5001}));
    EXPECT_EQ(battle()->GetMonsterWave(), 2);
}

TEST_F(ModeSceneTest, KillsAreReportedOncePerPeriodInKillOrderAndAnUnansweredReportIsCarried) {
    std::vector<std::vector<int>> reports;
    std::vector<std::function<void(bool)>> answers;
    // The sender keeps the callbacks instead of calling them, so the test decides when a report is
    // answered and with what.
    BattleBombScene::SetReportSender(
        [&](const std::vector<int>& ids, std::function<void(bool)> done) {
            reports.push_back(ids);
            answers.push_back(std::move(done));
        });
    BattleBombScene* scene = enterBomb();
    until([this] { return enemyIds().size() == 2; });
    const std::vector<int> tags = enemyTags();
    ASSERT_EQ(tags.size(), 2u);
    // Only the event is sent; the actor stays in the registry. The second monster, from entry 12,
    // is reported dead first, so the expected order 12, 11 can't come from sorting or from the
    // spawn order.
    td::dispatchEvent(td::ACTOR_DIED, tags[1]);
    td::dispatchEvent(td::ACTOR_DIED, 99999);  // not spawned by the bombardment
    td::dispatchEvent(td::ACTOR_DIED, tags[0]);
    tick(0.25f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (std::vector<int>{12, 11}));
    // The awards are counted at the kill and not at the answer: 2 + 3 = 5 of item 21001, although
    // the report is still unanswered.
    EXPECT_EQ(scene->GetAwards(), (std::map<int, int>{{21001, 5}}));
    tick(0.5f);
    EXPECT_EQ(reports.size(), 1u);  // nothing to report, nothing sent
    // A negative answer puts the ids back among the pending kills in their old order. The next
    // period sends them again although no new kill came in.
    answers[0](false);
    EXPECT_EQ(scene->GetPendingKills(), (std::vector<int>{12, 11}));
    tick(0.25f);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], (std::vector<int>{12, 11}));
    answers[1](true);
    EXPECT_TRUE(scene->GetPendingKills().empty());
    // A kill just before the end goes out with the end, and its drop is in the result.
    td::dispatchEvent(td::ACTOR_DIED, tags[0]);
    // The end of the fight sends the last report within the event itself: no frame runs between
    // this line and the check. The result layer opens without waiting for the answer.
    td::dispatchEvent(td::FIGHT_WIN);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2], (std::vector<int>{11}));
    auto* result = dynamic_cast<BombFightOverDlg*>(scene->GetResultLayer());
    ASSERT_NE(result, nullptr);
    // 5 from the first two kills and 2 from the last one make 7. Sending the first report twice
    // did not add its drops again; that would have given 12.
    EXPECT_EQ(result->GetAwards(), (std::map<int, int>{{21001, 7}}));
}

// Both replies open a layer and both lead back to the collect module; only the class of the layer
// differs. The test passes the reply in itself through OnCollectReward.
TEST_F(ModeSceneTest, TheCollectResultOpensOnlyOnASuccessfulReply) {
    struct Case {
        td::ResponseState state;
        bool collectResult;
    };
    for (const Case c :
         {Case{td::ResponseState::Success, true}, Case{td::ResponseState::Fail, false}}) {
        SCOPED_TRACE(td::toInt(c.state));
        battle()->SetCollectData(1, 1);
        BattleCollectScene* scene = enter<BattleCollectScene>(kCollect);
        td::dispatchEvent(td::FIGHT_WIN);
        EXPECT_EQ(scene->GetResultLayer(), nullptr);  // the result waits for the reply
        scene->OnCollectReward(stateReply(c.state));
        engine::Node* layer = scene->GetResultLayer();
        ASSERT_NE(layer, nullptr);
        // The cast tells the cases apart: it gives null for the failure, which is then looked at
        // as a plain BattleResultLayer.
        auto* result = dynamic_cast<CollectOverDlg*>(layer);
        EXPECT_EQ(result != nullptr, c.collectResult);
        if (result) {
            EXPECT_EQ(result->GetLeaveModule(), td::UIModule::Collect);
        } else {
            auto* failure = dynamic_cast<BattleResultLayer*>(layer);
            ASSERT_NE(failure, nullptr);
            EXPECT_EQ(failure->GetLeaveModule(), td::UIModule::Collect);
        }
    }
}

// Sets up a duel from data in the user manager. The opponent is found by the id in CurPVPInfo, so
// the key "rival" and that id have to agree.
class ArenaSceneTest : public ModeSceneTest {
protected:
    /// A friend duel against `soldiers`, stored under "rival".
    BattlePVPScene* enterDuel(std::vector<FormationItem> soldiers) {
        EnemyPVPData enemy;
        enemy.soldier_item = std::move(soldiers);
        SoldierData record;
        record.role_id = 101;
        // Copies the table's soldier into the enemy's record. The map key 101 is also the id the
        // formation items name, which ties a placed soldier to its record.
        record.soldierInfo = *ActorInfoManager::GetInstance()->GetSoldierInfo(101);
        enemy.soldiers[101] = record;
        PVPData& pvp = UserDataManager::GetInstance()->GetPVPData();
        pvp.otherDatas["rival"] = enemy;
        // A fresh object for each call, so that a test entering several duels does not carry over
        // the own data of the one before.
        pvp.selfData = SelfPVPData{};
        pvp.selfData->soldier_item = {{101, 100, 144}};  // the saved own formation
        CurPVPInfo info;
        info.id = "rival";
        info.isFriend = true;
        battle()->SetCurPVPInfo(info);
        // Set before the scene is entered, so requests sent while it enters are recorded too.
        SetRequestSender(&sender);
        BattlePVPScene* scene = enter<BattlePVPScene>(kArena);
        tick(0.2f);  // the layer places the (empty) saved formation
        return scene;
    }
    RecordingSender sender;
};

// Follows one enemy soldier from its stored item through the plan made at the start to the actor
// and the HUD.
TEST_F(ArenaSceneTest, TheEnemyStartsMirroredAndWalksThePathOfItsStoredPointInReverse) {
    BattlePVPScene* scene = enterDuel({{101, 300, 112}});
    PaibingUILayer* layer = scene->GetPaibingLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->PlaceUnit(td::ActorType::Soldier, 101, {100, 112}));
    layer->PressStart();
    native::CGameTileMap* map = battle()->GetGameMap();
    const float width = map->GetPiexlSize().width;
    ASSERT_EQ(scene->GetMonsterPlans().size(), 1u);
    const MonsterGroup& group = scene->GetMonsterPlans()[0].monstInfos.at(0).subMonstInfos.at(0);
    ASSERT_TRUE(group.pos);
    // Mirrored across the map's width, with the height kept: on a map 768 wide, a stored x of 300
    // becomes 468.
    EXPECT_EQ(*group.pos, (engine::Vec2{width - 300, 112}));
    ASSERT_EQ(group.paths.size(), 1u);
    // The path is looked up at the stored point (300, 112) and not at the mirrored one where the
    // soldier appears. The inverted flag then makes it walk that path the other way round.
    EXPECT_EQ(group.paths[0].pathID, map->GetPathID(map->GetTilePosFromPixelPos({300, 112}), "0"));
    EXPECT_TRUE(group.paths[0].bInverted);
    auto* hud = dynamic_cast<PVPBattleUILayer*>(scene->GetUILayer());
    ASSERT_NE(hud, nullptr);
    // Taken as a difference, since the count may already include others. PressStart only makes the
    // plan; the soldier appears in the frame after it.
    const int enemiesBefore = hud->GetEnemyCount();
    frameOnce();
    EXPECT_EQ(hud->GetEnemyCount(), enemiesBefore + 1);
    int enemies = 0;
    for (const auto& [tag, actor] : registry()->GetEnemyVec()) {
        if (actor->GetType() == td::ActorType::Soldier) {
            ++enemies;
            EXPECT_NE(static_cast<Actor*>(actor.get())->GetData().image.find("renwu/bianse/"),
                      std::string::npos);
        }
    }
    EXPECT_EQ(enemies, 1);
    // The recoloured skeleton is the copy's; the stored enemy record keeps its own.
    const auto& stored = UserDataManager::GetInstance()->GetPVPData().otherDatas["rival"];
    EXPECT_EQ(stored.soldiers.at(101).soldierInfo.image.find("bianse"), std::string::npos);
}

// Enters the same duel twice, first with the placement left alone and then with one more unit. The
// request made before a friend's fight has to go out in both cases.
TEST_F(ArenaSceneTest, TheFormationIsSavedOnlyWhenThePlayerChangedIt) {
    for (bool change : {false, true}) {
        SCOPED_TRACE(change);
        // Without this the requests of the first round would still be found in the second.
        sender.sent.clear();
        BattlePVPScene* scene = enterDuel({{101, 300, 112}});
        PaibingUILayer* layer = scene->GetPaibingLayer();
        if (change) {
            ASSERT_TRUE(layer->PlaceUnit(td::ActorType::Soldier, 101, {100, 112}));
        }
        layer->PressStart();
        EXPECT_EQ(sender.Holds(td::RequestID::SetFormation), change);
        EXPECT_TRUE(sender.Holds(td::RequestID::FriendFightBefore));
    }
}

// No plan is made and the fight does not start; instead a single AllSideDead fact is raised.
TEST_F(ArenaSceneTest, AnEnemyWithoutAFormationIsBeatenAtOnce) {
    BattlePVPScene* scene = enterDuel({});
    // Drops the facts raised while the scene entered, so the count below covers only PVPStart.
    facts.clear();
    scene->PVPStart();
    const std::vector<TriggerEvent> dead = factsOf(td::ConditionType::AllSideDead);
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_TRUE(scene->GetMonsterPlans().empty());
    EXPECT_FALSE(scene->IsFightStart());
}

// Enters floor 1 of a trial mode. The mode picks both the stock of force and the mall entry that
// refills it: the tests expect 9003 for mode 2 and 9004 for mode 3.
class TrialSceneTest : public ModeSceneTest {
protected:
    BattleTrialScene* enterTrial(int mode) {
        battle()->SetTrialData(mode, 1);
        SetRequestSender(&sender);
        return enter<BattleTrialScene>(kTrial);
    }
    // The stock kept in the user's records for a mode. It is separate from the battle's
    // GetCurResCount(), which is the force at hand in the running floor.
    double stock(int mode) {
        return UserRecordsManager::GetInstance()->GetTrialData().GetInitRes(mode);
    }
    RecordingSender sender;
};

// The order is fixed: the information dialog comes first, its start button opens the placement
// layer, and that layer's start button begins the fight.
TEST_F(TrialSceneTest, TheFloorIsPlacedAfterItsInformationAndCreatedInOneUpdateAfterTheStart) {
    BattleTrialScene* scene = enterTrial(1);
    auto* info = dynamic_cast<TrialInfoDlg*>(scene->GetInfoDialog());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(scene->GetPaibingLayer(), nullptr);
    EXPECT_FALSE(scene->IsFightStart());
    info->PressStart();
    PaibingUILayer* layer = scene->GetPaibingLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->IsTopTabHidden());
    // Gives force to place with. The row of soldier 101 has cost 30 and arena_resource 10, so 100
    // covers either.
    battle()->UpdateCurResCount(100);
    ASSERT_TRUE(layer->PlaceUnit(td::ActorType::Soldier, 101, {100, 112}));
    layer->PressStart();
    EXPECT_TRUE(scene->IsFightStart());
    // The HUD counts the placed soldier at once and the floor's monsters as they come.
    auto* hud = dynamic_cast<TrialBattleUILayer*>(scene->GetUILayer());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetOwnCount(), int(registry()->GetSelfVec().size()));
    EXPECT_EQ(hud->GetEnemyCount(), int(registry()->GetEnemyVec().size()));
    const int enemiesBefore = hud->GetEnemyCount();
    // A single frame brings both monsters, without the gaps a wave spawner would leave between
    // them.
    frameOnce();
    EXPECT_EQ(enemyIds(), (std::vector<int>{5001, 5002}));
    EXPECT_EQ(hud->GetEnemyCount(), enemiesBefore + 2);
    native::CGameTileMap* map = battle()->GetGameMap();
    // Here a monster stands at the plan's own point, and its path is the one at that same point.
    // The arena differs: it looks the path up at the point before mirroring.
    for (const MonsterGroup& group : scene->GetMonsterPlans()[0].monstInfos[0].subMonstInfos) {
        ASSERT_EQ(group.paths.size(), 1u);
        EXPECT_EQ(group.paths[0].pathID,
                  map->GetPathID(map->GetTilePosFromPixelPos(*group.pos), "0"));
        EXPECT_TRUE(group.paths[0].bInverted);
    }
}

// Goes through a refused purchase, an accepted purchase and a refused win, and after each checks
// which of stock and force has moved.
TEST_F(TrialSceneTest, BoughtForceRaisesStockAndForceAndAWonFloorPaysWhatWasSpent) {
    BattleTrialScene* scene = enterTrial(2);
    EXPECT_EQ(scene->BuyResId(), 9003);
    const MallItemInfo* entry = CommonInfoManager::GetInstance()->GetMallItemInfo(9003);
    ASSERT_NE(entry, nullptr);
    const double bought = entry->quantity.value_or(0);
    // With a quantity of 0 the sums below would hold even if the callback did nothing.
    ASSERT_GT(bought, 0);
    const double before = stock(2), force = battle()->GetCurResCount();
    scene->BuyResCallback(stateReply(td::ResponseState::Fail));
    EXPECT_EQ(stock(2), before);
    EXPECT_EQ(battle()->GetCurResCount(), force);
    scene->BuyRes();
    // Exactly one request since the scene was set up, so entering the floor and the refused reply
    // sent nothing themselves.
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].first, td::RequestID::MallBuy);
    EXPECT_EQ(sender.sent[0].second.get("id").asInt(), 9003);
    scene->BuyResCallback(stateReply(td::ResponseState::Success));
    EXPECT_EQ(stock(2), before + bought);
    EXPECT_EQ(battle()->GetCurResCount(), force + bought);
    // A refused win shows the failure with the way back; a successful one pays.
    engine::Value spent = engine::Value::table();
    spent.set("num", 120);
    // The 120 spent is passed along but must not be taken, because the reply is a failure. The
    // stock stays at its value after the purchase.
    scene->TrialWinCallback(stateReply(td::ResponseState::Fail), spent);
    auto* failure = dynamic_cast<BattleResultLayer*>(scene->GetResultLayer());
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(dynamic_cast<TrialOverLayer*>(failure), nullptr);
    EXPECT_EQ(failure->GetLeaveModule(), td::UIModule::Trial);
    EXPECT_EQ(stock(2), before + bought);
}

TEST_F(TrialSceneTest, TheLackOfForceBoxOffersThePurchaseOfTheModesEntry) {
    BattleTrialScene* scene = enterTrial(3);
    scene->OnLackRes();
    MessageBoxDlg* box = nullptr;
    // The box is searched among the direct children of the running scene, and the first one found
    // is kept.
    for (const auto& child : director->getRunningScene()->getChildren()) {
        box = box ? box : dynamic_cast<MessageBoxDlg*>(child.get());
    }
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetData().contentNode, nullptr);
    ASSERT_EQ(box->GetData().buttons.size(), 2u);
    // Button 0 is the purchase. Pressing it has to send one mall request, for the entry of mode 3.
    box->PressButton(0);
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].first, td::RequestID::MallBuy);
    EXPECT_EQ(sender.sent[0].second.get("id").asInt(), 9004);
}

TEST_F(TrialSceneTest, AWonFloorTakesTheSpentForceFromTheStockAndALostOneNothing) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win);
        BattleTrialScene* scene = enterTrial(1);
        // Read again in each round, since the won floor of the first round has already lowered the
        // stock by 30.
        const double before = stock(1);
        if (win) {
            engine::Value spent = engine::Value::table();
            spent.set("num", 30);
            scene->TrialWinCallback(stateReply(td::ResponseState::Success), spent);
        } else {
            scene->FightLose();
        }
        auto* result = dynamic_cast<TrialOverLayer*>(scene->GetResultLayer());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->IsWin(), win);
        EXPECT_EQ(stock(1), before - (win ? 30 : 0));
    }
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// Counts the dispatcher's listeners in the first scene and again after the retry; equal numbers
// show that the first scene took all of its own away.
TEST_F(TrialSceneTest, ARetriedFloorRunsInANewSceneLeavingNoListenerBehind) {
    battle()->SetTrialData(1, 1);
    ASSERT_TRUE(battle()->SetTrialGameMap(1, 1));
    // Held by an owning pointer through the whole test. If the first scene were freed, the second
    // could get the same address and the comparison of the two would mean nothing.
    auto first = BattleTrialScene::create();
    run(first);
    tick(1.5f);
    auto* dispatcher = director->getEventDispatcher();
    const std::size_t listeners = dispatcher->listenerCount();
    // Counted apart from the total, where one listener too many could be hidden by one too few of
    // another kind.
    const std::size_t wins = dispatcher->customListenerCount(std::string(td::FIGHT_WIN));
    first->FightLose();
    auto* lost = dynamic_cast<TrialOverLayer*>(first->GetResultLayer());
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->Retry());  // not before its entry effect has played
    for (int i = 0; i < 600 && !lost->IsReady(); ++i) {
        frameOnce();
    }
    ASSERT_TRUE(lost->Retry());
    // The same time as before the first count, so both scenes are compared at the same stage.
    tick(1.5f);
    auto* second = dynamic_cast<BattleTrialScene*>(director->getRunningScene());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_NE(second->GetInfoDialog(), nullptr);
    EXPECT_EQ(dispatcher->customListenerCount(std::string(td::FIGHT_WIN)), wins);
    EXPECT_EQ(dispatcher->listenerCount(), listeners);
}

// The population must rise with each soldier that appears and not with the call: nothing at once,
// one after 0.65 s, and all twelve by 1.85 s.
TEST_F(ModeSceneTest, TrainingWaveTwoCountsItsSoldiersAsTheyAppear) {
    BattleGuideScene* scene = enter<BattleGuideScene>(kTuiTa);
    const int before = battle()->GetCurPopulation();
    scene->CreateSoldiers(2);
    EXPECT_EQ(battle()->GetCurPopulation(), before);
    tick(0.65f);
    EXPECT_EQ(battle()->GetCurPopulation(), before + 1);
    tick(1.2f);
    EXPECT_EQ(battle()->GetCurPopulation(), before + 12);
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// Robs a player with one hero and checks the guard's place and its entry in the battle log.
TEST_F(ModeSceneTest, RobGuardsStandAtTheirPointsInTheFirstUpdateAndCountFromZeroKills) {
    RobEnemyData victim;
    korvat::HeroProto hero;
    hero.set_id(1);
    hero.set_hid(1001);
    hero.set_level(2);
    victim.heros.push_back(hero);
    battle()->SetRobData(victim);
    const std::optional<RobData>& rob = battle()->GetRobData();
    ASSERT_TRUE(rob);
    ASSERT_EQ(rob->heros.size(), 1u);
    g_LD().SetStr("guide", "6020");  // the robbery's guide was seen before: it pauses nothing
    BattleRobScene* scene = enter<BattleRobScene>(kRob);
    until([scene] { return !scene->IsPause(); });
    // One frame after the pause has ended is enough for the guards to stand in the registry.
    frameOnce();
    std::vector<engine::Vec2> guards;
    for (const auto& [tag, actor] : registry()->GetEnemyVec()) {
        if (actor->GetType() == td::ActorType::Hero) {
            guards.push_back(actor->getPosition());
        }
    }
    ASSERT_EQ(guards.size(), rob->heros.size());
    for (std::size_t i = 0; i < guards.size(); ++i) {
        EXPECT_EQ(guards[i], BattleRobScene::GuardPoint(i));
    }
    // at() throws for a missing key, so this also checks that each guard has an entry before the
    // first kill.
    for (const auto& [heroId, hero] : rob->heros) {
        EXPECT_EQ(battle()->GetBattleLog().at(heroId), 0);
    }
    g_LD().SetStr("guide", "");
}

// Every further group of three repeats the first one 60 to the west. Index 3 is index 0 moved from
// 1350 to 1290, and index 6 is moved twice, to 1230.
TEST(RobGuardTest, TheFirstThreeHeroesTakeTheGuardPointsAndFurtherOnesStandWestOfThem) {
    const engine::Vec2 expected[] = {{1350, 650}, {1300, 600}, {1400, 700}, {1290, 650},
                                     {1240, 600}, {1340, 700}, {1230, 650}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(BattleRobScene::GuardPoint(i), expected[i]) << i;
    }
}

}  // namespace
}  // namespace scenetest
