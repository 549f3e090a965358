// What is tested: the battle scene's entry (the map objects of "build" by name, the map check,
// the countdown's start, the entry timeline with and without the banner) and its running half
// (time over on every frame at 0, taps and drags, path marks, deployments charged once, the
// result layers by map type, the camera tour).
#include "SceneFixture.h"

#include "app/UserDataManager.h"
#include "app/actor/Camp.h"
#include "app/actor/Hero.h"
#include "app/actor/Home.h"
#include "app/actor/ShadeHole.h"
#include "app/actor/Stronghold.h"
#include "app/layers/battle/BattleResultLayers.h"
#include "app/layers/battle/BattleUILayer.h"
#include "app/layers/battle/HeroButton.h"
#include "app/utils/LayoutUtils.h"
#include "engine/text/Label.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/event/EventDispatcher.h"
#include "native/CGameTileMap.h"

#include <gtest/gtest.h>

#include <memory>

namespace scenetest {
namespace {

using BattleSceneTest = SceneTest;

// The cast is unchecked: the caller must pair T with a type whose actors really are of that class,
// or use ActorBase, which fits them all. The result keeps the order of the map and holds plain
// pointers that own nothing, so it must not be used after the actors are gone.
template <class T>
std::vector<T*> actorsOf(const ActorManager::ActorMap& side, td::ActorType type) {
    std::vector<T*> found;
    for (const auto& [tag, actor] : side) {
        if (actor->GetType() == type) {
            found.push_back(static_cast<T*>(actor.get()));
        }
    }
    return found;
}

// Checks the scene straight after entering, with no frames run by the test itself, so the
// positions and values are those the entry gives the actors.
TEST_F(BattleSceneTest, MapObjectsAreBuiltByTheirNames) {
    enterBattle(kTuiTa);
    EXPECT_EQ(battle()->GetBornPos(), engine::Vec2(80, 112));

    Home* own = registry()->FindHome(false);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getPosition(), engine::Vec2(20, 64));
    EXPECT_EQ(own->getContentSize(), engine::Size(64, 96));
    Home* enemy = registry()->FindHome(true);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getPosition(), engine::Vec2(704, 64));
    EXPECT_DOUBLE_EQ(enemy->GetMaxHp(), 500);
    EXPECT_DOUBLE_EQ(enemy->GetCurHp(), 500);
    EXPECT_DOUBLE_EQ(enemy->GetDefense(), 5);
    EXPECT_EQ(enemy->GetDeputy(), 0);

    // Spot 1 trains the player's soldier and is built at once; spot 2's soldier is not owned.
    Camp* built = registry()->FindCamp(1);
    Camp* locked = registry()->FindCamp(2);
    ASSERT_TRUE(built && locked);
    EXPECT_TRUE(built->IsBuild());
    EXPECT_EQ(built->GetLevel(), 1);
    EXPECT_EQ(built->getContentSize(), engine::Size(64, 64));
    EXPECT_TRUE(locked->IsLocked());
    EXPECT_FALSE(locked->IsBuild());

    // Tower 8000 fights for the player unless marked enemy; every other tower is the enemy's.
    EXPECT_EQ(actorsOf<ActorBase>(registry()->GetSelfVec(), td::ActorType::FangYuTa).size(), 1u);
    auto enemyTowers = actorsOf<ActorBase>(registry()->GetEnemyVec(), td::ActorType::FangYuTa);
    // The size is fatal because the two entries are read by index next. Which tower comes first
    // rests on the order of the registry's map. Finding an 8000 here shows that the id alone does
    // not settle the side.
    ASSERT_EQ(enemyTowers.size(), 2u);
    EXPECT_EQ(enemyTowers[0]->GetID(), 8000);
    EXPECT_EQ(enemyTowers[1]->GetID(), 8001);

    auto holes = actorsOf<ShadeHole>(registry()->GetNeutralityVec(), td::ActorType::ShadeHole);
    ASSERT_EQ(holes.size(), 1u);
    EXPECT_EQ(holes[0]->getPosition(), engine::Vec2(516, 190));
    EXPECT_EQ(holes[0]->getContentSize(), engine::Size(64, 64));
    EXPECT_EQ(holes[0]->GetResourceType(), td::ResourceType::ZiYuan);
    EXPECT_DOUBLE_EQ(holes[0]->GetSingleNum(), 40);
    ASSERT_NE(holes[0]->GetSkeleton(), nullptr);
    EXPECT_LT(holes[0]->GetSkeleton()->getScaleX(), 0);  // "dir" 1 mirrors the art

    auto points = actorsOf<Stronghold>(registry()->GetNeutralityVec(), td::ActorType::Stronghold);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->GetResourceType(), td::ResourceType::ZhanLingShiYou);
    EXPECT_DOUBLE_EQ(points[0]->GetSingleNum(), 30);
    EXPECT_DOUBLE_EQ(points[0]->GetMaxNum(), 70);
    EXPECT_EQ(points[0]->getLocalZOrder(), 9);
    // Nothing is made of a name that is no map object ("statue").
    EXPECT_EQ(registry()->GetNeutralityVec().size(), 4u);
}

// The maps are set on the manager without entering a scene, since the check needs just the map
// info and the map. The good map comes last, after three refused ones, so it also shows that an
// earlier refusal does not stick.
TEST_F(BattleSceneTest, AMapWithoutAPlaceForUnitsOrWithAnUnknownEffectIsRefused) {
    struct Case {
        int mission;
        const char* says;  ///< nothing: the map is fine
    };
    const Case cases[] = {{kNoPlace, "nowhere to appear"}, {kBadProp, "effect 99999"},
                          {kBareMap, "nowhere to appear"}, {kTuiTa, nullptr}};
    for (const Case& c : cases) {
        ASSERT_TRUE(battle()->SetGameMap(c.mission));
        std::optional<std::string> fault =
            BattleScene::CheckMap(*battle()->GetGameMapInfo(), *battle()->GetGameMap());
        // Compares presence with presence. Once it holds, a fault in hand means that the case has
        // a text to look for, so the search below never gets a null pointer.
        ASSERT_EQ(bool(fault), c.says != nullptr) << c.mission;
        if (fault) {
            EXPECT_NE(fault->find(c.says), std::string::npos) << *fault;
            // The refusal must also name the mission, so that the message tells which one to mend.
            EXPECT_NE(fault->find(std::to_string(c.mission)), std::string::npos);
        }
    }
}

// Pause and foreground mask hold from the entry to the end of the timeline and are lifted
// together. The endless mission shows the timeline without the banner, the TuiTa one with the
// banner's time added.
TEST_F(BattleSceneTest, TheFightStartsAfterTheEntryAndTheBanner) {
    struct Case {
        int mission;
        float seconds;
    };
    for (Case c : {Case{kEndless, BattleScene::kEntryTime},
                   Case{kTuiTa, BattleScene::kEntryTime + BattleScene::kBannerTime}}) {
        BattleScene* scene = enterBattle(c.mission);
        EXPECT_TRUE(scene->IsPause());
        EXPECT_TRUE(scene->HasForgroundMask());
        // Stops 0.05 s short of the expected moment; the next tick ends 0.05 s past it. The start
        // of the fight is thus pinned to a window of 0.1 s.
        tick(c.seconds - 0.05f);
        EXPECT_FALSE(scene->IsEntered()) << c.mission;
        EXPECT_TRUE(scene->IsPause());
        tick(0.1f);
        EXPECT_TRUE(scene->IsEntered()) << c.mission;
        EXPECT_FALSE(scene->IsPause());
        EXPECT_FALSE(scene->HasForgroundMask());
        EXPECT_TRUE(battle()->GetActorCanTouch());
    }
}

TEST_F(BattleSceneTest, TimeOverIsSentOnEveryRunningFrameAtZero) {
    BattleScene* scene = startBattle(kTimed);
    EXPECT_TRUE(scene->IsShowSurplusTime());
    EXPECT_NEAR(scene->GetTime(), 61, 0.05);
    // About 0.5 s of the 61 are left after this. The label already reads 00:00, as it shows whole
    // seconds, but time over must not be reported yet: the report follows the clock, not the
    // label.
    tick(60.5f);
    EXPECT_TRUE(factsOf(td::ConditionType::TimeOver).empty());
    auto* hud = dynamic_cast<BattleUILayer*>(scene->GetUILayer());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetTimeLabel()->getString(), "00:00");
    EXPECT_TRUE(hud->IsWarning());
    // Brings the total to 61.1 s, just past the end.
    tick(0.6f);
    // How many frames fall after zero within the tick depends on the frame length, so the count is
    // taken as a base. From here on each single frame must add exactly one report.
    const std::size_t first = factsOf(td::ConditionType::TimeOver).size();
    EXPECT_GE(first, 1u);
    frameOnce();
    frameOnce();
    auto overs = factsOf(td::ConditionType::TimeOver);
    EXPECT_EQ(overs.size(), first + 2);
    EXPECT_TRUE(overs.back().Get("timeOver").asBool());
    EXPECT_EQ(overs.back().Get("mapType").asInt(), td::toInt(td::MapType::TuiTa));
    // The clock stops at exactly 0 and does not turn negative, though more time than the limit has
    // run.
    EXPECT_EQ(scene->GetTime(), 0);
    // A pause stops the reports.
    scene->SetPause(true);
    frameOnce();
    EXPECT_EQ(factsOf(td::ConditionType::TimeOver).size(), first + 2);
}

TEST_F(BattleSceneTest, WithoutATimeLimitTheClockDoesNotRun) {
    BattleScene* scene = startBattle(kTuiTa);
    EXPECT_FALSE(scene->IsShowSurplusTime());
    // The clock rests at 1 and not at 0, the value at which time over is reported.
    EXPECT_EQ(scene->GetTime(), 1);
}

/// A focus holder that counts the taps it gets.
class TapCounter : public FocusNode {
public:
    // The focus changes are of no interest here and do nothing; only taps are recorded.
    void ActiveFocus() override {}
    void InactiveFocus() override {}
    void DoFocus(const engine::Vec2& point) override { taps.push_back(point); }
    std::vector<engine::Vec2> taps;
};

// The limit applies to each axis by itself and includes 20. A move of (20, 20) is about 28 pixels
// long and still a tap, while (21, 0) is shorter and is not.
TEST_F(BattleSceneTest, ATouchWithin20PixelsIsATapForTheFocusHolder) {
    startBattle(kBareMap);
    auto holder = std::make_shared<TapCounter>();
    battle()->SetFocusNode(holder);
    struct Case {
        engine::Vec2 move;
        bool tap;
    };
    const Case cases[] = {
        {{20, 20}, true}, {{-20, -20}, true}, {{21, 0}, false}, {{0, -21}, false}, {{0, 0}, true}};
    const engine::Vec2 start{500, 300};
    auto* dispatcher = director->getEventDispatcher();
    for (const Case& c : cases) {
        // Emptied for each case, so the count below is that of a single touch.
        holder->taps.clear();
        dispatcher->dispatchTouchBegan(1, start);
        dispatcher->dispatchTouchEnded(1, start + c.move);
        ASSERT_EQ(holder->taps.size(), c.tap ? 1u : 0u) << c.move.x << "," << c.move.y;
        if (c.tap) {
            EXPECT_EQ(holder->taps[0], start);  // where the tap began, in screen points
        }
    }
}

TEST_F(BattleSceneTest, PathMarksStandEveryThirdTileOfTheSmoothedPath) {
    BattleScene* scene = startBattle(kBareMap);
    native::CGameTileMap* map = battle()->GetGameMap();
    auto marks = [&] {
        std::vector<engine::Vec2> at;
        for (const auto& child : scene->GetPathBatchNode()->getChildren()) {
            at.push_back(child->getPosition());
        }
        return at;
    };
    // Takes fractions of a tile as well, which the averaged point of the bend needs.
    auto tile = [&](float x, float y) { return map->GetPixelPosFromTilePos({x, y}); };
    auto expectMarks = [&](const std::vector<engine::Vec2>& expected) {
        std::vector<engine::Vec2> at = marks();
        // The exact count also shows that a new path replaces the marks of the one before and does
        // not add to them. It is fatal because the loop reads both lists by index.
        ASSERT_EQ(at.size(), expected.size());
        for (std::size_t i = 0; i < at.size(); ++i) {
            EXPECT_NEAR(at[i].x, expected[i].x, 0.01) << i;
            EXPECT_NEAR(at[i].y, expected[i].y, 0.01) << i;
        }
    };
    // Nine tiles after the start: marks at the 3rd (mean of 1..5), 6th (mean of 4..8) and 9th.
    scene->CreatePathSign({{1, 3}, {10, 3}});
    // The tiles after the start are x = 2 to 10. The 3rd is x = 4 and the mean of 2 to 6 is 4
    // again, so smoothing leaves a straight path where it is. The 9th is the last tile and stands
    // unaveraged.
    expectMarks({tile(4, 3), tile(7, 3), tile(10, 3)});
    // A bend: six tiles; the 3rd is the mean of the first five, the 6th is the last.
    scene->CreatePathSign({{1, 3}, {4, 3}, {4, 6}});
    // The tiles after the start are (2,3), (3,3), (4,3), (4,4), (4,5) and (4,6). The mean of the
    // first five is x = 17/5 = 3.4 and y = 18/5 = 3.6, so the mark cuts the corner instead of
    // standing on (4,3).
    expectMarks({tile(3.4f, 3.6f), tile(4, 6)});
    // Fewer than three tiles give no marks.
    scene->CreatePathSign({{1, 3}, {3, 3}});
    EXPECT_TRUE(marks().empty());
    // Three tiles after the start, the shortest path that gets a mark.
    scene->CreatePathSign({{1, 3}, {4, 3}});
    tick(1.1f);
    EXPECT_TRUE(marks().empty());  // they fade in 1 s and go
}

// Two orders are sent while the force covers one. The end state must show one soldier, one payment
// and one head of population.
TEST_F(BattleSceneTest, DeploymentsAreChargedOnceWhenTheSoldierComes) {
    startBattle(kTuiTa);
    tick(1.5f);  // the barracks is ready
    Camp* camp = registry()->FindCamp(1);
    ASSERT_TRUE(camp->IsBuildOver());
    const double cost = camp->GetSoldierCost();
    ASSERT_EQ(cost, 30);
    // Force for one soldier only; two taps inside the delay.
    battle()->UpdateCurResCount(-(battle()->GetCurResCount() - cost - 5));
    engine::Value order = engine::Value::table();
    // Type 0 names the soldier by an index, here 1; the conveyor order in the next test has type 1
    // and an id instead.
    order.set("type", 0);
    order.set("index", 1);
    order.set("x", 400);
    order.set("y", 150);
    // The player's side already holds other actors, such as the tower, so the test compares with
    // this count and not with zero.
    const std::size_t before = registry()->GetSelfVec().size();
    td::dispatchEvent(td::ADD_SOLDIER_EVENT, order);
    td::dispatchEvent(td::ADD_SOLDIER_EVENT, order);
    // Nothing may have come after 0.15 s, and the soldier must be there after 0.25 s in all, so
    // the delay lies between the two.
    tick(0.15f);
    EXPECT_EQ(registry()->GetSelfVec().size(), before);
    tick(0.1f);
    EXPECT_EQ(registry()->GetSelfVec().size(), before + 1);
    EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), 5);
    EXPECT_EQ(battle()->GetCurPopulation(), 1);
}

TEST_F(BattleSceneTest, AConveyorSoldierStartsAtTheBirthPointAndPaysItsRecord) {
    startBattle(kPipeline);
    const double force = battle()->GetCurResCount();
    engine::Value order = engine::Value::table();
    order.set("type", 1);
    order.set("id", 101);
    order.set("x", 400);
    order.set("y", 112);
    td::dispatchEvent(td::ADD_SOLDIER_EVENT, order);
    tick(0.25f);
    auto soldiers = actorsOf<Actor>(registry()->GetSelfVec(), td::ActorType::Soldier);
    ASSERT_EQ(soldiers.size(), 1u);
    // The order's point is 320 pixels to the right of the birth point, so a distance under 40
    // clearly tells the two apart and still leaves room for the soldier having moved a little
    // since it came.
    EXPECT_LT(soldiers[0]->getPosition().distance({80, 112}), 40);
    EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), force - 30);
}

// Each case starts a battle of its own, so a layer left by the case before cannot satisfy the
// checks. An endless mission shows its own dialog for a win and for a loss alike.
TEST_F(BattleSceneTest, ResultEventsShowTheLayerOfTheMapType) {
    enum class Kind { Win, Lose, Endless };
    struct Case {
        int mission;
        std::string_view event;
        std::string payload;
        Kind kind;
    };
    const Case cases[] = {
        {kTuiTa, td::FIGHT_WIN, "{[\"missionId\"] = 3001,[\"awards\"] = {},}", Kind::Win},
        {kTuiTa, td::FIGHT_WIN, "", Kind::Win},
        {kTuiTa, td::FIGHT_LOSE, "", Kind::Lose},
        {kEndless, td::FIGHT_WIN, "", Kind::Endless},
        {kEndless, td::FIGHT_LOSE, "", Kind::Endless},
    };
    for (const Case& c : cases) {
        BattleScene* scene = startBattle(c.mission);
        director->getEventDispatcher()->dispatchCustomEvent(std::string(c.event), c.payload);
        engine::Node* layer = scene->GetResultLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLocalZOrder(), BattleScene::kTopZOrder);
        // All three casts are checked in every case: the expected layer must be there, and the
        // layer must not be one of the other kinds.
        EXPECT_EQ(dynamic_cast<FightWinLayer*>(layer) != nullptr, c.kind == Kind::Win);
        EXPECT_EQ(dynamic_cast<FightLoseLayer*>(layer) != nullptr, c.kind == Kind::Lose);
        EXPECT_EQ(dynamic_cast<EndlessFightOverDlg*>(layer) != nullptr, c.kind == Kind::Endless);
        if (auto* win = dynamic_cast<FightWinLayer*>(layer)) {
            // The win layer holds data exactly when the event carried a payload; without one it
            // must still open.
            EXPECT_EQ(win->GetData().has_value(), !c.payload.empty());
            if (win->GetData()) {
                EXPECT_EQ(win->GetData()->missionId, 3001);
            }
        }
    }
}

TEST_F(BattleSceneTest, ACameraTourWaitsTheMoveAndASecondThenLeavesThePauseToItsCaller) {
    BattleScene* scene = startBattle(kBareMap);
    native::CGameTileMap* map = battle()->GetGameMap();
    const engine::Vec2 from{100, 128}, to{700, 128};
    // The expected time comes from the map's own reckoning for the same two points and a speed
    // scaled by the layout, plus the second of waiting. The test therefore stays right if the
    // map's timing changes, but the speed here must match the one the tour uses.
    const float seconds = map->GetHighlightTime(from, to, 1500 * director->getLayoutScale()) + 1;
    bool called = false;
    scene->MapMove({from, to}, [&] { called = true; });
    // Pause and touch lock are in force as soon as the call returns, before any frame runs.
    EXPECT_TRUE(scene->IsPause());
    EXPECT_FALSE(map->IsTouchable());
    tick(seconds - 0.05f);
    EXPECT_FALSE(called);
    tick(0.1f);
    EXPECT_TRUE(called);
    // The tour sets the pause but does not lift it. A caller that wants the fight to go on must do
    // so itself, for example in its callback.
    EXPECT_TRUE(scene->IsPause());
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

/// The player's line-up holds hero 1001 at level 5 (it revives in 10 s).
class HeroSceneTest : public SceneTest {
protected:
    // The hero is put into the player's data before any test enters a battle, because the scene
    // places the hero while it is being entered.
    void SetUp() override {
        SceneTest::SetUp();
        korvat::HeroProto hero;
        hero.set_id(1);
        // The number 1001 is the hid; the id set above is a separate number.
        hero.set_hid(1001);
        hero.set_level(5);
        hero.set_star(1);
        hero.set_battle(1);
        UserDataManager::GetInstance()->UpdateHeroData(hero);
    }
};

// With a birth point the hero stands there. Without one it falls back on the own base, whose
// position (20, 64) is the one the map objects test finds. The ZiYuan mission gets no hero
// although the line-up holds one.
TEST_F(HeroSceneTest, TheHeroStandsAtTheBirthPointOrTheOwnBaseWhereTheModeHasHeroes) {
    struct Case {
        int mission;
        std::optional<engine::Vec2> at;  ///< nothing: no hero
    };
    const Case cases[] = {{kTuiTa, engine::Vec2{80, 112}},
                          {kNoBorn, engine::Vec2{20, 64}},
                          {kZiYuan, std::nullopt}};
    for (const Case& c : cases) {
        BattleScene* scene = enterBattle(c.mission);
        Hero* hero = battle()->GetCurHero();
        // Fatal, so that past the skip below both the hero and the expected position are known to
        // exist.
        ASSERT_EQ(hero != nullptr, c.at.has_value()) << c.mission;
        if (!hero) {
            continue;
        }
        EXPECT_EQ(hero->getPosition(), *c.at);
        EXPECT_EQ(hero->getParent(), battle()->GetGameMap());
        // The hero holds the focus from the start, so a tap on the map reaches it without it being
        // chosen first. The cast makes both sides pointers to the same base class.
        EXPECT_EQ(battle()->GetFocusNode().get(), static_cast<FocusNode*>(hero));
        auto* hud = dynamic_cast<BattleUILayer*>(scene->GetUILayer());
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(hud->GetHeroButton(), nullptr) << c.mission;
        EXPECT_TRUE(td::IsVisible(hud->GetHeroButton()));
    }
}

TEST_F(HeroSceneTest, AHeroChangeWhileEveryHeroRevivesShowsTheCountdown) {
    BattleScene* scene = startBattle(kTuiTa);
    Hero* hero = battle()->GetCurHero();
    ASSERT_NE(hero, nullptr);
    // Far more damage than the hero's health, so a single call fells it.
    hero->ChangeHp(-1e6, false, nullptr);
    // The fallen hero leaves the map, which asks for a change: the only hero is reviving.
    float gone = 0;
    // The fallen hero leaves some frames later, not at once. The loop stops at the frame in which
    // it is gone, so the revive time below is measured from there. The limit of 10 s turns a hero
    // that never leaves into a failure at the next assertion instead of an endless loop.
    while (battle()->GetCurHero() && gone < 10) {
        frameOnce();
        gone += GameDataManager::kFixedFrameTime;
    }
    ASSERT_EQ(battle()->GetCurHero(), nullptr);
    auto* hud = dynamic_cast<BattleUILayer*>(scene->GetUILayer());
    ASSERT_TRUE(hud && hud->GetHeroButton());
    EXPECT_TRUE(hud->GetHeroButton()->IsPlayingCD());
    EXPECT_FALSE(hud->GetHeroButton()->isEnable());
    // A further request during the revival must change nothing: no hero appears, and the ticks
    // below show that the wait is neither restarted nor cut short.
    td::dispatchEvent(td::CHANGE_HERO);
    EXPECT_EQ(battle()->GetCurHero(), nullptr);
    // Its revive time runs from its leaving; its revival asks for the change again, and it
    // comes back at the birth point.
    tick(9.9f);
    EXPECT_EQ(battle()->GetCurHero(), nullptr);
    // The total is now 10.1 s since the hero left, just past its 10 s; at 9.9 s it was still away.
    // No request is sent by the test here, so the return comes from the revival itself.
    tick(0.2f);
    ASSERT_NE(battle()->GetCurHero(), nullptr);
    EXPECT_EQ(battle()->GetCurHero()->getPosition(), engine::Vec2(80, 112));
}

}  // namespace
}  // namespace scenetest
