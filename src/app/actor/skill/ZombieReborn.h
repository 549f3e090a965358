// A boss raises any fallen soldier or monster within reach, the player's side first, as a unit
// of the enemy side for good.
#pragma once

#include "app/actor/skill/RaiseDeadSkill.h"

#include <memory>

class ZombieReborn : public RaiseDeadSkill {
public:
    using RaiseDeadSkill::RaiseDeadSkill;

    /// Raises the corpse the last test chose; without one the cast ends at once.
    bool Execute(std::function<void()> endCallback = {}) override;
    /// The base test and a corpse within reach (else closed for the check gap).
    bool IsTriggered() override;

private:
    std::weak_ptr<ActorBase> m_pTarget;
};
