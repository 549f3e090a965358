// Raises a fallen opposing soldier or monster to fight for the caster's side for 10 s; a new
// raising ends the unit raised before.
#pragma once

#include "app/actor/skill/RaiseDeadSkill.h"

#include <memory>
#include <optional>

class DarkInvade : public RaiseDeadSkill {
public:
    /// Seconds a raised unit fights.
    static constexpr float InvadeTime = 10.f;
    static constexpr int kRaiseSound = 310;

    using RaiseDeadSkill::RaiseDeadSkill;

    void Update(float dt) override;
    /// Plays the cast; with a corpse chosen it raises it and answers true.
    bool Execute(std::function<void()> endCallback = {}) override;
    /// The base test and a corpse of the other side within reach (else closed for the check
    /// gap). Asking changes nothing on the map.
    bool IsTriggered() override;

    /// The unit fighting for the caster now, or null.
    Actor* GetInvader() const;
    bool IsInvading() const { return m_bIsInvading; }

private:
    std::weak_ptr<ActorBase> m_pCorpse;  ///< chosen by the last successful test
    std::weak_ptr<ActorBase> m_pTarget;  ///< the raised unit
    bool m_bIsInvading = false;
    float m_iTimeInterval = 0;
    std::optional<int> m_iRetiringTag;  ///< a raised unit replaced by a new one, ended next update
};
