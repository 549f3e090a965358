/*
 * Picks up to three targets at once and strikes them one after another, each strike weaker and
 * later than the one before. Execute numbers the slots from FindTargets, Shock runs or schedules
 * each strike, and Strike does the damage, the hit work and the effects. Targets travel between
 * these steps as tags, not pointers, because an actor may leave the map before its strike is due.
 * The end callback does not wait for the delayed strikes.
 */
#include "app/actor/skill/normal/ChainNormal.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/utils/FunctionUtils.h"
#include "native/CGameTileMap.h"

#include <algorithm>

namespace {

std::optional<int> tagOf(ActorBase* actor) {
    return actor ? std::optional<int>(actor->getTag()) : std::nullopt;
}

}  // namespace

bool ChainNormal::Execute(std::function<void()> endCallback) {
    m_fStartTime = 0;
    std::vector<ActorBase*> targets = FindTargets();
    std::optional<int> previous;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Slots 0, 1 and 2 give 1, 0.8 and 0.6 at 0, 0.2 and 0.4 s. An empty first slot still uses
        // up its number, so the first unit actually struck then takes 80 % after 0.2 s.
        double factor = double(5 - i) / 5;  // 1.2 - 0.2 x the target's number
        std::optional<int> target = tagOf(targets[i]);
        Shock(previous, target, m_iSkillRatio * factor, m_iSkillFixed * factor,
              kStrikeGap * float(i));
        previous = target;
    }
    if (endCallback) {
        endCallback();
    }
    return true;
}

void ChainNormal::DidHit(ActorBase* target, EffectBase* effect) {
    SkillBase::DidHit(target, effect);
}

void ChainNormal::Shock(std::optional<int> previous, std::optional<int> target, double ratio,
                        double fixed, float delay) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    // The first strike lands within Execute itself; without a map there is nothing to schedule on,
    // so later strikes land at once too.
    if (delay <= 0 || !map) {
        Strike(previous, target, ratio, fixed);
        return;
    }
    // The scheduled call holds a strong pointer, so the skill lasts until its strike has run.
    auto self = std::static_pointer_cast<ChainNormal>(shared_from_this());
    map->scheduleOnce([self, previous, target, ratio,
                       fixed] { self->Strike(previous, target, ratio, fixed); },
                      delay);
}

void ChainNormal::Strike(std::optional<int> previousTag, std::optional<int> targetTag,
                         double ratio, double fixed) {
    ActorManager* registry = ActorManager::GetInstance();
    ActorBase* target = registry->FindActorByTag(targetTag);
    if (!target) {
        return;
    }
    std::optional<td::ActorParams> params;
    // The attacker's values are taken at the moment of the strike; if the owner has gone, the
    // damage is worked out without them.
    if (engine::Ptr<ActorBase> owner = GetActor()) {
        params = td::CreateActorParams(*owner);
    }
    // The hit work follows only a successful hit, but the link and the mark below appear on a miss
    // as well.
    if (td::HurtEnemy(params ? &*params : nullptr, target, ratio, fixed, IsMustHit())) {
        DidHit(target);
    }
    EffectManager* effects = EffectManager::GetInstance();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    ActorBase* previous = registry->FindActorByTag(previousTag);
    // The first strike has no previous unit and draws no link; neither does one whose previous
    // unit has left.
    if (previous && previous != target && map) {
        if (auto link = effects->CreateEffect(kLinkEffect, previous, target)) {
            link->AddToMap(map);
        }
    }
    if (auto mark = effects->CreateEffect(kMarkEffect)) {
        mark->AddToActor(target);
    }
}

std::vector<ActorBase*> ChainNormal::FindTargets() const {
    std::vector<ActorBase*> targets;
    engine::Ptr<ActorBase> owner = GetActor();
    ActorBase* enemy = owner ? owner->GetEnemy() : nullptr;
    // The first slot is the enemy's; one that fails the test leaves it empty.
    targets.push_back(Check(enemy, nullptr) ? enemy : nullptr);
    // When the enemy's slot is empty this is null, and Check measures the next unit from the owner
    // instead.
    ActorBase* previous = targets.front();
    for (const auto& [tag, actor] : GetOpposingActors()) {
        if (int(targets.size()) >= m_iChainCount) {
            break;
        }
        if (std::find(targets.begin(), targets.end(), actor.get()) != targets.end()) {
            continue;
        }
        // One pass in order: a unit out of reach of the current link is not tried again after the
        // chain has moved closer to it.
        if (Check(actor.get(), previous)) {
            targets.push_back(actor.get());
            previous = actor.get();
        }
    }
    return targets;
}

bool ChainNormal::Check(ActorBase* actor, ActorBase* previous) const {
    if (!actor || actor->IsDead()) {
        return false;
    }
    td::ActorType type = actor->GetType();
    if (type != td::ActorType::Soldier && type != td::ActorType::Hero &&
        type != td::ActorType::Monster) {
        return false;
    }
    engine::Ptr<ActorBase> owner = GetActor();
    ActorBase* from = previous ? previous : owner.get();
    // With neither a previous unit nor an owner there is no point to measure from, and the test
    // fails.
    return from && (actor->getPosition() - from->getPosition()).lengthSquared() <= m_iAtkRangeSQ;
}
