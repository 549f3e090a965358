// The battle set-up and the per-battle state: map preparation and scale, timed income, waves,
// occupancy, focus and touch gate, force, population, collected resources and star counters.
#include "support/BattleFixture.h"

#include "app/GameControl.h"
#include "app/UserDataManager.h"
#include "app/utils/constants/EventNames.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"

#include <cmath>

namespace battletest {
namespace {

using td::MapType;

// Sets up battles from mission rows and checks the state that a battle object keeps while it runs.
// Cases that test the set-up call SetGameMap or SetTrialGameMap themselves and look at the result,
// while others use the fixture's setMap and then feed changes in. The state lives in the one
// object behind battle(), so cases that need a fresh start call Init or set a map again. Reports
// to the outside are seen through the event dispatcher, the log capture and the fixture's list of
// facts.
class BattleSetupTest : public BattleTest {};

TEST_F(BattleSetupTest, PreparesTheMapOfAMissionRow) {
    ASSERT_TRUE(battle()->SetGameMap(1001));
    EXPECT_EQ(battle()->GetMissionId(), 1001);
    EXPECT_EQ(battle()->GetMapId(), 1001);
    ASSERT_NE(battle()->GetGameMap(), nullptr);
    EXPECT_EQ(battle()->GetGameMapInfo()->id, 1001);
    EXPECT_EQ(battle()->GetEndTime(), 30);
    EXPECT_EQ(battle()->GetMaxCampNum(), 3);
    EXPECT_EQ(battle()->GetWaveType(), 1);
    // The fraction is cut after the sum, not before. With a bonus of 0.5, 120.7 would give 121,
    // where cutting first would leave 120.5.
    double expected = std::floor(120.7 + UserDataManager::GetInstance()->GetInitRes(MapType::TuiTa));
    EXPECT_EQ(battle()->GetCurResCount(), expected);
    EXPECT_TRUE(battle()->IsCampForbidden(2));
    EXPECT_TRUE(battle()->IsCampForbidden(3));
    // This mission leaves the population limit at 0, unlike the conveyor mission below, which sets
    // it during the same call.
    EXPECT_EQ(battle()->GetMaxPopulation(), 0);

    // A counter-attack plays the defence map as the won mission.
    ASSERT_TRUE(battle()->SetGameMap(5001, 1001));
    // The second argument becomes the mission id, while the first still chooses the map, so the
    // two ids differ here.
    EXPECT_EQ(battle()->GetMissionId(), 1001);
    EXPECT_EQ(battle()->GetMapId(), 5001);
    EXPECT_EQ(battle()->GetMapType(), MapType::FangShou);

    // The conveyor mode fills the population and ignores the barracks ban.
    ASSERT_TRUE(battle()->SetGameMap(1002));
    EXPECT_EQ(battle()->GetMaxPopulation(), 24);
    EXPECT_EQ(battle()->GetCurResCount(), 50);
}

TEST_F(BattleSetupTest, AMissingRowOrMapFileGivesNoBattle) {
    // The capture has to exist before the call whose message it counts.
    engine::log::Capture log;
    EXPECT_FALSE(battle()->SetGameMap(4242));
    // A refused set-up leaves no half-made battle: map and row are null and the wave type reads 0.
    EXPECT_EQ(battle()->GetGameMap(), nullptr);
    EXPECT_EQ(battle()->GetGameMapInfo(), nullptr);
    EXPECT_EQ(battle()->GetWaveType(), 0);
    EXPECT_EQ(log.countContaining("no mission row for map 4242"), 1u);
    EXPECT_FALSE(battle()->SetGameMap(1199));
    EXPECT_EQ(battle()->GetGameMapInfo(), nullptr);
}

TEST_F(BattleSetupTest, ScalesTheMapBetweenItsLimits) {
    struct Case {
        engine::Size screen;
        int mission;
        float scale;
    };
    // The scale that covers the screen is held between two limits that grow with a, where 1.8028
    // is 2048 / 1136. At a width of 1136 a is 1, so 0.3787 is raised to 0.4 and 1.42 is lowered to
    // 1.2.
    const Case cases[] = {
        {{1136, 640}, 1101, 0.4f},     // cover 0.3787 below a x 0.4
        {{2048, 1280}, 1102, 1.024f},  // a = 1.8028: the cover scale lies between the limits
        {{1136, 640}, 1103, 1.2f},     // cover 1.42 above a x 1.2
    };
    for (const Case& c : cases) {
        director->setFrameSize(c.screen);
        ASSERT_TRUE(battle()->SetGameMap(c.mission));
        EXPECT_NEAR(battle()->GetGameMap()->getScale(), c.scale, 1e-3) << c.mission;
    }
    // The size was changed on the director, not on the battle, so it is put back for whatever uses
    // the director next.
    director->setFrameSize(engine::Director::kDesignSize);
}

TEST_F(BattleSetupTest, TrialFloorsTakeTheirMapIntoTheTrialRow) {
    ASSERT_TRUE(battle()->SetTrialGameMap(1, 1));
    EXPECT_EQ(battle()->GetMissionId(), 7010);
    EXPECT_EQ(battle()->GetMapType(), MapType::Trial);
    const MissionInfo* row = battle()->GetGameMapInfo();
    // The plan, time and difficulty are read from the mission row after the floor was applied, so
    // code that reads the row needs no special path for trials.
    EXPECT_EQ(row->monster_plan, "5001:900:700");
    EXPECT_EQ(row->max_time, 180);
    EXPECT_EQ(row->difficult, 2);
    EXPECT_EQ(battle()->GetEndTime(), 12);  // the trial mission's own wait
    EXPECT_NEAR(battle()->GetGameMap()->getScale(), 0.8f, 1e-3);  // a x 0.8 covers 3000 x 2000
    EXPECT_EQ(battle()->GetMaxCampNum(), 0);
    ASSERT_TRUE(battle()->SetTrialGameMap(1, 2));
    // Floor 2 may give either plan, so the check accepts both and does not depend on which was
    // picked.
    EXPECT_TRUE(battle()->GetGameMapInfo()->monster_plan == "5001:900:700" ||
                battle()->GetGameMapInfo()->monster_plan == "5002:900:700");
    EXPECT_FALSE(battle()->SetTrialGameMap(1, 9));
    // The refused floor also clears the map that floor 2 had set up, so a failed call never leaves
    // the earlier battle in place.
    EXPECT_EQ(battle()->GetGameMap(), nullptr);
}

TEST_F(BattleSetupTest, TimedIncomeCarriesTheRestOfEachInterval) {
    ASSERT_TRUE(battle()->SetGameMap(1001));  // 10 every 5 s
    double start = battle()->GetCurResCount();
    std::vector<double> paidAt;
    double t = 0;
    // The 28 steps cover 21 s. The first payment comes at 5.25 s and carries 0.25 s, the second at
    // 10.5 s carries 0.5 s, so the third falls exactly on 15.0 s. Dropping the rest would move the
    // last two to 15.75 and 21.0. Steps of 0.75 are exact in binary, which lets the times be
    // compared for equality.
    for (int i = 0; i < 28; ++i) {
        double before = battle()->GetCurResCount();
        t += 0.75;
        battle()->Update(0.75f);
        if (battle()->GetCurResCount() > before) {
            paidAt.push_back(t);
        }
    }
    EXPECT_EQ(paidAt, (std::vector<double>{5.25, 10.5, 15.0, 20.25}));
    EXPECT_EQ(battle()->GetCurResCount(), start + 40);

    // One long frame pays once; the following frames pay the rest one by one.
    ASSERT_TRUE(battle()->SetGameMap(1001));
    start = battle()->GetCurResCount();
    // Of the 12 s, 5 are paid and 7 stay over. The next frame makes 7.01 and pays again, leaving
    // 2.01, which is too little for the third.
    battle()->Update(12);
    EXPECT_EQ(battle()->GetCurResCount(), start + 10);
    battle()->Update(0.01f);
    EXPECT_EQ(battle()->GetCurResCount(), start + 20);
    battle()->Update(0.01f);
    EXPECT_EQ(battle()->GetCurResCount(), start + 20);

    battle()->SetPause(true);
    // A hundred seconds would be enough for many payments, so an unchanged count shows that paused
    // time is not collected.
    battle()->Update(100);
    EXPECT_EQ(battle()->GetCurResCount(), start + 20);
}

TEST_F(BattleSetupTest, ResetGivesTheStartValues) {
    ASSERT_TRUE(battle()->SetGameMap(1001));
    battle()->SetCurMonsterCount(4);
    battle()->SetSkillTarget({5, 5});
    battle()->SetActorCanTouch(false);
    // Init has to undo every change made above, including the closed touch gate, but must not
    // forget which map is loaded.
    battle()->Init();
    EXPECT_EQ(battle()->GetCurMonsterCount(), 1);
    EXPECT_EQ(battle()->GetCurSubMonsterCount(), 1);
    EXPECT_EQ(battle()->GetMonsterWave(), 1);
    EXPECT_EQ(battle()->GetSkillTarget(), engine::Vec2(-1, -1));
    EXPECT_TRUE(battle()->GetActorCanTouch());
    EXPECT_EQ(battle()->GetMapId(), 1001);  // kept through the reset
}

TEST_F(BattleSetupTest, BirthPointFallsBackToTheOwnBaseThenTheMapCentre) {
    setMap(1001);
    {
        engine::log::Capture log;
        // With neither a birth point nor a base, the answer is half of 24 by 8 tiles, and the
        // fallback is logged once.
        EXPECT_EQ(battle()->GetBornPos(), engine::Vec2(24 * kTile / 2, 8 * kTile / 2));
        EXPECT_EQ(log.countContaining("no birth point"), 1u);
    }
    // The map is set again so that the base is looked up in a fresh battle. The last check shows
    // why: a point once found stays, even after the base moves to 300.
    setMap(1001);
    auto home = registry()->CreateActor(td::ActorType::Home, 1, false);
    home->setPosition(100, 60);
    EXPECT_EQ(battle()->GetBornPos(), engine::Vec2(100, 60));
    home->setPosition(300, 60);
    EXPECT_EQ(battle()->GetBornPos(), engine::Vec2(100, 60));  // kept
}

// The arguments are the tile left, the tile entered and the actor's number. Leaving and entering
// the same tile twice still gives one entry, and an empty second tile takes the actor off the map.
// A tile without actors gives null, not an empty list, so callers must test the pointer first.
TEST_F(BattleSetupTest, TileOccupancyKeepsOneEntryPerPlacement) {
    battle()->SetActorInTile(7, 7, 3);
    battle()->SetActorInTile(7, 7, 3);
    ASSERT_NE(battle()->GetInTileActors(7), nullptr);
    EXPECT_EQ(*battle()->GetInTileActors(7), std::vector<int>{3});
    battle()->SetActorInTile(7, 8, 3);
    EXPECT_EQ(battle()->GetInTileActors(7), nullptr);
    EXPECT_EQ(*battle()->GetInTileActors(8), std::vector<int>{3});
    battle()->SetActorInTile(8, std::nullopt, 3);
    EXPECT_EQ(battle()->GetInTileActors(8), nullptr);
}

// Writes each gain and loss of focus into a shared log, so the order between two holders can be
// compared as one list.
struct Holder : FocusNode {
    std::vector<std::string>* log;
    std::string name;
    Holder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void ActiveFocus() override { log->push_back("+" + name); }
    void InactiveFocus() override { log->push_back("-" + name); }
    void DoFocus(const engine::Vec2&) override {}
};

TEST_F(BattleSetupTest, FocusMovesFromHolderToHolderAndTheTouchGateCounts) {
    std::vector<std::string> log;
    auto a = std::make_shared<Holder>(&log, "a");
    auto b = std::make_shared<Holder>(&log, "b");
    battle()->SetFocusNode(a);
    // Setting the present holder again must do nothing, or the log would show a second "+a" or an
    // early "-a". On a real change the old holder is told before the new one.
    battle()->SetFocusNode(a);
    battle()->SetFocusNode(b);
    battle()->SetFocusNode(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"+a", "-a", "+b", "-b"}));
    EXPECT_EQ(battle()->GetFocusNode(), nullptr);

    battle()->SetActorCanTouch(false);
    battle()->SetActorCanTouch(false);
    // Each false adds a block and each true takes one away: after two blocks the first true leaves
    // one, and only the second opens the gate.
    battle()->SetActorCanTouch(true);
    EXPECT_FALSE(battle()->GetActorCanTouch());
    battle()->SetActorCanTouch(true);
    EXPECT_TRUE(battle()->GetActorCanTouch());
}

TEST_F(BattleSetupTest, ForceAndPopulationCountWithoutGoingBelowZero) {
    setMap(1002);  // force 50
    int resourceEvents = 0;
    director->getEventDispatcher()->addCustomEventListener(
        std::string(td::UPDATE_RESOURCE), [&](engine::EventCustom&) { ++resourceEvents; });
    // A change of zero succeeds but sends no event, so listeners hear only of real changes.
    EXPECT_TRUE(battle()->UpdateCurResCount(0));
    EXPECT_EQ(resourceEvents, 0);
    EXPECT_TRUE(battle()->UpdateCurResCount(-30));
    EXPECT_TRUE(battle()->UpdateCurResCount(10));
    EXPECT_EQ(battle()->GetCurResCount(), 30);
    // Only spending adds to the cost. 50 - 30 + 10 leaves 30 in hand, and the 10 gained does not
    // lower the 30 spent.
    EXPECT_EQ(battle()->GetCostRes(), 30);
    EXPECT_FALSE(battle()->UpdateCurResCount(-31));  // does not fit: refused
    EXPECT_EQ(battle()->GetCurResCount(), 30);
    // Two events for two accepted changes: the refused one sends none. The reset below sends the
    // third.
    EXPECT_EQ(resourceEvents, 2);
    battle()->ResetCurResCount();
    EXPECT_EQ(battle()->GetCurResCount(), 50);
    EXPECT_EQ(battle()->GetCostRes(), 0);
    EXPECT_EQ(resourceEvents, 3);

    int limit = battle()->GetMaxPopulation();
    battle()->UpdateMaxPopulation(5);
    battle()->UpdateMaxPopulation(-5);
    EXPECT_EQ(battle()->GetMaxPopulation(), limit);
    EXPECT_EQ(battle()->UpdateCurPopulation(2), 2);
    // The return value is the population after the call, so a refusal shows as an unchanged 2 and
    // not as an error. Taking 3 from 2 is refused whole, not cut to 0.
    EXPECT_EQ(battle()->UpdateCurPopulation(-3), 2);  // refused
    EXPECT_EQ(battle()->UpdateCurPopulation(-2), 0);
}

TEST_F(BattleSetupTest, StarConditions) {
    setMap(1001);
    struct Case {
        td::StarLevel type;
        double fed;
        double expected;
        bool met;
    };
    // A kill goal is met once the count reaches it, while time, hero deaths and barracks are upper
    // limits that still hold at the limit itself. A special item is needed only if the goal is
    // above 0.
    const Case cases[] = {
        {td::StarLevel::KILL_ENEMY, 50, 50, true},
        {td::StarLevel::TIME_LIMIT, 300, 300, true},
        {td::StarLevel::HERO_DEATH, 2, 1, false},
        {td::StarLevel::GAIN_SPECIAL_ITEM, 0, 1, false},
        {td::StarLevel::GAIN_SPECIAL_ITEM, 0, 0, true},
        {td::StarLevel::BARRACK_LIMIT, 3, 3, true},
    };
    for (const Case& c : cases) {
        // The counters add up over a battle, so each case starts from cleared ones.
        battle()->Init();
        battle()->UpdateStarCondition(c.type, c.fed);
        EXPECT_EQ(battle()->CheckStarCondition(int(c.type), c.expected).met, c.met) << int(c.type);
    }
    battle()->Init();
    // The time is compared with its fraction: 300.5 is already over a limit of 300.
    battle()->UpdateStarCondition(td::StarLevel::TIME_LIMIT, 300.5);
    EXPECT_FALSE(battle()->CheckStarCondition(int(td::StarLevel::TIME_LIMIT), 300).met);

    const int unitLimit = int(td::StarLevel::UNIT_LIMIT);
    const double archer = int(td::CareerType::Archer);
    battle()->Init();
    // Here the expected value is a career, not an amount. The condition holds while no other
    // career was fed, so it is met before the first unit and lost for good with the Saber.
    EXPECT_TRUE(battle()->CheckStarCondition(unitLimit, archer).met);
    battle()->UpdateStarCondition(td::StarLevel::UNIT_LIMIT, archer);
    EXPECT_TRUE(battle()->CheckStarCondition(unitLimit, archer).met);
    battle()->UpdateStarCondition(td::StarLevel::UNIT_LIMIT, int(td::CareerType::Saber));
    EXPECT_FALSE(battle()->CheckStarCondition(unitLimit, archer).met);

    // An unknown condition number is answered as not met with a count of 0.
    auto unknown = battle()->CheckStarCondition(12, 0);
    EXPECT_FALSE(unknown.met);
    EXPECT_EQ(unknown.current, 0);
}

TEST_F(BattleSetupTest, CollectedResourcesStayWithinTheirGoals) {
    // The collect data is given before the map is set up, and the goals are read after it.
    battle()->SetCollectData(2, 2);  // medals at difficulty 2: 20102 (20) and 20103 (10)
    setMap(6001);
    ASSERT_TRUE(battle()->GetCollectData());
    EXPECT_EQ(battle()->GetMaxNeedCount(td::ResourceType::Medal_s), 20);
    EXPECT_EQ(battle()->GetMaxNeedCount(td::ResourceType::Medal_m), 10);
    EXPECT_EQ(battle()->GetMaxNeedCount(td::ResourceType::Medal_l), 0);
    battle()->UpdateNeedResCount(td::ResourceType::Medal_s, 25);
    EXPECT_EQ(battle()->GetCurNeedCount(td::ResourceType::Medal_s), 20);
    // One full goal is not enough: the small medals are complete, but the medium ones still stand
    // at 0 of 10.
    EXPECT_TRUE(facts.empty());
    battle()->UpdateNeedResCount(td::ResourceType::Medal_m, 10);
    // Nothing is left to collect, yet this update reports again. The fact is sent for each update
    // that finds all goals reached, so receivers must bear repeats.
    battle()->UpdateNeedResCount(td::ResourceType::Medal_m, 1);
    ASSERT_EQ(facts.size(), 2u);
    EXPECT_EQ(facts[0].eType, td::ConditionType::ResourceEnough);
    {
        engine::log::Capture log;
        battle()->UpdateNeedResCount(td::ResourceType::Medal_l, 1);  // not a goal here
        EXPECT_EQ(log.countContaining("not one of this battle's goals"), 1u);
    }

    setMap(1003);  // resource map: oil goal 600, crystal 0, ammunition none
    EXPECT_EQ(battle()->GetMaxNeedCount(td::ResourceType::ShiYou), 600);
    EXPECT_EQ(battle()->GetMaxNeedCount(td::ResourceType::ShuiJing), 0);
    EXPECT_EQ(battle()->GetMaxNeedCount(td::ResourceType::DanYao), 0);
    battle()->UpdateNeedResCount(td::ResourceType::ShiYou, -5);
    // Taking 5 from an empty count leaves 0, not a debt that later gains would have to pay off.
    EXPECT_EQ(battle()->GetCurNeedCount(td::ResourceType::ShiYou), 0);
    facts.clear();
    battle()->UpdateNeedResCount(td::ResourceType::ShiYou, 700);
    EXPECT_EQ(battle()->GetCurNeedCount(td::ResourceType::ShiYou), 600);
    // The crystal goal of 0 does not hold the report back: the full oil count alone brings the
    // fact.
    EXPECT_EQ(facts.size(), 1u);

    setMap(1005);  // rob for gold: the energy goal is 0 and never reached
    battle()->SetMaxNeedCount(td::ResourceType::Gold, 100);
    facts.clear();
    battle()->UpdateNeedResCount(td::ResourceType::Exp, 50);
    // Energy has no goal to fill here and gold is at 0 of 100, so this gain must not end the
    // battle.
    EXPECT_TRUE(facts.empty());
    battle()->UpdateNeedResCount(td::ResourceType::Gold, 100);
    EXPECT_EQ(facts.size(), 1u);
}

TEST_F(BattleSetupTest, TrainingMapAllowsEveryBarracksButItsBan) {
    setMap(8010);
    EXPECT_TRUE(battle()->IsTraining());
    EXPECT_FALSE(battle()->IsCampForbidden(1));
    // The ban is still looked up on a training map, so this mode does not open everything.
    EXPECT_TRUE(battle()->IsCampForbidden(4));
}

}  // namespace
}  // namespace battletest
