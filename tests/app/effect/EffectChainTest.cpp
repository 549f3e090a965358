// What is tested: the chain rule of an effect's attributes (when each starts, by the timeNext
// of the one before it) and when the effect counts as finished and flags itself.
// Setup: an entry with an empty chain, given a chain of scripted attributes, on a layer of the
// running scene; frames of 0.1 s.
#include "EffectFixture.h"

#include <vector>

namespace effecttest {
namespace {

struct Link {
    double timeNext;
    int overAfter;  ///< 0: over at its start; n: on its n-th step; -1: never
    bool removed = false;
};

struct ChainCase {
    const char* name;
    std::vector<Link> chain;
    bool overRemove;
    std::vector<int> startFrames;  ///< per link; 0 = on entering, -1 = never started
    int flaggedAt;                 ///< the frame that flags the effect, -1 = never
};

class EffectChain : public EffectTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(EffectChain, StartsEachLinkWhenThePreviousReleasesIt) {
    const ChainCase& c = GetParam();
    useTables(std::string(R"([{"id": 1, "type": "Skeleton", "file": "effect/EFT_shifa_01",
        "scale": 1, "attrs": [], "overRemove": )") +
              (c.overRemove ? "true" : "false") + "}]");
    engine::Ptr<EffectBase> effect = manager()->CreateEffect(1);
    ASSERT_TRUE(effect);
    std::vector<std::shared_ptr<ProbeAttribute>> probes;
    for (const Link& link : c.chain) {
        probes.push_back(addProbe(effect.get(), link.timeNext, link.overAfter));
        probes.back()->SetRemove(link.removed);
    }
    layer->addChild(effect);
    int flaggedAt = -1;
    for (int i = 0; i < 8; ++i) {
        frame();
        if (effect->IsRemove() && flaggedAt < 0) {
            flaggedAt = frameNo;
        }
    }
    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(probes[i]->startFrame, c.startFrames[i]) << "link " << i + 1;
        if (c.chain[i].removed) {
            EXPECT_EQ(probes[i]->steps, 0) << "a removed link gets no steps";
        }
    }
    EXPECT_EQ(flaggedAt, c.flaggedAt);
    EXPECT_EQ(ended.size(), c.flaggedAt < 0 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, EffectChain,
    ::testing::Values(
        // Place 0, looping animation 0, a move -1 that arrives on its third step, then area
        // damage 0, a sound 0 and a last animation -1: the three start in the move's last walk.
        ChainCase{"FallingStrike",
                  {{0, 0}, {0, 0}, {-1, 3}, {0, 0}, {0, 0}, {-1, 2}},
                  true,
                  {0, 0, 0, 3, 3, 3},
                  4},
        ChainCase{"EmptyFinishesAtTheFirstStep", {}, true, {}, 1},
        ChainCase{"EmptyWithoutOverRemoveStays", {}, false, {}, -1},
        ChainCase{"ZeroZeroMinusOneStartOnEntering",
                  {{0, 0}, {0, 0}, {-1, 2}, {0, -1}},
                  true,
                  {0, 0, 0, 2},
                  -1},
        // 0.5 s are counted on the fifth step of 0.1 s; the next starts in that same walk.
        ChainCase{"PositiveTimeReleasesWhenCounted", {{0.5, -1}, {0, -1}}, false, {0, 5}, -1},
        // Over but not yet released: the walk stops there, and the effect is finished.
        ChainCase{"OverButNotReleasedFinishesEarly", {{0.5, 0}, {0, 0}}, true, {0, -1}, 1},
        ChainCase{"MinusOneNeverOverHoldsForGood", {{-1, -1}, {0, 0}}, true, {0, -1}, -1},
        ChainCase{"OtherNegativeNeverReleases", {{-2, 0}, {0, 0}}, true, {0, -1}, 1},
        ChainCase{"RemovedLinkStillKeepsTheEffect", {{0, -1, true}}, true, {0}, -1}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(EffectTest, AnEffectFlaggedAtItsFirstStepIsReleasedAtTheNext) {
    useTables(R"([{"id": 1, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1,
        "overRemove": true, "attrs": []}])");
    engine::Ptr<EffectBase> effect = manager()->CreateEffect(1);
    layer->addChild(effect);
    frame();
    EXPECT_TRUE(effect->IsRemove());
    EXPECT_TRUE(isKept(effect.get()));
    EXPECT_EQ(effect->getParent(), layer.get());
    frame();
    EXPECT_FALSE(isKept(effect.get()));
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(ended, std::vector<int>{1});
}

TEST_F(EffectTest, FlaggingTwiceTellsTheTriggersOnce) {
    useTables(R"([{"id": 7, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1,
        "attrs": []}])");
    engine::Ptr<EffectBase> effect = manager()->CreateEffect(7);
    effect->SetRemove();
    effect->SetRemove();
    manager()->RemoveEffect(effect.get());
    EXPECT_EQ(ended, std::vector<int>{7});
}

}  // namespace
}  // namespace effecttest
