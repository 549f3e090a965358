// Soldiers: carriers' loads (carried, dropped as a pickup, taken over, handed in), the place of
// population a death frees, and the speed on robbery maps.
#include "UnitsFixture.h"

#include "app/actor/ShadeHole.h"
#include "app/actor/Soldier.h"
#include "app/actor/UnitSupport.h"
#include "app/actor/ZiYuan.h"
#include "native/CGameTileMap.h"

namespace unittest {
namespace {

using Load = std::pair<td::ResourceType, double>;
// What a soldier without a load reports. Kind and amount are compared together, so an amount of 0
// with a kind left over would not count as empty.
constexpr Load kEmpty{td::ResourceType::Non, 0};

class SoldierTest : public UnitTest {
protected:
    std::shared_ptr<Soldier> soldierAt(int id, engine::Vec2 point, bool enemy = false) {
        auto soldier = std::dynamic_pointer_cast<Soldier>(spawnSoldier(id, point, enemy));
        frame();  // on the field
        return soldier;
    }
    /// The pickups lying on the map.
    std::vector<ZiYuan*> pickups() const {
        // The registry keeps ownership; the raw pointers are meant for use at once, before a frame
        // or a new map can remove the pickups.
        std::vector<ZiYuan*> found;
        for (const auto& [tag, actor] : registry()->GetNeutralityVec()) {
            if (auto* pickup = dynamic_cast<ZiYuan*>(actor.get())) {
                found.push_back(pickup);
            }
        }
        return found;
    }
};

TEST_F(SoldierTest, ALoadIsScaledByTheCarryCapacityExceptForCollectItems) {
    struct Case {
        int soldier;  // capacity 5 (101) or none (103)
        td::ResourceType kind;
        double amount;
        Load carried;
        std::optional<double> dropped;
        double takenOverByCapacity3;
    };
    const auto oil = td::ResourceType::ShiYou, ball = td::ResourceType::EnergyBall_s;
    // Amounts go in unscaled: 2 oil times capacity 5 is 10 carried. The drop is divided back to 10
    // / 5 = 2, and a taker of capacity 3 then holds 2 * 3 = 6. The energy ball stays 2 all the
    // way.
    const Case cases[] = {
        {101, oil, 2, {oil, 10}, 2, 6},
        {101, ball, 2, {ball, 2}, 2, 2},
        {103, oil, 2, kEmpty, std::nullopt, 0},  // no capacity: nothing, and no division by 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Each case needs a fresh field: the second row expects exactly one pickup although the
        // first row left one lying.
        setMap(kZiYuan);
        auto carrier = soldierAt(c.soldier, tileCentre(8, 3));
        carrier->SetCollectionRes(c.kind, c.amount);
        EXPECT_EQ(carrier->GetCollectionRes(), c.carried);
        EXPECT_EQ(carrier->getChildByTag(ZiYuan_Tag) != nullptr, c.dropped.has_value());

        carrier->ChangeHp(-5000, false, nullptr);
        EXPECT_EQ(carrier->getChildByTag(ZiYuan_Tag), nullptr);
        std::vector<ZiYuan*> dropped = pickups();
        ASSERT_EQ(dropped.size(), c.dropped ? 1u : 0u);
        // With no drop there is nothing to take over, and the lines below read both
        // dropped.front() and *c.dropped, which need a value.
        if (!c.dropped) {
            continue;
        }
        EXPECT_EQ(dropped.front()->GetResourceType(), c.kind);
        EXPECT_EQ(dropped.front()->GetNum(), *c.dropped);
        auto taker = soldierAt(102, tileCentre(12, 3));
        EXPECT_TRUE(taker->PickupCollectionRes(c.kind, *c.dropped));
        EXPECT_EQ(taker->GetCollectionRes(), (Load{c.kind, c.takenOverByCapacity3}));
    }
}

TEST_F(SoldierTest, ALoadDropsBesideTheDeadCarrierWhereTheGroundIsOpen) {
    struct Case {
        engine::Vec2 at;
        engine::Vec2 drop;
    };
    const engine::Vec2 open = tileCentre(8, 3), rightEdge = tileCentre(23, 3),
                       rock = tileCentre(8, 0);
    // The expected order is 100 to the right, else 100 to the left, else the carrier's own spot.
    // The three rows reach one of these outcomes each.
    const Case cases[] = {
        {open, open + engine::Vec2(100, 0)},
        {rightEdge, rightEdge - engine::Vec2(100, 0)},  // off the map to the right
        {rock, rock},                                   // rock on both sides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        setMap(kZiYuan);
        auto carrier = soldierAt(101, c.at);
        carrier->SetCollectionRes(td::ResourceType::ZiYuan, 1);
        carrier->ChangeHp(-5000, false, nullptr);
        ASSERT_EQ(pickups().size(), 1u);
        EXPECT_EQ(pickups().front()->getPosition(), c.drop);
    }
}

TEST_F(SoldierTest, AHandInEmptiesTheLoadAndGivesOnlyWhatWasCarried) {
    setMap(kZiYuan);
    auto carrier = soldierAt(101, tileCentre(8, 3));
    // Raised first so that the check after the hand-in shows that handing in lowers the flag.
    carrier->SetAttractRes(true);
    carrier->SetCollectionRes(td::ResourceType::ZiYuan, 2);
    // The hand-in returns the scaled amount, 2 * 5 = 10, and not the 2 that was set.
    EXPECT_EQ(carrier->HandinCollectionRes(), (Load{td::ResourceType::ZiYuan, 10}));
    EXPECT_EQ(carrier->GetCollectionRes(), kEmpty);
    EXPECT_EQ(carrier->getChildByTag(ZiYuan_Tag), nullptr);
    EXPECT_FALSE(carrier->IsAttractRes());
    // A second hand-in gives the empty load, so one trip cannot be paid twice.
    EXPECT_EQ(carrier->HandinCollectionRes(), kEmpty);

    // The same soldier 101 with capacity 5 is used again, so the map type alone decides that it
    // carries nothing. Setting a load is then ignored without an error, and a pickup answers
    // false.
    setMap(kTuiTa);  // soldiers here carry nothing
    auto fighter = soldierAt(101, tileCentre(8, 3));
    fighter->SetCollectionRes(td::ResourceType::ZiYuan, 2);
    EXPECT_EQ(fighter->GetCollectionRes(), kEmpty);
    EXPECT_EQ(fighter->HandinCollectionRes(), kEmpty);
    EXPECT_FALSE(fighter->PickupCollectionRes(td::ResourceType::ZiYuan, 2));
}

TEST_F(SoldierTest, ACarrierBringsItsLoadFromTheHoleBackToItsPathStart) {
    setMap(kZiYuan);
    native::CGameTileMap* map = battle()->GetGameMap();
    std::vector<int> path = map->GetMapPath(1);
    ASSERT_FALSE(path.empty());
    auto hole = std::dynamic_pointer_cast<ShadeHole>(
        registry()->CreateActor(td::ActorType::ShadeHole));
    hole->SetResource(td::ResourceType::ShiYou, 2);
    hole->setContentSize({64, 64});
    auto carrier = std::dynamic_pointer_cast<Soldier>(spawnSoldier(101, {}));
    registry()->CreateActorPathById(carrier.get(), 1, false);
    // The hole goes where the carrier's path ends, so the path has to be created before this
    // position can be read.
    hole->setPosition(carrier->GetFinalTargetPos());
    addToMap(hole);
    // Kept to show that delivered oil counts towards the oil goal only and leaves the battle's own
    // resource count unchanged.
    const double force = battle()->GetCurResCount();

    float t = 0;
    // Runs until the first delivery is counted. The limit of 40 s of game time ends the loop if
    // the carrier never arrives, and the check below then fails instead of the test hanging.
    while (t < 40 && battle()->GetCurNeedCount(td::ResourceType::ShiYou) == 0) {
        frame();
        t += GameDataManager::kFixedFrameTime;
    }
    EXPECT_EQ(battle()->GetCurNeedCount(td::ResourceType::ShiYou), 10);  // 2 x capacity 5
    EXPECT_EQ(carrier->GetCollectionRes(), kEmpty);
    EXPECT_EQ(battle()->GetCurResCount(), force);
}

TEST_F(SoldierTest, ADeathFreesAPopulationPlaceOnlyOnThePlayersSide) {
    struct Case {
        bool enemy;
        bool charmed;
        int freed;
    };
    // A charmed soldier of the player's side still frees its place, so the count goes from 3 to 2
    // in the first two rows. An enemy's death leaves it at 3.
    for (const Case& c : {Case{false, false, 1}, Case{false, true, 1}, Case{true, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.enemy << c.charmed);
        setMap(kTuiTa);
        battle()->UpdateCurPopulation(3);
        auto soldier = soldierAt(101, tileCentre(8, 3), c.enemy);
        // Set before the blow, so that the soldier is already charmed when its death is handled.
        soldier->SetIsCharmed(c.charmed);
        soldier->ChangeHp(-5000, false, nullptr);
        EXPECT_EQ(battle()->GetCurPopulation(), 3 - c.freed);
    }
}

TEST_F(SoldierTest, RobberyMapsDoubleTheSpeedOfHeroesAndSoldiers) {
    std::map<int, std::pair<double, double>> speeds;
    // The speeds are kept as plain numbers because the next setMap starts another battle.
    // Comparing the two maps keeps the test independent of the table's speeds.
    for (int mission : {kTuiTa, kRob}) {
        setMap(mission);
        speeds[mission] = {soldierAt(101, tileCentre(8, 3))->GetSpeed(),
                           spawnHero(1001, tileCentre(4, 3))->GetSpeed()};
    }
    // Doubling a floating-point number is exact, so plain equality is enough here.
    EXPECT_EQ(speeds[kRob].first, 2 * speeds[kTuiTa].first);
    EXPECT_EQ(speeds[kRob].second, 2 * speeds[kTuiTa].second);
}

}  // namespace
}  // namespace unittest
