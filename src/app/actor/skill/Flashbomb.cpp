/*
 * Starts the cast animation and a delayed throw side by side: the animation's end runs the end
 * callback, while a timer on the caster creates the bomb and puts it on the map.
 */
#include "app/actor/skill/Flashbomb.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/skill/SkillSteps.h"
#include "app/effect/EffectBase.h"
#include "native/CGameTileMap.h"

bool Flashbomb::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    ActorBase* enemy = GetOwnerEnemy();
    return enemy && enemy->GetType() != td::ActorType::Home;
}

bool Flashbomb::Execute(std::function<void()> endCallback) {
    m_fStartTime = 0;
    skillsteps::PlayOnce(*this, skillsteps::FirstAnimation(*this),
                         [endCallback = std::move(endCallback)] {
                             if (endCallback) {
                                 endCallback();
                             }
                         });
    if (engine::Ptr<ActorBase> owner = GetActor()) {
        // The timer holds the skill weakly, so a skill that goes within the 0.6 s is not kept
        // alive and no bomb is thrown.
        std::weak_ptr<SkillBase> weak = weak_from_this();
        owner->scheduleOnce(
            [weak] {
                if (auto self = weak.lock()) {
                    static_cast<Flashbomb&>(*self).CastBomb();
                }
            },
            kThrowDelay);
    }
    skillsteps::PlayCastSound(kSound);
    ShowSkillName();
    return true;
}

void Flashbomb::CastBomb() {
    engine::Ptr<ActorBase> owner = GetActor();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!owner || !map || m_trackEffect == 0) {
        return;
    }
    // The enemy is read at the throw, so it can differ from the one the trigger check saw.
    if (auto bomb = CreateSkillEffect(m_trackEffect, owner->GetEnemy(), GetShootPos())) {
        bomb->AddToMap(map);
    }
}
