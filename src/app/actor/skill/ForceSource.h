// The vampire boss's hex in its second fighting phase: between its two animations every living
// soldier of the other side, wherever it stands, receives the record's first buff group.
#pragma once

#include "app/actor/skill/SkillBase.h"

class ForceSource : public SkillBase {
public:
    using SkillBase::SkillBase;

    bool Execute(std::function<void()> endCallback = {}) override;
    /// Ready, and the boss is in its second fighting phase.
    bool IsTriggered() override;
    void HexAllSoldiers();
};
