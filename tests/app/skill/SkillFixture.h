// The battle fixture with the skill, buff and effect tables of the skill tests, units of round
// numbers with a chosen skill list, a probe skill class that records what the skill manager
// and the effects ask of it, and helpers that read what a unit holds.
#pragma once

#include "support/BattleFixture.h"

#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillManager.h"
#include "app/buff/BuffManager.h"

#include <memory>
#include <string>
#include <vector>

namespace skilltest {

using battletest::tileCentre;

// Skills of the fixture tables (see SkillFixture.cpp for their rows).
constexpr int kMelee = 1;         // normal melee attack, range 50
constexpr int kRanged = 2;        // normal ranged attack with projectile 21, range 300
constexpr int kTenSeconds = 5;    // unit skill, cool-down 10 s
constexpr int kBuffing = 6;       // unit skill whose hits give buffs 1 and 2
constexpr int kThreeNames = 7;    // unit skill of three animations
constexpr int kNamed = 8;         // unit skill whose name floats ("word" 1)
constexpr int kMapSkill = 2055;   // hero map skill (FixedMagic)
constexpr int kCastBomb = 3107;   // a skill without target
constexpr int kReady = 3998;      // unit skill of no class of its own, cool-down 10 s

// Buffs of the fixture tables.
constexpr int kAtkBuff = 1;        // attack +20 %
constexpr int kDefBuff = 2;        // defence +20 %
constexpr int kSkillCdBuff = 3;    // skill cool-down +50 %
constexpr int kCauseBuff = 4;      // every hit gives buff 1
constexpr int kCauseSkill = 5;     // every hit casts skill 50
constexpr int kZombieBuff = 6;     // zombie
constexpr int kDodgeBuff = 7;      // dodge +30

/// A skill that counts what it is asked: passive starts and stops, kills and hurts heard,
/// exits, casts (each ends at once).
class ProbeSkill : public SkillBase {
public:
    using SkillBase::SkillBase;

    void Active() override { actives.push_back(clock ? *clock : 0); }
    void Inactive() override { ++inactives; }
    void OnKillEnemy(int tag) override { kills.push_back(tag); }
    void OnGetHurt(ActorBase*) override { ++hurts; }
    void OnExit() override {
        ++exits;
        SkillBase::OnExit();
    }
    bool Execute(std::function<void()> endCallback) override {
        ++casts;
        m_fStartTime = 0;
        if (endCallback) {
            endCallback();
        }
        return true;
    }

    const float* clock = nullptr;  ///< the test's clock, read at each start
    std::vector<float> actives;
    int inactives = 0;
    std::vector<int> kills;
    int hurts = 0;
    int exits = 0;
    int casts = 0;
};

class SkillTest : public battletest::BattleTest {
protected:
    std::vector<testsupport::FixtureTable> ExtraTables() const override;
    void SetUp() override;
    void TearDown() override;

    /// A unit of round numbers (1000 HP, attack 100, defence 0, interval 1 s, hit 100, crit 0)
    /// with `skills`, on the own side or the enemy's; dodge `dodge` percent.
    static ActorData UnitRecord(std::vector<int> skills = {kMelee}, double dodge = 0);
    std::shared_ptr<Actor> spawnUnit(engine::Vec2 point, std::vector<int> skills = {kMelee},
                                     bool enemy = false, double dodge = 0);
    /// The skill record of the fixture table.
    static SkillInfo Record(int id);
    /// A probe skill of `record` owned by `owner`.
    static std::shared_ptr<ProbeSkill> Probe(ActorBase* owner, const SkillInfo& record);

    BuffManager* buffs() const { return BuffManager::GetInstance(); }
    /// The ids of the buffs held by the actor and not ending, by type order then age.
    std::vector<int> held(const ActorBase* actor) const;

    float clock = 0;                 ///< seconds stepped by tick()
    void tick(float seconds);        ///< step() that also advances `clock`
    std::vector<std::string> words;  ///< battle words shown ("miss 5", "name 7")
};

}  // namespace skilltest
