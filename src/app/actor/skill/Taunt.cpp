/*
 * Counts both sides in the caster's view and, when its own is smaller, keeps the counted enemies
 * as the skill's targets. Execute starts the cast, whose callback runs _Taunt on those stored
 * targets, so a passed IsTriggered has to come before each cast. The list is emptied at the start
 * of every test and after every taunt.
 */
#include "app/actor/skill/Taunt.h"

#include "app/actor/Actor.h"
#include "app/actor/skill/SkillSteps.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"

bool Taunt::IsTriggered() {
    SetTargets({});
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    if (Actor* unit = GetUnit()) {
        double view = unit->GetViewRange();
        engine::Vec2 here = unit->getPosition();
        auto counts = [&](const ActorBase& actor) {
            return !actor.IsDead() && actor.IsCanBuffed() &&
                   skillsteps::IsWithin(actor, here, view * view);
        };
        int own = 0;
        for (const auto& [tag, actor] : skillsteps::OwnSide(unit)) {
            own += counts(*actor);
        }
        std::vector<ActorBase*> enemies;
        for (const auto& [tag, actor] : GetOpposingActors()) {
            if (counts(*actor)) {
                enemies.push_back(actor.get());
            }
        }
        // Strictly fewer: 2 against 3 triggers, 3 against 3 does not and closes the test until the
        // next check time.
        if (own < int(enemies.size())) {
            SetTargets(enemies);
            return true;
        }
    }
    ResetCheckTime();
    return false;
}

bool Taunt::Execute(std::function<void()> endCallback) {
    m_fStartTime = 0;
    skillsteps::CastFirstAnimation(
        *this, [this] { _Taunt(); }, std::move(endCallback));
    if (engine::Ptr<ActorBase> owner = GetActor(); owner && m_atkEffect != 0) {
        if (auto shout = EffectManager::GetInstance()->CreateEffect(m_atkEffect)) {
            shout->AddToActor(owner.get(), kEffectZOrder);
        }
    }
    skillsteps::PlayCastSound(kSound);
    ShowSkillName();
    return true;
}

void Taunt::_Taunt() {
    engine::Ptr<ActorBase> owner = GetActor();
    if (owner && !m_pData.buff_id.empty()) {
        for (ActorBase* target : GetTargets()) {
            // The targets were chosen before the cast and may have left or died since; IsInBattle
            // comes first because the other two tests read the actor itself.
            if (!skillsteps::IsInBattle(target) || target->IsDead() || !target->IsCanBuffed()) {
                continue;
            }
            for (const std::optional<int>& id : m_pData.buff_id.front()) {
                if (!id || *id == 0) {
                    continue;
                }
                auto buff = BuffManager::GetInstance()->AddBuff(target, *id, {}, owner->getTag());
                // Only a buff that was really added and is of the taunting type redirects the
                // target; other buffs of the group leave its enemy unchanged.
                if (buff && buff->GetType() == td::BuffType::Taunted) {
                    target->SetEnemy(owner.get());
                }
            }
        }
    }
    SetTargets({});
    // The caster's own buffs do not depend on any target having been taunted.
    if (owner) {
        AddBuffs(owner.get(), m_pData.get_buff_id);
    }
}
