// The battle map: conversions, walkability with the passable road types, path search, the
// nearest walkable tile, numbered paths and their transfer points, and the camera.
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "native/CGameTileMap.h"
#include "native/PulibcFunc.h"

#include "MapFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Vec2;
using maptest::makeMap;
using native::CGameTileMap;

namespace {

Vec2 centre(int x, int y) {
    return {x * 32.f + 16.f, y * 32.f + 16.f};
}

class MapTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::reset(); }
    void TearDown() override { engine::Director::reset(); }
};

/// Every point of `path` lies on a walkable tile and consecutive points see each other.
void expectWalkableRoute(const CGameTileMap& map, Vec2 from, const std::vector<Vec2>& path) {
    Vec2 previous = from;
    for (const Vec2& p : path) {
        EXPECT_TRUE(map.IsWalkable(map.GetTilePosFromPixelPos(p))) << p.x << "," << p.y;
        EXPECT_TRUE(map.IsLineWalkable(previous, p)) << p.x << "," << p.y;
        previous = p;
    }
}

}  // namespace

TEST_F(MapTest, ShippedTestMapsLoadWithTheirObjectsAndPaths) {
    auto lane = CGameTileMap::create("Map/test_lane", 0);
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(lane->GetMapType(), 0);
    EXPECT_EQ(lane->GetPiexlSize(), engine::Size(1536, 640));
    const engine::TMXObjectGroup* build = lane->GetTileMap()->getObjectGroup("build");
    ASSERT_NE(build, nullptr);
    for (const char* name : {"dabenying", "difangdabenying", "born", "bingying"}) {
        EXPECT_NE(build->findObject(name), nullptr) << name;
    }
    EXPECT_NE(lane->GetTileMap()->getLayer("shade_1"), nullptr);
    EXPECT_EQ(lane->GetMapPath(1).size(), 3u);
    // The draw comes from the shared random source, so any path of the lane may come out.
    EXPECT_FALSE(lane->GetMapPath(lane->GetRandomPathID()).empty());
    auto route = lane->FindPath({1440, 288}, {96, 288});
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), Vec2(96, 288));
    EXPECT_FALSE(lane->IsWalkable({5, 0}));  // rock along the edges

    auto paths = CGameTileMap::create("Map/test_paths", 3);
    ASSERT_NE(paths, nullptr);
    EXPECT_EQ(paths->GetMapPath(2).size(), 4u);
    EXPECT_EQ(paths->GetPathPointTransferID(2, 1), 3);
    EXPECT_EQ(paths->GetPathPointTransferID(1, 1), 0);
    EXPECT_NE(paths->GetTileMap()->getObjectGroup("caidan"), nullptr);
    // The bridge is road type 5: closed until opened.
    EXPECT_FALSE(paths->IsWalkable({11, 8}));
    paths->AddPassableRoadType(5);
    EXPECT_TRUE(paths->IsWalkable({11, 8}));
}

TEST_F(MapTest, MissingMapGivesNothing) {
    EXPECT_EQ(CGameTileMap::create("Map/no_such_map", 0), nullptr);
}

TEST_F(MapTest, TileAndPixelConversionsRoundTrip) {
    auto map = makeMap({"....", "....", "...."});
    ASSERT_NE(map, nullptr);
    struct Case {
        Vec2 point;
        Vec2 tile;
    };
    for (const Case& c :
         {Case{{0, 0}, {0, 0}}, Case{{31.9f, 31.9f}, {0, 0}}, Case{{32, 0}, {1, 0}},
          Case{{100, 70}, {3, 2}}, Case{{-1, 5}, {-1, 0}}, Case{{200, 200}, {6, 6}}}) {
        Vec2 tile = map->GetTilePosFromPixelPos(c.point);
        EXPECT_EQ(tile, c.tile) << c.point.x << "," << c.point.y;
        EXPECT_EQ(map->GetTilePosFromPixelPos(map->GetPixelPosFromTilePos(tile)), tile);
    }
    EXPECT_EQ(map->GetPixelPosFromTilePos({1.5f, 2.5f}), Vec2(48, 80));
    // Screen points go through the map's view and scale.
    map->setScale(2.f);
    map->setPosition(-64, -32);
    EXPECT_EQ(map->GetMapPosFromWorldPos({0, 0}), Vec2(32, 16));
}

TEST_F(MapTest, PathEndsAtTheTargetAndIsEmptyWhenBlocked) {
    auto map = makeMap({
        ".....",
        ".###.",
        "...#.",
        ".#.#.",
        ".#...",
    });
    ASSERT_NE(map, nullptr);
    const Vec2 from = centre(0, 0), to{2 * 32 + 5, 2 * 32 + 7};  // inside the pocket
    auto path = map->FindPath(from, to);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), to);
    expectWalkableRoute(*map, from, path);

    // Wall the pocket off: nothing reaches it.
    auto closed = makeMap({
        ".....",
        ".###.",
        ".#.#.",
        ".#.#.",
        ".###.",
    });
    EXPECT_TRUE(closed->FindPath(centre(0, 0), centre(2, 2)).empty());
    // A wall or a point off the map is never a target.
    EXPECT_TRUE(closed->FindPath(centre(0, 0), centre(1, 1)).empty());
    EXPECT_TRUE(closed->FindPath(centre(0, 0), {-10, 16}).empty());
    EXPECT_TRUE(closed->FindPath(centre(0, 0), {16, 500}).empty());
    // Within one tile the target is the whole path.
    EXPECT_EQ(closed->FindPath({3, 3}, {20, 20}), std::vector<Vec2>{Vec2(20, 20)});
}

TEST_F(MapTest, PassableRoadTypesAreASet) {
    auto map = makeMap({"..b..", "#####"});
    ASSERT_NE(map, nullptr);
    const Vec2 bridge{2, 1}, west = centre(0, 1), east = centre(4, 1);
    EXPECT_FALSE(map->IsWalkable(bridge));
    EXPECT_TRUE(map->FindPath(west, east).empty());
    map->AddPassableRoadType(5);
    map->AddPassableRoadType(5);
    EXPECT_TRUE(map->IsWalkable(bridge));
    EXPECT_EQ(map->FindPath(west, east).back(), east);
    map->RemovePassableRoadType(5);
    EXPECT_FALSE(map->IsWalkable(bridge));
    EXPECT_TRUE(map->FindPath(west, east).empty());
}

TEST_F(MapTest, LineWalkabilityAtCorners) {
    auto map = makeMap({
        "....",
        "..#.",
        "....",
        "....",
    });
    ASSERT_NE(map, nullptr);
    // Wall at tile (2, 2). A diagonal through the corner (2, 2) of tiles (1,1)-(2,2) touches
    // the wall beside the corner.
    EXPECT_FALSE(map->IsLineWalkable(centre(1, 1), centre(3, 3)));
    EXPECT_FALSE(map->IsLineWalkable({40, 40}, {72, 72}));  // exactly through the corner (64,64)
    EXPECT_TRUE(map->IsLineWalkable(centre(0, 3), centre(3, 3)));  // the open top row
    EXPECT_TRUE(map->IsLineWalkable(centre(0, 0), centre(3, 1)));
    EXPECT_FALSE(map->IsLineWalkable(centre(1, 2), centre(3, 2)));
    EXPECT_FALSE(map->IsLineWalkable(centre(0, 0), {-5, 16}));  // leaves the map
}

TEST_F(MapTest, NearestWalkableTile) {
    auto map = makeMap({
        "#####",
        "###..",
        "#####",
    });
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->FindValidPos({3, 1}), Vec2(3, 1));  // walkable already
    EXPECT_EQ(map->FindValidPos({1, 1}), Vec2(3, 1));
    EXPECT_EQ(map->FindValidPos({4, 2}), Vec2(4, 1));
    EXPECT_EQ(map->FindValidPos({9, 1}), Vec2(4, 1));  // from off the map
    auto walls = makeMap({"##", "##"});
    EXPECT_EQ(walls->FindValidPos({0, 0}), Vec2(0, 0));  // nothing walkable: the tile itself
}

TEST_F(MapTest, NumberedPathsAndTransferPoints) {
    auto map = makeMap({"......", "......", "......"},
                       {{1, {{5, 0}, {3, 0}, {0, 0}}}, {2, {{5, 2}, {4, 2}, {1, 2}, {0, 2}}, 3}});
    ASSERT_NE(map, nullptr);
    auto* f = native::PulibcFunc::GetInstance();
    std::vector<int> keys = map->GetMapPath(1);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(f->GetPointForInt(keys[0]), Vec2(5, 0));
    EXPECT_EQ(f->GetPointForInt(keys[2]), Vec2(0, 0));
    EXPECT_TRUE(map->GetMapPath(7).empty());
    EXPECT_EQ(map->GetPathPointTransferID(2, 2), 3);
    EXPECT_EQ(map->GetPathPointTransferID(1, 2), 0);
    EXPECT_EQ(map->GetPathPointTransferID(7, 1), 0);
    // The path nearest to the tile among the allowed ones.
    EXPECT_EQ(map->GetPathID({3, 0}, "0"), 1);
    EXPECT_EQ(map->GetPathID({3, 2}, ""), 2);
    EXPECT_EQ(map->GetPathID({3, 0}, "2"), 2);
    EXPECT_EQ(map->GetPathID({3, 1}, "9#1"), 1);
    EXPECT_EQ(map->GetPathID({3, 1}, "9"), 0);
    for (int i = 0; i < 20; ++i) {
        int id = map->GetRandomPathID();
        EXPECT_TRUE(id == 1 || id == 2) << id;
    }
}

TEST_F(MapTest, HighlightMovesTheViewWithinTheMapEdges) {
    // 64 x 40 tiles of 32 px: 2048 x 1280 px on the 1136 x 640 screen.
    std::vector<std::string> rows(40, std::string(64, '.'));
    auto map = makeMap(rows);
    ASSERT_NE(map, nullptr);
    auto scene = engine::Scene::create();
    scene->addChild(map);
    auto* director = engine::Director::getInstance();
    director->runWithScene(scene);

    map->HighlightPos({1024, 640}, -1);
    EXPECT_EQ(map->getPosition(), Vec2(568 - 1024, 320 - 640));
    map->HighlightPos({0, 0}, -1);  // a corner cannot be central
    EXPECT_EQ(map->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(map->GetHighlightTime({0, 0}, {1024, 320}, 100.f), (1024 - 568) / 100.f);
    EXPECT_FLOAT_EQ(map->GetHighlightTime({0, 0}, {1024, 320}, -1.f), 0.f);

    // A timed move goes on while the map is paused and calls back once it arrives.
    int arrived = 0;
    map->pause();
    map->HighlightPos({1024, 320}, 456.f, [&] { ++arrived; });
    for (int i = 0; i < 15; ++i) {  // half of the 456 px at 456 px/s
        director->mainLoop(1 / 30.f);
    }
    EXPECT_EQ(arrived, 0);
    EXPECT_NEAR(map->getPosition().x, -456.f / 2, 20.f);
    for (int i = 0; i < 40; ++i) {
        director->mainLoop(1 / 30.f);
    }
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(map->getPosition(), Vec2(568 - 1024, 0));
}

TEST_F(MapTest, DraggingPansTheViewAndTapsPassOnWhileTouchable) {
    std::vector<std::string> rows(40, std::string(64, '.'));
    auto map = makeMap(rows);
    auto scene = engine::Scene::create();
    scene->addChild(map);
    auto* director = engine::Director::getInstance();
    director->runWithScene(scene);
    auto* events = director->getEventDispatcher();
    int sceneTouches = 0;
    auto below = engine::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](engine::Touch&, engine::EventTouch&) { return true; };
    below->onTouchEnded = [&](engine::Touch&, engine::EventTouch&) { ++sceneTouches; };
    events->addEventListenerWithSceneGraphPriority(below, scene.get());
    map->HighlightPos({1024, 640}, -1);
    const Vec2 start = map->getPosition();

    // A short move is a tap: the view stays, the scene gets the touch.
    events->dispatchTouchBegan(1, {500, 300});
    events->dispatchTouchMoved(1, {510, 310});
    events->dispatchTouchEnded(1, {510, 310});
    EXPECT_EQ(map->getPosition(), start);
    EXPECT_EQ(sceneTouches, 1);

    events->dispatchTouchBegan(1, {500, 300});
    events->dispatchTouchMoved(1, {530, 300});
    events->dispatchTouchMoved(1, {600, 250});
    events->dispatchTouchEnded(1, {600, 250});
    EXPECT_EQ(map->getPosition(), start + Vec2(100, -50));
    EXPECT_EQ(sceneTouches, 2);

    map->SetIsTouchable(false);
    events->dispatchTouchBegan(1, {500, 300});
    events->dispatchTouchMoved(1, {700, 300});
    events->dispatchTouchEnded(1, {700, 300});
    EXPECT_EQ(map->getPosition(), start + Vec2(100, -50));
    EXPECT_EQ(sceneTouches, 2);  // nor taps

    map->SetIsTouchable(true);
    events->dispatchTouchBegan(1, {500, 300});
    events->dispatchTouchEnded(1, {500, 300});
    EXPECT_EQ(sceneTouches, 3);
}

TEST_F(MapTest, ChildrenDrawByHeightAndFollowItAsTheyMove) {
    auto map = makeMap({"....", "....", "...."});  // 96 pixels high
    ASSERT_NE(map, nullptr);
    auto low = engine::Node::create();
    low->setPosition(10, 20);
    auto high = engine::Node::create();
    high->setPosition(40, 70);
    auto banner = engine::Node::create();
    map->addChild(low);
    map->addChild(high);
    map->addChild(banner, 1000);  // an explicit z-order stays
    EXPECT_EQ(low->getLocalZOrder(), 76);
    EXPECT_EQ(high->getLocalZOrder(), 26);

    auto drawOrder = [&] {
        map->visit(nullptr, engine::AffineTransform::identity(), true);
        std::vector<engine::Node*> order;
        for (const auto& child : map->getChildren()) {
            order.push_back(child.get());
        }
        return order;
    };
    auto before = [](const std::vector<engine::Node*>& order, engine::Node* a, engine::Node* b) {
        return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
    };
    std::vector<engine::Node*> order = drawOrder();
    EXPECT_TRUE(before(order, high.get(), low.get()));  // the lower unit stands in front
    EXPECT_TRUE(before(order, low.get(), banner.get()));
    for (const auto& child : map->getChildren()) {
        if (dynamic_cast<engine::TMXLayer*>(child.get())) {
            EXPECT_TRUE(before(order, child.get(), high.get()));  // the ground below them all
        }
    }

    low->setPositionY(90);  // walks up past the other
    order = drawOrder();
    EXPECT_EQ(low->getLocalZOrder(), 6);
    EXPECT_TRUE(before(order, low.get(), high.get()));
    EXPECT_EQ(banner->getLocalZOrder(), 1000);

    // Off the map it is left alone.
    low->removeFromParent();
    low->setPositionY(0);
    drawOrder();
    EXPECT_EQ(low->getLocalZOrder(), 6);
}

TEST(PulibcFunc, KeysRoundTripAndDirectionChangesOncePast) {
    auto* f = native::PulibcFunc::GetInstance();
    for (Vec2 t :
         {Vec2(0, 0), Vec2(3, 7), Vec2(-1, 0), Vec2(0, -1), Vec2(200, 100), Vec2(-16384, 16383)}) {
        EXPECT_EQ(f->GetPointForInt(f->GetIntForPoint(t)), t) << t.x << "," << t.y;
    }
    EXPECT_NE(f->GetIntForPoint({1, 0}), f->GetIntForPoint({0, 1}));

    // A mover going straight from (0, 0) to (10, 4) in steps of a fifth keeps its code until
    // it reaches the target and changes it once past.
    const Vec2 target{10, 4};
    const int approaching = f->GetDirection({0, 0}, target);
    for (int step = 1; step < 5; ++step) {
        EXPECT_EQ(f->GetDirection(target * (step / 5.f), target), approaching) << step;
    }
    EXPECT_NE(f->GetDirection(target, target), approaching);
    EXPECT_NE(f->GetDirection(target * 1.2f, target), approaching);
    EXPECT_NE(f->GetDirection({12, 4}, {10, 4}), f->GetDirection({8, 4}, {10, 4}));
}
