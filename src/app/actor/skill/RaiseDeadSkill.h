// What the reanimation skills share: finding a corpse (a fallen soldier or monster still on the
// map, not a zombie) within the caster's reach, and raising it: the revival effect on it, its
// dead countdown started over so it stays, and half a second later its return on a side with
// the record's first buff group.
#pragma once

#include "app/actor/ActorManager.h"
#include "app/actor/skill/SkillBase.h"

#include <functional>

class RaiseDeadSkill : public SkillBase {
public:
    /// Seconds from the revival effect to the unit's return.
    static constexpr float kReviveDelay = 0.5f;

    using SkillBase::SkillBase;

protected:
    static bool IsCorpse(const ActorBase* actor);
    /// The first corpse of `side` in tag order within the attack range of the caster.
    ActorBase* FindCorpse(const ActorManager::ActorMap& side) const;
    /// Raises the corpse for `side` with the revival effect `effectId`; `onRisen` runs with it
    /// when it is back (on the map's clock: the caster need not be there any more).
    void RaiseCorpse(Actor& corpse, int effectId, td::GroupType side,
                     std::function<void(Actor&)> onRisen = {});
};
