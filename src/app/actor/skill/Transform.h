// The guild boss changes form: its cast, then a tenth of a second later the boss's own change,
// whose end ends the cast. A new skill waits one whole cool-down before its first use.
#pragma once

#include "app/actor/skill/SkillBase.h"

class Transform : public SkillBase {
public:
    /// Seconds between the end of the cast animation and the change.
    static constexpr float kChangeDelay = 0.1f;

    Transform(ActorBase* owner, int id, SkillInfo record);

    bool Execute(std::function<void()> endCallback = {}) override;
};
