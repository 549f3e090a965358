/*
 * Chooses between an area blast and a single projectile by how near the opponents are. IsTriggered
 * stores the kind, and for the projectile the target's tag; Execute picks the animation from the
 * kind and Shoot releases the matching effect. A successful test therefore has to come before the
 * cast, and a later test may replace the stored choice.
 */
#include "app/actor/skill/CrossChop.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/effect/EffectManager.h"
#include "native/CGameTileMap.h"

CrossChop::CrossChop(ActorBase* owner, int id, SkillInfo record)
    : SkillBase(owner, id, std::move(record)) {
    if (auto* unit = dynamic_cast<Actor*>(owner)) {
        // Kept squared to match lengthSquared in the test: a view of 300 is stored as 90000. It is
        // read once here, so a later change of the unit's view range has no effect.
        double view = unit->GetViewRange();
        m_iViewSQ = view * view;
    }
}

bool CrossChop::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return false;
    }
    ActorBase* inView = nullptr;
    for (const auto& [tag, actor] : GetOpposingActors()) {
        td::ActorType type = actor->GetType();
        if (actor->IsDead() || type == td::ActorType::Home || type == td::ActorType::FangYuTa) {
            continue;
        }
        double distanceSQ = (actor->getPosition() - owner->getPosition()).lengthSquared();
        // One opponent within reach settles the kind at once, even if units seen earlier in the
        // walk were only in view.
        if (distanceSQ <= m_iAtkRangeSQ) {
            m_eAttackType = AttackType::Range;
            return true;
        }
        if (distanceSQ <= m_iViewSQ) {
            // Each further unit in view replaces the one before. With a reach of 100 and a view of
            // 300, opponents met at 250 and then 280 leave the one at 280 as the target.
            inView = actor.get();
        }
    }
    if (inView) {
        m_eAttackType = AttackType::Seckill;
        // The tag is kept instead of a pointer, because the unit may be gone by the time Shoot
        // runs.
        m_iTargetTag = inView->getTag();
        return true;
    }
    ResetCheckTime();
    return false;
}

bool CrossChop::Execute(std::function<void()> endCallback) {
    m_fStartTime = 0;
    // The position of the name in the "#" list: 0 for the area kind, 1 for anything else, a kind
    // not yet chosen included.
    std::size_t index = m_eAttackType == AttackType::Range ? 0 : 1;
    PlayCastAnimation(monsterskill::NameAt(monsterskill::TableRecord(*this).skill_name, "#", index),
                      std::move(endCallback));
    return true;
}

void CrossChop::Shoot() {
    engine::Ptr<ActorBase> owner = GetActor();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!owner || !map) {
        return;
    }
    const SkillInfo record = monsterskill::TableRecord(*this);
    const engine::Vec2 from = GetShootPos();
    if (m_eAttackType == AttackType::Range) {
        int blast = record.atk_effect.value_or(0);
        if (blast != 0) {
            if (auto effect = CreateSkillEffect(blast, nullptr, from)) {
                effect->AddToMap(map);
            }
        }
    } else if (m_eAttackType == AttackType::Seckill) {
        ActorBase* target = ActorManager::GetInstance()->FindActorByTag(m_iTargetTag);
        // Used up by one shot, whether or not a projectile results; the next target has to come
        // from a new test.
        m_iTargetTag.reset();
        int shot = record.track_effect.value_or(0);
        if (target && shot != 0) {
            // Without the skill the projectile hurts with the values of its own entry.
            if (auto effect =
                    EffectManager::GetInstance()->CreateEffect(shot, owner.get(), target, from)) {
                effect->AddToMap(map);
            }
        }
    }
}
