// Walking: the walk step, run animations and facing, the next point along a path (ends,
// transfer points, charm), attack slots and the tile occupancy they reserve.
#include "support/BattleFixture.h"

#include "app/actor/state/StateManager.h"
#include "native/CGameTileMap.h"

namespace battletest {
namespace {

class MovementTest : public BattleTest {
protected:
    /// A unit of `speed` px/s whose state machine stands still, so only the walk step moves it.
    std::shared_ptr<Actor> walker(double speed, engine::Vec2 at) {
        ActorData record = soldierRecord(101);
        record.property[td::Property::Speed].value = speed;
        auto unit = spawnRecord(record, at);
        frame();
        unit->GetStateManager()->SetPause(true);
        return unit;
    }
};

TEST_F(MovementTest, TheWalkStepReachesOnePointPerFrameAndCallsBackOnce) {
    setMap(1001);
    auto unit = walker(100, {300, 112});
    int calls = 0;
    unit->SetPathList({{310, 112}}, [&] { ++calls; });
    unit->Update(0.06f);
    EXPECT_FLOAT_EQ(unit->getPositionX(), 306);
    unit->Update(0.06f);
    EXPECT_EQ(unit->getPosition(), engine::Vec2(310, 112));
    EXPECT_EQ(calls, 1);
    unit->Update(0.06f);
    EXPECT_EQ(calls, 1);

    unit->SetPathList({unit->getPosition()}, [&] { ++calls; });  // zero distance
    unit->Update(0.06f);
    EXPECT_EQ(calls, 2);

    auto rooted = walker(0, {300, 150});
    rooted->SetPathList({{310, 150}}, [&] { ++calls; });
    for (int i = 0; i < 10; ++i) {
        rooted->Update(0.06f);
    }
    EXPECT_EQ(rooted->getPosition(), engine::Vec2(300, 150));
    EXPECT_EQ(calls, 2);
}

TEST_F(MovementTest, RunAnimationsAndFacing) {
    setMap(1001);
    auto unit = walker(100, {300, 112});
    struct Case {
        engine::Vec2 to;
        const char* animation;
        td::DirType facing;
    };
    const Case cases[] = {
        {{300, 200}, "BMrun", td::DirType::Right},  // straight up the map
        {{300, 20}, "ZMrun", td::DirType::Right},   // straight down
        {{250, 62}, "run", td::DirType::Left},      // 45 degrees
        {{400, 112}, "run", td::DirType::Right},
    };
    for (const Case& c : cases) {
        unit->MoveAction(c.to);
        EXPECT_EQ(unit->GetSkeleton()->getCurrentAnimation(), c.animation);
        EXPECT_EQ(unit->GetDirType(), c.facing);
    }
}

TEST_F(MovementTest, NextPointAlongThePath) {
    setMap(1001);
    registry()->CreateActorPathById(nullptr, 1, false);  // no actor: nothing happens
    auto unit = spawnMonster(5001, {0, 0});
    registry()->CreateActorPathById(unit.get(), 1, false);  // tiles 22 .. 1 on row 3
    native::CGameTileMap* map = battle()->GetGameMap();
    auto pixel = [&](int x, int y) { return map->GetPixelPosFromTilePos(engine::Vec2(x, y)); };

    unit->setPosition(pixel(10, 3));
    auto [next, transfer] = unit->GetNextMovePos();
    EXPECT_EQ(next, pixel(9, 3));
    EXPECT_FALSE(transfer);
    EXPECT_EQ(unit->GetCurPathCount(), 14);

    // Pushed off the path, it goes on from its nearest point.
    unit->setPosition(pixel(10, 4) + engine::Vec2(5, 5));
    EXPECT_EQ(unit->GetNextMovePos().first, pixel(9, 3));

    unit->setPosition(pixel(1, 3));  // the last point of a forward walk
    EXPECT_EQ(unit->GetNextMovePos().first, unit->GetFinalTargetPos());

    registry()->CreateActorPathById(unit.get(), 1, true);
    unit->setPosition(pixel(22, 3));  // the first point of a backward walk
    EXPECT_EQ(unit->GetNextMovePos().first, unit->GetFinalTargetPos());

    // Charm flips the reported direction, not the walk.
    unit->setPosition(pixel(10, 3));
    unit->SetIsCharmed(true);
    EXPECT_FALSE(unit->GetInverted());
    EXPECT_EQ(unit->GetNextMovePos().first, pixel(11, 3));

    // Path 2 reaches its third point by a jump.
    registry()->CreateActorPathById(unit.get(), 2, false);
    unit->setPosition(pixel(18, 5));
    auto jump = unit->GetNextMovePos();
    EXPECT_EQ(jump.first, pixel(12, 5));
    EXPECT_TRUE(jump.second);

    // Without a path: the final target, which may be none.
    auto lone = spawnSoldier(101, {300, 112});
    lone->SetFinalTargetPos(Actor::kNoPoint);
    EXPECT_EQ(lone->GetNextMovePos().first, Actor::kNoPoint);
}

TEST_F(MovementTest, AttackSlots) {
    setMap(1001);
    auto enemy = spawnMonster(5001, tileCentre(12, 3));
    // An own Saber with a short reach lines up on the enemy's row, nearest end first.
    auto saber = spawnSoldier(101, tileCentre(5, 3));
    EXPECT_EQ(saber->GetHole(enemy.get()), engine::Vec2(enemy->getPositionX() - 49, 112));

    // Others keep their own free tile, or take a free tile in the rows next to theirs.
    auto archer = spawnSoldier(201, tileCentre(9, 3));
    EXPECT_EQ(archer->GetHole(enemy.get()), archer->getPosition());
    auto second = spawnSoldier(201, tileCentre(9, 3));
    engine::Vec2 slot = second->GetHole(enemy.get());
    native::CGameTileMap* map = battle()->GetGameMap();
    EXPECT_EQ(map->GetTilePosFromPixelPos(slot), engine::Vec2(9, 4));
}

TEST_F(MovementTest, TheSlotIsReservedOnTheWayAndReleasedOnAnEarlyExit) {
    setMap(1001);
    auto enemy = spawnMonster(5001, tileCentre(12, 3));
    auto blocker = spawnSoldier(201, tileCentre(9, 3));
    auto unit = spawnSoldier(201, tileCentre(9, 3));
    frame();
    enemy->GetStateManager()->SetPause(true);
    blocker->GetStateManager()->SetPause(true);
    std::optional<int> start = unit->GetOccupiedTile();
    unit->SetEnemy(enemy.get());
    unit->ChangeState(td::StateType::MoveToHole);
    frame();
    std::optional<int> slot = unit->GetOccupiedTile();
    ASSERT_NE(slot, start);
    frame();  // walking does not move the record
    EXPECT_EQ(unit->GetOccupiedTile(), slot);
    unit->SetTrapped(true);  // leaves before the slot is reached
    frame();
    EXPECT_EQ(unit->GetCurStateType(), td::StateType::Trapped);
    EXPECT_EQ(unit->GetOccupiedTile(), Actor::TileKeyOf(unit->getPosition()));
    EXPECT_EQ(battle()->GetInTileActors(*slot), nullptr);

    // Dying and being removed leave nothing on the tiles.
    unit->ChangeHp(-1000, false, nullptr);
    EXPECT_EQ(unit->GetOccupiedTile(), std::nullopt);
    blocker->SetRemove(true);
    frame();
    EXPECT_EQ(battle()->GetInTileActors(*start), nullptr);
}

}  // namespace
}  // namespace battletest
