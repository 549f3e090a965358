// A chance, when the unit takes a direct blow at low health, of its own buffs and of the
// record's first buff group on the attacker. The chance and the HP threshold (both in percent)
// are the record's custom data "chance#threshold"; without both it never works.
#pragma once

#include "app/actor/skill/SkillBase.h"

#include <optional>

class GetHurtPassive : public SkillBase {
public:
    GetHurtPassive(ActorBase* owner, int id, SkillInfo record);

    void Active() override { m_bActive = true; }
    void Inactive() override { m_bActive = false; }
    void OnGetHurt(ActorBase* attacker) override { OnWork(attacker); }
    /// At or below the threshold, the chance (no cool-down, no check gap).
    bool IsTriggered() override;
    void OnWork(ActorBase* attacker);

private:
    std::optional<double> m_fChance;
    std::optional<double> m_fHpPercent;
    bool m_bActive = false;
};
