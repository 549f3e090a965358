// An aiming mark put on the caster's enemy; the mark's effect delivers the strike (its damage
// through the skill and the skill's debuffs on the struck unit).
#pragma once

#include "app/actor/skill/SkillBase.h"

#include <optional>

class NuclearDetected : public SkillBase {
public:
    /// Depth of the mark on its target.
    static constexpr int kMarkZOrder = 100;
    static constexpr int kSound = 208;

    using SkillBase::SkillBase;

    /// Ready, and the caster's enemy can be attacked (it becomes the target).
    bool IsTriggered() override;
    /// Refused (end callback only, the cool-down left alone) when the target is gone or can no
    /// longer be attacked.
    bool Execute(std::function<void()> endCallback = {}) override;

private:
    std::optional<int> m_iTargetTag;
};
