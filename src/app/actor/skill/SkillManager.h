// The skills of one battle owner (a unit or a tower): builds the class for a skill id, keeps
// the active skills in preference order, chooses the current skill, casts, starts the passive
// skills one after another and passes kill and hurt events to the passives that react.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "app/info/InfoTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ActorBase;

class SkillManager {
public:
    using SkillPtr = std::shared_ptr<SkillBase>;

    explicit SkillManager(ActorBase* owner);

    /// Starts the passive skills (the i-th after (i - 1) x 2 s).
    void OnEnter();
    void OnExit();
    void Update(float dt);

    /// Casts the active skill `id` when its cool-down is over.
    bool Skill(int id, std::function<void()> endCallback = {});
    /// Makes the best ready skill the owner's current skill.
    void SelectPriorSkill();
    int GetRandomSkill() const;
    SkillBase* GetNormalSkill() const;
    SkillBase* GetSkill(int id) const;
    SkillBase* GetPassiveSkill(int id) const;
    void OnKillEnemy(int enemyTag);
    void OnGetHurt(ActorBase* attacker);

    /// Builds and files the skill; an id without a record is skipped with a log line.
    void AddSkill(int id, std::optional<int> priority = std::nullopt,
                  const SkillInfo* record = nullptr);
    /// The skill object of the class for the id, or null.
    SkillPtr CreateSkill(int id, const SkillInfo* record = nullptr);
    SkillPtr CreateNormalSkill(int id, const SkillInfo& record);
    SkillPtr CreateSoldierSkill(int id, const SkillInfo& record);
    SkillPtr CreatePassiveSkill(int id, const SkillInfo& record);
    SkillPtr CreateHeroSkill(int id, const SkillInfo& record);
    void RemoveSkill(int id);
    void EmptySkill();
    void DoPassiveSkill();
    void StopPassiveSkill();

    bool HasSkillNoTarget() const;
    bool SetCurrSkillNoTarget();
    static bool IsSkillNoTarget(const SkillBase* skill);

    const std::vector<SkillPtr>& GetActiveSkills() const { return m_vActiveSkills; }
    const std::vector<SkillPtr>& GetPassiveSkills() const { return m_vPassiveSkills; }

private:
    bool _CheckSkillCanAutoSelect(const SkillBase& skill) const;

    ActorBase* m_pActor;  ///< the owner holds this manager, so it outlives it
    std::vector<SkillPtr> m_vActiveSkills;
    std::vector<SkillPtr> m_vPassiveSkills;
    bool m_bIsPVP = false;
};
