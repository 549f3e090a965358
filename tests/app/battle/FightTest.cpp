// Whole fights on the fixture lane: a monster walking its path meets a soldier sent from a
// barracks point; both attack on their interval; the loser dies and leaves 5 s later.
#include "support/BattleFixture.h"

#include "app/actor/Camp.h"
#include "app/actor/state/StateManager.h"

namespace battletest {
namespace {

class FightTest : public BattleTest {};

TEST_F(FightTest, MonsterOnItsPathMeetsASoldierFromABarracks) {
    setMap(1001);
    auto monster = std::dynamic_pointer_cast<Actor>(
        registry()->CreateActor(td::ActorType::Monster, 5001, true));
    registry()->CreateActorPathById(monster.get(), 1, false);
    addToMap(monster);
    auto soldier = spawnSoldier(101, tileCentre(3, 3));
    registry()->CreateActorPath(soldier.get(), tileCentre(3, 3), tileCentre(8, 3));

    double soldierHp = soldier->GetCurHp(), monsterHp = monster->GetCurHp();
    std::optional<float> firstHit;
    float t = 0;
    while (t < 60 && events.empty()) {
        frame();
        t += GameDataManager::kFixedFrameTime;
        if (!firstHit && (soldier->GetCurHp() < soldierHp || monster->GetCurHp() < monsterHp)) {
            firstHit = t;
        }
    }
    ASSERT_TRUE(firstHit) << "no blow landed";
    ASSERT_FALSE(events.empty()) << "nobody died";
    // The monster (100 HP, 30 a blow) beats the soldier (120 HP, 25 a blow) by its first blow.
    EXPECT_TRUE(soldier->IsDead());
    EXPECT_FALSE(monster->IsDead());
    EXPECT_EQ(events.front(), "ACTOR_DIED " + std::to_string(soldier->getTag()));
    ASSERT_FALSE(facts.empty());
    EXPECT_EQ(facts.back().eType, td::ConditionType::AllSideDead);
    EXPECT_EQ(facts.back().Get("isEnemy").asBool(true), false);

    step(4.9f);
    EXPECT_EQ(registry()->FindActorByTag(soldier->getTag()), soldier.get());
    step(0.2f);
    EXPECT_EQ(events.back(), "ACTOR_REMOVE " + std::to_string(soldier->getTag()));
    EXPECT_EQ(registry()->FindActorByTag(soldier->getTag()), nullptr);
}

}  // namespace
}  // namespace battletest
