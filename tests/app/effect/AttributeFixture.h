// The world of the attribute tests: the battle fixture's lane (24 x 8 tiles of 32 pixels) or a
// lane with a wall across it, effect tables written beside each test, a skill object that
// records what the attributes tell it, and a frame step that runs the effects and the Director
// while the units stand still.
#pragma once

#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/effect/SkillObject.h"
#include "support/BattleFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace attrtest {

/// The mission of the lane with a wall across column 12 (rows 1 to 6 closed).
constexpr int kWallMission = 1901;

/// A skill object that answers with set numbers and records the hooks' calls.
class RecordingSkill : public SkillObject {
public:
    double ratio = 100;
    double fixed = 0;
    bool mustHit = false;
    td::SkillType type = td::SkillType::Normal;
    std::pair<double, double> range{0, 0};

    std::vector<int> hits;                   ///< target tags; 0 for a call without a target
    std::vector<std::vector<int>> collided;  ///< the tags of each collision check

    double GetSkillRatio() const override { return ratio; }
    double GetSkillFixed() const override { return fixed; }
    bool IsMustHit() const override { return mustHit; }
    td::SkillType GetType() const override { return type; }
    std::pair<double, double> GetDamageRange() const override { return range; }
    void DidHit(ActorBase* target, EffectBase* effect) override;
    void DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) override;
};

class AttributeTest : public battletest::BattleTest {
protected:
    std::vector<testsupport::FixtureTable> ExtraTables() const override;
    void SetUp() override;
    void TearDown() override;

    /// Installs effect tables (JSON texts) and expects them free of problems.
    void useTables(const std::string& first, const std::string& second = "[]");
    /// A one-entry table: entry `id` of `kind` ("Skeleton", "Image", ...) with these attributes
    /// (a JSON list) and further keys (JSON members, without braces).
    static std::string entry(int id, const std::string& attrs, const std::string& kind = "Skeleton",
                             const std::string& more = "");
    /// The effect `id` created with owner and target and added to the map at `at`.
    engine::Ptr<EffectBase> onMap(int id, engine::Vec2 at, ActorBase* owner = nullptr,
                                  ActorBase* target = nullptr);
    /// One frame of the effects and the Director (the units do not act).
    void tick(float dt = 0.1f);
    void ticks(int n, float dt = 0.1f);
    /// A soldier that stands where it is put (own side, or the enemy's).
    std::shared_ptr<Actor> unit(engine::Vec2 at, bool enemy = false);

    EffectManager* effects() const { return EffectManager::GetInstance(); }
    std::vector<int> endedEffects() const;
};

}  // namespace attrtest
