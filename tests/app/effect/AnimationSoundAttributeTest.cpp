// What is tested: animations of an effect's own content (loops, runs counted to the end,
// random pauses, frame runs), of another effect, and switched by weight; sounds played once or
// looping and the loop's stop, replacement and end with its effect.
// Setup: skeletal effects of the stand-in figure (its "animation" lasts 0.8 s, "animation_01"
// 0.9 s) and the shell's explosion frames on the fixture lane, stepped at 0.1 s; the sounds go
// to a backend that records them.
#include "app/effect/attribute/AnimateAttribute.h"
#include "app/effect/attribute/AnimateSwitchAttribute.h"
#include "app/utils/SoundUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "native/SkeletonUnit.h"

#include "AttributeFixture.h"

#include <map>

namespace attrtest {
namespace {

/// Sound effects by handle: the loops playing now; every file loads (none is read).
class SoundLog : public engine::SilentAudioBackend {
public:
    std::map<engine::AudioHandle, std::string> playing;
    int plays = 0;

    bool loadEffect(const std::string&) override { return true; }
    bool playEffect(engine::AudioHandle handle, const std::string& path, bool loop) override {
        ++plays;
        if (loop) {
            playing[handle] = path;
        }
        return true;
    }
    void stopEffect(engine::AudioHandle handle) override { playing.erase(handle); }
    void stopAllEffects() override { playing.clear(); }
};

class AnimationTest : public AttributeTest {
protected:
    void SetUp() override {
        AttributeTest::SetUp();
        auto backend = std::make_unique<SoundLog>();
        sounds = backend.get();
        audio = std::make_unique<engine::AudioEngine>(std::move(backend));
        SoundUtil::UseAudioEngine(audio.get());
    }
    void TearDown() override {
        AttributeTest::TearDown();
        SoundUtil::UseAudioEngine(nullptr);
    }
    static native::SkeletonUnit* skeleton(EffectBase& effect) {
        return static_cast<native::SkeletonUnit*>(effect.GetContentNode());
    }
    /// Steps until attribute `index` is over; the steps taken (at most `limit`).
    int untilOver(EffectBase& effect, std::size_t index = 0, int limit = 200) {
        int n = 0;
        while (!effect.GetAttributes()[index]->IsOver() && n < limit) {
            tick();
            ++n;
        }
        return n;
    }

    SoundLog* sounds = nullptr;
    std::unique_ptr<engine::AudioEngine> audio;
};

TEST_F(AnimationTest, AnimationsEndAfterTheirRunsOrAtOnceWhenTheyLoop) {
    struct Case {
        const char* attrs;
        int frames;  ///< steps until the first attribute is over
    };
    const Case cases[] = {
        {R"([{"type": "Animate", "animation": "animation", "loop": true, "timeNext": 0}])", 0},
        {R"([{"type": "Animate", "animation": "animation", "timeNext": -1}])", 8},
        {R"([{"type": "Animate", "animation": "animation", "cnt": 3, "timeNext": -1}])", 24},
        // A skeleton without the animation has nothing to wait for.
        {R"([{"type": "Animate", "animation": "no_such_animation", "timeNext": -1}])", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        useTables(entry(10, c.attrs));
        engine::Ptr<EffectBase> effect = onMap(10, {100, 100});
        EXPECT_NEAR(untilOver(*effect), c.frames, 1);
        effect->SetRemove();
        tick();
    }
    // Nothing plays on particles or images: never over.
    for (const char* kind : {"Particle", "Image"}) {
        useTables(entry(10, R"([{"type": "Animate", "animation": "animation", "timeNext": -1}])", kind));
        engine::Ptr<EffectBase> effect = onMap(10, {100, 100});
        ticks(30);
        EXPECT_FALSE(effect->GetAttributes()[0]->IsOver()) << kind;
        effect->SetRemove();
        tick();
    }
}

TEST_F(AnimationTest, AnIntroHoldsTheLoopThatFollowsIt) {
    useTables(entry(10, R"([{"type": "Animate", "animation": "animation_01", "timeNext": -1},
        {"type": "Animate", "animation": "animation", "loop": true, "timeNext": 0}])"));
    engine::Ptr<EffectBase> effect = onMap(10, {100, 100});
    ticks(5);
    EXPECT_EQ(skeleton(*effect)->getCurrentAnimation(), "animation_01");
    EXPECT_FALSE(effect->GetAttributes()[1]->IsActive());
    ticks(6);
    EXPECT_EQ(skeleton(*effect)->getCurrentAnimation(), "animation");
    ticks(30);
    EXPECT_EQ(skeleton(*effect)->getCurrentAnimation(), "animation");  // looping
}

TEST_F(AnimationTest, ALoopWithPausesRestsTwoToFiveSecondsBetweenRuns) {
    useTables(entry(10, R"([{"type": "Animate", "animation": "animation", "loop": true,
        "random": true, "timeNext": 0}])"));
    engine::Ptr<EffectBase> effect = onMap(10, {100, 100});
    EXPECT_TRUE(effect->GetAttributes()[0]->IsOver());
    int completions = 0;
    skeleton(*effect)->addSpineEventHandler([&](const native::SpineEvent&) { ++completions; },
                                            engine::AnimationEventKind::Complete);
    ticks(9);
    EXPECT_EQ(completions, 1);  // the first run, 0.8 s
    ticks(20);
    EXPECT_EQ(completions, 1);  // resting at least 2 s
    ticks(40);
    EXPECT_GE(completions, 2);  // and at most 5
}

TEST_F(AnimationTest, AFrameRunShowsItsFramesOnceAndLeaves) {
    useTables(R"([{"id": 10, "type": "Frames", "file": "Effect/baozha", "scale": 1, "attrs": [
        {"type": "Animate", "animation": "Effect/baozha", "frames": 9, "timeNext": -1}]}])");
    engine::Ptr<EffectBase> effect = onMap(10, {100, 100});
    engine::Node* sprite = effect->GetContentNode();
    ticks(3);
    EXPECT_EQ(sprite->getParent(), effect.get());
    EXPECT_FALSE(effect->GetAttributes()[0]->IsOver());
    ticks(2);  // 9 x 0.04 = 0.36 s
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_TRUE(effect->GetAttributes()[0]->IsOver());
}

TEST_F(AnimationTest, AnotherEffectPlaysWhenItIsThere) {
    useTables(R"([{"id": 10, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1,
        "attrs": [{"type": "AnimateOther", "effectId": 20, "animation": "animation_02",
        "timeNext": -1}]},
        {"id": 20, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1,
        "attrs": [{"type": "Animate", "animation": "animation_01", "timeNext": 0}]}])");
    engine::Ptr<EffectBase> missing = onMap(10, {100, 100});
    EXPECT_TRUE(missing->GetAttributes()[0]->IsOver());  // nobody to play on

    engine::Ptr<EffectBase> statue = onMap(20, {300, 100});
    engine::Ptr<EffectBase> plane = onMap(10, {100, 100});
    EXPECT_EQ(plane->GetAttributeByType(td::AttributeType::Animate), plane->GetAttributes()[0].get());
    EXPECT_EQ(skeleton(*statue)->getCurrentAnimation(), "animation_02");
    EXPECT_FALSE(plane->GetAttributes()[0]->IsOver());
    untilOver(*plane);
    EXPECT_TRUE(plane->GetAttributes()[0]->IsOver());
}

TEST_F(AnimationTest, ASwitcherDrawsByWeightAndSwitchesOnItsOwnCompletions) {
    useTables(entry(10, R"([{"type": "AnimSwitch", "animations": [["animation", 20],
        ["animation_01", 80]], "timeNext": 0}])"));
    engine::Ptr<EffectBase> effect = onMap(10, {100, 100});
    auto* switcher = static_cast<AnimateSwitchAttribute*>(effect->GetAttributes()[0].get());
    int first = 0;
    for (int i = 0; i < 1010; ++i) {
        first += switcher->NextAnim() == "animation";
    }
    EXPECT_GT(first, 140);  // 21 of 101 draws: about 210
    EXPECT_LT(first, 290);
    tick();
    EXPECT_TRUE(switcher->IsOver());
    // Each completion of the picked one brings the next pick; another's does not.
    int starts = 0;
    skeleton(*effect)->addSpineEventHandler([&](const native::SpineEvent&) { ++starts; },
                                            engine::AnimationEventKind::Start);
    ticks(30);
    EXPECT_GE(starts, 2);
    skeleton(*effect)->PlayAni("animation_02", false);
    ticks(2);
    starts = 0;
    ticks(30);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(skeleton(*effect)->getCurrentAnimation(), "animation_02");

    useTables(entry(11, R"([{"type": "AnimSwitch", "animations": [["animation_03", 5]],
        "timeNext": -1}])"));
    engine::Ptr<EffectBase> single = onMap(11, {100, 100});
    ticks(30);
    EXPECT_EQ(skeleton(*single)->getCurrentAnimation(), "animation_03");
    EXPECT_FALSE(single->GetAttributes()[0]->IsOver());  // -1: never over
}

TEST_F(AnimationTest, ALoopingSoundLastsUntilItsStopItsSuccessorOrItsEffectsEnd) {
    struct Case {
        const char* attrs;
        std::size_t playingAfter;  ///< looping sounds left once the chain has run
    };
    const Case cases[] = {
        {R"([{"type": "PlaySound", "sound": 101, "loop": true, "timeNext": 0}])", 1},
        {R"([{"type": "PlaySound", "sound": 101, "loop": true, "timeNext": 0},
            {"type": "Delay", "timeNext": 0.2}, {"type": "StopSound", "timeNext": 0}])", 0},
        // A second loop takes the slot: the first one stops.
        {R"([{"type": "PlaySound", "sound": 101, "loop": true, "timeNext": 0},
            {"type": "PlaySound", "sound": 102, "loop": true, "timeNext": 0}])", 1},
        {R"([{"type": "PlaySound", "sound": 101, "timeNext": 0},
            {"type": "PlaySound", "timeNext": 0}])", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        useTables(entry(10, c.attrs));
        engine::Ptr<EffectBase> effect = onMap(10, {100, 100});
        ticks(5);
        EXPECT_TRUE(effect->GetAttributes()[0]->IsOver());
        EXPECT_EQ(sounds->playing.size(), c.playingAfter);
        // Its effect's end takes the loop with it.
        effect->SetRemove();
        tick();
        EXPECT_TRUE(sounds->playing.empty());
    }
    EXPECT_EQ(sounds->plays, 1 + 1 + 2 + 1);
}

}  // namespace
}  // namespace attrtest
