/*
 * IsTriggered chooses a corpse and keeps a weak reference to it; Execute uses that choice up and
 * raises it.
 */
#include "app/actor/skill/ZombieReborn.h"

#include "app/actor/Actor.h"

bool ZombieReborn::Execute(std::function<void()> endCallback) {
    auto corpse = std::dynamic_pointer_cast<Actor>(m_pTarget.lock());
    m_pTarget.reset();
    // The corpse may have vanished or stopped being one between test and cast, so it is tested
    // again.
    if (!corpse || !IsCorpse(corpse.get())) {
        // Nothing to raise: the cast is over at once, so the caster's attack goes on.
        return Decline(endCallback);
    }
    SkillBase::Execute(std::move(endCallback));
    RaiseCorpse(*corpse, m_atkEffect, td::GroupType::Enemy);
    return true;
}

bool ZombieReborn::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    ActorManager* registry = ActorManager::GetInstance();
    // The enemy side is searched only when the player's side offers no corpse.
    ActorBase* corpse = FindCorpse(registry->GetSelfVec());
    if (!corpse) {
        corpse = FindCorpse(registry->GetEnemyVec());
    }
    if (!corpse) {
        ResetCheckTime();
        return false;
    }
    m_pTarget = std::static_pointer_cast<ActorBase>(corpse->getPtr());
    return true;
}
