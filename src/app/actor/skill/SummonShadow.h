// A hero's dark double: a summoned unit with half the hero's hit points (buffs included), a
// taunt, a death passive and the hero's normal attack, standing at the skill point for the
// seconds of `custom_data`.
#pragma once

#include "app/actor/skill/Summon.h"

class SummonShadow : public Summon {
public:
    static constexpr int kTauntSkill = 3053;
    static constexpr int kDeathSkill = 3054;

    using Summon::Summon;

    void DoSummon() override;
    /// The shadow's skills: the taunt, the death passive and the first normal attack of
    /// `skillIds` (when there is one).
    static td::IdList _filterSkill(const td::IdList& skillIds);
};
