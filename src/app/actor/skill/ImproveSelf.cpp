/*
 * Runs the ordinary cast first and leaves the buffing to a timer on the caster, which looks the
 * caster up anew when it fires.
 */
#include "app/actor/skill/ImproveSelf.h"

#include "app/actor/ActorBase.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"

bool ImproveSelf::Execute(std::function<void()> endCallback) {
    SkillBase::Execute(std::move(endCallback));
    if (engine::Ptr<ActorBase> owner = GetActor()) {
        // Held weakly so that the pending timer does not keep the skill alive; once the skill is
        // gone the callback does nothing.
        std::weak_ptr<SkillBase> weak = weak_from_this();
        owner->scheduleOnce(
            [weak] {
                if (auto self = weak.lock()) {
                    static_cast<ImproveSelf&>(*self)._Improve();
                }
            },
            kBuffDelay);
    }
    return true;
}

void ImproveSelf::_Improve() {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return;
    }
    if (m_atkEffect != 0) {
        if (auto glow = EffectManager::GetInstance()->CreateEffect(m_atkEffect)) {
            glow->AddToActor(owner.get());
        }
    }
    AddBuffs(owner.get(), m_pData.get_buff_id);
}
