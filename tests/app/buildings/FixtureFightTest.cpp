// A whole fight on the lane: a barracks is built, its soldiers march along the path, bring
// down an enemy tower and then the enemy base, whose fall pans the camera with the battle
// paused and ends in HomeState.
#include "BuildingFixture.h"

#include "app/actor/Camp.h"
#include "app/actor/FangYuTa.h"
#include "app/actor/Home.h"
#include "app/info/ActorInfoManager.h"

namespace battletest {
namespace {

using td::ActorType;

class FixtureFightTest : public BuildingTest {};

TEST_F(FixtureFightTest, SoldiersFromABuiltBarracksBringDownATowerAndTheEnemyBase) {
    setMap(kTrainMission);  // tower and base hit points from the mission's 400
    fakeScene.Install();
    SoldierData guide;
    guide.role_id = 101;
    guide.soldierInfo = *ActorInfoManager::GetInstance()->GetSoldierInfo(101);
    battle()->SetGuideSoldiers({{101, guide}});

    // Path 1 runs from (22, 3) on the right to (1, 3), where the enemy base stands.
    auto base = place<Home>(ActorType::Home, 1, true, {8, 56}, {56, 112});
    base->SetCurHp(400);
    base->SetMaxHp(400);
    auto tower = place<FangYuTa>(ActorType::FangYuTa, 8000, true, tileCentre(8, 3));
    ASSERT_EQ(tower->GetMaxHp(), 200);
    auto camp = place<Camp>(ActorType::Camp, 1, false, {640, 176}, {64, 48});
    camp->Build(1);
    step(2.1f);
    ASSERT_TRUE(camp->IsBuildOver());

    const double force = battle()->GetCurResCount();
    native::CGameTileMap* map = battle()->GetGameMap();
    const engine::Vec2 sendTo = map->convertToWorldSpace(tileCentre(2, 3));
    for (int i = 0; i < 4; ++i) {
        camp->PlayCreateSoldierAni();
        auto soldier = registry()->CreateActorForCamp(1, sendTo);
        ASSERT_TRUE(soldier);
        addToMap(soldier);
        step(1);
    }
    float t = 0;
    while (t < 90 && factsOf(td::ConditionType::HomeState).empty()) {
        step(0.5f);
        t += 0.5f;
    }
    EXPECT_TRUE(tower->IsDead());
    EXPECT_EQ(battle()->GetCurResCount(), force + 100);  // the tower's reward
    auto states = factsOf(td::ConditionType::HomeState);
    ASSERT_EQ(states.size(), 1u) << "the base still has " << base->GetCurHp() << " HP";
    EXPECT_TRUE(states[0].Get("isEnemy").asBool(false));
    EXPECT_EQ(fakeScene.pans.size(), 1u);
    EXPECT_EQ(fakeScene.pauses, 0);  // the fall's pause is taken back
}

}  // namespace
}  // namespace battletest
