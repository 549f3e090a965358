// Resource holes and caves with their area buff, capture points with their capture and yield,
// and the pickups a dying collector drops.
#include "BuildingFixture.h"

#include "app/actor/ShadeHole.h"
#include "app/actor/Soldier.h"
#include "app/actor/Stronghold.h"
#include "app/actor/ZiYuan.h"
#include "app/buff/BuffManager.h"
#include "engine/nodes/ProgressTimer.h"
#include "native/PulibcFunc.h"

namespace battletest {
namespace {

using td::ActorType;
using td::ResourceType;

class ResourceTest : public BuildingTest {
protected:
    /// A hole of `type` centred on `centre`, 96 px square.
    std::shared_ptr<ShadeHole> hole(ResourceType type, engine::Vec2 centre) {
        auto area = std::dynamic_pointer_cast<ShadeHole>(registry()->CreateActor(ActorType::ShadeHole, 1));
        area->SetResource(type, 40);
        area->setContentSize({96, 96});
        area->setPosition(centre);
        area->CreateAnimation("bingying/jianzao");
        addToMap(area);
        return area;
    }
    /// The tiles of map path 1, as a soldier walking it holds them.
    std::vector<engine::Vec2> pathTiles() {
        std::vector<engine::Vec2> tiles;
        for (int key : battle()->GetGameMap()->GetMapPath(1)) {
            tiles.push_back(native::PulibcFunc::GetInstance()->GetPointForInt(key));
        }
        return tiles;
    }
    std::shared_ptr<ZiYuan> pickup(engine::Vec2 point, double amount = 40) {
        auto load = std::dynamic_pointer_cast<ZiYuan>(registry()->CreateActor(ActorType::ZiYuan));
        load->setPosition(point);
        addToMap(load);
        load->SetPath(pathTiles());
        load->SetCollectionRes(ResourceType::ShiYou, amount);
        return load;
    }
    /// Whether the unit holds a buff that has not ended (the holes give the only ones here).
    static bool holdsAreaBuff(const ActorBase& unit) {
        for (const auto& [type, list] : BuffManager::GetInstance()->GetBuffByTag(unit.getTag())) {
            for (const auto& buff : list) {
                if (!buff->IsRemove()) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(ResourceTest, AreaBuffsComeOnEnteringAndGoOnLeaving) {
    setMap(kCollectMission);
    auto force = hole(ResourceType::ZiYuan, tileCentre(4, 3));
    auto cave = hole(ResourceType::Non, tileCentre(12, 3));
    auto gold = hole(ResourceType::Gold, tileCentre(18, 3));
    auto own = spawnSoldier(101, tileCentre(4, 3));
    auto foe = spawnSoldier(101, tileCentre(4, 4), true);
    frame();
    EXPECT_TRUE(holdsAreaBuff(*own));
    EXPECT_FALSE(holdsAreaBuff(*foe));  // a resource hole serves the own side only
    EXPECT_EQ(force->GetUnitsInHole(), std::set<int>{own->getTag()});

    own->setPosition(tileCentre(12, 3));  // into the cave
    foe->setPosition(tileCentre(12, 4));
    frame();
    EXPECT_TRUE(force->GetUnitsInHole().empty());
    EXPECT_TRUE(holdsAreaBuff(*own));
    EXPECT_TRUE(holdsAreaBuff(*foe));  // a cave serves both
    EXPECT_EQ(cave->GetUnitsInHole(), (std::set<int>{own->getTag(), foe->getTag()}));

    own->setPosition(tileCentre(18, 3));  // gold: nobody
    frame();
    EXPECT_FALSE(holdsAreaBuff(*own));
    EXPECT_TRUE(gold->GetUnitsInHole().empty());

    foe->SetRemove(true);  // leaves the battle while inside the cave
    step(0.1f);
    EXPECT_TRUE(cave->GetUnitsInHole().empty());
}

TEST_F(ResourceTest, OnlyOwnNonHeroUnitsMakeAHoleBusy) {
    setMap(kCollectMission);
    auto oil = hole(ResourceType::ShiYou, tileCentre(6, 3));
    auto hero = std::dynamic_pointer_cast<Actor>(registry()->CreateActor(
        ActorType::Hero, 101, false, std::make_unique<ActorData>(soldierRecord(101)).get()));
    registry()->SetHero(hero);
    hero->setPosition(tileCentre(6, 3));
    addToMap(hero);
    auto foe = spawnSoldier(101, tileCentre(6, 4), true);
    frame();
    EXPECT_EQ(oil->GetPlayingName(), "caiji_01");
    auto own = spawnSoldier(101, tileCentre(6, 2));
    own->SetCurHp(0);  // dead ones lying inside count too
    frame();
    EXPECT_EQ(oil->GetPlayingName(), "caiji_02");
    own->setPosition(tileCentre(10, 2));
    frame();
    EXPECT_EQ(oil->GetPlayingName(), "caiji_01");
}

TEST_F(ResourceTest, AContestedCaptureStartsOverAndNeverYieldsBeyondTheTotal) {
    setMap(kCaptureMission);  // oil goal 70
    auto point = std::dynamic_pointer_cast<Stronghold>(
        registry()->CreateActor(ActorType::Stronghold, 1));
    point->SetResource(ResourceType::ZhanLingShiYou, 30, 70);
    point->SetCapturetime(2);
    point->setContentSize({96, 96});
    point->setPosition(tileCentre(8, 2));  // the box spans x 272..368, y 80..176
    addToMap(point);
    auto oil = [&] { return battle()->GetCurNeedCount(ResourceType::ShiYou); };

    auto own = spawnSoldier(101, tileCentre(10, 3));
    own->SetIsPeace(true);  // the two sides only stand on the point here
    step(1);
    EXPECT_TRUE(point->IsStart());
    EXPECT_NEAR(point->GetCaptureRing()->getPercentage(), 50, 2);
    EXPECT_EQ(point->GetTip(), nullptr);  // gone with the first capture
    step(2.05f);
    EXPECT_EQ(oil(), 30);  // 2 s held, then 1 s to the first yield
    EXPECT_NEAR(point->GetYieldRing()->getPercentage(), 30.0 / 70 * 100, 0.1);
    step(0.5f);

    const double timer = point->GetYieldTimer();
    auto foe = spawnSoldier(101, tileCentre(9, 4), true);
    foe->SetIsPeace(true);
    frame();
    EXPECT_FALSE(point->IsStart());
    EXPECT_EQ(point->GetHeldTime(), 0);
    EXPECT_EQ(point->GetCaptureRing()->getPercentage(), 0);
    EXPECT_EQ(point->GetYieldTimer(), timer);  // kept through the interruption
    step(3);
    EXPECT_EQ(oil(), 30);
    EXPECT_EQ(point->GetYieldTimer(), timer);

    foe->setPosition(tileCentre(15, 4));
    foe->SetFinalTargetPos(tileCentre(15, 4));
    step(2.3f);  // the full capture time again, then the kept half second
    EXPECT_EQ(oil(), 30);
    step(0.3f);
    EXPECT_EQ(oil(), 60);
    step(1.05f);
    EXPECT_EQ(oil(), 70);  // the last yield is what was left
    EXPECT_EQ(point->GetCurNum(), 70);
    EXPECT_TRUE(point->IsFinished());
    EXPECT_EQ(point->GetYieldRing()->getPercentage(), 100);
    EXPECT_FALSE(factsOf(td::ConditionType::ResourceEnough).empty());
    step(3);
    EXPECT_EQ(point->GetCurNum(), 70);
}

TEST_F(ResourceTest, APickupDriftsOnAndVanishesAtTheEndOfItsRoute) {
    setMap(kCollectMission);
    // Path 1 runs from (22, 3) to (1, 3); dropped at (2, 3), only its own tile is left.
    auto load = pickup(tileCentre(2, 3));
    ASSERT_EQ(load->GetPath().size(), 1u);
    EXPECT_EQ(load->GetPath()[0], engine::Vec2(2, 3));
    step(2);
    EXPECT_FALSE(load->IsRemove());
    step(1);
    EXPECT_TRUE(load->IsRemove());  // reached the tile's corner: the load is lost

    auto further = pickup(tileCentre(10, 3));
    EXPECT_EQ(further->GetPath().front(), engine::Vec2(9, 3));
    EXPECT_EQ(further->GetPath().back(), engine::Vec2(1, 3));
    const float x = further->getPositionX();
    step(1);
    EXPECT_LT(further->getPositionX(), x);
    EXPECT_GT(further->getPositionX(), x - 12);  // 10 px a second
}

TEST_F(ResourceTest, APickupDrawsOneFreeSoldierAndReturnsToItsRouteWhenItDies) {
    setMap(kCollectMission);
    auto load = pickup(tileCentre(10, 3));
    auto loaded = spawnSoldier(101, tileCentre(10, 5));
    static_cast<Soldier*>(loaded.get())->SetCollectionRes(ResourceType::DanYao, 10);
    auto drawn = spawnSoldier(101, tileCentre(12, 3));
    auto busy = spawnSoldier(101, tileCentre(8, 3));
    busy->SetAttractRes(true);
    auto second = spawnSoldier(101, tileCentre(12, 4));
    ASSERT_EQ(drawn->GetBehaveType(), td::BehaveType::Collect);
    frame();
    EXPECT_EQ(load->GetTargetTag(), drawn->getTag());
    EXPECT_TRUE(drawn->IsAttractRes());
    EXPECT_FALSE(second->IsAttractRes());
    EXPECT_FALSE(loaded->IsAttractRes());

    drawn->ChangeHp(-1e9, false, nullptr);  // its target dies on the way
    frame();
    EXPECT_EQ(load->GetTargetTag(), second->getTag());  // the next free one is drawn
    frame();
    second->ChangeHp(-1e9, false, nullptr);
    busy->SetAttractRes(false);
    busy->setPosition(tileCentre(20, 6));
    frame();
    EXPECT_EQ(load->GetTargetTag(), std::nullopt);  // nobody near: it drifts again
    EXPECT_FALSE(load->IsRemove());
    const float x = load->getPositionX();
    step(1);
    EXPECT_LT(load->getPositionX(), x);
}

TEST_F(ResourceTest, ASoldierWithinReachTakesTheLoadOver) {
    setMap(kCollectMission);
    auto load = pickup(tileCentre(10, 3), 25);
    auto soldier = spawnSoldier(101, tileCentre(12, 3));
    step(0.2f);
    EXPECT_TRUE(load->IsRemove());
    auto carried = static_cast<Soldier*>(soldier.get())->GetCollectionRes();
    EXPECT_EQ(carried.first, ResourceType::ShiYou);
    EXPECT_EQ(carried.second, 25);
    EXPECT_TRUE(soldier->GetInverted());  // on its way back to its path start
}

}  // namespace
}  // namespace battletest
