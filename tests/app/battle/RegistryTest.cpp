// The actor registry: classes by type and id, tags, sides and behave types, the per-frame
// search budgets with their queues, removal, side changes and the side checks.
#include "support/BattleFixture.h"

#include "app/actor/Camp.h"
#include "app/actor/GHBoss1.h"
#include "app/actor/GunMonster.h"
#include "app/actor/Hero.h"
#include "app/actor/Home.h"
#include "app/actor/MonsterMachine.h"
#include "app/actor/Patrol.h"
#include "app/info/ActorInfoManager.h"
#include "app/utils/constants/EventNames.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace battletest {
namespace {

using td::ActorType;
using td::BehaveType;
using td::GroupType;
using td::MapType;

class RegistryTest : public BattleTest {};

TEST_F(RegistryTest, TagsAndSides) {
    setMap(1001);
    auto first = registry()->CreateActor(ActorType::Monster, 5001, true);
    auto second = registry()->CreateActor(ActorType::Soldier, 101, false,
                                          nullptr);  // the player has no soldier 101
    auto tower = registry()->CreateActor(ActorType::Door, std::nullopt, true);
    auto vault = registry()->CreateActor(ActorType::Coffers, 1, true);
    ASSERT_TRUE(first && tower && vault);
    // Creation without a record fails here with null, so a caller has to test the result before
    // using it.
    EXPECT_EQ(second, nullptr);
    // Tag 1 is kept for the hero, so counting starts at 2. The failed soldier between the monster
    // and the tower uses up no number: the tower gets 3 and the vault 4.
    EXPECT_EQ(first->getTag(), 2);
    EXPECT_EQ(tower->getTag(), 3);
    EXPECT_EQ(vault->getTag(), 4);
    EXPECT_EQ(tower->GetRealGroupType(), GroupType::Enemy);
    // A vault made with the enemy flag has two answers: its real group is neutral, while
    // GetGroupType reports the enemy side. The lookup by tag below goes with the real group.
    EXPECT_EQ(vault->GetRealGroupType(), GroupType::Neutrality);
    EXPECT_EQ(vault->GetGroupType(), GroupType::Enemy);
    EXPECT_EQ(registry()->FindActorByTag(4), nullptr);  // neutral actors are never found
    EXPECT_EQ(registry()->FindActorByTag(2), first.get());
    // The second argument narrows the lookup to one side, true for the enemy and false for the own
    // side. Without it the same tag was found.
    EXPECT_EQ(registry()->FindActorByTag(2, false), nullptr);

    // The hero takes tag 1 without using up a tag and stands in no list until SetHero.
    ActorData record(*ActorInfoManager::GetInstance()->GetMonsterInfo(5001));
    auto hero = registry()->CreateActor(ActorType::Hero, 1000, false, &record);
    EXPECT_EQ(hero->getTag(), ActorManager::KEY_HERO);
    EXPECT_EQ(registry()->FindActorByTag(1), nullptr);
    registry()->SetHero(hero);
    EXPECT_EQ(registry()->FindActorByTag(1), hero.get());
    // Tags 2 to 4 were taken before the hero was made, so getting 5 here shows that neither
    // creating the hero nor SetHero moved the counter.
    EXPECT_EQ(registry()->CreateActor(ActorType::Monster, 5001, true)->getTag(), 5);

    // On an arena map a hero is an ordinary actor of its side.
    setMap(1004);
    auto rival = registry()->CreateActor(ActorType::Hero, 1000, true, &record);
    // Setting a map starts the tags over at 2. The hero draws from the common counter here instead
    // of taking tag 1, and is found on its side without SetHero.
    EXPECT_EQ(rival->getTag(), 2);
    EXPECT_EQ(registry()->FindActorByTag(2, true), rival.get());
}

TEST_F(RegistryTest, ClassesByIdAndUnknownMonsters) {
    setMap(1001);
    EXPECT_TRUE(std::dynamic_pointer_cast<MonsterMachine>(
        registry()->CreateActor(ActorType::Monster, 9004, true)));
    EXPECT_TRUE(std::dynamic_pointer_cast<GunMonster>(
        registry()->CreateActor(ActorType::Monster, 5107, true)));
    EXPECT_TRUE(std::dynamic_pointer_cast<GHBoss1>(
        registry()->CreateActor(ActorType::Monster, 9010, true)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Patrol>(
        registry()->CreateActor(ActorType::Monster, 6000, true)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Camp>(registry()->CreateActor(ActorType::Camp, 1)));
    EXPECT_EQ(std::ranges::count(battle()->GetPokedex().at(td::PokedexType::Monster), 9004), 1);

    // The capture has to exist before the failing call, or the message would be missed.
    engine::log::Capture log;
    EXPECT_EQ(registry()->CreateActor(ActorType::Monster, 4444, true), nullptr);
    EXPECT_EQ(log.countContaining("monster id not found:4444"), 1u);
    // Five actors were created above and hold tags 2 to 6. The unknown id took none, so the next
    // one is 7.
    EXPECT_EQ(registry()->CreateActor(ActorType::Monster, 5001, true)->getTag(), 7);
}

TEST_F(RegistryTest, BehaveTypes) {
    struct Case {
        MapType map;
        ActorType actor;
        BehaveType behave;
    };
    // The behaviour depends on the pair of map and actor, not on the actor alone: a soldier
    // collects on a Rob map and attacks on a TuiTa map. Towers and camps have no behaviour in the
    // pairs listed.
    const Case cases[] = {
        {MapType::Rob, ActorType::Soldier, BehaveType::Collect},
        {MapType::Rob, ActorType::Monster, BehaveType::UFO},
        {MapType::Rob, ActorType::Hero, BehaveType::Defend},
        {MapType::TuiTa, ActorType::Soldier, BehaveType::Attack},
        {MapType::TuiTa, ActorType::Coffers, BehaveType::Attack},
        {MapType::Trial, ActorType::SummonUnit, BehaveType::Attack},
        {MapType::FangShou, ActorType::Monster, BehaveType::Defend},
        {MapType::Bomb, ActorType::Hero, BehaveType::Defend},
        {MapType::TuiTa, ActorType::FangYuTa, BehaveType::Non},
        {MapType::PVP, ActorType::Camp, BehaveType::Non},
    };
    for (const Case& c : cases) {
        // The lookup is static and takes the map type as an argument, so no map has to be set
        // first.
        EXPECT_EQ(ActorManager::GetBehaveType(c.map, c.actor), c.behave)
            << int(c.map) << " " << int(c.actor);
    }
}

// A unit outside the queue is granted a search only while grants plus queue length stay below 100;
// a queued unit needs only a grant to be left.
TEST_F(RegistryTest, SearchBudgetsServeTheQueueFirst) {
    setMap(1001);
    ActorManager* r = registry();
    // Tags 100 to 194 use up 95 of the 100 grants while nobody is waiting.
    for (int tag = 100; tag < 195; ++tag) {
        ASSERT_TRUE(r->UpdateFindEnemyCount(tag));
    }
    for (int tag : {1, 2, 3, 4}) {
        r->AddToWaitFindEnemyVec(tag);
    }
    r->AddToWaitFindEnemyVec(1);  // queued once only
    EXPECT_EQ(r->GetWaitFindEnemyVec().size(), 4u);
    EXPECT_TRUE(r->UpdateFindEnemyCount(50));   // 95 + 4 < 100
    EXPECT_FALSE(r->UpdateFindEnemyCount(51));  // the four slots left are reserved
    // The grant to tag 50 made it 96. Each grant here also takes its tag out of the queue, so the
    // reserve shrinks as the count grows: 96 + 4, 97 + 3, down to 100 + 0.
    for (int tag : {1, 2, 3, 4}) {
        EXPECT_TRUE(r->UpdateFindEnemyCount(tag)) << tag;
    }
    // The refused tag 51 is not here either: a refusal does not queue a unit, it has to be added
    // by a call of its own.
    EXPECT_TRUE(r->GetWaitFindEnemyVec().empty());
    r->AddToWaitFindEnemyVec(9);
    EXPECT_FALSE(r->UpdateFindEnemyCount(9));  // 100 granted: no, even for a queued unit
}

TEST_F(RegistryTest, QueuedUnitsThatStopAskingAgeOut) {
    setMap(1001);
    ActorManager* r = registry();
    r->AddToWaitFindPathVec(5);
    // Ageing goes by calls of Update and not by time, as the zero step shows: an entry that does
    // not ask outlives the first call and is dropped by the second.
    r->Update(0);
    EXPECT_EQ(r->GetWaitFindPathVec().size(), 1u);
    r->Update(0);
    EXPECT_TRUE(r->GetWaitFindPathVec().empty());

    // While the budget is used up the queue does not age.
    r->AddToWaitFindPathVec(6);
    for (int frame = 0; frame < 3; ++frame) {
        for (int tag = 100; tag < 200; ++tag) {
            r->UpdateFindPathCount(tag);
        }
        r->Update(0);  // the count is reset at the start of Update: use the budget after it
        EXPECT_EQ(r->GetWaitFindPathVec().size(), frame < 1 ? 1u : 0u);
    }
}

TEST_F(RegistryTest, RemovalClearsAttackersAndDropsActorsNotPutOnTheMap) {
    setMap(1001);
    auto target = spawnMonster(5001, tileCentre(10, 3));
    auto a = spawnSoldier(101, tileCentre(8, 3));
    auto b = spawnSoldier(101, tileCentre(8, 4));
    frame();
    a->SetEnemy(target.get());
    b->SetEnemy(target.get());
    // Setting the same enemy again must not count the attacker twice, so two soldiers and three
    // calls give 2.
    a->SetEnemy(target.get());
    EXPECT_EQ(target->GetAttackActorNum(), 2);

    // Created and not put on the map before the next update: dropped as if removed, so it
    // cannot keep its side counted as alive, and not faded.
    auto late = registry()->CreateActor(td::ActorType::Monster, 5001, true);
    const int lateTag = late->getTag();
    // Emptied so that the comparison below sees only what this one frame sends.
    events.clear();
    frame();
    EXPECT_EQ(registry()->FindActorByTag(lateTag), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"ACTOR_REMOVE " + std::to_string(lateTag)});
    // The fade would be a running action on the node; an actor that was never on the map gets
    // none.
    EXPECT_EQ(late->getNumberOfRunningActions(), 0u);

    target->SetRemove(true);
    // Starts at -1 so that a listener that never ran cannot pass for one that saw no attackers.
    int attackersSeen = -1;
    director->getEventDispatcher()->addCustomEventListener(
        std::string(td::ACTOR_REMOVE), [&](engine::EventCustom&) {
            // Counted while the event is being sent: 0 means both soldiers had already let go of
            // the target, so listeners never meet an attacker still pointing at the removed actor.
            attackersSeen = int(a->GetEnemy() != nullptr) + int(b->GetEnemy() != nullptr);
        });
    frame();
    EXPECT_EQ(attackersSeen, 0);
    EXPECT_EQ(target->GetAttackActorNum(), 0);
    EXPECT_EQ(registry()->FindActorByTag(target->getTag()), nullptr);
    // The registry forgets the actor at once, but its node stays in the scene until the fade ends,
    // within the 0.4 s stepped below.
    EXPECT_NE(target->getParent(), nullptr);  // fading
    step(0.4f);
    EXPECT_EQ(target->getParent(), nullptr);
}

TEST_F(RegistryTest, SideChangesKeepTheTagAndDropTheAttackers) {
    setMap(1001);
    auto monster = spawnMonster(5001, tileCentre(10, 3));
    auto soldier = spawnSoldier(101, tileCentre(8, 3));
    soldier->SetEnemy(monster.get());
    // The monster is on this side already, so the call changes nothing and the soldier keeps its
    // enemy. Only the real change below clears it.
    registry()->ChangeActorGroup(monster.get(), GroupType::Enemy);
    EXPECT_EQ(soldier->GetEnemy(), monster.get());
    registry()->ChangeActorGroup(monster.get(), GroupType::Self);
    EXPECT_EQ(soldier->GetEnemy(), nullptr);
    EXPECT_EQ(registry()->FindActorByTag(monster->getTag(), false), monster.get());
}

TEST_F(RegistryTest, SideIsWipedWhenNoCreatureLives) {
    setMap(1001);
    // A side that never had an actor counts as wiped too.
    EXPECT_TRUE(registry()->IsAllSideDead(true));
    // No frame runs after the mark, so the monster has not been taken out by an update; being
    // marked is enough for it not to count as alive. The door added next is no creature and does
    // not keep the side alive either.
    spawnMonster(5001, tileCentre(10, 3))->SetRemove(true);
    registry()->CreateActor(td::ActorType::Door, std::nullopt, true);
    EXPECT_TRUE(registry()->IsAllSideDead(true));
    spawnMonster(5001, tileCentre(12, 3));
    EXPECT_FALSE(registry()->IsAllSideDead(true));
}

TEST_F(RegistryTest, PathsFromMapPathsAndTouchedPoints) {
    setMap(1001);
    auto monster = std::dynamic_pointer_cast<Actor>(
        registry()->CreateActor(ActorType::Monster, 5001, true));
    registry()->CreateActorPathById(monster.get(), 1, false);
    EXPECT_EQ(monster->getPosition(), engine::Vec2(22 * kTile, 3 * kTile));
    EXPECT_EQ(monster->GetFinalTargetPos(), engine::Vec2(1 * kTile, 3 * kTile));
    // The counter is one-based and follows the stored order of the path, tile 22 first and tile 1
    // last. A forward walk starts at 1, the backward walk below at 22.
    EXPECT_EQ(monster->GetCurPathCount(), 1);
    EXPECT_EQ(monster->GetDirType(), td::DirType::Left);
    ASSERT_TRUE(monster->GetPath());
    EXPECT_EQ(monster->GetPath()->size(), 22u);

    registry()->CreateActorPathById(monster.get(), 1, true);
    EXPECT_EQ(monster->getPosition(), engine::Vec2(1 * kTile, 3 * kTile));
    EXPECT_EQ(monster->GetCurPathCount(), 22);
    EXPECT_EQ(monster->GetDirType(), td::DirType::Right);
    // Placing the actor on a path also moves its tile record: its start tile lists this tag and no
    // other, though the monster was never added to the map.
    EXPECT_EQ(*battle()->GetInTileActors(*Actor::TileKeyOf(monster->getPosition())),
              std::vector<int>{monster->getTag()});

    // A defending soldier whose touched point is nearer than the first road point.
    setMap(5001);
    auto soldier = spawnSoldier(101, tileCentre(1, 3));
    registry()->CreateActorPath(soldier.get(), tileCentre(10, 3), tileCentre(10, 4));
    ASSERT_TRUE(soldier->GetPath());
    // The road is left out and the touched tile is the whole path. Path points are tile
    // coordinates, while the final target is a pixel position, so the two must not be mixed.
    EXPECT_EQ(*soldier->GetPath(), std::vector<engine::Vec2>{engine::Vec2(10, 4)});
    EXPECT_EQ(soldier->GetFinalTargetPos(), tileCentre(10, 4));
}

}  // namespace
}  // namespace battletest
