// Draws small scenes through the software backend and checks pixels at known points: tint,
// rotation, rectangle and alpha-threshold clipping, bar and radial progress, nine-slice.
// Setup: generated textures, a 100x100 frame (pixel row 0 is the top, world y = 100 - row).
// Expected: each shape covers exactly the pixels its geometry says.
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Three different channel values, so swapped or wrongly blended channels would show.
const Color4B kBackground{10, 20, 30, 255};

std::shared_ptr<Texture> solidTexture(int w, int h, Color4B c) {
    return std::make_shared<Texture>(Image(w, h, c), "solid");
}

/// The colour at world point (x, y) of a 100x100 frame of `root`.
Color4B at(const Image& frame, float x, float y) {
    // Truncation picks the pixel: y = 30.5 gives row 69, which covers world y 30 to 31, while a
    // whole y such as 50 gives row 50, just below that line. So y must be above 0; y = 0 would
    // give row 100, outside the frame.
    return frame.pixelAt(int(x), int(100.f - y));
}

Image render(Node& root) {
    return renderNodeToImage(root, 100, 100, {}, kBackground);
}

}  // namespace

TEST(NodeDrawing, TintedSpriteMultipliesItsTexture) {
    auto scene = Scene::create();
    // The sprite is centred on its position, so it covers 40 to 60 on both axes: 41 is inside and
    // 61 outside.
    auto sprite = Sprite::createWithTexture(solidTexture(20, 20, {200, 200, 200, 255}));
    sprite->setPosition(50, 50);
    sprite->setColor({255, 0, 128});
    scene->addChild(sprite);
    Image frame = render(*scene);
    // Each channel is texture times tint over 255: 200 * 255 / 255 = 200, 200 * 0 = 0, and 200 *
    // 128 / 255 = 100.4, stored as 100.
    EXPECT_EQ(at(frame, 50, 50), (Color4B{200, 0, 100, 255}));
    EXPECT_EQ(at(frame, 41, 41), (Color4B{200, 0, 100, 255}));
    EXPECT_EQ(at(frame, 61, 50), kBackground);

    sprite->setOpacity(128);  // half over the background
    Color4B half = at(render(*scene), 50, 50);
    // Opacity 128 is 0.502, so red is about 0.502 * 200 + 0.498 * 10 = 105.4; the tolerance of 2
    // absorbs this and the rounding.
    EXPECT_NEAR(half.r, (200 + 10) / 2, 2);
    EXPECT_NEAR(half.b, (100 + 30) / 2, 2);
}

TEST(NodeDrawing, RotatedChildFollowsItsParentClockwise) {
    auto scene = Scene::create();
    auto parent = Node::create();
    parent->setPosition(50, 50);
    parent->setRotation(90.f);
    auto child = Sprite::createWithTexture(solidTexture(20, 10, {0, 255, 0, 255}));
    // The offset (25, 0) lands at world (50, 25) after the turn. The 20x10 sprite then covers x 45
    // to 55 and y 15 to 35, so y = 33 is inside only if the sprite itself turned too. The point
    // (75, 50) is where it would sit unrotated.
    child->setPosition(25, 0);
    parent->addChild(child);
    scene->addChild(parent);
    Image frame = render(*scene);
    // Local +x turns to world -y; the child's long side now runs vertically.
    EXPECT_EQ(at(frame, 50, 25), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(frame, 50, 33), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(frame, 58, 25), kBackground);
    EXPECT_EQ(at(frame, 75, 50), kBackground);
}

TEST(NodeDrawing, AdditiveSpriteBrightensWhatIsBelow) {
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({100, 100, 100, 255}, 100, 100));
    auto glow = Sprite::createWithTexture(solidTexture(10, 10, {100, 50, 0, 255}));
    glow->setPosition(50, 50);
    glow->setBlendMode(BlendMode::Additive);
    scene->addChild(glow);
    // Channels are added to the layer below: 100 + 100, 100 + 50 and 100 + 0.
    EXPECT_EQ(at(render(*scene), 50, 50), (Color4B{200, 150, 100, 255}));
}

TEST(NodeDrawing, ClippedChildIsHiddenOutsideItsRectangle) {
    // The rectangle is in the node's own coordinates, so moving the node by (10, 10) makes the
    // visible area 10 to 50 on both axes. The samples at 49.5 and 50.5 are the pixels on either
    // side of its right edge.
    auto scene = Scene::create();
    auto clip = ClippingRectangleNode::create({0, 0, 40, 40});
    clip->setPosition(10, 10);
    auto list = LayerColor::create({255, 255, 0, 255}, 100, 100);
    // Undoes the parent's offset so that the layer covers the whole frame; any background seen is
    // then due to the clipping.
    list->setPosition(-10, -10);
    clip->addChild(list);
    scene->addChild(clip);
    Image frame = render(*scene);
    EXPECT_EQ(at(frame, 30, 30), (Color4B{255, 255, 0, 255}));
    EXPECT_EQ(at(frame, 49.5f, 20), (Color4B{255, 255, 0, 255}));
    EXPECT_EQ(at(frame, 50.5f, 20), kBackground);
    EXPECT_EQ(at(frame, 5, 5), kBackground);
    EXPECT_EQ(at(frame, 80, 80), kBackground);
}

TEST(NodeDrawing, AlphaThresholdClipKeepsOnlyTheOpaqueStencilPart) {
    // Stencil: left half alpha 0.2, right half alpha 0.5; with 0.3 only the right half counts.
    Image mask(40, 40, {255, 255, 255, 51});
    mask.fillRect(20, 0, 20, 40, {255, 255, 255, 128});
    // The stencil is centred on the clip node at (50, 50) and spans 30 to 70, so its more opaque
    // half covers x 50 to 70. Alpha 51 is 0.2 and alpha 128 is 0.502, on either side of the
    // threshold.
    auto stencil = Sprite::createWithTexture(std::make_shared<Texture>(mask, "mask"));
    auto clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.3f);
    clip->setPosition(50, 50);
    auto content = LayerColor::create({255, 0, 0, 255}, 100, 100);
    // Shifts the content back over the whole frame, so that only the stencil limits what is drawn.
    content->setPosition(-50, -50);
    clip->addChild(content);
    auto scene = Scene::create();
    scene->addChild(clip);
    Image frame = render(*scene);
    EXPECT_EQ(at(frame, 60, 50), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(frame, 40, 50), kBackground);  // too transparent
    EXPECT_EQ(at(frame, 60, 80), kBackground);  // outside the stencil
}

TEST(NodeDrawing, BarFillsFromItsFixedEnd) {
    struct Case {
        float midpointX;
        float filledX, emptyX;
    };
    // A 100 wide bar at 30 %: from the left it covers 0..30, from the right 70..100.
    for (Case c : {Case{0.f, 29.5f, 30.5f}, Case{1.f, 70.5f, 69.5f}}) {
        auto bar = ProgressTimer::create(
            Sprite::createWithTexture(solidTexture(100, 10, {0, 0, 255, 255})));
        bar->setType(ProgressTimer::Type::Bar);
        // The midpoint's x is the end that stays in place: 0 fills from the left, 1 from the
        // right.
        bar->setMidpoint({c.midpointX, 0.5f});
        // Only the width follows the percentage; the height stays full.
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(30);
        bar->setPosition(50, 50);
        auto scene = Scene::create();
        scene->addChild(bar);
        Image frame = render(*scene);
        EXPECT_EQ(at(frame, c.filledX, 50), (Color4B{0, 0, 255, 255})) << c.midpointX;
        EXPECT_EQ(at(frame, c.emptyX, 50), kBackground) << c.midpointX;
    }
}

TEST(NodeDrawing, RadialCoverSweepsClockwiseFromTwelve) {
    auto cover =
        ProgressTimer::create(Sprite::createWithTexture(solidTexture(80, 80, {0, 0, 0, 255})));
    // A quarter is 90 degrees, so exactly the upper right quadrant of the 80x80 square is covered.
    // No type is set here, so the radial form is the default.
    cover->setPercentage(25);
    cover->setPosition(50, 50);
    auto scene = Scene::create();
    scene->addChild(cover);
    Image frame = render(*scene);
    EXPECT_EQ(at(frame, 70, 70), (Color4B{0, 0, 0, 255}));  // upper right: covered
    EXPECT_EQ(at(frame, 30, 70), kBackground);
    EXPECT_EQ(at(frame, 70, 30), kBackground);
    EXPECT_EQ(at(frame, 30, 30), kBackground);

    cover->setPercentage(62.5f);  // to 225 degrees, the lower left corner
    frame = render(*scene);
    EXPECT_EQ(at(frame, 70, 30), (Color4B{0, 0, 0, 255}));
    // The offset from the centre is (-15, -35), so the clockwise angle is 180 + atan(15 / 35),
    // about 203 degrees and short of the 225 where the cover ends. The next point, at (-30, -10),
    // lies past it.
    EXPECT_EQ(at(frame, 35, 15), (Color4B{0, 0, 0, 255}));  // 203 degrees
    EXPECT_EQ(at(frame, 20, 40), kBackground);              // 252 degrees

    // The sweep now runs counter-clockwise from twelve, so the same quarter covers the upper left.
    cover->setReverseDirection(true);
    cover->setPercentage(25);
    frame = render(*scene);
    EXPECT_EQ(at(frame, 30, 70), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(at(frame, 70, 70), kBackground);
}

TEST(NodeDrawing, NineSliceKeepsCornersAndStretchesTheCentre) {
    // 30x30 picture: a red 10 px frame around a green centre.
    Image pic(30, 30, {255, 0, 0, 255});
    pic.fillRect(10, 10, 10, 10, {0, 255, 0, 255});
    auto panel = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::fromTexture(std::make_shared<Texture>(pic, "panel")), {10, 10, 10, 10});
    panel->setContentSize({80, 60});
    panel->setPosition(50, 50);
    auto scene = Scene::create();
    scene->addChild(panel);
    Image frame = render(*scene);
    // Panel spans x 10..90, y 20..80; borders stay 10 px wide.
    EXPECT_EQ(at(frame, 15, 50), (Color4B{255, 0, 0, 255}));
    // Plain scaling would widen the left border to 80 / 3, about 27 px, and this point would be
    // red. Green one pixel inside x = 20 shows that the border kept its width.
    EXPECT_EQ(at(frame, 21, 50), (Color4B{0, 255, 0, 255}));
    // Close to the inner corner at (80, 30), so it checks the right and the bottom border
    // together.
    EXPECT_EQ(at(frame, 79, 30.5f), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(frame, 85, 75), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(frame, 5, 50), kBackground);
}

TEST(NodeDrawing, DrawNodeFillsPolygonsAndCircles) {
    auto shapes = DrawNode::create();
    shapes->drawSolidRect({10, 10}, {30, 30}, {1, 0, 0, 1});
    // The point (79, 79) tested below is inside the dot's bounding square but 12.7 from its
    // centre, beyond the radius of 10, so it tells a circle from a square.
    shapes->drawDot({70, 70}, 10, {0, 1, 0, 1});
    shapes->drawLine({0, 90}, {100, 90}, {0, 0, 1, 1}, 2);
    auto scene = Scene::create();
    scene->addChild(shapes);
    Image frame = render(*scene);
    EXPECT_EQ(at(frame, 20, 20), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(frame, 70, 70), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(frame, 79, 79), kBackground);
    // Samples the pixel row from y 90 to 91, directly above the line's centre.
    EXPECT_EQ(at(frame, 50, 90.5f), (Color4B{0, 0, 255, 255}));
}
