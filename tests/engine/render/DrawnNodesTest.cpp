// What each node of a tree draws: the draw order with children below z 0 first, a text's
// bounds as its glyphs' (inside a wider box), clipping containers cutting what lies below them,
// hidden and transparent nodes left out, the topmost drawing at a point (a see-through texel does
// not cover), a picture's ink as its opaque texels alone, and a missing picture's stand-in named.
// Setup: colour layers, labels in the shipped font and sprites under a scene, one visit.
#include "engine/render/DrawnNodes.h"

#include "engine/core/Director.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class DrawnNodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::reset(); }
    /// One frame, so that the world transforms are current.
    void frame() { Director::getInstance()->mainLoop(1.f / 60); }
    Ptr<LayerColor> box(Node& parent, Rect r, int z, uint8_t alpha = 255) {
        auto layer = LayerColor::create({200, 40, 40, alpha}, r.size.width, r.size.height);
        layer->setPosition(r.origin);
        parent.addChild(layer, z);
        return layer;
    }
    Ptr<Scene> scene;
};

TEST_F(DrawnNodesTest, NodesComeInDrawOrderAndTheTopmostCoversThePoint) {
    auto panel = box(*scene, {100, 100, 200, 100}, 0);
    auto behind = box(*panel, {0, 0, 50, 50}, -1);  // drawn before its parent
    auto above = box(*panel, {20, 20, 50, 50}, 1);
    auto hidden = box(*scene, {100, 100, 200, 100}, 5);
    hidden->setVisible(false);
    auto clear = box(*scene, {100, 100, 200, 100}, 6, 0);
    auto faint = box(*scene, {100, 100, 200, 100}, 7, 30);
    frame();

    DrawnNodes drawn(*scene);
    std::vector<Node*> order;
    for (const auto& entry : drawn.entries()) {
        order.push_back(entry.node);
    }
    EXPECT_EQ(order, (std::vector<Node*>{behind.get(), panel.get(), above.get(), faint.get()}));
    EXPECT_EQ(drawn.find(clear.get()), nullptr);
    EXPECT_EQ(drawn.topmostAt({130, 130})->node, above.get());
    EXPECT_EQ(drawn.topmostAt({250, 150})->node, panel.get());  // the faint layer is too faint
    EXPECT_EQ(drawn.topmostAt({250, 150}, 0.1f)->node, faint.get());
    EXPECT_EQ(drawn.topmostAt({20, 20}), nullptr);
    const Rect b = drawn.find(above.get())->bounds;
    EXPECT_FLOAT_EQ(b.getMinX(), 120);
    EXPECT_FLOAT_EQ(b.getMaxY(), 170);
}

TEST_F(DrawnNodesTest, ATextsBoundsAreItsGlyphsAndAClipCutsThem) {
    auto wide = Label::createWithTTF("Go", "fonts/DejaVuSans.ttf", 20, {300, 40},
                                     TextHAlignment::Center);
    wide->setAnchorPoint({0, 0});
    wide->setPosition(100, 100);
    scene->addChild(wide);
    auto clipper = ClippingRectangleNode::create({0, 0, 60, 400});
    scene->addChild(clipper);
    auto cut = Label::createWithTTF("A long line of text", "fonts/DejaVuSans.ttf", 20);
    cut->setAnchorPoint({0, 0});
    cut->setPosition(10, 300);
    clipper->addChild(cut);
    frame();

    DrawnNodes drawn(*scene);
    const Rect glyphs = drawn.find(wide.get())->bounds;
    EXPECT_GT(glyphs.getMinX(), 220);  // centred in its 300-wide box
    EXPECT_LT(glyphs.getMaxX(), 280);
    EXPECT_LT(glyphs.size.width, 40);
    const auto* clipped = drawn.find(cut.get());
    ASSERT_NE(clipped, nullptr);
    EXPECT_LE(clipped->bounds.getMaxX(), 60);
    EXPECT_FLOAT_EQ(clipped->clip.getMaxX(), 60);
    EXPECT_EQ(drawn.topmostAt({100, 310}), nullptr);  // cut away
}

TEST_F(DrawnNodesTest, ASeeThroughTexelDoesNotCoverAndAStandInIsNamed) {
    Image image(4, 4, Color4B::TRANSPARENT);
    image.fillRect(0, 0, 2, 4, Color4B::WHITE);  // the left half is drawn, the right is clear
    auto half = Sprite::createWithTexture(std::make_shared<Texture>(std::move(image), "half"));
    half->setScale(50);
    half->setPosition(300, 300);
    auto under = box(*scene, {200, 200, 200, 200}, 0);
    scene->addChild(half, 1);
    auto missing = Sprite::create("UI/no/such/picture.png");
    missing->setPosition(600, 300);
    scene->addChild(missing, 1);
    frame();

    DrawnNodes drawn(*scene);
    EXPECT_EQ(drawn.topmostAt({250, 300})->node, half.get());
    EXPECT_EQ(drawn.topmostAt({350, 300})->node, under.get());
    EXPECT_TRUE(drawn.find(half.get())->placeholder.empty());
    // Its ink is the drawn half alone.
    const Rect ink = drawn.inkBounds(*drawn.find(half.get()));
    EXPECT_NEAR(ink.getMinX(), 200, 0.5f);
    EXPECT_NEAR(ink.getMaxX(), 300, 0.5f);
    EXPECT_NEAR(ink.size.height, 200, 0.5f);
    ASSERT_NE(drawn.find(missing.get()), nullptr);
    EXPECT_NE(drawn.find(missing.get())->placeholder.find("picture.png"), std::string::npos);
}

}  // namespace
