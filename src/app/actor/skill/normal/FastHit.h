// A normal attack with a combo: with the odds of its record the unit plays its first animation
// (a special sound, its name shown and, when the record names one, a buff on itself), otherwise
// its second or third animation.
#pragma once

#include "app/actor/skill/normal/NormalSkill.h"

#include <optional>

class FastHit : public NormalSkill {
public:
    /// The sound of the combo.
    static constexpr int kComboSound = 202;

    /// `custom_data`: the combo odds in percent, then optionally the buff id of the combo
    /// ("30#404"); odds that are not a number never combo.
    FastHit(ActorBase* owner, int id, SkillInfo record);

    bool Execute(std::function<void()> endCallback = {}) override;

private:
    double m_odds = 0;
    std::optional<int> m_specialBuff;
};
