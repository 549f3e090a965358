/*
 * Casts a group buff once both sides have someone in reach. IsTriggered only decides on the cast;
 * the receivers are chosen afresh in _Shield when the animation calls it, so units that entered or
 * left the range meanwhile are treated by their position at that moment.
 */
#include "app/actor/skill/AncientShield.h"

#include "app/actor/ActorBase.h"
#include "app/actor/skill/SkillSteps.h"

#include <algorithm>

bool AncientShield::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    engine::Ptr<ActorBase> owner = GetActor();
    if (owner) {
        engine::Vec2 here = owner->getPosition();
        auto friendNear = [&](const auto& entry) {
            return skillsteps::IsFighter(*entry.second) &&
                   skillsteps::IsWithin(*entry.second, here, m_iAtkRangeSQ);
        };
        auto anyNear = [&](const auto& entry) {
            return skillsteps::IsWithin(*entry.second, here, m_iAtkRangeSQ);
        };
        const auto& own = skillsteps::OwnSide(owner.get());
        const auto& other = GetOpposingActors();
        if (std::any_of(own.begin(), own.end(), friendNear) &&
            std::any_of(other.begin(), other.end(), anyNear)) {
            return true;
        }
    }
    // Reached without an owner or when either side has nobody in reach; a refusal by the base
    // class returns earlier, without this reset.
    ResetCheckTime();
    return false;
}

bool AncientShield::Execute(std::function<void()> endCallback) {
    m_fStartTime = 0;
    skillsteps::CastFirstAnimation(
        *this, [this] { _Shield(); }, std::move(endCallback));
    ShowSkillName();
    return true;
}

void AncientShield::_Shield() {
    engine::Ptr<ActorBase> owner = GetActor();
    // Taking the first group of an empty list would be undefined, hence the test.
    if (owner && !m_pData.buff_id.empty()) {
        engine::Vec2 here = owner->getPosition();
        // Walks a snapshot, so the loop stays valid even if giving a buff changes the side's
        // registry.
        for (const auto& [tag, actor] : ActorManager::Snapshot(skillsteps::OwnSide(owner.get()))) {
            if (!actor->IsDead() && skillsteps::IsFighter(*actor) &&
                skillsteps::IsWithin(*actor, here, m_iAtkRangeSQ)) {
                AddBuffs(actor.get(), m_pData.buff_id.front());
            }
        }
    }
}
