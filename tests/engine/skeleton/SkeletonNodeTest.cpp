/*
 * Creates skeleton nodes from files through the cache or straight from the fixture data, then
 * checks their listeners, timing, bone positions and drawing. playAnimation chooses what runs,
 * update moves its time on and calls the listeners, and bones are posed later, by a read or by the
 * visit. Expected positions come from the fixture's numbers: the hand lies at (10, 15) in the
 * setup pose and at (24.5, 10) half a second into "attack".
 */
#include "engine/platform/Log.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/skeleton/SkeletonNode.h"

#include "SkeletonFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

Ptr<SkeletonNode> fixtureNode() {
    return SkeletonNode::createWithData(skeletonfixture::load());
}

}  // namespace

// Each name is tried twice but may log only once, so the second failure has to be silent.
// "nosheet" has a good skeleton and no atlas file, which is enough to fail.
TEST(SkeletonNode, MissingOrBrokenFilesCreateNothingAndLogOnce) {
    testsupport::TempDir dir;
    dir.write("broken.json", "{\"bones\": 3}");
    dir.write("broken.atlas", "{}");
    dir.write("nosheet.json", skeletonfixture::kSkeleton);
    for (const char* name : {"missing", "broken", "nosheet"}) {
        SCOPED_TRACE(name);
        // The name goes in without an extension; the .json and the .atlas are both found from it.
        std::string file = (dir.path() / name).string();
        log::Capture capture;
        EXPECT_EQ(SkeletonNode::create(file), nullptr);
        EXPECT_EQ(SkeletonNode::create(file), nullptr);
        EXPECT_EQ(capture.count(LogLevel::Error), 1u);
    }
}

TEST(SkeletonNode, PreloadedSkeletonsNeedNoFilesLater) {
    testsupport::TempDir dir;
    dir.write("hero.json", skeletonfixture::kSkeleton);
    // An atlas without image or regions is accepted, although the flash attachment asks for the
    // region "glow".
    dir.write("hero.atlas", "{}");
    std::string file = (dir.path() / "hero").string();
    ASSERT_TRUE(SkeletonCache::getInstance().preload(file));
    // With the skeleton file gone, create can succeed only from what preload kept.
    std::filesystem::remove(dir.path() / "hero.json");
    auto node = SkeletonNode::create(file);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->findAnimation("attack"));
    EXPECT_FALSE(node->findAnimation("fly"));
}

TEST(SkeletonNode, ALaterListenerOfAKindReplacesTheEarlier) {
    auto node = fixtureNode();
    std::vector<std::string> seen;
    node->setListener(AnimationEventKind::Event,
                      [&](const AnimationEvent& e) { seen.push_back("first " + e.name); });
    node->setListener(AnimationEventKind::Event,
                      [&](const AnimationEvent& e) { seen.push_back("second " + e.name); });
    node->setListener(AnimationEventKind::Complete,
                      [&](const AnimationEvent& e) { seen.push_back("done " + e.animation); });
    node->setListener(AnimationEventKind::Start,
                      [&](const AnimationEvent& e) { seen.push_back("start " + e.animation); });
    // The listeners are set before this call, so that the start is seen as well.
    node->playAnimation("dead", false);
    // One step of 1 s passes both the event at 0.1 s and the end at 0.3 s; they must still be
    // reported in that order, and once each.
    node->update(1.f);
    EXPECT_EQ(seen, (std::vector<std::string>{"start dead", "second fall", "done dead"}));
}

TEST(SkeletonNode, TimeScaleSpeedsTheAnimationUp) {
    auto node = fixtureNode();
    int completions = 0;
    node->setListener(AnimationEventKind::Complete, [&](const AnimationEvent&) { ++completions; });
    node->playAnimation("attack", true);
    // Set after playAnimation, so the scale has to act on an animation that is already running.
    node->setTimeScale(2.f);
    for (int i = 0; i < 30; ++i) {
        node->update(0.1f);  // 3 s at double speed: six loops
    }
    EXPECT_EQ(completions, 6);
}

TEST(SkeletonNode, ListenerMayRemoveTheNodeFromItsParent) {
    auto parent = Node::create();
    WeakPtr<Node> weak;
    {
        // When this block ends, the parent holds the only strong reference to the node.
        auto node = fixtureNode();
        weak = node;
        parent->addChild(node);
        // The listener captures a raw pointer, because a strong one stored inside the node would
        // keep the node alive for good.
        node->setListener(AnimationEventKind::Complete,
                          [raw = node.get()](const AnimationEvent&) { raw->removeFromParent(); });
        node->playAnimation("dead", false);
    }
    // The temporary from lock() owns the node until update has returned, so the listener can drop
    // the parent's reference in the middle of the call. After this statement nothing owns the
    // node.
    std::static_pointer_cast<SkeletonNode>(weak.lock())->update(1.f);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(SkeletonNode, BoneNodeMovesWithItsBoneAndCarriesChildren) {
    auto node = fixtureNode();
    node->setPosition(100, 50);
    EXPECT_EQ(node->findBoneNode("tail"), nullptr);
    Node* hand = node->findBoneNode("hand");
    ASSERT_NE(hand, nullptr);
    // A second request gives the same node, so children added earlier stay attached to the bone.
    EXPECT_EQ(node->findBoneNode("hand"), hand);
    auto child = Node::create();
    child->setPosition(1, 0);  // one unit along the hand bone
    hand->addChild(child);

    // Setup pose: the hand at (10, 15), the arm pointing up.
    EXPECT_TRUE(child->convertToWorldSpace({}).fuzzyEquals({110, 66}, 1e-3f));
    node->playAnimation("attack", false);
    node->update(0.5f);  // arm straight along x, body moved by 2 and stretched 1.5 times
    EXPECT_TRUE(hand->getPosition().fuzzyEquals(node->findBonePos("hand"), 1e-4f));
    // The body is at (2, 10) and stretches x by 1.5: the arm's 10 plus the hand's 5 become 22.5,
    // which puts the hand at x 24.5. The node's own position is not part of it.
    EXPECT_TRUE(node->findBonePos("hand").fuzzyEquals({2 + 15 * 1.5f, 10}, 1e-3f));
    EXPECT_TRUE(child->convertToWorldSpace({}).fuzzyEquals({100 + 2 + 16 * 1.5f, 60}, 1e-3f));
}

// An update only moves the animation; the bones are posed when something reads them. What a
// bone carries must still follow it by the frame's visit, with nothing else read between.
TEST(SkeletonNode, WhatABoneCarriesFollowsItWithoutAReadOfTheBone) {
    auto node = fixtureNode();
    node->setPosition(100, 50);
    auto child = Node::create();
    child->setPosition(1, 0);
    node->findBoneNode("hand")->addChild(child);
    node->playAnimation("attack", false);
    node->update(0.5f);
    node->visit(nullptr, AffineTransform::identity(), false);  // the frame's visit, undrawn
    // The bone node is reached through the child, because findBoneNode could bring the pose up to
    // date itself and hide a visit that failed to.
    EXPECT_TRUE(child->getParent()->getPosition().fuzzyEquals({2 + 15 * 1.5f, 10}, 1e-3f));
    EXPECT_TRUE(child->convertToWorldSpace({}).fuzzyEquals({100 + 2 + 16 * 1.5f, 60}, 1e-3f));

    // A bone node that carries nothing yet is handed out again where its bone is now.
    auto other = fixtureNode();
    // Kept as a copy, since the bone node itself is expected to move.
    const Vec2 setup = other->findBoneNode("hand")->getPosition();
    other->playAnimation("attack", false);
    other->update(0.5f);
    Node* hand = other->findBoneNode("hand");
    const Vec2 now = hand->getPosition();
    EXPECT_FALSE(now.fuzzyEquals(setup, 1e-3f));
    EXPECT_TRUE(now.fuzzyEquals({2 + 15 * 1.5f, 10}, 1e-3f));
}

TEST(SkeletonNode, MirroringAndScaleKeepBonePositionsUnscaled) {
    auto node = fixtureNode();
    Vec2 before = node->findBonePos("hand");
    node->setScale(-2.f, 2.f);
    // Bone positions are in the node's own space, so the node's scale and mirroring do not enter.
    EXPECT_EQ(node->findBonePos("hand"), before);
    // An unknown bone gives the zero vector, not an error.
    EXPECT_EQ(node->findBonePos("nothing"), Vec2());
    // The drawing itself is mirrored: the hand appears left of the node.
    Node* hand = node->findBoneNode("hand");
    EXPECT_TRUE(hand->convertToWorldSpace({}).fuzzyEquals({-before.x * 2, before.y * 2}, 1e-3f));
    // The extent is unscaled too: x from -10 to 12 and y from 0 to 20.
    EXPECT_EQ(node->getDrawingExtent().size, Size(22, 20));
}

TEST(SkeletonNode, DrawsItsBoxesTintedAndFaded) {
    auto scene = Scene::create();
    auto node = fixtureNode();
    node->setPosition(20, 10);
    scene->addChild(node);
    SoftwareRenderer renderer(40, 40);
    // Each frame starts from black, so nothing drawn before can show through in the faded case.
    auto render = [&] {
        renderer.beginFrame(Color4B::BLACK);
        scene->visit(&renderer, AffineTransform::identity(), true);
        renderer.endFrame();
    };
    render();
    // The red torso box spans x 10..30, y 10..30 (y up): pixel row 40 - 20 = 20 at its middle.
    EXPECT_EQ(renderer.image().pixelAt(14, 20), Color4B(255, 0, 0, 255));
    // The tint multiplies the box's own colour: red 255 times 128 / 255 is 128. Opacity 0 comes
    // first and must leave the black background.
    node->setColor(Color3B{128, 255, 255});
    node->setOpacity(0);
    render();
    EXPECT_EQ(renderer.image().pixelAt(14, 20), Color4B(0, 0, 0, 255));
    node->setOpacity(255);
    render();
    EXPECT_NEAR(renderer.image().pixelAt(14, 20).r, 128, 1);
}
