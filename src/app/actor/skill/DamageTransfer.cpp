/*
 * Picks the opposing unit with the most hit points and ties the caster's own buffs to it.
 * IsTriggered finds the unit and holds it weakly; Execute takes it, checks it again and applies
 * the tint, the hit points and the buffs. A cast without a preceding successful test has no target
 * and declines.
 */
#include "app/actor/skill/DamageTransfer.h"

#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/buff/BuffManager.h"

#include <algorithm>

bool DamageTransfer::Execute(std::function<void()> endCallback) {
    auto target = std::dynamic_pointer_cast<Actor>(m_pTarget.lock());
    // Dropped before the checks, so a declined cast also uses up the choice and the next one needs
    // a new test.
    m_pTarget.reset();
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner || !target || !target->IsCanAttacked()) {
        return Decline(endCallback);
    }
    SkillBase::Execute(std::move(endCallback));
    target->setColor(engine::Color3B::BLUE);
    // A tenth of the current hit points, not of the maximum: a unit at 500 is changed by 50.
    target->ChangeHp(target->GetCurHp() * 0.1, true, owner.get());
    for (const std::optional<int>& id : m_pData.get_buff_id) {
        if (id && *id != 0) {
            // The buff goes to the caster; the target enters only through its tag. Empty and zero
            // ids are skipped.
            BuffManager::GetInstance()->AddBuff(owner.get(), *id, {}, target->getTag());
        }
    }
    return true;
}

bool DamageTransfer::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return false;
    }
    const engine::Vec2 centre = owner->getPosition();
    const double reachSQ = m_iAtkRangeSQ;
    std::vector<ActorBase*> found = ActorManager::GetInstance()->FindActorByFunc(
        [&](ActorBase* actor) {
            // The static casts to Actor in the sort below rely on this filter.
            td::ActorType type = actor->GetType();
            if (type != td::ActorType::Soldier && type != td::ActorType::Monster &&
                type != td::ActorType::Hero) {
                return false;
            }
            engine::Vec2 d = actor->getPosition() - centre;
            return double(d.x) * d.x + double(d.y) * d.y <= reachSQ;
        },
        owner->GetGroupType() == td::GroupType::Self);
    if (found.empty()) {
        ResetCheckTime();
        return false;
    }
    // Stable, so equal units keep the order in which they were found: of 300, 500 and 500 the
    // first 500 is taken.
    std::stable_sort(found.begin(), found.end(), [](ActorBase* a, ActorBase* b) {
        return static_cast<Actor*>(a)->GetCurHp() > static_cast<Actor*>(b)->GetCurHp();
    });
    m_pTarget = std::static_pointer_cast<ActorBase>(found.front()->getPtr());
    return true;
}
