// One headless battle frame: the two-path test map with its bridge closed, a unit walking the
// route FindPath gives around the river (the way the battle's walk step does: straight to each
// point until the direction code changes) past a unit standing by, each drawn by its height,
// drawn by the software renderer into a PNG.
#include "engine/core/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"
#include "native/CGameTileMap.h"
#include "native/PulibcFunc.h"
#include "native/SkeletonUnit.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <iostream>

using engine::Vec2;

TEST(MapFrame, UnitWalksAFoundPathOnTheTestMap) {
    engine::Director::reset();
    auto* director = engine::Director::getInstance();
    auto map = native::CGameTileMap::create("Map/test_paths", 3);
    ASSERT_NE(map, nullptr);
    map->setScale(640.f / map->GetPiexlSize().height);  // the whole height on screen
    map->HighlightPos({map->GetPiexlSize().width / 2, map->GetPiexlSize().height / 2}, -1);
    auto scene = engine::Scene::create();
    scene->addChild(map);

    const Vec2 from{22.5f * 64, 8.5f * 64}, to{1.5f * 64, 8.5f * 64};
    std::vector<Vec2> path = map->FindPath(from, to);
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(path.back(), to);
    // The bridge is closed: the route goes round the river through the bottom rows.
    float lowest = from.y;
    for (const Vec2& p : path)
        lowest = std::min(lowest, p.y);
    EXPECT_LT(lowest, 5 * 64.f);

    auto marks = engine::DrawNode::create();
    Vec2 previous = from;
    for (const Vec2& p : path) {
        marks->drawLine(previous, p, {1, 1, 0.3f, 1}, 3);
        marks->drawDot(p, 6, {1, 0.9f, 0.2f, 1});
        previous = p;
    }
    map->addChild(marks, 1);

    auto unit = native::SkeletonUnit::create("renwu/GHboss_001");
    ASSERT_NE(unit, nullptr);
    unit->setPosition(from);
    unit->setScale(-1.6f, 1.6f);  // facing left, the way it walks
    unit->PlayAni("run");
    map->addChild(unit);  // drawn by its height, which the map keeps in step
    auto bystander = native::SkeletonUnit::create("renwu/GHboss_002");
    ASSERT_NE(bystander, nullptr);
    bystander->setPosition({19.5f * 64, 3.5f * 64});
    bystander->setScale(1.6f);
    map->addChild(bystander);

    // Walk the route at 300 px/s for 3 s.
    auto* f = native::PulibcFunc::GetInstance();
    std::vector<Vec2> left = path;
    director->runWithScene(scene);
    const float speed = 300.f, dt = 1 / 30.f;
    for (int frame = 0; frame < 90 && !left.empty(); ++frame) {
        const Vec2 here = unit->getPosition(), target = left.front();
        const Vec2 next = here + (target - here).normalized() * speed * dt;
        if (f->GetDirection(here, target) == f->GetDirection(next, target)) {
            unit->setPosition(next);
        } else {
            unit->setPosition(target);
            left.erase(left.begin());
        }
        unit->setScaleX((target.x < here.x ? -1.f : 1.f) * 1.6f);
        EXPECT_TRUE(map->IsWalkable(map->GetTilePosFromPixelPos(unit->getPosition())));
        director->mainLoop(dt);
    }
    EXPECT_LT(left.size(), path.size());  // it has passed some turns
    EXPECT_LT(unit->getPositionY(), from.y);
    EXPECT_EQ(unit->getLocalZOrder(), map->DepthZOrder(unit->getPositionY()));

    std::string png = (testsupport::binaryDir() / "map-frame.png").string();
    ASSERT_TRUE(engine::saveFrameAsPng(*scene, png, 1136, 640, director->getDesignSize()));
    std::cout << "frame written to " << png << "\n";
    engine::Director::reset();
}
