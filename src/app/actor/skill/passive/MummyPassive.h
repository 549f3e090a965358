// The paired mummy's combined form: a ring under the boss while the passive runs, and while its
// companion stands within 200 px the combo buffs and the joined hands (Combo); farther apart
// the buffs end and the hands part (Decompose). Stopping the passive takes all of it away.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillSteps.h"

class MummyPassive : public SkillBase {
public:
    /// Pixels within which the pair is combined.
    static constexpr float COMBO_DIS = 200;
    /// Depth of the ring on the boss.
    static constexpr int kRingZOrder = -1;

    using SkillBase::SkillBase;

    void Active() override;
    /// Ends the ring, the combo buffs and the combined form.
    void Inactive() override;
    void Update(float dt) override;
    void OnExit() override;
    using SkillBase::AddBuffs;
    /// Adds the combo buffs (a boss takes them even where they count as harmful) and keeps them.
    void AddBuffs(const td::IdList& ids);
    void RemoveBuffs();
    bool IsCombined() const { return m_bCombined; }

private:
    void _Apart();

    engine::Ptr<EffectBase> m_pRing;
    skillsteps::HeldBuffs m_buffs;
    bool m_bCombined = false;
    bool m_bActive = false;
};
