// Towers (numbers by side and map, skills, range tests, the fall and its reward), the gate a
// boss opens, and the vault of a rob battle.
#include "BuildingFixture.h"

#include "app/actor/Coffers.h"
#include "app/actor/Door.h"
#include "app/actor/FangYuTa.h"
#include "app/actor/Home.h"
#include "app/actor/skill/SkillManager.h"
#include "app/actor/state/StateManager.h"

#include <functional>

namespace battletest {
namespace {

using td::ActorType;

// Adds to the building fixture a shortcut for placing a tower. The tests set the map before
// placing anything, since a tower's numbers depend on the mission.
class TowerTest : public BuildingTest {
protected:
    // Places a tower of this record on the given side. The default point serves tests where the
    // position does not matter; the range tests pass their own.
    std::shared_ptr<FangYuTa> tower(int id, bool enemy, engine::Vec2 point = {400, 112}) {
        return place<FangYuTa>(ActorType::FangYuTa, id, enemy, point);
    }
};

// Each row sets both level sources before the map and the tower, then reads the finished numbers.
// On the rob map the player's level is 1 and the opponent's 10, so a tower reading the wrong one
// would show 300 health instead of 1650, or the reverse.
TEST_F(TowerTest, NumbersFollowTheSideAndTheMap) {
    struct Case {
        int mission;
        bool enemy;
        int homeLevel, robbedLevel;
        double hp, attack;
    };
    const Case cases[] = {
        {kTowerMission, true, 10, 0, 5000, 250},  // half and 2.5 % of the mission's 10000
        {kTowerMission, false, 10, 0, 1650, 82},  // the player's base-camp level
        {kRobMission, true, 1, 10, 1650, 82},     // the robbed player's level
        {kRobMission, false, 1, 10, 300, 10},
    };
    for (const Case& c : cases) {
        setHomeLevel(c.homeLevel);
        // The level is copied into the lambda because the link keeps the function after this pass
        // of the loop has ended.
        BuildingLinks::Get().robOpponent = [level = c.robbedLevel] {
            return std::optional<RobOpponent>(RobOpponent{"Mira", level});
        };
        setMap(c.mission);
        auto t = tower(8000, c.enemy);
        EXPECT_EQ(t->GetMaxHp(), c.hp) << c.mission << " " << c.enemy;
        EXPECT_EQ(t->GetCurHp(), c.hp) << c.mission << " " << c.enemy;
        EXPECT_EQ(t->GetAttackValue(), c.attack) << c.mission << " " << c.enemy;
        EXPECT_EQ(t->GetDefense(), 20);
        EXPECT_EQ(t->GetAttackSpeed(), 1.5);
    }
}

// The list "0#2" must yield one active skill, id 2. A tower without skills has no current skill,
// so even a soldier 20 px away counts as out of range.
TEST_F(TowerTest, SkillsOfTheRecordAndATowerWithoutOne) {
    setMap(kTowerMission);
    auto listed = tower(8001, false);  // skill list "0#2"
    ASSERT_EQ(listed->GetSkillManager()->GetActiveSkills().size(), 1u);
    EXPECT_EQ(listed->GetSkillManager()->GetActiveSkills()[0]->GetID(), 2);
    EXPECT_EQ(listed->GetStateManager()->GetCurState()->GetType(), td::StateType::BuildingIdle);

    auto bare = tower(8002, true, {300, 112});
    auto soldier = spawnSoldier(101, {320, 112});
    EXPECT_FALSE(bare->IsInAttackRange(soldier.get()));
    EXPECT_EQ(bare->GetCurSkill(), nullptr);
    step(3);  // it stands and fires nothing
    EXPECT_EQ(soldier->GetCurHp(), 120);
}

TEST_F(TowerTest, RangesReachUnitsByDistanceAndBasesByTheirShape) {
    setMap(kTowerMission);
    // Skill 2 reaches 200 px. The own base's ellipse is centred at (160, 110); the enemy
    // base's rectangle spans x 600..700.
    auto own = place<Home>(ActorType::Home, 1, false, {100, 60}, {120, 100});
    // Starts exactly 200 px to the right of the own tower at x 400.
    auto enemy = place<Home>(ActorType::Home, 1, true, {600, 60}, {100, 100});
    auto enemyTower = tower(8000, true, {300, 110});
    auto ownTower = tower(8000, false, {400, 110});
    auto soldier = spawnSoldier(101, {300 + 200, 110});
    struct Case {
        FangYuTa* from;
        ActorBase* target;
        engine::Vec2 point;
        bool inRange;
    };
    // The rows come in pairs one pixel apart, which shows that the limit itself counts as in
    // range. The point passed in stands for the tower's position: the enemy tower stays at x 300,
    // yet from 160 + 255 + 200 = 615 it reaches the own base and from 616 it does not.
    const Case cases[] = {
        {enemyTower.get(), soldier.get(), {300, 110}, true},   // exactly 200 px
        {enemyTower.get(), soldier.get(), {299, 110}, false},
        {enemyTower.get(), own.get(), {160 + 255 + 200, 110}, true},  // circle meets the ellipse
        {enemyTower.get(), own.get(), {160 + 255 + 201, 110}, false},
        {ownTower.get(), enemy.get(), {400, 110}, true},       // 200 px to the rectangle's edge
        {ownTower.get(), enemy.get(), {399, 110}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from->IsInAttackRangeForPos(c.target, c.point), c.inRange)
            << c.point.x << "," << c.point.y;
    }
    EXPECT_EQ(enemyTower->IsInViewRange(soldier.get()).first, true);
    EXPECT_FALSE(enemyTower->IsInAttackRange(nullptr));
}

TEST_F(TowerTest, AnEnemyTowerPaysForceOnceAndAnOwnTowerNothing) {
    for (bool enemy : {true, false}) {
        setMap(kTowerMission);
        // Without this the second pass would also find the first tower's death among the events.
        events.clear();
        auto t = tower(8000, enemy);
        // Read before the fall, so the check below measures the reward alone and not what the
        // battle starts with.
        const double force = battle()->GetCurResCount();
        td::HpChange fall = t->ChangeHp(-1e9, false, nullptr);
        EXPECT_FALSE(fall.died);  // no kill for the attacker
        EXPECT_TRUE(t->IsDead());
        EXPECT_FALSE(t->IsCanAttacked());
        // A hit on the wreck must neither pay the 100 again nor raise a second death event.
        t->ChangeHp(-10, false, nullptr);
        EXPECT_EQ(battle()->GetCurResCount(), force + (enemy ? 100 : 0));
        EXPECT_EQ(eventsOf("ACTOR_DIED"), std::vector<std::string>{std::to_string(t->getTag())});
        step(6);
        EXPECT_EQ(t->getParent(), battle()->GetGameMap());  // the wreck stays
    }
}

// After the fall, `died` differs by kind: a unit keeps answering true, bases, towers and gates
// false. Code that must react once to a death therefore needs IsNewDeath().
TEST_F(TowerTest, AChangeToAnyFallenDamageableReportsItAlreadyDeadAndNoNewDeath) {
    struct Case {
        const char* name;
        // A factory rather than an actor, because the actor has to be placed after the loop has
        // set its map.
        std::function<std::shared_ptr<ActorBase>()> make;
        bool died;  ///< the first answer to a change after the fall: a unit's reads as a kill
    };
    const Case cases[] = {
        {"unit", [&] { return spawnMonster(5001, {300, 112}); }, true},
        {"own base", [&] { return place<Home>(ActorType::Home, 1, false, {100, 60}); }, false},
        {"enemy base", [&] { return place<Home>(ActorType::Home, 1, true, {600, 60}); }, false},
        {"tower", [&] { return tower(8000, true); }, false},
        {"gate", [&] { return place<Door>(ActorType::Door, std::nullopt, true, {400, 112}); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMap(kTowerMission);
        events.clear();
        std::shared_ptr<ActorBase> actor = c.make();
        ASSERT_TRUE(actor);
        actor->ChangeHp(-1e9, false, nullptr);
        ASSERT_TRUE(actor->IsDead());
        // Damage, a zero change and healing take the same path: the actor is already dead and the
        // applied delta is 0, even for +10.
        for (double delta : {-10.0, 0.0, 10.0}) {
            td::HpChange again = actor->ChangeHp(delta, false, nullptr);
            EXPECT_TRUE(again.alreadyDead);
            EXPECT_FALSE(again.IsNewDeath());
            EXPECT_EQ(again.died, c.died);
            EXPECT_EQ(again.delta, 0);
        }
        EXPECT_EQ(eventsOf("ACTOR_DIED").size(), 1u);
        step(1.1f);  // a base's fall plays out
    }
}

// Counts the calls a gate makes to its owner, so a repeated call shows up as well as a missing
// one.
class Opener : public DoorOwner {
public:
    void OnDoorDisapear() override { ++told; }
    int told = 0;
};

// The gate has 200 health: the first hit leaves 50, the second fells it and the third finds it
// fallen. Even the felling hit answers `died` false, and the owner is told once over the three
// hits.
TEST_F(TowerTest, AGateFallsOnceShrinksAndTellsItsSkill) {
    setMap(kTowerMission);
    auto gate = place<Door>(ActorType::Door, std::nullopt, true, {400, 112});
    auto opener = std::make_shared<Opener>();
    gate->SetBelongSkill(opener);
    EXPECT_EQ(gate->GetCurHp(), 200);
    EXPECT_EQ(gate->getScaleX(), 2);
    EXPECT_FALSE(gate->ChangeHp(-150, false, nullptr).died);
    EXPECT_FALSE(gate->ChangeHp(-150, false, nullptr).died);
    gate->ChangeHp(-10, false, nullptr);
    EXPECT_EQ(opener->told, 1);  // at once, not after the shrink
    EXPECT_EQ(eventsOf("ACTOR_DIED").size(), 1u);
    // The shrink ends between 0.9 and 1.1 after the fall; until then the gate stays registered.
    step(0.9f);
    EXPECT_FALSE(gate->IsRemove());
    EXPECT_TRUE(registry()->FindActorByTag(gate->getTag()));
    step(0.2f);
    EXPECT_TRUE(gate->IsRemove());
    EXPECT_EQ(gate->getScaleX(), 0);
    // IsRemove() only marks the gate; the registry is checked one frame later.
    frame();
    EXPECT_FALSE(registry()->FindActorByTag(gate->getTag()));
}

// On another map the vault has neither skeleton nor name plate, so code using them must expect
// null there.
TEST_F(TowerTest, TheVaultShowsTheRobbedPlayerOnlyOnARobMap) {
    setMap(kTowerMission);
    auto stray = place<Coffers>(ActorType::Coffers, 1, true, {300, 112});
    EXPECT_EQ(stray->GetSkeleton(), nullptr);
    EXPECT_EQ(stray->GetNamePlate(), nullptr);

    // Set before the vault is placed, so that the opponent is known when it is built.
    BuildingLinks::Get().robOpponent = [] {
        return std::optional<RobOpponent>(RobOpponent{"Mira", 12});
    };
    setMap(kRobMission);
    auto vault = place<Coffers>(ActorType::Coffers, 1, true, {300, 112});
    // Neutral although it was placed with the enemy flag.
    EXPECT_EQ(vault->GetRealGroupType(), td::GroupType::Neutrality);
    EXPECT_NE(vault->GetSkeleton(), nullptr);
    ASSERT_NE(vault->GetNamePlate(), nullptr);
    EXPECT_EQ(vault->GetNamePlate()->getPosition(), engine::Vec2(0, 220));
}

}  // namespace
}  // namespace battletest
