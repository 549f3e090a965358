// Bases: looks by level, the shield ellipse, numbers from the base-camp rows, damage and its
// star counter, deputy protection, and the fall with its pause, ruin and report.
#include "BuildingFixture.h"

#include "app/actor/Home.h"
#include "app/utils/constants/EventNames.h"

namespace battletest {
namespace {

using td::ActorType;

class HomeTest : public BuildingTest {
protected:
    // The level and the ship flag are set before the base goes on the map, because its look and
    // its numbers depend on them. The player's stored level is not involved.
    std::shared_ptr<Home> ownBase(int level, bool ship = false) {
        auto home = std::dynamic_pointer_cast<Home>(registry()->CreateActor(ActorType::Home, 1, false));
        home->SetLevel(level);
        home->SetIsShip(ship);
        home->setContentSize({120, 100});
        home->setPosition(engine::Vec2(100, 60));
        addToMap(home);
        return home;
    }
    // Deputy 0 makes a main base, a higher number a deputy with that id. Hit points and defence
    // are set by hand, since an enemy base takes no numbers from the base-camp rows.
    std::shared_ptr<Home> enemyBase(int deputy, engine::Vec2 point = {600, 60}, double hp = 300) {
        auto home = std::dynamic_pointer_cast<Home>(registry()->CreateActor(ActorType::Home, 1, true));
        home->setContentSize({100, 100});
        home->setPosition(point);
        home->SetCurHp(hp);
        home->SetMaxHp(hp);
        home->SetDefense(15);
        home->SetDeputy(deputy);
        if (deputy > 0) {
            // The main base's protection hangs on this battle-wide count, which has to be raised
            // here for each deputy placed.
            battle()->UpdateDeputyNum(1);
        }
        addToMap(home);
        return home;
    }
};

// Levels 1 to 5 share the first look and level 6 starts the second, while 40 gets the sixth and 0
// the first. The ruin is the same at each level tried and differs only for a ship.
TEST_F(HomeTest, LooksFollowTheKindAndTheLevel) {
    struct Case {
        int level;
        bool ship;
        const char* look;
        const char* ruin;
    };
    const Case cases[] = {
        {1, false, "bingying/dabenying_01", "bingying/dabenying_07"},
        {5, false, "bingying/dabenying_01", "bingying/dabenying_07"},
        {6, false, "bingying/dabenying_02", "bingying/dabenying_07"},
        {40, false, "bingying/dabenying_06", "bingying/dabenying_07"},
        {0, false, "bingying/dabenying_01", "bingying/dabenying_07"},
        {40, true, "bingying/feichuan_01", "bingying/feichuan_02"},
    };
    for (const Case& c : cases) {
        setMap(kTowerMission);
        auto home = ownBase(c.level, c.ship);
        EXPECT_EQ(home->GetLookFile(), c.look) << c.level;
        // The loss is far larger than the hit points of any row, so one blow fells the base. The
        // ruin replaces the look within the following 1.1 s.
        home->ChangeHp(-1e9, false, nullptr);
        step(1.1f);
        EXPECT_EQ(home->GetLookFile(), c.ruin) << c.level;
    }
    setMap(kTowerMission);
    // For the enemy the look depends on being the main base or a deputy.
    EXPECT_EQ(enemyBase(0)->GetLookFile(), "bingying/difangdabenying_01");
    EXPECT_EQ(enemyBase(1, {300, 60})->GetLookFile(), "bingying/difangfujidi_01");
}

TEST_F(HomeTest, OwnNumbersComeFromTheNearestBaseCampRow) {
    struct Case {
        int level;
        double hp, attack, def;
    };
    // The table has levels 1 to 10; other levels take the nearest row.
    const Case cases[] = {{3, 1300, 44, 22}, {10, 2000, 58, 29}, {40, 2000, 58, 29}, {0, 1100, 40, 20}};
    // Level 40 ends at row 10 with 2000 hit points, and level 0 at row 1 with 1100.
    for (const Case& c : cases) {
        setMap(kTowerMission);
        auto home = ownBase(c.level);
        EXPECT_EQ(home->GetMaxHp(), c.hp) << c.level;
        EXPECT_EQ(home->GetCurHp(), c.hp) << c.level;
        EXPECT_EQ(home->GetAttackValue(), c.attack) << c.level;
        EXPECT_EQ(home->GetDefense(), c.def) << c.level;
    }
    // The enemy base keeps the defence of 15 given by enemyBase instead of the 20 in row 1, and
    // has no attack.
    setMap(kTowerMission);
    auto enemy = enemyBase(0);
    EXPECT_EQ(enemy->GetAttackValue(), 0);
    EXPECT_EQ(enemy->GetDefense(), 15);
}

TEST_F(HomeTest, TheShieldEllipseBelongsToTheOwnBase) {
    setMap(kTowerMission);
    auto home = ownBase(1);
    const engine::Vec2 c = home->GetCenterPos();
    // The position is the lower left corner: 100 + 120 / 2 = 160 and 60 + 100 / 2 = 110.
    EXPECT_EQ(c, engine::Vec2(160, 110));
    struct Case {
        engine::Vec2 offset;
        bool inside;
    };
    // The first four offsets bracket the half axes, about 256 across and 186 up. The last two test
    // the curve between them: (180/256)² + (130/186)² is about 0.98 and lies inside, while 200
    // across gives about 1.10 and lies outside.
    const Case cases[] = {{{255, 0}, true},  {{256, 0}, false}, {{0, 185}, true},
                          {{0, -186}, false}, {{180, 130}, true}, {{-200, 130}, false}};
    for (const Case& k : cases) {
        EXPECT_EQ(home->IsInEllipse(c + k.offset), k.inside) << k.offset.x << "," << k.offset.y;
    }
    auto enemy = enemyBase(0);
    // Even its own centre is outside, because an enemy base has no shield area.
    EXPECT_FALSE(enemy->IsInEllipse(enemy->GetCenterPos()));
}

TEST_F(HomeTest, OnlyARealLossOfHitPointsCostsTheFullHpStar) {
    setMap(kTowerMission);
    record(std::string(td::UPDATE_HOME_HP));
    auto home = ownBase(1);
    auto lost = [&] {
        return battle()->CheckStarCondition(int(td::StarLevel::FULL_HP_BASE), 0).current;
    };
    // Placing the base already sends one update, so the later checks count from this number.
    const size_t entered = eventsOf(std::string(td::UPDATE_HOME_HP)).size();
    EXPECT_EQ(entered, 1u);
    // Neither a change of 0 nor healing at full hit points alters anything, so the star counter
    // stays at 0 and no update is sent.
    home->ChangeHp(0, false, nullptr);
    home->ChangeHp(50, false, nullptr);  // already full
    EXPECT_EQ(lost(), 0);
    EXPECT_EQ(eventsOf(std::string(td::UPDATE_HOME_HP)).size(), entered);
    EXPECT_FALSE(home->ChangeHp(-100, false, nullptr).died);
    EXPECT_EQ(lost(), 1);
    // The 100 comes off in full, 1100 to 1000: ChangeHp does not subtract the base's defence of
    // 20.
    EXPECT_EQ(home->GetCurHp(), 1000);
    EXPECT_EQ(eventsOf(std::string(td::UPDATE_HOME_HP)).size(), entered + 1);
    ASSERT_NE(home->GetEllipse(), nullptr);
    EXPECT_TRUE(home->GetEllipse()->isVisible());  // the shield flashes
    step(0.6f);
    EXPECT_FALSE(home->GetEllipse()->isVisible());
}

TEST_F(HomeTest, ABaseFallsOnceAndReportsItsSide) {
    for (bool enemy : {true, false}) {
        setMap(kTowerMission);
        // Both lists are emptied for each side, or the counts of the second pass would include the
        // first base's fall.
        facts.clear();
        events.clear();
        auto home = enemy ? enemyBase(0) : ownBase(1);
        EXPECT_TRUE(home->ChangeHp(-1e9, false, nullptr).died);
        // A blow during the fall reports alreadyDead with a delta of 0 and must not announce the
        // death again.
        td::HpChange again = home->ChangeHp(-10, false, nullptr);
        EXPECT_TRUE(again.alreadyDead);
        EXPECT_EQ(again.delta, 0);
        EXPECT_EQ(eventsOf(std::string(td::ACTOR_DIED)).size(), 1u);
        EXPECT_TRUE(factsOf(td::ConditionType::HomeState).empty());  // the ruin comes first
        step(1.1f);
        auto states = factsOf(td::ConditionType::HomeState);
        ASSERT_EQ(states.size(), 1u) << enemy;
        // The fallback is the opposite of the expected value, so a fact without the field fails
        // the check.
        EXPECT_EQ(states[0].Get("isEnemy").asBool(!enemy), enemy);
        EXPECT_EQ(registry()->FindHome(enemy), nullptr);  // no target any more
        EXPECT_EQ(home->getParent(), battle()->GetGameMap());  // the ruin stays
        EXPECT_EQ(home->GetEllipse(), nullptr);
        // Hitting the ruin must not start a second fall; the wait is long enough for a second
        // report to show up.
        home->ChangeHp(-10, false, nullptr);
        step(1.1f);
        EXPECT_EQ(factsOf(td::ConditionType::HomeState).size(), 1u);
    }
}

TEST_F(HomeTest, TheMainBaseIsProtectedUntilTheLastDeputysFallHasEnded) {
    setMap(kTowerMission);
    fakeScene.Install();
    auto main = enemyBase(0);
    auto first = enemyBase(1, {400, 200});
    auto second = enemyBase(2, {400, -80});
    ASSERT_EQ(battle()->GetDeputyNum(), 2);
    // While a deputy is counted, the main base loses nothing, even to a blow that would otherwise
    // fell it.
    EXPECT_FALSE(main->ChangeHp(-1e9, false, nullptr).died);
    EXPECT_EQ(main->GetCurHp(), 300);

    first->ChangeHp(-1e9, false, nullptr);
    // The repeated blow lands on a deputy that is already falling. Were it counted as well, the
    // number would drop from 2 to 0 and the main base would lose its protection too early.
    first->ChangeHp(-1e9, false, nullptr);
    step(1.1f);
    EXPECT_EQ(battle()->GetDeputyNum(), 1);
    second->ChangeHp(-1e9, false, nullptr);
    // The count goes down when the fall ends, not at the deadly blow. At 0.9 s the main base is
    // still protected; at 1.1 s the same blow of 50 takes it from 300 to 250.
    step(0.9f);
    main->ChangeHp(-50, false, nullptr);
    EXPECT_EQ(main->GetCurHp(), 300);  // the second deputy's fall has not ended yet
    step(0.2f);
    EXPECT_EQ(battle()->GetDeputyNum(), 0);
    main->ChangeHp(-50, false, nullptr);
    EXPECT_EQ(main->GetCurHp(), 250);

    auto deputies = factsOf(td::ConditionType::DeputyDead);
    ASSERT_EQ(deputies.size(), 2u);
    EXPECT_EQ(deputies[0].Get("deputyId").asInt(), 1);
    EXPECT_EQ(deputies[1].Get("deputyId").asInt(), 2);
    EXPECT_TRUE(fakeScene.pans.empty());  // deputies fall without a pan or a pause
    EXPECT_EQ(fakeScene.pauses, 0);
}

TEST_F(HomeTest, TheFallsPauseEndsWithItsOverWhileAPauseDialogStays) {
    setMap(kTowerMission);
    fakeScene.Install();
    auto home = enemyBase(0);
    home->ChangeHp(-1e9, false, nullptr);
    ASSERT_EQ(fakeScene.pans.size(), 1u);
    EXPECT_EQ(fakeScene.pans[0].back(), home->GetCenterPos());
    EXPECT_EQ(fakeScene.pauses, 1);
    fakeScene.SetPause(true);  // the player opens the pause dialog during the pan
    // The 1.5 s of the pan come first, then 0.9 s of the fall, just short of its end. The fall
    // goes on although the battle is paused.
    step(1.5f + 0.9f);
    EXPECT_TRUE(factsOf(td::ConditionType::HomeState).empty());
    step(0.2f);
    EXPECT_EQ(factsOf(td::ConditionType::HomeState).size(), 1u);
    // The counter went from 1 to 2 with the dialog, and the end of the fall took back only its own
    // share.
    EXPECT_EQ(fakeScene.pauses, 1);  // the dialog's pause holds
    EXPECT_TRUE(registry()->IsPause());
    fakeScene.SetPause(false);
    EXPECT_EQ(fakeScene.pauses, 0);
}

TEST_F(HomeTest, AShipsFallEndsEvenWhenItsRuinCannotPlay) {
    setMap(kTowerMission);
    fakeScene.Install();
    auto ship = ownBase(1, true);
    ship->ChangeHp(-1e9, false, nullptr);
    step(1.5f + 1.1f);  // the pan, then the ruin appears
    ASSERT_EQ(ship->GetLookFile(), "bingying/feichuan_02");
    ASSERT_NE(ship->GetSkeleton(), nullptr);
    // With the skeleton stopped, the end of the animation cannot finish the fall, which leaves the
    // wait limit as the only way out. Without that limit the battle would stay paused.
    ship->GetSkeleton()->pause();  // its animation never ends
    // The two steps add up to 0.1 s more than the limit, so the first check falls before the
    // forced end and the second after it.
    step(Home::kRuinWaitLimit - 0.3f);
    EXPECT_FALSE(ship->IsOver());
    EXPECT_EQ(fakeScene.pauses, 1);
    step(0.4f);
    EXPECT_TRUE(ship->IsOver());
    EXPECT_EQ(fakeScene.pauses, 0);
    auto states = factsOf(td::ConditionType::HomeState);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_FALSE(states[0].Get("isEnemy").asBool(true));
}

}  // namespace
}  // namespace battletest
