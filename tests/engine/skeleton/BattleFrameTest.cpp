// One headless frame of what a battle shows: a tile map with a hidden shade layer, stand-in
// skeletons (one mirrored) attacking with "hit" events, a base, an effect and particles, all
// driven by the Director and drawn by the software renderer into a PNG beside the build.
#include "engine/core/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/tilemap/TMXTiledMap.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

const Color4B kGrass(70, 130, 60, 255), kRoad(150, 120, 80, 255), kShade(0, 0, 0, 255);

/// 18 x 10 cells of 64 px: grass with a road across the middle row, and a black "shade_1".
std::string battleMap() {
    std::string ground, shade;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 18; ++col) {
            bool last = row == 9 && col == 17;
            ground += std::string(row == 5 || row == 6 ? "2" : "1") + (last ? "" : ",");
            shade += std::string("3") + (last ? "" : ",");
        }
    }
    return "<map orientation=\"orthogonal\" width=\"18\" height=\"10\" tilewidth=\"64\" "
           "tileheight=\"64\"><tileset firstgid=\"1\" name=\"ground\" tilewidth=\"64\" "
           "tileheight=\"64\"><image source=\"ground.png\" width=\"192\" height=\"64\"/></tileset>"
           "<layer name=\"ground\" width=\"18\" height=\"10\"><data encoding=\"csv\">" +
           ground +
           "</data></layer><layer name=\"shade_1\" width=\"18\" height=\"10\"><data "
           "encoding=\"csv\">" +
           shade + "</data></layer></map>";
}

}  // namespace

TEST(BattleFrame, MapSkeletonsAndParticlesRenderTogether) {
    Director::reset();
    testsupport::TempDir dir;
    Image sheet(192, 64);
    sheet.fillRect(0, 0, 64, 64, kGrass);
    sheet.fillRect(64, 0, 64, 64, kRoad);
    sheet.fillRect(128, 0, 64, 64, kShade);
    ASSERT_TRUE(sheet.savePng((dir.path() / "ground.png").string()));
    std::string mapFile = dir.write("battle.tmx", battleMap()).string();

    auto scene = Scene::create();
    auto map = TMXTiledMap::create(mapFile);
    ASSERT_NE(map, nullptr);
    map->getLayer("shade_1")->setVisible(false);
    scene->addChild(map, 0);

    int hits = 0;
    std::vector<Ptr<SkeletonNode>> units;
    for (int i = 0; i < 3; ++i) {
        auto unit = SkeletonNode::create("renwu/GHboss_00" + std::to_string(i + 1));
        ASSERT_NE(unit, nullptr);
        unit->setPosition(300.f + 220.f * i, 215.f);
        unit->setScale(i == 1 ? -1.6f : 1.6f, 1.6f);  // the middle one faces left
        unit->setListener(AnimationEventKind::Event,
                          [&](const AnimationEvent& e) { hits += e.name == "hit"; });
        unit->playAnimation(i == 2 ? "run" : "attack", true);
        map->addChild(unit, 10);
        units.push_back(unit);
    }
    auto base = SkeletonNode::create("bingying/dabenying_01");
    ASSERT_NE(base, nullptr);
    base->setPosition(120, 380);
    base->setScale(1.4f);
    base->playAnimation("dabenying_01", true);
    map->addChild(base, 5);
    auto effect = SkeletonNode::create("UI_effect/UI_nengliang_01");
    ASSERT_NE(effect, nullptr);
    effect->setPosition(980, 180);
    effect->setScale(2.f);
    effect->playAnimation("animation", true);
    map->addChild(effect, 20);
    // A particle follows the first unit's weapon hand; fire burns on the map; a ring circles
    // the effect.
    auto fire = ParticleSystem::create("particles/fire.plist");
    ASSERT_NE(fire, nullptr);
    fire->setPosition(560, 110);
    map->addChild(fire, 30);
    auto ring = ParticleSystem::create("particles/magic_ring.plist");
    ASSERT_NE(ring, nullptr);
    ring->setPosition(980, 180);
    map->addChild(ring, 30);
    auto spark = ParticleSystem::create("particles/hit_burst.plist");
    ASSERT_NE(spark, nullptr);
    spark->setAutoRemoveOnFinish(true);
    units[0]->findBoneNode("bone_shoot")->addChild(spark);

    Director* director = Director::getInstance();
    director->runWithScene(scene);
    for (int frame = 0; frame < 90; ++frame) {  // 1.5 s headless
        director->mainLoop(1 / 60.f);
    }
    // Two attacks of 0.8 s with their hit at 0.45 s each: 0.45 and 1.25.
    EXPECT_EQ(hits, 4);
    EXPECT_GT(fire->getParticleCount(), 50u);
    EXPECT_LE(fire->getParticleCount(), 120u);
    EXPECT_EQ(spark->getParent(), nullptr);  // the burst ended and removed itself

    SoftwareRenderer renderer(568, 320);
    renderer.setDesignSize(director->getDesignSize());
    director->setRenderer(&renderer);
    director->setDrawHooks([&] { renderer.beginFrame(Color4B::BLACK); },
                           [&] { renderer.endFrame(); });
    director->mainLoop(1 / 60.f);
    director->setRenderer(nullptr);

    const Image& image = renderer.image();
    auto pixel = [&](Vec2 world) {  // design space (y up) to the half-size image
        return image.pixelAt(int(world.x / 2), image.height() - 1 - int(world.y / 2));
    };
    EXPECT_EQ(pixel({40, 600}), kGrass);  // shade hidden, grass shows
    EXPECT_EQ(pixel({40, 250}), kRoad);
    // The units' torsos stand above their feet (1.6 x about 50 px up).
    for (const auto& unit : units) {
        Vec2 torso = unit->convertToWorldSpace(unit->findBonePos("bone_beiji"));
        EXPECT_NE(pixel(torso), kRoad) << torso.x;
    }
    std::string png = (testsupport::binaryDir() / "battle-frame.png").string();
    ASSERT_TRUE(image.savePng(png));
    std::cout << "frame written to " << png << "\n";
    Director::reset();
}
