// A defence tower: fixed, with hit points, it shoots with the skills of its record through the
// building states. Its numbers come from the side and the map: an enemy tower from the mission's
// tower hit points (or the robbed player's level on a rob map), an own tower from the player's
// base-camp level. When it falls it explodes and stays as a wreck; an enemy tower pays force.
#pragma once

#include "app/actor/ActorBase.h"
#include "app/info/InfoTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class SkillManager;
class StateManager;

class FangYuTa : public ActorBase {
public:
    FangYuTa(const TowerInfo& info, bool isEnemy);
    ~FangYuTa() override;

    /// Copies the record and sets the hit points and attack for the side and the map.
    void SetData(const TowerInfo& info, bool isEnemy);
    void onEnter() override;
    void onExit() override;
    void CreateAnimation(std::optional<std::string> file = std::nullopt) override;
    void Update(float dt) override;

    /// Never reports a fall: killing a tower counts no kill for the attacker.
    td::HpChange ChangeHp(double delta, bool isIndirect, td::Damageable* attacker) override;
    void OnDead(ActorBase* attacker) override;

    bool IsInAttackRange(ActorBase* enemy) override;
    /// Whether `enemy` is within the current skill's reach of `point` (chosen anew each time);
    /// false without a skill.
    bool IsInAttackRangeForPos(ActorBase* enemy, const engine::Vec2& point);
    /// A tower sees exactly as far as it shoots.
    std::pair<bool, double> IsInViewRange(ActorBase* enemy) override;
    void Skill(int skillId, std::function<void()> endCallback = {}) override;
    void SelectPriorSkill() override;
    void SetCurSkill(int skillId, bool changeState = false) override;
    SkillBase* GetCurSkill() const override;
    SkillManager* GetSkillManager() const override { return m_pSkillManager.get(); }
    StateManager* GetStateManager() const { return m_pStateManager.get(); }

    const TowerInfo& GetData() const { return m_pData; }
    bool IsCanBuffed() const override { return false; }
    bool IsCanBeMoved() const override { return false; }
    bool IsDead() const override { return m_iCurHp <= 0; }
    double GetCurHp() const { return m_iCurHp; }
    void SetCurHp(double hp) { m_iCurHp = hp; }
    double GetMaxHp() const { return m_iMaxHp; }
    double GetAttackValue() const override { return m_iAttack; }
    double GetAttackSpeed() const override { return m_pData.attack_speed.value_or(0); }
    double GetDefense() const override { return m_pData.def.value_or(0); }
    double GetSuckHp() const { return 0; }
    double GetReflect(td::CareerType) const { return 0; }

private:
    void CreateHPBar();
    void InitState();
    void InitSkill();
    void _OnSkeletonEvent(const std::string& event);

    double m_iMaxHp = 0;
    double m_iCurHp = 0;
    double m_iAttack = 0;
    TowerInfo m_pData;
    bool m_bIsEnemy = false;  ///< the side it was created for (its fall pays the player)
    std::unique_ptr<StateManager> m_pStateManager;
    std::unique_ptr<SkillManager> m_pSkillManager;
    int m_iCurSkillID = 0;
    engine::Ptr<engine::Node> m_pHpBar;  ///< the HP bar of the battle interface, once it exists
};
