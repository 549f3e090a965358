/*
 * Heals wounded friends, chosen when the cast starts and checked again when the animation delivers
 * the heal. IsTriggered needs one friend at or below the trigger share, while FindWounded accepts
 * anyone below full HP, so a lightly hurt friend can be healed but cannot start the cast. Between
 * the cast and _Heal the choice is kept in the skill's target list. Delayed heals carry tags, not
 * pointers, and look their units up again.
 */
#include "app/actor/skill/AngelCure.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/skill/SkillSteps.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "native/CGameTileMap.h"

#include <algorithm>
#include <deque>

namespace {

constexpr int kSeniorId = 1022;

/// Current over maximum HP; nothing for a unit without HP.
std::optional<double> hpShare(const ActorBase& actor) {
    auto* unit = dynamic_cast<const Actor*>(&actor);
    if (!unit || unit->GetMaxHp() <= 0) {
        return std::nullopt;
    }
    return unit->GetCurHp() / unit->GetMaxHp();
}

}  // namespace

AngelCure::AngelCure(ActorBase* owner, int id, SkillInfo record)
    : SkillBase(owner, id, std::move(record)), m_bSenior(id == kSeniorId) {}

bool AngelCure::Check(ActorBase* actor) const {
    engine::Ptr<ActorBase> owner = GetActor();
    return owner && actor && !actor->IsDead() && skillsteps::IsFighter(*actor) &&
           skillsteps::IsWithin(*actor, owner->getPosition(), m_iAtkRangeSQ);
}

bool AngelCure::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    for (const auto& [tag, actor] : skillsteps::OwnSide(GetActor().get())) {
        std::optional<double> share = hpShare(*actor);
        if (share && *share <= kTriggerShare && Check(actor.get())) {
            return true;
        }
    }
    ResetCheckTime();
    return false;
}

std::vector<ActorBase*> AngelCure::FindWounded() const {
    std::deque<ActorBase*> wounded;
    // Starts at full share, so the first wounded unit found always goes to the front.
    double least = 1;
    for (const auto& [tag, actor] : skillsteps::OwnSide(GetActor().get())) {
        std::optional<double> share = hpShare(*actor);
        if (!share || *share <= 0 || *share >= 1 || !Check(actor.get())) {
            continue;
        }
        // Only the front place is ordered by share: 0.8, 0.5, 0.7, 0.3 in registry order give 0.3,
        // 0.5, 0.8, 0.7. An equal share goes to the back, so the earlier unit keeps its place.
        if (*share < least) {
            least = *share;
            wounded.push_front(actor.get());
        } else {
            wounded.push_back(actor.get());
        }
    }
    return {wounded.begin(), wounded.end()};
}

bool AngelCure::Execute(std::function<void()> endCallback) {
    SetTargets(FindWounded());
    if (GetTargets().empty()) {
        return Decline(endCallback);
    }
    m_fStartTime = 0;
    skillsteps::CastFirstAnimation(
        *this, [this] { _Heal(); }, std::move(endCallback));
    skillsteps::PlayCastSound(kSound);
    ShowSkillName();
    return true;
}

void AngelCure::_Heal() {
    std::vector<ActorBase*> wounded;
    for (ActorBase* actor : GetTargets()) {
        // Targets can die or leave the battle during the animation, so the chain is built from
        // those that remain.
        if (skillsteps::IsInBattle(actor) && !actor->IsDead()) {
            wounded.push_back(actor);
        }
    }
    SetTargets({});
    // The record holds a percentage: 25 becomes 0.25.
    double ratio = m_iSkillRatio / 100;
    double fixed = m_iSkillFixed;
    if (!wounded.empty()) {
        Cure(nullptr, wounded[0], ratio, fixed, 0);
    }
    if (m_bSenior) {
        // With five wounded the chain stops at the fourth; the second, third and fourth are healed
        // after 0.2, 0.4 and 0.6 s, each with half the ratio and half the fixed amount.
        int last = std::min(int(wounded.size()), kChainLength);
        for (int i = 2; i <= last; ++i) {
            Cure(wounded[i - 2], wounded[i - 1], ratio / 2, fixed / 2, float(i - 1) * kChainDelay);
        }
    }
}

void AngelCure::Cure(ActorBase* lastActor, ActorBase* target, double ratio, double fixed,
                     float delay) {
    if (!target) {
        return;
    }
    std::optional<int> lastTag = lastActor ? std::optional<int>(lastActor->getTag()) : std::nullopt;
    auto heal = [lastTag, targetTag = target->getTag(), ratio, fixed] {
        ActorManager* registry = ActorManager::GetInstance();
        auto* unit = dynamic_cast<Actor*>(registry->FindActorByTag(targetTag));
        if (!unit || unit->IsDead()) {
            return;  // gone, or fallen meanwhile: a heal would not raise the dead
        }
        // A unit with 800 maximum HP, ratio 0.25 and fixed 50 gains 250.
        unit->ChangeHp(unit->GetMaxHp() * ratio + fixed, false, nullptr);
        EffectManager* effects = EffectManager::GetInstance();
        ActorBase* previous = lastTag ? registry->FindActorByTag(*lastTag) : nullptr;
        native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
        // The link needs both ends and a map; when the previous unit is gone, the heal and its
        // glow still take place.
        if (previous && previous != unit && map) {
            if (auto link = effects->CreateEffect(kLinkEffect, previous, unit)) {
                link->AddToMap(map);
            }
        }
        if (auto glow = effects->CreateEffect(kHealEffect)) {
            glow->AddToActor(unit);
        }
    };
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    // The first heal has no delay and runs within this call; without a map to schedule on, the
    // chained ones do too.
    if (delay <= 0 || !map) {
        heal();
        return;
    }
    map->scheduleOnce(std::move(heal), delay);
}
