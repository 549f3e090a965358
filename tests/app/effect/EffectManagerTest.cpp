// What is tested: the effect manager: what it keeps, what it steps in a frame, what it releases
// and when, lookups by id, pause and reset, and what an effect takes from its creation.
// Setup: small entries of stand-in skeletons on a layer of the running scene; frames of 0.1 s.
#include "app/actor/ActorBase.h"
#include "app/effect/ParticleEffect.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/Log.h"

#include "EffectFixture.h"

#include <vector>

namespace effecttest {
namespace {

// Turns five small entries into effects through CreateEffect, puts them under `layer` and lets
// frame() run the manager, then compares what is left in three places: the manager's own list
// (isKept, GetEffects), the parent of the effect's node, and the ids gathered in `ended`. The
// three change at different moments, which is what the tests pin down. Tests hold their effects in
// engine::Ptr, so an effect can still be read after the manager has let it go. Entry 3 brings a
// member made from entry 1, so one call with id 3 adds two effects.
const char* const kTables = R"([
  {"id": 1, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1, "attrs": []},
  {"id": 2, "type": "Skeleton", "file": "effect/EFT_beiji_01", "scale": [-1, 1], "attrs": []},
  {"id": 3, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1, "overRemove": true,
   "attrs": [{"type": "Animate", "animation": "animation", "loop": true, "timeNext": 0}],
   "members": [{"id": 1, "zorder": 0}]},
  {"id": 4, "type": "Particle", "file": "Effect/paodanyanwu", "scale": 1, "attrs": []},
  {"id": 83, "type": "Particle", "file": "Effect/paodanyanwu", "scale": 2, "attrs": []}
])";

class EffectManagerTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        useTables(kTables);
    }
};

TEST_F(EffectManagerTest, AnEffectMadeAndAttachedDuringTheStepIsSteppedInThatFrame) {
    engine::Ptr<EffectBase> first = manager()->CreateEffect(1);
    std::shared_ptr<ProbeAttribute> spawner = addProbe(first.get(), -1, -1);
    std::shared_ptr<ProbeAttribute> spawned;
    // onStep runs while the manager is stepping its effects, so CreateEffect here adds to the list
    // during that very pass. The test on `spawned` limits this to one new effect, though the probe
    // steps on.
    spawner->onStep = [&] {
        if (!spawned) {
            engine::Ptr<EffectBase> next = manager()->CreateEffect(1);
            spawned = addProbe(next.get(), -1, -1);
            layer->addChild(next);
        }
    };
    layer->addChild(first);
    frame();
    ASSERT_TRUE(spawned);
    // Only one frame has run: a start in frame 1 and one step mean the newcomer was reached in the
    // same pass that made it, not in the next one.
    EXPECT_EQ(spawned->startFrame, 1);
    EXPECT_EQ(spawned->steps, 1);
}

TEST_F(EffectManagerTest, AnEffectNeverAttachedIsKeptButNeverStepped) {
    engine::Ptr<EffectBase> effect = manager()->CreateEffect(1);
    std::shared_ptr<ProbeAttribute> probe = addProbe(effect.get(), 0, 0);
    frames(3);
    EXPECT_TRUE(isKept(effect.get()));
    // The probe still has its starting value of -1 after three frames, so being in the manager's
    // list is not enough to start a chain; the effect needs a parent too.
    EXPECT_EQ(probe->startFrame, -1);
    EXPECT_EQ(probe->steps, 0);
    EXPECT_FALSE(effect->IsAllAttributeOver());
}

TEST_F(EffectManagerTest, APauseKeepsFlaggedEffectsUntilItEnds) {
    engine::Ptr<EffectBase> effect = manager()->CreateEffect(1);
    layer->addChild(effect);
    // The flag is set before the pause, so a release is already due when the two paused frames
    // run.
    effect->SetRemove();
    manager()->SetPause(true);
    frames(2);
    EXPECT_TRUE(isKept(effect.get()));
    EXPECT_EQ(effect->getParent(), layer.get());
    manager()->SetPause(false);
    frame();
    EXPECT_FALSE(isKept(effect.get()));
    EXPECT_EQ(effect->getParent(), nullptr);
}

TEST_F(EffectManagerTest, TheResetTakesEveryEffectOffQuietly) {
    // With the member of entry 3 the manager holds three effects here, and the empty lists below
    // cover the member as well.
    engine::Ptr<EffectBase> owner = manager()->CreateEffect(3);
    engine::Ptr<EffectBase> smoke = manager()->CreateEffect(4);
    bool called = false;
    owner->SetEndCallback([&called] { called = true; });
    layer->addChild(owner);
    layer->addChild(smoke);
    // Paused on purpose, so that the later IsPause check shows the reset lifting the pause.
    manager()->SetPause(true);
    manager()->ClearValue();
    EXPECT_TRUE(manager()->GetEffects().empty());
    EXPECT_TRUE(layer->getChildren().empty());  // members and the smoke's particles too
    EXPECT_FALSE(called);
    EXPECT_TRUE(ended.empty());
    EXPECT_FALSE(manager()->IsPause());
    // The test's own pointer is the one reference left; a count of 2 or more would mean that the
    // manager, the layer or a member still holds the owner.
    EXPECT_EQ(owner.use_count(), 1);
}

TEST_F(EffectManagerTest, AnEffectLeftDetachedIsReleasedAndKeptAgainWhenItReturns) {
    // The effects hang on a node between them and the layer. Removing that node takes them out of
    // the running scene while each keeps its own parent.
    auto holder = engine::Node::create();
    layer->addChild(holder);
    engine::Ptr<EffectBase> mark = manager()->CreateEffect(1);     // waits for nobody
    engine::Ptr<EffectBase> passing = manager()->CreateEffect(3);  // removes itself when over
    std::shared_ptr<ProbeAttribute> forever = addProbe(passing.get(), -1, -1);
    holder->addChild(mark);
    holder->addChild(passing);
    frame();
    layer->removeChild(holder.get());
    frame();
    EXPECT_FALSE(isKept(mark.get()));
    EXPECT_EQ(mark->getParent(), holder.get());  // it stays with its parent
    EXPECT_TRUE(passing->IsRemove());  // its chain went with the scene: over at its next step
    EXPECT_EQ(ended, (std::vector<int>{1, 3}));  // the member of 3, then 3
    // The step before only flagged this effect, and the release follows in the next frame.
    frame();
    EXPECT_FALSE(isKept(passing.get()));
    // A node has one parent at a time, so the mark leaves the holder before the layer takes it.
    mark->removeFromParent();
    layer->addChild(mark);
    // Attaching it to the running scene is enough to be kept again, with no second CreateEffect;
    // the flag and the frame below show that it is then released like any other.
    EXPECT_TRUE(isKept(mark.get()));
    mark->SetRemove();
    frame();
    EXPECT_EQ(mark->getParent(), nullptr);
}

TEST_F(EffectManagerTest, LookupsByIdFindTheFirstAndRemovalsFlagEvery) {
    engine::Ptr<EffectBase> a = manager()->CreateEffect(1);
    engine::Ptr<EffectBase> b = manager()->CreateEffect(1);
    EXPECT_EQ(manager()->GetEffectById(1), a.get());
    EXPECT_EQ(manager()->GetEffectById(9), nullptr);
    manager()->RemoveEffectForID(1);
    EXPECT_TRUE(a->IsRemove());
    EXPECT_TRUE(b->IsRemove());
    EXPECT_EQ(manager()->GetEffectById(1), a.get());  // flagged, not yet released
    // No frame has run, so the end of an effect is reported when it is flagged and not when it is
    // released.
    EXPECT_EQ(ended, (std::vector<int>{1, 1}));
}

TEST_F(EffectManagerTest, AMissingEntryGivesNothingAndOneLogLine) {
    // The capture has to exist before the first request, since the second one for the same id adds
    // no line.
    engine::log::Capture capture;
    EXPECT_FALSE(manager()->CreateEffect(4242));
    EXPECT_FALSE(manager()->CreateEffect(4242));
    EXPECT_EQ(capture.countContaining("effect 4242"), 1u);
    EXPECT_TRUE(manager()->GetEffects().empty());
}

TEST_F(EffectManagerTest, CreationSetsPositionScaleKindTagsAndSnapshot) {
    auto owner = engine::make<ActorBase>(td::ActorType::Hero, "");
    owner->setTag(71);
    auto target = engine::make<ActorBase>(td::ActorType::Monster, "");
    target->setTag(72);
    engine::Ptr<EffectBase> mirrored =
        manager()->CreateEffect(2, owner.get(), target.get(), {3, 4});
    EXPECT_EQ(mirrored->getPosition(), engine::Vec2(3, 4));
    EXPECT_EQ(mirrored->getScaleX(), -1);
    EXPECT_EQ(mirrored->getScaleY(), 1);
    EXPECT_EQ(mirrored->GetSelfActorTag(), 71);
    EXPECT_EQ(mirrored->GetTargetActorTag(), 72);
    ASSERT_TRUE(mirrored->GetSelfActorParams());
    EXPECT_EQ(mirrored->GetSelfActorParams()->tag, 71);
    // Without an owner there is nothing to take a snapshot of, and the pointer stays empty.
    EXPECT_FALSE(manager()->CreateEffect(1)->GetSelfActorParams());
    // The special ids of the skeletal kind leave other kinds alone; a number scales particles.
    engine::Ptr<EffectBase> particle = manager()->CreateEffect(83);
    auto* kind = dynamic_cast<ParticleEffect*>(particle.get());
    ASSERT_TRUE(kind);
    // The scale of 2 goes to the particle node inside, and the effect's own node stays at 1.
    EXPECT_EQ(particle->getScaleX(), 1);
    EXPECT_EQ(kind->GetParticle()->getScaleX(), 2);
}

}  // namespace
}  // namespace effecttest
