// Frame sheets: frames found by "#name" and by name, rotated and trimmed frames drawn upright
// in place, a missing frame or sheet shown as a placeholder, unused frames removed.
// Setup: a 2-frame sheet (PNG + .plist) written into a TempDir.
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// "arrow" is 8x4 at (0,0): left half red, right half blue.
// "turned" is the same picture stored turned clockwise: 4x8 at (10,0), red at the top.
// "trimmed" is a 2x2 green patch of a 10x10 picture, 3 px right of its centre.
const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>arrow.png</key><dict>
      <key>frame</key><string>{{0,0},{8,4}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{8,4}</string></dict>
    <key>turned.png</key><dict>
      <key>frame</key><string>{{10,0},{8,4}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/><key>sourceSize</key><string>{8,4}</string></dict>
    <key>trimmed.png</key><dict>
      <key>textureRect</key><string>{{20,0},{2,2}}</string><key>spriteOffset</key><string>{3,0}</string>
      <key>textureRotated</key><false/><key>spriteSourceSize</key><string>{10,10}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>3</integer>
    <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Image sheet(24, 8);
        sheet.fillRect(0, 0, 4, 4, {255, 0, 0, 255});
        sheet.fillRect(4, 0, 4, 4, {0, 0, 255, 255});
        sheet.fillRect(10, 0, 4, 4, {255, 0, 0, 255});  // turned: red on top
        sheet.fillRect(10, 4, 4, 4, {0, 0, 255, 255});
        sheet.fillRect(20, 0, 2, 2, {0, 255, 0, 255});
        ASSERT_TRUE(sheet.savePng((dir.path() / "sheet.png").string()));
        plist = dir.write("sheet.plist", kPlist).string();
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }
    testsupport::TempDir dir;
    std::string plist;
};

/// A sprite of the frame drawn at the centre of a 20x20 frame.
Image drawFrame(const std::string& name) {
    auto scene = Scene::create();
    auto sprite = Sprite::create(name);
    sprite->setPosition(10, 10);
    scene->addChild(sprite);
    return renderNodeToImage(*scene, 20, 20);
}

}  // namespace

TEST_F(SpriteFrameCacheTest, FindsFramesWithOrWithoutTheHash) {
    auto& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(plist));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(plist));
    auto arrow = cache.getSpriteFrameByName("#arrow.png");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow, cache.getSpriteFrameByName("arrow.png"));
    EXPECT_EQ(arrow->rect, (Rect{0, 0, 8, 4}));
    EXPECT_FALSE(arrow->texture->isPlaceholder());
    EXPECT_TRUE(cache.getSpriteFrameByName("turned.png")->rotated);
    EXPECT_EQ(cache.getSpriteFrameByName("trimmed.png")->originalSize, (Size{10, 10}));
    EXPECT_EQ(cache.getSpriteFrameByName("#nothing.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, TurnedAndTrimmedFramesDrawUpright) {
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist);
    for (const char* name : {"#arrow.png", "#turned.png"}) {
        Image img = drawFrame(name);  // 8x4 centred: x 6..14, rows 8..12
        EXPECT_EQ(img.pixelAt(7, 10), (Color4B{255, 0, 0, 255})) << name;
        EXPECT_EQ(img.pixelAt(12, 10), (Color4B{0, 0, 255, 255})) << name;
        EXPECT_EQ(img.pixelAt(10, 6), Color4B::BLACK) << name;
    }
    auto trimmed = Sprite::create("#trimmed.png");
    EXPECT_EQ(trimmed->getContentSize(), (Size{10, 10}));
    Image img = drawFrame("#trimmed.png");  // 10x10 at 5..15; the patch at x 13..15, y 9..11
    EXPECT_EQ(img.pixelAt(13, 9), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(img.pixelAt(10, 10), Color4B::BLACK);
}

TEST_F(SpriteFrameCacheTest, MissingFramesAndSheetsGivePlaceholders) {
    // A missing file is reported once per process: each run asks for a name of its own.
    static int run = 0;
    const std::string unknown = "UI/battle/unknown" + std::to_string(++run) + ".png";
    log::Capture capture;
    auto a = Sprite::create("#" + unknown);
    auto b = Sprite::create("#" + unknown);
    ASSERT_NE(a->getTexture(), nullptr);
    EXPECT_TRUE(a->getTexture()->isPlaceholder());
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(capture.countContaining(unknown), 1u);
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("no/such.plist"));
    EXPECT_EQ(capture.countContaining("no/such.plist"), 1u);
}

TEST_F(SpriteFrameCacheTest, RemoveUnusedKeepsFramesInUse) {
    auto& cache = SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile(plist);
    auto inUse = Sprite::create("#arrow.png");
    cache.removeUnusedSpriteFrames();
    EXPECT_EQ(cache.frameCount(), 1u);
    EXPECT_NE(cache.getSpriteFrameByName("arrow.png"), nullptr);
}

TEST(FrameSheet, RejectsTextThatIsNotASheet) {
    EXPECT_FALSE(parseFrameSheet("<plist><dict></dict></plist>"));
    EXPECT_FALSE(parseFrameSheet("not xml at all"));
    auto sheet = parseFrameSheet(
        "<plist><dict><key>frames</key><dict><key>bad</key><dict><key>frame</key>"
        "<string>{{-5,0},{nan,4}}</string></dict></dict></dict></plist>");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->frames.empty());
}
