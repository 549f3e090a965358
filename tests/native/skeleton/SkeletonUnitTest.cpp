// The game's skeletal node over the engine's skeletons: creation, queued animations, one event
// handler per kind, the logical content size and bones; and the preload managers.
#include "engine/core/Director.h"
#include "engine/skeleton/SkeletonCache.h"
#include "native/ParticleManager.h"
#include "native/SkeletonUnit.h"
#include "native/ZGameControl.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using native::SkeletonUnit;
using native::SpineEvent;
using Kind = engine::AnimationEventKind;

namespace {

/// A two-bone skeleton: "attack" (0.5 s, "hit" at 0.2 s) and "stand" (1 s).
class SkeletonUnitTest : public ::testing::Test {
protected:
    // The skeleton and its atlas share one stem, and the unit is created from that stem without an
    // extension. The atlas names no image, so the tests need no texture.
    void SetUp() override {
        engine::Director::reset();
        m_dir.write("unit.json", R"({
          "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 10, "y": 20}],
          "attachments": [{"name": "body", "x": 0, "y": 25, "width": 30, "height": 50}],
          "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
          "animations": {
            "attack": {"duration": 0.5, "events": [[0.2, "hit"]]},
            "stand": {"duration": 1.0}
          }})");
        m_dir.write("unit.atlas", R"({"image": null, "regions": {}})");
        m_file = (m_dir.path() / "unit").string();
    }
    void TearDown() override {
        // The cache is a singleton that outlives the test, so it is emptied here; otherwise a
        // later test could find a skeleton that it never loaded.
        engine::SkeletonCache::getInstance().clear();
        engine::Director::reset();
    }

    testsupport::TempDir m_dir;
    // Path without extension; it is both the name to load from and the key under which the cache
    // holds the skeleton.
    std::string m_file;
};

}  // namespace

TEST_F(SkeletonUnitTest, MissingSkeletonGivesNothing) {
    EXPECT_EQ(SkeletonUnit::create((m_dir.path() / "nothing").string()), nullptr);
    EXPECT_FALSE(native::SkeletonManager::GetInstance()->PreloadData("no/such_skeleton"));
    // Preloading fills the same cache under the same name, which is what the next check looks at
    // before any unit exists.
    ASSERT_TRUE(native::SkeletonManager::GetInstance()->PreloadData(m_file));
    EXPECT_TRUE(engine::SkeletonCache::getInstance().contains(m_file));
    auto unit = SkeletonUnit::create(m_file);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->FindAnimation("attack"));
    EXPECT_FALSE(unit->FindAnimation("fly"));
    // An unknown animation is refused with false, so a caller can tell that nothing was started.
    EXPECT_FALSE(unit->PlayAni("fly"));
}

TEST_F(SkeletonUnitTest, QueuedAnimationPlaysAfterTheCurrentOne) {
    auto unit = SkeletonUnit::create(m_file);
    ASSERT_NE(unit, nullptr);
    std::vector<std::string> started;
    unit->registerSpineEventHandler([&](const SpineEvent& e) { started.push_back(e.animation); },
                                    Kind::Start);
    unit->PlayAni("attack", false);
    // The last argument queues "stand" behind "attack" instead of replacing it. "attack" is played
    // without a loop, so it has an end for the queue to wait for.
    unit->PlayAni("stand", true, true);
    // At 0.3 s the 0.5 s attack is still running; the next 0.3 s brings the total to 0.6 s, past
    // its end, so "stand" has taken over.
    unit->update(0.3f);
    EXPECT_EQ(unit->getCurrentAnimation(), "attack");
    unit->update(0.3f);
    EXPECT_EQ(unit->getCurrentAnimation(), "stand");
    EXPECT_EQ(started, (std::vector<std::string>{"attack", "stand"}));

    // Without queue the new animation replaces the current one at once.
    unit->PlayAni("attack", true, false);
    unit->update(0.01f);
    EXPECT_EQ(unit->getCurrentAnimation(), "attack");
}

TEST_F(SkeletonUnitTest, LaterHandlerReplacesTheEarlierOne) {
    auto unit = SkeletonUnit::create(m_file);
    ASSERT_NE(unit, nullptr);
    int first = 0;
    std::vector<std::pair<std::string, std::string>> events;
    unit->registerSpineEventHandler([&](const SpineEvent&) { ++first; }, Kind::Event);
    // Same kind as the handler above, so this one takes its place and the first counter must stay
    // 0. The Complete handler below is of another kind and works beside it.
    unit->registerSpineEventHandler(
        [&](const SpineEvent& e) { events.emplace_back(e.animation, e.eventData.name); },
        Kind::Event);
    int completes = 0;
    unit->registerSpineEventHandler([&](const SpineEvent&) { ++completes; }, Kind::Complete);
    unit->PlayAni("attack");
    // The first step passes the "hit" at 0.2 s. The second reaches 0.6 s, which is 0.1 s into the
    // next round and short of its "hit" at 0.7 s, so exactly one event and one completion are due.
    unit->update(0.3f);
    unit->update(0.3f);  // past the end: one completion, the loop restarts
    EXPECT_EQ(first, 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(std::string("attack"), std::string("hit")));
    EXPECT_EQ(completes, 1);
}

TEST_F(SkeletonUnitTest, ContentSizeAndBones) {
    auto unit = SkeletonUnit::create(m_file);
    ASSERT_NE(unit, nullptr);
    unit->PlayAni("stand");
    // A zero step updates the unit once without moving the animation's time.
    unit->update(0.f);
    // Unset, the size of the drawing: the 30 x 50 body.
    EXPECT_EQ(unit->GetContentSize(), engine::Size(30, 50));
    unit->SetContentSize(80, 120);
    EXPECT_EQ(unit->GetContentSize(), engine::Size(80, 120));
    // Two sizes exist side by side: the logical one set through SetContentSize, and the engine
    // node's own, which stays zero.
    EXPECT_EQ(unit->getContentSize(), engine::Size());  // the node's own size is untouched

    unit->setScale(-2.f, 2.f);  // mirrored and scaled: bone positions stay unscaled
    // The "hand" bone is offset by (10, 20) from the root; had the node's scale been applied, the
    // result would be (-20, 40).
    EXPECT_EQ(unit->FindBonePos("hand"), engine::Vec2(10, 20));
    // A missing bone gives the zero vector, which a bone at the origin would give as well; the
    // null from FindBoneNode is what tells the two apart.
    EXPECT_EQ(unit->FindBonePos("tail"), engine::Vec2());
    EXPECT_EQ(unit->FindBoneNode("tail"), nullptr);
    engine::Node* hand = unit->FindBoneNode("hand");
    ASSERT_NE(hand, nullptr);
    // The bone's node is a child of the unit, so it belongs to the unit's tree and the raw pointer
    // must not outlive it.
    EXPECT_EQ(hand->getParent(), unit.get());
}

TEST_F(SkeletonUnitTest, SceneSwitchResetDropsPreloadsAndOwnPause) {
    ASSERT_TRUE(native::SkeletonManager::GetInstance()->PreloadData(m_file));
    ASSERT_TRUE(native::ParticleManager::GetInstance()->AddPlistData("particles/fire.plist"));
    EXPECT_NE(native::ParticleManager::GetInstance()->CreateParticle("particles/fire.plist"),
              nullptr);
    EXPECT_EQ(native::ParticleManager::GetInstance()->CreateParticle("particles/none.plist"),
              nullptr);
    auto* director = engine::Director::getInstance();
    director->setOwnPause(true);
    // Type 3 leaves the preloaded skeleton and the pause as they are, while type 2 below drops
    // both; the order lets one setup serve both checks.
    native::ZGameControl::ClearValueForType(3);  // entering a map keeps both
    EXPECT_TRUE(director->isOwnPause());
    EXPECT_TRUE(engine::SkeletonCache::getInstance().contains(m_file));
    native::ZGameControl::ClearValueForType(2);
    EXPECT_FALSE(director->isOwnPause());
    EXPECT_FALSE(engine::SkeletonCache::getInstance().contains(m_file));
}
