// The enemy search and what hangs on it: priorities of creatures, towers and bases, the
// three-attacker rule, the own base's shield ellipse, attacker counts and the call for help;
// and the small things every actor keeps: trap count, colour stack, missing animations.
#include "app/actor/Home.h"
#include "engine/platform/Random.h"

#include "support/BattleFixture.h"

namespace battletest {
namespace {

using td::ActorType;

class EnemySearchTest : public BattleTest {
protected:
    std::shared_ptr<ActorBase> place(ActorType type, std::optional<int> id, bool enemy,
                                     engine::Vec2 point) {
        auto actor = registry()->CreateActor(type, id, enemy);
        actor->setPosition(point);
        addToMap(actor);
        return actor;
    }
};

TEST_F(EnemySearchTest, CreaturesWinOverNearerTowersAndBases) {
    setMap(1001);
    place(ActorType::Home, 1, false, {60, 112});
    place(ActorType::FangYuTa, 8000, false, {560, 112});
    auto soldier = spawnSoldier(101, {400, 112});
    auto monster = spawnMonster(5001, {600, 112});
    EXPECT_EQ(monster->FindEnemy(), soldier.get());
}

TEST_F(EnemySearchTest, TowersAndBasesByVisitOrderAndDistance) {
    // The searchers come before the base, so its shield ellipse does not hide the towers.
    setMap(1001);
    auto monster = spawnMonster(5001, {600, 112});
    // The base comes first (lower tag): a tower replaces it only when nearer.
    auto home = place(ActorType::Home, 1, false, {500, 112});
    place(ActorType::FangYuTa, 8000, false, {300, 112});
    EXPECT_EQ(monster->FindEnemy(), home.get());
    auto near = place(ActorType::FangYuTa, 8000, false, {560, 112});
    EXPECT_EQ(monster->FindEnemy(), near.get());

    // A tower visited before the base stays chosen.
    setMap(1001);
    auto other = spawnMonster(5001, {600, 112});
    auto tower = place(ActorType::FangYuTa, 8000, false, {350, 112});
    place(ActorType::Home, 1, false, {500, 112});
    EXPECT_EQ(other->FindEnemy(), tower.get());
}

TEST_F(EnemySearchTest, MonstersLeaveSoldiersWithThreeAttackers) {
    for (int mission : {5001, 1004}) {  // defence map: the rule holds; arena: it does not
        setMap(mission);
        auto busy = spawnSoldier(101, {400, 112});
        for (int i = 0; i < 3; ++i) {
            spawnMonster(5001, {300, 112})->SetEnemy(busy.get());
        }
        auto searcher = spawnMonster(5001, {600, 112});
        EXPECT_EQ(searcher->FindEnemy() == busy.get(), mission == 1004) << mission;
        // Heroes and soldiers are never held back by the count.
        auto enemySoldier = spawnSoldier(101, {600, 150}, true);
        EXPECT_EQ(enemySoldier->FindEnemy(), busy.get());
    }
}

TEST_F(EnemySearchTest, CollectorsAndFlyersNeverPickABase) {
    setMap(1005);  // rob map: monsters fly (UFO)
    place(ActorType::Home, 1, false, {500, 112});
    auto monster = spawnMonster(5001, {600, 112});
    EXPECT_EQ(monster->GetBehaveType(), td::BehaveType::UFO);
    EXPECT_EQ(monster->FindEnemy(), nullptr);
}

TEST_F(EnemySearchTest, TheShieldEllipseKeepsUnitsButNotTheBase) {
    setMap(1001);
    auto home = place(ActorType::Home, 1, false, {200, 112});
    auto inside = spawnSoldier(101, {300, 112});
    auto monster = spawnMonster(5001, {450, 112});
    EXPECT_EQ(monster->FindEnemy(), home.get());
    inside->setPosition(engine::Vec2(470, 112));  // outside the ellipse now
    EXPECT_EQ(monster->FindEnemy(), inside.get());

    // A charmed own unit searches its own side, never itself, under the same rule.
    auto charmed = spawnSoldier(101, {460, 150});
    charmed->SetIsCharmed(true);
    ActorBase* found = charmed->FindEnemy();
    EXPECT_NE(found, charmed.get());
    EXPECT_EQ(found, inside.get());
}

TEST_F(EnemySearchTest, AttackerCountsFollowEveryEnemyChange) {
    setMap(1001);
    auto a = spawnMonster(5001, {500, 112});
    auto b = spawnMonster(5001, {520, 112});
    auto soldier = spawnSoldier(101, {400, 112});
    soldier->SetEnemy(a.get());
    soldier->SetEnemy(a.get());
    EXPECT_EQ(a->GetAttackActorNum(), 1);
    soldier->SetEnemy(b.get());
    EXPECT_EQ(a->GetAttackActorNum(), 0);
    EXPECT_EQ(b->GetAttackActorNum(), 1);

    // A Saber never takes a flyer: the old enemy and the counts stay.
    auto flyer = spawnMonster(6000, {450, 112});
    ASSERT_EQ(flyer->GetCareerType(), td::CareerType::Fly);
    soldier->SetEnemy(flyer.get());
    EXPECT_EQ(soldier->GetEnemy(), b.get());
    EXPECT_EQ(flyer->GetAttackActorNum(), 0);
}

TEST_F(EnemySearchTest, DefendersCallFreeSoldiersWithinTheirCallRange) {
    setMap(5001);  // defence map: soldiers defend and call for help (call range 200)
    auto caller = spawnSoldier(101, {300, 112});
    auto atRange = spawnSoldier(101, {500, 112});
    auto busy = spawnSoldier(101, {300, 150});
    auto charmed = spawnSoldier(101, {310, 150});
    auto tooFar = spawnSoldier(101, {501, 112});
    auto other = spawnMonster(5001, {700, 200});
    busy->SetEnemy(other.get());
    charmed->SetIsCharmed(true);
    frame();  // into the scene, with their state machines
    auto monster = spawnMonster(5001, {420, 112});
    ASSERT_EQ(caller->FindEnemy(), monster.get());
    EXPECT_EQ(atRange->GetEnemy(), monster.get());
    EXPECT_EQ(atRange->GetTempTargetPos(), monster->getPosition());
    EXPECT_EQ(busy->GetEnemy(), other.get());
    EXPECT_EQ(charmed->GetEnemy(), nullptr);
    EXPECT_EQ(tooFar->GetEnemy(), nullptr);
    EXPECT_EQ(caller->GetEnemy(), nullptr);  // the caller itself only searched
}

TEST_F(EnemySearchTest, TrapsColoursAndAnimations) {
    setMap(1001);
    auto unit = spawnSoldier(101, {300, 112});
    unit->SetTrapped(true);
    unit->SetTrapped(true);
    unit->SetTrapped(false);
    EXPECT_TRUE(unit->IsTrapped());

    const engine::Color3B red{255, 0, 0}, blue{0, 0, 255};
    unit->SetColor(red);
    unit->SetColor(blue);
    unit->SetColor(red);
    unit->UnsetColor(red);
    EXPECT_EQ(unit->GetSkeleton()->getColor(), blue);
    unit->UnsetColor(blue);
    unit->UnsetColor(red);
    EXPECT_TRUE(unit->GetColors().empty());
    EXPECT_EQ(unit->GetSkeleton()->getColor(), engine::Color3B::WHITE);

    int calls = 0;
    unit->PlayAnimation("no_such_animation", false, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    unit->RemoveAnimation();
    unit->PlayAnimation("stand", false, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(unit->FindAnimation("stand"));
    EXPECT_EQ(unit->FindBonePos("bone_beiji"), engine::Vec2());
}

// The searches of an update pass read the sides through cell indexes: in a crowd they pick
// what a walk of the whole side picks (the nearest in view, the first in tag order among
// equals, a building when no unit is in view), also for a unit that moved far in the pass, and
// again in the next pass.
TEST_F(EnemySearchTest, IndexedSearchesPickWhatAWalkOfTheSidePicks) {
    setMap(1001);
    engine::Random random(11);
    std::vector<std::shared_ptr<Actor>> searchers;
    for (int i = 0; i < 40; ++i) {
        const float y = float(random.nextInt(60, 200));
        searchers.push_back(spawnSoldier(101, {float(random.nextInt(40, 700)), y}));
        searchers.push_back(spawnMonster(5001, {float(random.nextInt(40, 700)), y}));
    }
    // Two monsters at one spot: the lower tag is the pick of a soldier beside them.
    auto first = spawnMonster(5001, {720, 40});
    spawnMonster(5001, {720, 40});
    auto beside = spawnSoldier(101, {740, 40});
    searchers.push_back(beside);
    // A lone soldier far from every unit sees only the enemy tower.
    auto tower = place(ActorType::FangYuTa, 8000, true, {1500, 112});
    auto lone = spawnSoldier(101, {1450, 112});
    searchers.push_back(lone);

    std::vector<ActorBase*> walked;
    for (const auto& unit : searchers) {
        walked.push_back(unit->FindEnemy());
    }
    EXPECT_EQ(walked[walked.size() - 2], first.get());
    EXPECT_EQ(walked.back(), tower.get());
    registry()->BeginIndexedSearches();
    for (std::size_t i = 0; i < searchers.size(); ++i) {
        EXPECT_EQ(searchers[i]->FindEnemy(), walked[i]) << "searcher " << i;
    }
    // Moved during the pass: found at its new place.
    first->setPosition({1460, 112});
    EXPECT_EQ(lone->FindEnemy(), first.get());
    registry()->EndIndexedSearches();
    EXPECT_EQ(lone->FindEnemy(), first.get());
    // The next pass fills the indexes again: nothing is left where the unit stood in the last
    // one, and it is followed when it moves again.
    first->setPosition({720, 40});
    registry()->BeginIndexedSearches();
    EXPECT_EQ(lone->FindEnemy(), tower.get());
    EXPECT_EQ(beside->FindEnemy(), first.get());
    first->setPosition({1460, 112});
    EXPECT_EQ(lone->FindEnemy(), first.get());
    registry()->EndIndexedSearches();
}

}  // namespace
}  // namespace battletest
