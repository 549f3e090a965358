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
    /// Seconds between the starts of two passive skills.
    static constexpr float kPassiveStagger = 2.f;

    explicit SkillManager(ActorBase* owner);

    /// Starts the passive skills (the i-th after (i - 1) x 2 s).
    void OnEnter();
    /// Every skill exits (the owner leaves the scene).
    void OnExit();
    void Update(float dt);
    /// The memory Update() reads, by steps as ActorBase::PrefetchForUpdate: 0 this manager,
    /// 1 its lists, 2 the skills.
    void PrefetchForUpdate(int step) const;

    /// Casts the active skill `id` when its cool-down is over.
    bool Skill(int id, std::function<void()> endCallback = {});
    /// Makes the best ready skill the owner's current skill.
    void SelectPriorSkill();
    int GetRandomSkill() const;
    SkillBase* GetNormalSkill() const;
    SkillBase* GetSkill(int id) const;
    SkillBase* GetPassiveSkill(int id) const;
    /// Tells the kill passives (through SkillBase::OnKillEnemy).
    void OnKillEnemy(int enemyTag);
    /// Tells the get-hurt passives (through SkillBase::OnGetHurt).
    void OnGetHurt(ActorBase* attacker);

    /// Builds and files the skill; an id without a record is skipped with a log line.
    void AddSkill(int id, std::optional<int> priority = std::nullopt,
                  const SkillInfo* record = nullptr);
    /// Files a skill object already made: a passive at the back of the passive list (started
    /// by the next OnEnter); an active one in front, with priority `priority` (the others of
    /// that number or more move up by one) or, without one, the count of actives plus one.
    void AddSkillObject(SkillPtr skill, std::optional<int> priority = std::nullopt);
    /// The skill object of the class for the id (from `record`, else the table's record), or
    /// null; not filed.
    SkillPtr CreateSkill(int id, const SkillInfo* record = nullptr);
    /// The class tables (SkillClassTable.cpp).
    SkillPtr CreateNormalSkill(int id, const SkillInfo& record);
    SkillPtr CreateSoldierSkill(int id, const SkillInfo& record);
    SkillPtr CreatePassiveSkill(int id, const SkillInfo& record);
    SkillPtr CreateHeroSkill(int id, const SkillInfo& record);
    /// Drops the first skill of that id (a passive is deactivated first); it exits.
    void RemoveSkill(int id);
    /// Drops every skill (passives deactivated first); they exit.
    void EmptySkill();
    /// Starts the passives: the first at once, the i-th after (i - 1) x 2 s on the owner.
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
