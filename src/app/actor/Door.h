// The gate a boss skill opens: 200 hit points, no attack, no buffs. At 0 hit points it tells the
// skill that opened it (so the skill may open another), shrinks away in 1 s and leaves.
#pragma once

#include "app/actor/ActorBase.h"

#include <memory>

/// What a gate tells the skill that opened it.
class DoorOwner {
public:
    virtual ~DoorOwner() = default;
    /// The gate has fallen: the skill forgets it.
    virtual void OnDoorDisapear() = 0;
};

class Door : public ActorBase {
public:
    static constexpr double kMaxHp = 200;

    Door();

    void onEnter() override;
    void Update(float dt) override;
    void PlayIdle();

    /// Never reports a fall: killing a gate counts no kill for the attacker.
    td::HpChange ChangeHp(double delta, bool isIndirect, td::Damageable* attacker) override;
    void OnDead(ActorBase* attacker) override;

    void SetBelongSkill(std::weak_ptr<DoorOwner> skill) { m_pSkill = std::move(skill); }
    bool IsCanBuffed() const override { return false; }
    bool IsCanBeMoved() const override { return false; }
    bool IsDead() const override { return m_iCurHp <= 0; }
    double GetDodgeRate(td::CareerType) const override { return 0; }
    double GetDefense() const override { return 0; }
    double GetCurHp() const { return m_iCurHp; }
    void SetCurHp(double hp) { m_iCurHp = hp; }
    double GetMaxHp() const { return m_iMaxHp; }

private:
    void CreateHPBar();

    double m_iMaxHp = kMaxHp;
    double m_iCurHp = kMaxHp;
    std::weak_ptr<DoorOwner> m_pSkill;
    engine::Ptr<engine::Node> m_pHpBar;  ///< the HP bar of the battle interface, once it exists
};
