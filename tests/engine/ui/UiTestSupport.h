// Shared fixture of the widget tests: a fresh Director with a running scene, and touches
// injected through the EventDispatcher the way the window's input arrives.
#pragma once

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { engine::Director::reset(); }

    engine::EventDispatcher& input() { return *director->getEventDispatcher(); }
    void tap(engine::Vec2 p) {
        input().dispatchTouchBegan(1, p);
        input().dispatchTouchEnded(1, p);
    }
    /// Presses at `from`, moves to `to` in `steps` moves (one frame of `frame` s apart) and
    /// releases there.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 5, float frame = 1.f / 60.f) {
        input().dispatchTouchBegan(1, from);
        for (int i = 1; i <= steps; ++i) {
            step(frame);
            input().dispatchTouchMoved(1, from + (to - from) * (float(i) / float(steps)));
        }
        input().dispatchTouchEnded(1, to);
    }
    void step(float seconds, float frame = 1.f / 60.f) {
        for (float t = 0.f; t < seconds - 1e-6f; t += frame) {
            director->mainLoop(frame);
        }
    }

    engine::Director* director = nullptr;
    engine::Ptr<engine::Scene> scene;
};

}  // namespace uitest
