// Barracks spots: the level table, building with its population and star effects, levels,
// selling, locks and the tap on a spot.
#include "BuildingFixture.h"

#include "app/GameDataManager.h"
#include "app/actor/Camp.h"
#include "app/info/ActorInfoManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/event/EventDispatcher.h"

namespace battletest {
namespace {

using td::ActorType;

class CampTest : public BuildingTest {
protected:
    std::shared_ptr<Camp> camp(int slot, engine::Vec2 point = {320, 160}) {
        // The slot serves as the building's id and is the index that messages address. The tap
        // test relies on the 64 by 48 size for its edge points.
        return place<Camp>(ActorType::Camp, slot, false, point, {64, 48});
    }
    /// Dispatches a camp message as the barracks menus do.
    static void message(std::initializer_list<std::pair<const char*, engine::Value>> fields) {
        // Build, sell and upgrade act on the spot whose slot equals the index field, whereas lock
        // and unlock reach the spots whatever index is given.
        engine::Value payload = engine::Value::table();
        for (const auto& [name, value] : fields) {
            payload.set(name, value);
        }
        td::dispatchEvent(td::CAMP_UPDATE_EVENT, payload);
    }
};

// Levels 1 and 2 ignore the branch. From level 3 on, branch 1 picks the first variant and the
// other values tried, 0 and 2, pick the second: level 3 with branch 0 gives soldier 104, a
// cool-down of 11 and the look camp/l3b.
TEST_F(CampTest, LevelsAndBranchesChooseSoldierCoolDownAndLook) {
    struct Case {
        int level, branch, soldier;
        double cd;
        const char* look;
    };
    const Case cases[] = {
        {1, 0, 101, 5, "camp/l1"},  {1, 2, 101, 5, "camp/l1"},  {2, 1, 102, 7, "camp/l2"},
        {3, 1, 103, 9, "camp/l3a"}, {3, 0, 104, 11, "camp/l3b"}, {3, 2, 104, 11, "camp/l3b"},
        {4, 1, 105, 13, "camp/l4a"}, {4, 0, 106, 15, "camp/l4b"}, {4, 2, 106, 15, "camp/l4b"},
    };
    setMap(kTrainMission);
    // This spot is never put on a map: the level table needs only the camp row handed to SetData.
    Camp spot;
    spot.SetData(ActorInfoManager::GetInstance()->GetCampInfo(1));
    for (const Case& c : cases) {
        spot.SetLevel(c.level, c.branch);
        EXPECT_EQ(spot.GetSoldierId(), c.soldier) << c.level << "/" << c.branch;
        EXPECT_EQ(spot.GetSoldierCd(), c.cd) << c.level << "/" << c.branch;
        EXPECT_EQ(spot.GetCurFile(), c.look) << c.level << "/" << c.branch;
    }
    spot.SetLevel(5, 1);  // no such level: only level and branch are stored
    EXPECT_EQ(spot.GetLevel(), 5);
    // Soldier 106 is left over from the last case, level 4 with branch 2.
    EXPECT_EQ(spot.GetSoldierId(), 106);
}

TEST_F(CampTest, BuildingAndSellingChangeThePopulationLimitOnce) {
    setMap(kTrainMission);
    record(std::string(td::ADD_BUIDING_EVENT));
    auto spot = camp(1);
    // Read before construction starts, so the later comparisons do not depend on the mission's own
    // limit.
    const int limit = battle()->GetMaxPopulation();
    auto barracks = [&] {
        return battle()->CheckStarCondition(int(td::StarLevel::BARRACK_LIMIT), 0).current;
    };

    // With no branch given, level 3 falls to the second variant, hence soldier 104 at a price of
    // 40 further down.
    spot->Build(1, 3);  // from the map: level 3 without a branch
    EXPECT_TRUE(spot->IsBuild());
    EXPECT_FALSE(spot->IsBuildOver());
    message({{"index", 1}, {"sell", 1}});  // a sale during construction is refused
    message({{"index", 1}, {"build", 1}, {"bType", 2}});  // so is a second build
    // The camp row sets a build time of 2 s. The checks at 1.9 s and 2.1 s enclose that moment,
    // and up to it neither the limit nor the facts may change.
    step(1.9f);
    EXPECT_EQ(battle()->GetMaxPopulation(), limit);
    EXPECT_TRUE(factsOf(td::ConditionType::BuildCamp).empty());
    step(0.2f);
    ASSERT_TRUE(spot->IsBuildOver());
    EXPECT_EQ(battle()->GetMaxPopulation(), limit + Camp::Population);
    EXPECT_EQ(barracks(), 1);
    auto built = factsOf(td::ConditionType::BuildCamp);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].Get("campId").asInt(), 1);
    EXPECT_EQ(built[0].Get("campType").asInt(), 1);
    EXPECT_EQ(built[0].Get("level").asInt(), 1);  // whatever level it was built at
    EXPECT_EQ(spot->GetSoldierId(), 104);
    EXPECT_EQ(spot->GetSoldierCost(), 40);
    ASSERT_EQ(eventsOf(std::string(td::ADD_BUIDING_EVENT)).size(), 1u);
    auto added = td::toTable(eventsOf(std::string(td::ADD_BUIDING_EVENT))[0]);
    ASSERT_TRUE(added);
    // The type field carries the soldier's id here, not the camp type, which was 1.
    EXPECT_EQ(added->get("type").asInt(), 104);
    EXPECT_EQ(added->get("cost").asInt(), 40);
    EXPECT_EQ(added->get("career").asInt(), 1);

    message({{"index", 1}, {"sell", 1}});
    message({{"index", 1}, {"sell", 1}});  // an empty spot has nothing to sell
    // Two sale messages lower the limit once. If the empty spot accepted the second, the limit
    // would end one Camp::Population below its starting value.
    EXPECT_EQ(battle()->GetMaxPopulation(), limit);
    EXPECT_EQ(barracks(), 1);  // selling takes nothing from the counter
    Camp::CampData data = spot->GetCampData();
    EXPECT_EQ(data.level, 0);
    EXPECT_EQ(data.type, -1);
    EXPECT_EQ(data.branch, 0);
    EXPECT_EQ(data.soldierId, 104);  // the last soldier's numbers stay
    EXPECT_EQ(data.cost, 40);
    EXPECT_EQ(data.cd, 11);
    // A sale sends the same event as a finished building, told apart by type -1 and the absent
    // cost, so the latest entry is the one to read.
    auto sold = td::toTable(eventsOf(std::string(td::ADD_BUIDING_EVENT)).back());
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->get("type").asInt(), -1);
    EXPECT_TRUE(sold->get("cost").isNil());
    EXPECT_NE(spot->GetBuildBubble(), nullptr);

    // Built again from the empty spot: the limit and the counter rise again.
    message({{"index", 1}, {"build", 1}, {"bType", 2}});
    step(2.1f);
    EXPECT_EQ(battle()->GetMaxPopulation(), limit + Camp::Population);
    EXPECT_EQ(barracks(), 2);
}

// The soldiers go 101, 102, 103, 105: branch 1 is chosen on the way to level 3 and, being kept,
// leads to the first final rank at level 4.
TEST_F(CampTest, LevelUpRisesToFourAndKeepsTheBranch) {
    setMap(kTrainMission);
    record(std::string(td::ADD_BUIDING_EVENT));
    auto spot = camp(2);
    spot->Build(1);
    step(2.1f);
    // Read after the building is finished, so that the check at the end shows that upgrades leave
    // the limit alone.
    const int limit = battle()->GetMaxPopulation();
    message({{"index", 2}, {"upgrade", 1}});
    message({{"index", 1}, {"upgrade", 1}});  // another spot's message
    EXPECT_EQ(spot->GetLevel(), 2);
    message({{"index", 2}, {"upgrade", 1}, {"branch", 1}});
    EXPECT_EQ(spot->GetSoldierId(), 103);
    message({{"index", 2}, {"upgrade", 1}});  // no branch: the current one
    EXPECT_EQ(spot->GetSoldierId(), 105);
    EXPECT_EQ(spot->GetSoldierCost(), 50);
    const size_t sent = eventsOf(std::string(td::ADD_BUIDING_EVENT)).size();
    // At level 4 a further upgrade is refused as a whole: branch 2 does not turn soldier 105 into
    // 106, and no event goes out.
    spot->LevelUp(2);
    EXPECT_EQ(spot->GetLevel(), 4);
    EXPECT_EQ(spot->GetSoldierId(), 105);
    EXPECT_EQ(eventsOf(std::string(td::ADD_BUIDING_EVENT)).size(), sent);
    EXPECT_EQ(battle()->GetMaxPopulation(), limit);
    // The one fact stems from the construction; upgrades add none.
    EXPECT_EQ(factsOf(td::ConditionType::BuildCamp).size(), 1u);
}

TEST_F(CampTest, LockMessagesReachEverySpotButTheMissionsLockStays) {
    setMap(kTrainMission);  // the mission locks barracks 3
    auto free = camp(1);
    auto forbidden = camp(3, {480, 160});
    forbidden->Lock();
    // Index 7 belongs to neither spot, yet both end up locked, which shows that the index plays no
    // part in locking.
    message({{"lock", 1}, {"index", 7}});
    EXPECT_TRUE(free->IsLocked());
    EXPECT_TRUE(forbidden->IsLocked());
    message({{"unlock", 1}});
    EXPECT_FALSE(free->IsLocked());
    EXPECT_TRUE(forbidden->IsLocked());
}

TEST_F(CampTest, TapsOpenTheMenuOfAnUnlockedIdleSpot) {
    setMap(kTrainMission);
    record(std::string(td::BUIDING_MENU_EVENT));
    record(std::string(td::GUIDE_FINISHED));
    auto spot = camp(1);
    auto locked = camp(3, {480, 160});
    locked->Lock();
    frame();
    native::CGameTileMap* map = battle()->GetGameMap();
    // Touches are given in world coordinates, so the map point is converted first. A tap is a
    // began and an ended with the same touch id at the same place.
    auto tap = [&](engine::Vec2 mapPoint) {
        engine::Vec2 world = map->convertToWorldSpace(mapPoint);
        director->getEventDispatcher()->dispatchTouchBegan(1, world);
        director->getEventDispatcher()->dispatchTouchEnded(1, world);
    };
    auto menus = [&] { return eventsOf(std::string(td::BUIDING_MENU_EVENT)); };

    tap({480 + 10, 160 + 10});  // locked: a warning, no menu
    EXPECT_TRUE(menus().empty());
    tap({320 + 64, 160 + 48});  // the far corner of the content rectangle counts
    ASSERT_EQ(menus().size(), 1u);
    auto menu = td::toTable(menus()[0]);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->get("index").asInt(), 1);
    EXPECT_EQ(menu->get("bType").asInt(), -1);
    // The menu opens at a point half the spot's width and 16 px up from its position, not where
    // the finger landed.
    engine::Vec2 expected = map->convertToWorldSpace({320 + 32, 160 + 16});
    EXPECT_FLOAT_EQ(float(menu->get("x").asNumber()), expected.x);
    EXPECT_FLOAT_EQ(float(menu->get("y").asNumber()), expected.y);
    // Comparing with a list of one entry also shows that the earlier tap on the locked spot sent
    // no guide event.
    EXPECT_EQ(eventsOf(std::string(td::GUIDE_FINISHED)),
              std::vector<std::string>{std::to_string(int(td::UIModule::BattleScene))});
    // The content is 64 px wide, so an offset of 64 still hits and 65 misses.
    tap({320 + 65, 160 + 10});  // just outside
    EXPECT_EQ(menus().size(), 1u);

    spot->Build(1);
    tap({320 + 10, 160 + 10});  // under construction: nothing
    EXPECT_EQ(menus().size(), 1u);
}

}  // namespace
}  // namespace battletest
