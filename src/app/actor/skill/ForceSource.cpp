/*
 * Chains the cast through animation callbacks: the first animation's end casts the hex and starts
 * the second animation, whose end runs the end step and then the end callback.
 */
#include "app/actor/skill/ForceSource.h"

#include "app/actor/Actor.h"
#include "app/actor/skill/MonsterSkillSupport.h"

#include <memory>
#include <vector>

bool ForceSource::IsTriggered() {
    return SkillBase::IsTriggered() &&
           monsterskill::IsBossInPhase(*this, VampireBoss::BossState::Normal2);
}

bool ForceSource::Execute(std::function<void()> endCallback) {
    Actor* boss = GetUnit();
    if (!boss) {
        return Decline(endCallback);
    }
    m_fStartTime = 0;
    const std::string second = monsterskill::NameAt(m_pData.skill_name, ";", 1);
    // Held by the callbacks, this pointer keeps the skill alive until the chain has run.
    auto self = std::static_pointer_cast<ForceSource>(shared_from_this());
    monsterskill::PlayThen(
        *boss, monsterskill::NameAt(m_pData.skill_name, ";", 0),
        [self, second, endCallback = std::move(endCallback)]() mutable {
            self->HexAllSoldiers();
            auto over = [self, endCallback = std::move(endCallback)] {
                self->ExecuteOver();
                if (endCallback) {
                    endCallback();
                }
            };
            // The boss is looked up again, since it may have gone during the first animation.
            if (Actor* caster = self->GetUnit()) {
                monsterskill::PlayThen(*caster, second, std::move(over));
            }
        });
    return true;
}

void ForceSource::HexAllSoldiers() {
    // An empty list must stop here, because front() below needs at least one entry.
    if (!GetActor() || m_pData.buff_id.empty()) {
        return;
    }
    // A snapshot: the hex may change what the registry holds.
    std::vector<std::shared_ptr<ActorBase>> soldiers;
    for (const auto& [tag, actor] : GetOpposingActors()) {
        // Only type and life decide here; distance does not.
        if (actor->GetType() == td::ActorType::Soldier && !actor->IsDead()) {
            soldiers.push_back(actor);
        }
    }
    for (const std::shared_ptr<ActorBase>& soldier : soldiers) {
        AddBuffs(soldier.get(), m_pData.buff_id.front());
    }
}
