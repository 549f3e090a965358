// A unit's own life: taps and focus, animation speeds, skill orders while dead, knock-back,
// the transfer jump, chasing, and the collecting shuttle.
#include "support/BattleFixture.h"

#include "app/actor/ShadeHole.h"
#include "app/actor/state/StateManager.h"
#include "engine/event/EventDispatcher.h"
#include "native/CGameTileMap.h"

namespace battletest {
namespace {

using td::StateType;

// Adds nothing to BattleTest. The separate class gives these tests their own suite name, and each
// test starts from a fresh fixture object, so no unit or focus carries over.
class UnitTest : public BattleTest {};

// Order matters here: each refused tap is checked while the focus is still empty, so a null focus
// afterwards means the tap itself had no effect.
TEST_F(UnitTest, TapsGiveTheFocusToLivingUnitsWhileTheGateIsOpen) {
    setMap(1001);
    auto unit = spawnSoldier(101, tileCentre(6, 3));
    frame();
    engine::EventDispatcher& input = *director->getEventDispatcher();
    // Touches are dispatched in world space while the test thinks in map points, hence the
    // conversion. Began and ended use the same touch id and point, which makes a complete tap
    // without movement.
    auto tapOn = [&](engine::Vec2 mapPoint) {
        engine::Vec2 world = battle()->GetGameMap()->convertToWorldSpace(mapPoint);
        input.dispatchTouchBegan(1, world);
        input.dispatchTouchEnded(1, world);
    };
    engine::Vec2 body = unit->getPosition() + engine::Vec2(0, 10);  // stands on its feet
    battle()->SetActorCanTouch(false);
    tapOn(body);
    EXPECT_EQ(battle()->GetFocusNode(), nullptr);
    battle()->SetActorCanTouch(true);
    tapOn(unit->getPosition() + engine::Vec2(0, -10));  // below its feet
    EXPECT_EQ(battle()->GetFocusNode(), nullptr);
    tapOn(body);
    EXPECT_EQ(battle()->GetFocusNode().get(), static_cast<FocusNode*>(unit.get()));
    // Empties the focus again. Without this the last check would find the focus left by the
    // accepted tap and could not tell whether a dead unit refuses one.
    unit->DoFocus({});
    EXPECT_EQ(battle()->GetFocusNode(), nullptr);

    unit->SetCurHp(0);
    tapOn(body);
    EXPECT_EQ(battle()->GetFocusNode(), nullptr);
}

TEST_F(UnitTest, AnimationSpeedsByName) {
    setMap(1001);
    // The two rates differ from each other and from 1, so each measured speed shows which rate was
    // used, or that none was.
    ActorData record = soldierRecord(101);
    record.move_rate = 2;
    record.atk_rate = 1.5;
    auto unit = spawnRecord(record, tileCentre(6, 3));
    // Movement names take move_rate 2, attack names take atk_rate 1.5 and the rest play at 1. The
    // prefixed names are the edge cases: "ZMrun" still counts as running, but "BFfire_01" does not
    // count as an attack although it contains "fire".
    const std::pair<const char*, float> cases[] = {
        {"run", 2.f}, {"ZMrun", 2.f}, {"skill_11", 1.5f}, {"attack", 1.5f}, {"fire_03", 1.5f},
        {"caiji_01", 1.f}, {"stand", 1.f}, {"BFfire_01", 1.f}};
    for (const auto& [name, speed] : cases) {
        unit->PlayAnimation(name, false);
        EXPECT_FLOAT_EQ(unit->GetSkeleton()->getTimeScale(), speed) << name;
    }
}

TEST_F(UnitTest, DeadUnitsTakeNoSkillOrdersAndKnockBackDropsTheWalk) {
    setMap(1001);
    auto unit = spawnSoldier(101, tileCentre(6, 3));
    frame();
    unit->SetCurHp(0);
    // The order must leave no trace: the skill id stays 0 and the state stays Idle.
    unit->SetCurSkill(1, true);
    EXPECT_EQ(unit->GetCurSkillId(), 0);
    EXPECT_EQ(unit->GetCurStateType(), StateType::Idle);

    // The unit lives again for the second half, so what follows is the effect of the knock-back
    // and not of being dead.
    unit->SetCurHp(100);
    unit->GetStateManager()->SetPause(true);
    int calls = 0;
    // The callback counts arrivals. It must stay at 0, because a walk dropped by a knock-back has
    // not reached its end.
    unit->SetPathList({tileCentre(10, 3)}, [&] { ++calls; });
    unit->SetBeingHitback(true);
    step(0.5f);
    EXPECT_TRUE(unit->GetPathList().empty());
    EXPECT_EQ(unit->getPosition(), tileCentre(6, 3));
    EXPECT_EQ(calls, 0);
}

TEST_F(UnitTest, ATransferPointIsJumpedAndWaitedAt) {
    setMap(1001);
    auto monster = std::dynamic_pointer_cast<Actor>(
        registry()->CreateActor(td::ActorType::Monster, 5001, true));
    registry()->CreateActorPathById(monster.get(), 2, false);  // jumps to its point 3
    addToMap(monster);
    native::CGameTileMap* map = battle()->GetGameMap();
    const engine::Vec2 landing = map->GetPixelPosFromTilePos(engine::Vec2(12, 5));
    float t = 0;
    // The 20 s limit keeps a monster that never reaches the point from hanging the run. The ASSERT
    // after the loop then tells arrival from running out of time.
    while (monster->GetCurStateType() != StateType::Transfer && t < 20) {
        frame();
        t += GameDataManager::kFixedFrameTime;
    }
    ASSERT_EQ(monster->GetCurStateType(), StateType::Transfer);
    EXPECT_EQ(monster->getPosition(), landing);
    // The loop stops on the frame that enters Transfer, so the wait is measured from there: still
    // waiting after 4.9 s, moving again by 5.1 s.
    step(4.9f);
    EXPECT_EQ(monster->GetCurStateType(), StateType::Transfer);
    step(0.2f);
    EXPECT_EQ(monster->GetCurStateType(), StateType::Move);

    // Dying while it waits ends the wait at once.
    setMap(1001);
    auto other = std::dynamic_pointer_cast<Actor>(
        registry()->CreateActor(td::ActorType::Monster, 5001, true));
    registry()->CreateActorPathById(other.get(), 2, false);
    addToMap(other);
    for (t = 0; other->GetCurStateType() != StateType::Transfer && t < 20;
         t += GameDataManager::kFixedFrameTime) {
        frame();
    }
    // The blow falls right after the wait began, so one frame is far too short for the wait to run
    // out. Only the death can explain the change of state.
    other->ChangeHp(-1000, false, nullptr);
    frame();
    EXPECT_EQ(other->GetCurStateType(), StateType::Dead);
}

TEST_F(UnitTest, AChaseEndsWhenTheUnitCannotAttackOrLosesSight) {
    setMap(1001);
    auto enemy = spawnMonster(5001, tileCentre(14, 3));
    auto unit = spawnSoldier(101, tileCentre(6, 3));
    // The final target lies on a tile used by neither unit, so the check on the temporary target
    // can tell a return to it from a leftover chase position.
    unit->SetFinalTargetPos(tileCentre(2, 2));
    frame();
    // Pausing the enemy's states leaves its position to the test.
    enemy->GetStateManager()->SetPause(true);
    unit->SetEnemy(enemy.get());
    unit->ChangeState(StateType::Track);
    frame();
    EXPECT_EQ(unit->GetCurStateType(), StateType::Track);
    enemy->setPosition(tileCentre(22, 6));  // out of its 300 px view
    frame();
    EXPECT_EQ(unit->GetCurStateType(), StateType::Move);
    EXPECT_EQ(unit->GetEnemy(), nullptr);
    // Losing sight sends the unit back on its own way: the enemy is dropped and the temporary
    // target becomes the final one again.
    EXPECT_EQ(unit->GetTempTargetPos(), tileCentre(2, 2));

    enemy->setPosition(tileCentre(10, 3));
    // The lost chase cleared the enemy, so it has to be set again before Track is entered a second
    // time.
    unit->SetEnemy(enemy.get());
    unit->ChangeState(StateType::Track);
    // The enemy is back in reach here, so peace alone ends the chase, and it ends in Idle and not
    // in Move.
    unit->SetIsPeace(true);
    frame();
    EXPECT_EQ(unit->GetCurStateType(), StateType::Idle);
    EXPECT_EQ(unit->GetEnemy(), nullptr);
}

TEST_F(UnitTest, CollectingSoldiersShuttleBetweenTheHoleAndHome) {
    setMap(1003);  // resource map: soldiers collect; oil goal 600
    native::CGameTileMap* map = battle()->GetGameMap();
    auto hole = std::static_pointer_cast<ShadeHole>(
        registry()->CreateActor(td::ActorType::ShadeHole, 1));
    hole->SetResource(td::ResourceType::ShiYou, 40);
    hole->setPosition(map->GetPixelPosFromTilePos(engine::Vec2(1, 3)));
    hole->setContentSize({96, 96});
    addToMap(hole);
    auto soldier = spawnSoldier(101, tileCentre(20, 3));
    ASSERT_EQ(soldier->GetBehaveType(), td::BehaveType::Collect);
    // Path 1 runs from (22, 3) to the hole at (1, 3).
    registry()->CreateActorPath(soldier.get(), map->GetPixelPosFromTilePos(engine::Vec2(22, 3)),
                                tileCentre(10, 3));
    step(40);
    EXPECT_GE(battle()->GetCurNeedCount(td::ResourceType::ShiYou), 40);
    int stops = 0;
    for (const TriggerEvent& fact : facts) {
        // The comparison adds 1 for each stop and 0 for other facts. At least two are required,
        // while the exact number of rounds in 40 s is left open.
        stops += fact.eType == td::ConditionType::MonsterStop;
    }
    EXPECT_GE(stops, 2);
}

}  // namespace
}  // namespace battletest
