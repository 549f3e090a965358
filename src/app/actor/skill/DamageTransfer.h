// Marks the opposing unit with the most hit points within reach: it is tinted blue and gains a
// tenth of its hit points, and the caster gets the record's own buffs bound to it.
#pragma once

#include "app/actor/skill/SkillBase.h"

#include <memory>

class DamageTransfer : public SkillBase {
public:
    using SkillBase::SkillBase;

    bool Execute(std::function<void()> endCallback = {}) override;
    /// The base test and an opposing hero, soldier or monster within reach (else closed for
    /// the check gap).
    bool IsTriggered() override;

    ActorBase* GetTarget() const { return m_pTarget.lock().get(); }

private:
    std::weak_ptr<ActorBase> m_pTarget;
};
