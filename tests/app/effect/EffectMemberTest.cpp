// What is tested: member effects: how many are made and in which order, where they are placed,
// how they follow their owner, and how they leave after it.
// Setup: small entries of stand-in skeletons and the shell's smoke particles, on a layer of the
// running scene; frames of 0.1 s.
#include "app/effect/ParticleEffect.h"
#include "engine/particle/ParticleSystem.h"

#include "EffectFixture.h"

#include <vector>

namespace effecttest {
namespace {

// Builds owners with members from these entries and reads the members back from GetMembers, which
// holds for each its effect, offset and layer order. A member is an effect of its own in the
// manager's list and a sibling of its owner on the layer, not its child, so place, turn and
// removal have to be handed on by the owner. Entries 10 and 20 serve the making and placing, 30
// the following and 40 the leaving.
const char* const kTables = R"([
  {"id": 10, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1, "attrs": [],
   "members": [{"id": 11, "count": 3, "zorder": 0}, {"id": 12, "zorder": 1, "x": 5, "y": 6}]},
  {"id": 11, "type": "Skeleton", "file": "effect/EFT_beiji_01", "scale": 1, "attrs": []},
  {"id": 12, "type": "Skeleton", "file": "effect/EFT_beiji_01", "scale": 1, "attrs": []},
  {"id": 20, "type": "Skeleton", "file": "effect/EFT_niaoqun_01", "scale": 1, "attrs": [],
   "members": [{"id": 11, "count": 8, "posRange": [200, 200], "zorder": -1}]},
  {"id": 30, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1, "attrs": [],
   "members": [{"id": 11, "zorder": 0},
               {"id": 12, "zorder": 0, "noPos": true},
               {"id": 13, "zorder": 0, "noRotate": true}]},
  {"id": 13, "type": "Skeleton", "file": "effect/EFT_beiji_01", "scale": 1, "attrs": []},
  {"id": 40, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1, "attrs": [],
   "members": [{"id": 11, "zorder": -1}, {"id": 2, "zorder": -1, "delayRemove": 1}]},
  {"id": 2, "type": "Particle", "file": "Effect/paodanyanwu", "scale": 1, "attrs": []}
])";

class EffectMembers : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        useTables(kTables);
    }
};

TEST_F(EffectMembers, MembersAreMadeCountTimesAndKeptBeforeTheirOwner) {
    engine::Ptr<EffectBase> owner = manager()->CreateEffect(10);
    ASSERT_TRUE(owner);
    std::vector<int> ids;
    for (const auto& effect : manager()->GetEffects()) {
        ids.push_back(effect->GetID());
    }
    // Three copies of 11 from the count, one 12 since no count is written, then the owner: five
    // effects for one call. Members standing before their owner also matters when it leaves, as
    // the last test shows.
    EXPECT_EQ(ids, (std::vector<int>{11, 11, 11, 12, 10}));
    ASSERT_EQ(owner->GetMembers().size(), 4u);
    EXPECT_EQ(owner->GetMembers()[3].pos, engine::Vec2(5, 6));
    EXPECT_EQ(owner->GetMembers()[3].zorder, 1);
}

TEST_F(EffectMembers, EachCopyOfARangeGetsItsOwnOffsetAndIsPlacedBesideTheOwner) {
    engine::Ptr<EffectBase> owner = manager()->CreateEffect(20, nullptr, nullptr, {300, 200});
    layer->addChild(owner, 5);
    ASSERT_EQ(owner->GetMembers().size(), 8u);
    std::vector<engine::Vec2> offsets;
    for (const ::EffectMember& m : owner->GetMembers()) {
        // A range of 200 gives offsets from -99 to 100, which is 200 whole steps with the lower
        // end of -100 left out.
        EXPECT_GE(m.pos.x, -99);
        EXPECT_LE(m.pos.x, 100);
        EXPECT_GE(m.pos.y, -99);
        EXPECT_LE(m.pos.y, 100);
        EXPECT_EQ(m.effect->getParent(), layer.get());
        // The member's order is added to the owner's: 5 + (-1) = 4, so the copies are drawn behind
        // it.
        EXPECT_EQ(m.effect->getLocalZOrder(), 4);
        EXPECT_EQ(m.effect->getPosition(), engine::Vec2(300, 200) + m.pos);
        offsets.push_back(m.pos);
    }
    // Differing ends show an offset drawn for each copy and not one drawn for the whole member
    // line.
    EXPECT_NE(offsets.front(), offsets.back());
}

TEST_F(EffectMembers, MembersFollowTheOwnersOwnMovementOnly) {
    engine::Ptr<EffectBase> owner = manager()->CreateEffect(30, nullptr, nullptr, {100, 100});
    std::shared_ptr<ProbeAttribute> mover = addProbe(owner.get(), -1, -1);
    // The move happens inside the owner's own step, which is the movement that members take over.
    mover->onStep = [&owner] {
        owner->setPosition(owner->getPosition() + engine::Vec2(10, 0));
        owner->setRotation(30);
    };
    layer->addChild(owner);
    // The indexes follow the order of the entry: 0 is plain, 1 has noPos, 2 has noRotate.
    const std::vector<::EffectMember>& members = owner->GetMembers();
    frame();
    EXPECT_EQ(members[0].effect->getPosition(), engine::Vec2(110, 100));
    EXPECT_EQ(members[0].effect->getRotation(), 30);
    EXPECT_EQ(members[1].effect->getPosition(), engine::Vec2(100, 100));  // noPos
    EXPECT_EQ(members[2].effect->getRotation(), 0);                       // noRotate
    // A move from outside the chain (a node action between two steps) leaves them behind.
    mover->onStep = nullptr;
    // With onStep cleared the chain itself moves nothing, so the jump to (500, 500) is the one
    // change that members could pick up in the next frame.
    owner->setPosition(500, 500);
    frame();
    EXPECT_EQ(members[0].effect->getPosition(), engine::Vec2(110, 100));
}

TEST_F(EffectMembers, MembersLeaveWithTheOwnerOrAfterTheirDelay) {
    engine::Ptr<EffectBase> owner = manager()->CreateEffect(40);
    layer->addChild(owner);
    engine::Ptr<EffectBase> plain = owner->GetMembers()[0].effect;
    engine::Ptr<EffectBase> smoke = owner->GetMembers()[1].effect;
    // Entry 2 is of the Particle type, which makes the static_cast valid. The raw pointer is
    // borrowed; `smoke` keeps its effect alive for the reads after the owner has gone.
    auto* particles = static_cast<ParticleEffect*>(smoke.get())->GetParticle();
    ASSERT_TRUE(particles);
    frame();
    owner->SetRemove();
    frame();  // the owner leaves; its plain member goes in the same pass
    EXPECT_FALSE(isKept(owner.get()));
    EXPECT_FALSE(isKept(plain.get()));
    EXPECT_EQ(plain->getParent(), nullptr);
    EXPECT_TRUE(isKept(smoke.get()));
    EXPECT_FALSE(particles->isActive());  // stopped emitting at once
    // Eight frames are 0.8 s, short of the delay of 1 s. Three more pass the full second and leave
    // room for the release that follows the flag.
    frames(8);
    EXPECT_FALSE(smoke->IsRemove());
    frames(3);
    EXPECT_FALSE(isKept(smoke.get()));
    // The smoke is reported last, when its delay has run out, although it stopped emitting as the
    // owner left.
    EXPECT_EQ(ended, (std::vector<int>{40, 11, 2}));
}

}  // namespace
}  // namespace effecttest
