/*
 * Casts at once and buffs later: the cast part runs the base skill and plays a sound, then a timer
 * on the caster picks the mates and hands out the effect and the buffs. The choice is made when
 * the timer fires, so it depends on where units stand and who is alive at that moment, not at the
 * cast.
 */
#include "app/actor/skill/ImproveMate.h"

#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/utils/SoundUtil.h"

bool ImproveMate::Execute(std::function<void()> endCallback) {
    SkillBase::Execute(std::move(endCallback));
    G_SoundUtil().PlaySound(kCastSound);
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return true;
    }
    // The timer holds the skill weakly, so if the skill is destroyed within the delay the callback
    // does nothing.
    std::weak_ptr<SkillBase> weakSelf = shared_from_this();
    owner->scheduleOnce(
        [weakSelf] {
            auto self = std::static_pointer_cast<ImproveMate>(weakSelf.lock());
            if (!self) {
                return;
            }
            for (ActorBase* mate : self->FindMates()) {
                if (self->m_atkEffect != 0) {
                    if (auto effect =
                            EffectManager::GetInstance()->CreateEffect(self->m_atkEffect)) {
                        effect->AddToActor(mate);
                    }
                }
                // front() on an empty list is undefined, so a record without buff groups stops at
                // the effect.
                if (!self->m_pData.buff_id.empty()) {
                    AddBuffs(mate, self->m_pData.buff_id.front());
                }
            }
        },
        kBuffDelay);
    return true;
}

std::vector<ActorBase*> ImproveMate::FindMates() const {
    std::vector<ActorBase*> mates;
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return mates;
    }
    ActorManager* registry = ActorManager::GetInstance();
    const ActorManager::ActorMap& side = owner->GetGroupType() == td::GroupType::Self
                                             ? registry->GetSelfVec()
                                             : registry->GetEnemyVec();
    // Comparing squares spares the root: a range of 300 by 200 gives 60000, a circle with a radius
    // of about 245.
    const double reachSQ = m_iDamageRangeW * m_iDamageRangeH;
    const engine::Vec2 centre = owner->getPosition();
    for (const auto& [tag, actor] : side) {
        td::ActorType type = actor->GetType();
        if (type != td::ActorType::Hero && type != td::ActorType::Soldier &&
            type != td::ActorType::Monster) {
            continue;
        }
        // A fallen mate gains nothing (the buffs would be refused) and shows nothing.
        if (actor->IsDead()) {
            continue;
        }
        engine::Vec2 d = actor->getPosition() - centre;
        if (double(d.x) * d.x + double(d.y) * d.y <= reachSQ) {
            mates.push_back(actor.get());
        }
    }
    return mates;
}
