// The unit states at work: idle turning and its search gate, the first search of a walk, the
// attack cadence, the stand-in figure, and the bounded wait for an animation end.
#include "support/BattleFixture.h"

#include "app/actor/state/StateManager.h"

namespace battletest {
namespace {

using td::StateType;

class StatesTest : public BattleTest {
protected:
    /// Times (seconds from now) at which `target` loses hit points, over `seconds`.
    std::vector<float> blowTimes(Actor& target, float seconds) {
        std::vector<float> times;
        double hp = target.GetCurHp();
        const float dt = GameDataManager::kFixedFrameTime;
        for (float t = dt; t <= seconds + 1e-4f; t += dt) {
            frame(dt);
            if (target.GetCurHp() < hp) {
                times.push_back(t);
                hp = target.GetCurHp();
            }
        }
        return times;
    }
    /// A target that stands still and takes blows.
    std::shared_ptr<Actor> dummy(engine::Vec2 at, bool enemy = true) {
        ActorData record = soldierRecord(101);
        record.property[td::Property::HP].value = 100000;
        auto target = spawnRecord(record, at, enemy);
        frame();
        target->GetStateManager()->SetPause(true);
        return target;
    }
};

TEST_F(StatesTest, IdleTurnsAfterFiveSecondsAndWaitsHalfASecondBeforeLooking) {
    setMap(1001);
    auto unit = spawnSoldier(101, tileCentre(3, 3));
    frame();
    ASSERT_EQ(unit->GetCurStateType(), StateType::Idle);
    auto enemy = spawnMonster(5001, tileCentre(6, 3));
    frame();
    enemy->GetStateManager()->SetPause(true);
    step(0.4f);
    EXPECT_EQ(unit->GetEnemy(), nullptr);  // within the first 0.5 s it does not look
    step(0.2f);
    EXPECT_EQ(unit->GetEnemy(), enemy.get());

    // Alone, it turns 5 s after entering.
    setMap(1001);
    auto lonely = spawnSoldier(101, tileCentre(3, 3));
    frame();
    td::DirType start = lonely->GetDirType();
    step(4.9f);
    EXPECT_EQ(lonely->GetDirType(), start);
    step(0.2f);
    EXPECT_NE(lonely->GetDirType(), start);
}

TEST_F(StatesTest, AttackCastsAtOnceThenOneIntervalAfterEachCastEnds) {
    setMap(1001);
    auto target = dummy(tileCentre(10, 3));
    auto unit = spawnSoldier(101, tileCentre(9, 3));  // attack 0.8 s, blow at 0.4 s, interval 1 s
    frame();
    unit->SetEnemy(target.get());
    unit->ChangeState(StateType::Attack);
    std::vector<float> times = blowTimes(*target, 4.2f);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.4f, 0.05f);
    EXPECT_NEAR(times[1] - times[0], 1.8f, 0.05f);
    EXPECT_NEAR(times[2] - times[1], 1.8f, 0.05f);
}

TEST_F(StatesTest, TheStandInFigureFinishesItsAttacks) {
    setMap(1001);
    auto target = dummy(tileCentre(10, 3));
    auto unit = spawnSoldier(102, tileCentre(9, 3));  // its skeleton file does not exist
    ASSERT_TRUE(unit->IsStandIn());
    frame();
    unit->SetEnemy(target.get());
    unit->ChangeState(StateType::Attack);
    EXPECT_GE(blowTimes(*target, 4).size(), 2u);
    EXPECT_EQ(unit->GetCurStateType(), StateType::Attack);
}

TEST_F(StatesTest, AnAttackWhoseAnimationEndNeverComesIsGivenUp) {
    setMap(1001);
    auto target = dummy(tileCentre(10, 3));
    auto unit = spawnSoldier(101, tileCentre(9, 3));
    frame();
    unit->SetEnemy(target.get());
    unit->ChangeState(StateType::Attack);
    frame();
    // Something replaces the completion handler: the cast's end is never reported.
    unit->RegisterSkeletonHandler(nullptr, engine::AnimationEventKind::Complete);
    std::vector<float> times = blowTimes(*target, 8);
    EXPECT_GE(times.size(), 2u) << "the unit froze in its attack";
}

TEST_F(StatesTest, AHitWithoutACurrentSkillIsIgnored) {
    setMap(1001);
    auto target = dummy(tileCentre(10, 3));
    auto unit = spawnSoldier(101, tileCentre(9, 3));
    frame();
    unit->GetStateManager()->SetPause(true);
    unit->SetEnemy(target.get());
    ASSERT_EQ(unit->GetCurSkillId(), 0);
    unit->PlayAnimation("attack", false);
    step(1);
    EXPECT_EQ(target->GetCurHp(), target->GetMaxHp());
}

TEST_F(StatesTest, TheStandInStrikesOnlyInItsCasts) {
    setMap(1001);
    auto target = dummy(tileCentre(10, 3));
    auto unit = spawnSoldier(102, tileCentre(9, 3));
    frame();
    unit->GetStateManager()->SetPause(true);
    unit->SetEnemy(target.get());
    unit->SetCurSkill(1, false);
    unit->PlayAnimation("stand", true);
    step(2);
    EXPECT_EQ(target->GetCurHp(), target->GetMaxHp());
    unit->PlayAnimation("attack", false);
    step(1);
    EXPECT_LT(target->GetCurHp(), target->GetMaxHp());
}

TEST_F(StatesTest, AWalkLooksForEnemiesHalfASecondAfterItStarts) {
    setMap(1001);
    auto monster = std::dynamic_pointer_cast<Actor>(
        registry()->CreateActor(td::ActorType::Monster, 5001, true));
    registry()->CreateActorPathById(monster.get(), 1, false);
    addToMap(monster);
    step(0.6f);  // idle gate, then off along the path
    ASSERT_EQ(monster->GetCurStateType(), StateType::Move);
    auto soldier = dummy(monster->getPosition() + engine::Vec2(-150, 0), false);
    step(0.3f);
    EXPECT_EQ(monster->GetEnemy(), nullptr);
    step(0.3f);
    EXPECT_EQ(monster->GetEnemy(), soldier.get());
    EXPECT_EQ(monster->GetCurStateType(), StateType::Track);
}

}  // namespace
}  // namespace battletest
