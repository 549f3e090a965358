// The battle fixture with the buff and buff-type tables of these tests, a unit record with round
// numbers, skills for towers and heroes, a stand-in tower that runs the building states, and
// helpers that add buffs and read what is held.
#pragma once

#include "support/BattleFixture.h"

#include "app/actor/ActorBase.h"
#include "app/buff/BuffBase.h"
#include "app/buff/BuffManager.h"

#include <memory>
#include <string>
#include <vector>

class SkillManager;
class StateManager;

namespace bufftest {

using battletest::tileCentre;

/// One buff row of the fixture: id, type, value cell, custom_data cell, effect, time.
struct BuffRow {
    int id;
    int type;
    std::string value;
    std::string customData = {};
    int effect = 0;
    double time = -1;
};

/// The fixture's buff of each buff type is buff kTypeRowBase + type; its row comes from the
/// cases of the buff-type test (defined beside them).
constexpr int kTypeRowBase = 1000;
std::vector<BuffRow> TypeRows();

// Skills of the fixture: a tower's normal shot and its non-normal shot (range 200 each), a
// hero's aimed magic (cool-down 10 s) and its magic of random targets.
constexpr int kTowerShot = 10;
constexpr int kTowerSpecial = 11;
constexpr int kAimedMagic = 12;
constexpr int kRandomMagic = 13;

/// A tower of the battle's states: skills, interval and range, without the building's own
/// numbers. It records every cast it is asked for.
class TestTower : public ActorBase {
public:
    struct Cast {
        float time;
        int skillId;
        int enemyTag;
    };

    TestTower(std::vector<int> skills, double interval);
    ~TestTower() override;
    /// Starts the skills and the building states (the tower is on the map).
    void Start();
    void Update(float dt) override;

    SkillManager* GetSkillManager() const override { return m_skills.get(); }
    StateManager* GetStateManager() const { return m_states.get(); }
    bool IsInAttackRange(ActorBase* enemy) override;
    std::pair<bool, double> IsInViewRange(ActorBase* candidate) override;
    double GetAttackSpeed() const override { return m_interval; }
    void SelectPriorSkill() override;
    void Skill(int skillId, std::function<void()> endCallback = {}) override;
    void SetCurSkill(int skillId, bool) override { m_curSkill = skillId; }
    SkillBase* GetCurSkill() const override;
    bool IsDead() const override { return m_dead; }
    void SetDead(bool dead) { m_dead = dead; }

    std::vector<Cast> casts;
    float clock = 0;  ///< seconds of updates since Start

private:
    std::vector<int> m_skillIds;
    double m_interval;
    int m_curSkill = 0;
    bool m_dead = false;
    std::unique_ptr<SkillManager> m_skills;
    std::unique_ptr<StateManager> m_states;
};

class BuffTest : public battletest::BattleTest {
protected:
    std::vector<testsupport::FixtureTable> ExtraTables() const override;
    void SetUp() override;
    void TearDown() override;

    /// A unit of round numbers: 1000 HP, attack 100, defence 100, speed 100, interval 2 s, crit,
    /// dodge and block 10, career Saber by default; a soldier of either side.
    static ActorData UnitRecord(td::CareerType career = td::CareerType::Saber);
    std::shared_ptr<Actor> spawnUnit(engine::Vec2 point, bool enemy = false,
                                     td::CareerType career = td::CareerType::Saber);

    BuffManager* buffs() const { return BuffManager::GetInstance(); }
    std::shared_ptr<BuffBase> add(ActorBase* actor, int id, std::optional<int> objectTag = {},
                                  bool ignoreActorType = false);
    /// The ids of the held buffs of `type` on the actor, oldest first.
    std::vector<int> held(const ActorBase* actor, td::BuffType type) const;
    /// How many buffs the actor holds in all.
    int heldCount(const ActorBase* actor) const;

    /// Battle words shown while the test runs ("ref 5" for a "ref" over actor 5).
    std::vector<std::string> words;
};

}  // namespace bufftest
