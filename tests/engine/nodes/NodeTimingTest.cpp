// Drawing nodes under the Director: a radial cooldown driven by ProgressFromTo/ProgressTo, a
// frame animation, texture loads delivered by the frame loop, and "save this frame as PNG".
// Setup: the Director stepped by hand with fixed frame times.
#include "engine/core/Director.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/ProgressActions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace engine;

namespace {

class DirectorFixture : public ::testing::Test {
protected:
    // The pointer is taken after the reset, so that it belongs to the Director this test runs on.
    // The scene is handed over before the first step, and a test steps time itself through
    // mainLoop.
    void SetUp() override {
        Director::reset();
        director = Director::getInstance();
        installDrawingServices();
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { Director::reset(); }
    Director* director = nullptr;
    Ptr<Scene> scene;
};

// Each call builds its own texture and frame, so two frames of the same colour are still different
// pointers. The animation test relies on this when it compares frames by identity.
std::shared_ptr<SpriteFrame> solidFrame(Color4B c) {
    return SpriteFrame::fromTexture(std::make_shared<Texture>(Image(8, 8, c), "solid"));
}

}  // namespace

TEST_F(DirectorFixture, ProgressActionsMoveThePercentageOverTime) {
    auto cover = ProgressTimer::create(Sprite::createWithSpriteFrame(solidFrame(Color4B::BLACK)));
    scene->addChild(cover);
    cover->runAction(ProgressFromTo::create(2.f, 100.f, 0.f));
    // A quarter of the 2 s has passed, so the value is 100 + (0 - 100) * 0.25 = 75.
    director->mainLoop(0.5f);
    EXPECT_NEAR(cover->getPercentage(), 75.f, 0.01f);
    // The two steps add up to the full 2 s, which ends this action before the next one is started
    // on the same timer.
    director->mainLoop(1.5f);
    EXPECT_NEAR(cover->getPercentage(), 0.f, 0.01f);

    cover->setPercentage(40.f);
    cover->runAction(ProgressTo::create(1.f, 90.f));  // starts where the timer is
    // Halfway from 40 to 90 is 65; a start at 0 would give 45 instead.
    director->mainLoop(0.5f);
    EXPECT_NEAR(cover->getPercentage(), 65.f, 0.01f);
}

TEST_F(DirectorFixture, AnimateShowsEachFrameInTurnAndCanRestore) {
    auto animation = std::make_shared<Animation>();
    animation->frames = {solidFrame({255, 0, 0, 255}), solidFrame({0, 255, 0, 255}),
                         solidFrame({0, 0, 255, 255})};
    animation->delayPerUnit = 0.1f;
    animation->restoreOriginalFrame = true;
    AnimationCache::getInstance().addAnimation(animation, "blink");
    auto original = solidFrame(Color4B::WHITE);
    auto sprite = Sprite::createWithSpriteFrame(original);
    scene->addChild(sprite);
    sprite->runAction(Animate::create(AnimationCache::getInstance().getAnimation("blink")));
    std::vector<std::shared_ptr<SpriteFrame>> shown;
    // Each step is one frame delay long. The first look comes after 0.1 s, when the animation has
    // already moved on to index 1, so index 0 is not among the pictures seen. The third look falls
    // on the 0.3 s end itself, where rounding may decide what is shown; it is left unchecked, and
    // one more step follows before the restored picture is compared.
    for (int i = 0; i < 3; ++i) {
        director->mainLoop(0.1f);
        shown.push_back(sprite->getSpriteFrame());
    }
    EXPECT_EQ(shown[0], animation->frames[1]);
    EXPECT_EQ(shown[1], animation->frames[2]);
    director->mainLoop(0.1f);
    EXPECT_EQ(sprite->getSpriteFrame(), original);  // done: the first picture again
    // The cache is shared by the whole process, so "blink" is dropped here and does not reach
    // other tests.
    AnimationCache::getInstance().clear();
    EXPECT_EQ(AnimationCache::getInstance().getAnimation("blink"), nullptr);
}

TEST_F(DirectorFixture, FrameLoopDeliversAsyncLoads) {
    testsupport::TempDir dir;
    std::string path = (dir.path() / "a.png").string();
    ASSERT_TRUE(Image(2, 2, Color4B::WHITE).savePng(path));
    int calls = 0;
    TextureCache::getInstance().addImageAsync(path, [&](const std::shared_ptr<Texture>& t) {
        ++calls;
        EXPECT_FALSE(t->isPlaceholder());
    });
    // Stops at the first delivery. The sleep gives the load real time, since stepping the Director
    // passes none; 500 rounds of 2 ms allow at least a second before the count below fails.
    for (int i = 0; i < 500 && calls == 0; ++i) {
        director->mainLoop(1.f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(calls, 1);
}

TEST_F(DirectorFixture, SavesTheRunningSceneAsPng) {
    NullRenderer headless;
    useRenderer(&headless);
    auto sprite = Sprite::createWithSpriteFrame(solidFrame({255, 0, 0, 255}));
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    director->mainLoop(1.f / 60);
    EXPECT_GT(headless.stats().triangles, 0);  // drawn through the installed renderer

    testsupport::TempDir dir;
    std::string path = (dir.path() / "shot.png").string();
    ASSERT_TRUE(saveFrameAsPng(path));
    auto shot = TextureCache::getInstance().addImage(path);
    // A failed load shows as a placeholder, so this is settled before size and pixels are
    // compared.
    ASSERT_FALSE(shot->isPlaceholder());
    EXPECT_EQ(shot->getContentSize(), director->getFrameSize());
    // Image rows count from the top while node positions count from the bottom: in a frame 600
    // high, y 100 is row 500. The 8 by 8 sprite is centred on (100, 100), so the pixel lies well
    // inside it.
    EXPECT_EQ(shot->image().pixelAt(100, int(director->getFrameSize().height) - 100),
              (Color4B{255, 0, 0, 255}));
    useRenderer(nullptr);
}
