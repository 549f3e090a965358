#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

#include "SkeletonFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::string describe(const AnimationEvent& e) {
    switch (e.kind) {
        case AnimationEventKind::Start:
            return "start " + e.animation;
        case AnimationEventKind::End:
            return "end " + e.animation;
        case AnimationEventKind::Complete:
            return "complete " + e.animation;
        case AnimationEventKind::Event:
            return e.animation + ":" + e.name;
    }
    return {};
}

struct Recorder {
    std::vector<std::string> log;
    void attach(AnimationState& state) {
        state.setListener([this](const AnimationEvent& e) { log.push_back(describe(e)); });
    }
    int count(const std::string& what) const {
        return static_cast<int>(std::count(log.begin(), log.end(), what));
    }
};

}  // namespace

// "attack" lasts 1 s with events at 0 ("swing"), 0.4 ("hit") and 1.0 ("recover").
TEST(AnimationState, EventsAndCompletionFireOncePerLoopWhateverTheFrameStep) {
    for (float step : {1 / 60.f, 0.1f, 0.26f, 0.65f, 1.3f, 2.6f}) {
        SCOPED_TRACE(step);
        AnimationState state(skeletonfixture::load());
        Recorder rec;
        rec.attach(state);
        ASSERT_TRUE(state.play("attack", true, false));
        int frames = static_cast<int>(5.2f / step + 0.5f);  // 5.2 s in all
        for (int i = 0; i < frames; ++i) {
            state.update(step);
        }
        // Five whole loops have run; the sixth has begun at 0 and fired its "swing".
        EXPECT_EQ(rec.count("complete attack"), 5);
        EXPECT_EQ(rec.count("attack:hit"), 5);
        EXPECT_EQ(rec.count("attack:recover"), 5);
        EXPECT_EQ(rec.count("attack:swing"), 6);
        // Within a loop: swing, hit, recover, complete, in that order.
        ASSERT_GE(rec.log.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(rec.log.begin(), rec.log.begin() + 5),
                  (std::vector<std::string>{"start attack", "attack:swing", "attack:hit",
                                            "attack:recover", "complete attack"}));
    }
}

TEST(AnimationState, OncePlayedAnimationCompletesOnceAndHoldsItsLastFrame) {
    AnimationState state(skeletonfixture::load());
    Recorder rec;
    rec.attach(state);
    state.play("dead", false, false);
    for (int i = 0; i < 60; ++i) {
        state.update(1 / 30.f);
    }
    EXPECT_EQ(rec.log, (std::vector<std::string>{"start dead", "dead:fall", "complete dead"}));
    EXPECT_FLOAT_EQ(state.currentTime(), 0.3f);
}

TEST(AnimationState, QueuedAnimationStartsWhenTheCurrentOneCompletes) {
    AnimationState state(skeletonfixture::load());
    Recorder rec;
    rec.attach(state);
    state.play("attack", true, false);  // looped: the queued one waits for the end of the loop
    state.update(0.5f);
    state.play("dead", false, true);
    state.play("stand", true, true);
    state.update(0.4f);
    EXPECT_EQ(state.current()->name, "attack");
    state.update(0.2f);  // 0.1 s past the end of the attack
    EXPECT_EQ(state.current()->name, "dead");
    EXPECT_NEAR(state.currentTime(), 0.1f, 1e-5);  // the rest of the frame carries over
    state.update(0.3f);
    EXPECT_EQ(state.current()->name, "stand");
    EXPECT_NEAR(state.currentTime(), 0.1f, 1e-5);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"start attack", "attack:swing", "attack:hit",
                                                 "attack:recover", "complete attack", "end attack",
                                                 "start dead", "dead:fall", "complete dead",
                                                 "end dead", "start stand"}));

    // Queued after a finished once-played animation, or with nothing playing: at once.
    AnimationState idle(skeletonfixture::load());
    idle.play("stand", false, true);
    EXPECT_EQ(idle.current()->name, "stand");
    idle.play("dead", false, false);
    idle.update(1.f);
    idle.play("attack", false, true);
    EXPECT_EQ(idle.current()->name, "attack");
}

TEST(AnimationState, ReplacingAtOnceDropsTheQueueAndReportsEndAndStart) {
    AnimationState state(skeletonfixture::load());
    Recorder rec;
    rec.attach(state);
    state.play("attack", false, false);
    state.play("stand", true, true);
    state.update(0.2f);
    EXPECT_FALSE(state.play("fly", true, false));  // unknown: nothing changes
    state.play("dead", false, false);
    state.update(0.f);  // start and end arrive with the next update
    state.update(2.f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"start attack", "attack:swing", "end attack",
                                                 "start dead", "dead:fall", "complete dead"}));
    EXPECT_EQ(state.current()->name, "dead");
}

TEST(AnimationState, ListenersMayPlayOrDestroyDuringAnUpdate) {
    // The common reaction: back to "stand" when an attack completes.
    AnimationState state(skeletonfixture::load());
    state.setListener([&](const AnimationEvent& e) {
        if (e.kind == AnimationEventKind::Complete && e.animation == "attack") {
            state.play("stand", true, false);
        }
    });
    state.play("attack", false, false);
    state.update(1.5f);
    EXPECT_EQ(state.current()->name, "stand");
    EXPECT_FLOAT_EQ(state.currentTime(), 0.f);

    // A listener that destroys the state on a hit: the update stops there.
    auto owned = std::make_unique<AnimationState>(skeletonfixture::load());
    int calls = 0;
    owned->setListener([&](const AnimationEvent& e) {
        ++calls;
        if (e.name == "hit") {
            owned.reset();
        }
    });
    owned->play("attack", true, false);
    owned->update(3.f);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(calls, 3);  // start, swing, hit
}

TEST(AnimationState, AppliesTheCurrentAnimationOverTheSetupPose) {
    auto data = skeletonfixture::load();
    Skeleton skeleton(data);
    AnimationState state(data);
    state.play("stand", true, false);
    state.update(0.25f);
    state.apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.bones()[data->findBone("body")].y, 11.f);
    state.play("attack", true, false);
    state.apply(skeleton);  // stand's offset is gone, attack at its start
    EXPECT_FLOAT_EQ(skeleton.bones()[data->findBone("body")].y, 10.f);
}
