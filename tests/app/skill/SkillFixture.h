// The battle fixture with the skill, buff and effect tables of the skill tests, units of round
// numbers with a chosen skill list, a probe skill class that records what the skill manager
// and the effects ask of it, and helpers that read what a unit holds.
#pragma once

#include "support/BattleFixture.h"

#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillManager.h"
#include "app/buff/BuffManager.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/AudioEngine.h"

#include <memory>
#include <string>
#include <vector>

class EffectBase;
class FangYuTa;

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
constexpr int kMummy = 14;        // second animation one time in five
constexpr int kGun = 15;          // muzzle flash 23, bullets 21
constexpr int kSnipe = 17;
constexpr int kBounce = 32;       // three hits at most, range 200
constexpr int kCombo = 1001;      // always the combo, with buff 1
constexpr int kNoCombo = 1013;    // never the combo
constexpr int kPlainCombo = 1024; // always the combo, without buff
constexpr int kFire = 1008;
constexpr int kSeniorFire = 1020;
constexpr int kIce = 1009;
constexpr int kSeniorIce = 1021;
constexpr int kChain = 50;        // range 200, fixed damage 10
constexpr int kBolt = 21;         // charge 3, bolt 4, impact 24
constexpr int kShell = 61;        // flash 23, shot 21; cool-down 5 s
constexpr int kEmptyBolt = 9021;  // a bolt whose shot is a particle effect (no content size)
constexpr int kShot = 21;         // the effect of the fixture's shots
constexpr int kShellTower = 8000; // interval 1.5 s
constexpr int kBoltTower = 8001;  // interval 2 s
constexpr int kAttackSound = 101; // the units' attack sound
constexpr int kReady = 3998;      // unit skill of no class of its own, cool-down 10 s

// Buffs of the fixture tables.
constexpr int kAtkBuff = 1;        // attack +20 %
constexpr int kDefBuff = 2;        // defence +20 %
constexpr int kSkillCdBuff = 3;    // skill cool-down +50 %
constexpr int kCauseBuff = 4;      // every hit gives buff 1
constexpr int kCauseSkill = 5;     // every hit casts skill 50
constexpr int kZombieBuff = 6;     // zombie
constexpr int kDodgeBuff = 7;      // dodge +30

/// Plays nothing and lists the sound effects played.
class RecordingAudio : public engine::SilentAudioBackend {
public:
    std::vector<std::string> played;

    bool loadEffect(const std::string&) override { return true; }
    bool playEffect(engine::AudioHandle, const std::string& path, bool) override {
        played.push_back(path);
        return true;
    }
};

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
    /// A unit of `skills` whose states do not attack by themselves (the test casts for it).
    std::shared_ptr<Actor> spawnOwner(engine::Vec2 point, std::vector<int> skills = {kMelee});
    /// A target: an enemy unit without skills that neither attacks nor moves.
    std::shared_ptr<Actor> spawnDummy(engine::Vec2 point, double dodge = 0);
    /// The skill record of the fixture table.
    static SkillInfo Record(int id);
    /// A probe skill of `record` owned by `owner`.
    static std::shared_ptr<ProbeSkill> Probe(ActorBase* owner, const SkillInfo& record);

    /// A tower of the own side from the fixture's tower table, on the map.
    std::shared_ptr<FangYuTa> spawnTower(int id, engine::Vec2 point);
    /// The kept effects of `id`, in the order they were made.
    std::vector<EffectBase*> effectsOf(int id) const;
    /// How many effects of `id` were made since the test began, as seen at each frame of
    /// tick() and now (an effect that came and went within one frame is missed).
    int madeOf(int id);

    BuffManager* buffs() const { return BuffManager::GetInstance(); }
    /// The ids of the buffs held by the actor and not ending, by type order then age.
    std::vector<int> held(const ActorBase* actor) const;

    float clock = 0;                 ///< seconds stepped by tick()
    void tick(float seconds);        ///< step() that also advances `clock` and sees effects
    std::vector<std::string> words;  ///< battle words shown ("miss 5", "name 7")
    RecordingAudio* audio = nullptr;
    std::vector<std::shared_ptr<EffectBase>> seen;  ///< every effect seen, held (no reuse)
    std::unique_ptr<engine::AudioEngine> audioEngine;
};

}  // namespace skilltest
