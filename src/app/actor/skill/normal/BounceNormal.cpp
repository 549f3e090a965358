/*
 * Launches a projectile that carries its own Chain object, and lets each arrival decide whether
 * the same projectile flies on. An arrival reaches Bounce through Chain::DidHit, either directly
 * or by way of the skill's DidHit, which first looks up the chain on the effect. Bounce does the
 * normal attack's work, then either gives the projectile a new target and new attributes or
 * removes it. The chain holds the skill by shared pointer, so the skill outlives its flying shots.
 */
#include "app/actor/skill/normal/BounceNormal.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/utils/PackedCell.h"
#include "native/CGameTileMap.h"

#include <algorithm>

/// What one projectile's chain keeps; the projectile asks it for the ratio of its next hit
/// and reports its arrivals to it.
class BounceNormal::Chain : public SkillObject {
public:
    // m_pSkill is declared before m_iRatio and so is set first; the ratio has to be read through
    // the member, as the parameter has already been moved from.
    Chain(std::shared_ptr<BounceNormal> skill, td::GroupType side, std::optional<int> lastTarget)
        : m_pSkill(std::move(skill)),
          m_eSide(side),
          m_pLastTarget(lastTarget),
          m_iRatio(m_pSkill->RatioOfHit(1)) {}

    double GetSkillRatio() const override { return m_iRatio; }
    double GetSkillFixed() const override { return m_pSkill->GetSkillFixed(); }
    bool IsMustHit() const override { return m_pSkill->IsMustHit(); }
    td::SkillType GetType() const override { return m_pSkill->GetType(); }
    std::pair<double, double> GetDamageRange() const override { return m_pSkill->GetDamageRange(); }
    void DidHit(ActorBase* target, EffectBase* effect) override {
        // The skill may end the chain and the effect drops this object: keep both meanwhile.
        std::shared_ptr<BounceNormal> skill = m_pSkill;
        skill->Bounce(*this, target, effect);
    }
    void DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) override {
        m_pSkill->DidCollide(actors, effect);
    }

    const BounceNormal* Skill() const { return m_pSkill.get(); }

    std::shared_ptr<BounceNormal> m_pSkill;
    // Taken from the owner at launch, so later bounces need no owner to know whom to strike.
    td::GroupType m_eSide;
    std::optional<int> m_pLastTarget;
    // The number of the hit the projectile is flying to, counting from 1.
    int m_iBoundTime = 1;
    double m_iRatio;
};

namespace {

AttributeInfo attribute(td::AttributeType type, double timeNext) {
    AttributeInfo info;
    info.type = int(type);
    info.timeNext = timeNext;
    return info;
}

}  // namespace

BounceNormal::BounceNormal(ActorBase* owner, int id, SkillInfo record)
    : NormalSkill(owner, id, std::move(record)),
      m_iOriSkillRatio(m_pData.damage_ratio.value_or(100)) {
    std::vector<std::optional<double>> fields = td::ParseNumberFields(m_pData.custom_data);
    // An empty, fractional or unreadable field, or one below 1, leaves the maximum at 1, which
    // means no bounce.
    if (std::optional<int> times = fields.empty() ? std::nullopt : td::WholeNumber(fields[0]);
        times && *times >= 1) {
        m_iMaxTime = *times;
    }
    // Built once here and given to the projectile anew at each bounce by Bounce: fly to the
    // target, show the flash, then attack.
    AttributeInfo animate = attribute(td::AttributeType::Animate, 0);
    animate.keys.set("animation", "animation");
    animate.keys.set("loop", true);
    AttributeInfo track = attribute(td::AttributeType::Track, -1);
    track.keys.set("speed", kBounceSpeed);
    track.keys.set("rotate", true);
    AttributeInfo flash = attribute(td::AttributeType::NewEffect, -1);
    flash.keys.set("newID", kBounceFlash);
    m_bounceAttributes = {animate, track, flash, attribute(td::AttributeType::Attack, -1)};
}

double BounceNormal::RatioOfHit(int n) const {
    // 1.2 - 0.2 n, in fifths so that the steps are exact.
    return m_iOriSkillRatio * std::max(0, 6 - n) / 5;
}

void BounceNormal::Shoot() {
    engine::Ptr<ActorBase> owner = GetActor();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!owner || !map) {
        return;
    }
    ActorBase* target = owner->GetEnemy();
    if (m_atkEffect != 0) {
        if (auto flash = EffectManager::GetInstance()->CreateEffect(m_atkEffect, owner.get())) {
            flash->AddToActor(owner.get());
        }
    }
    if (m_trackEffect == 0) {
        return;
    }
    if (auto shot = CreateSkillEffect(m_trackEffect, target, GetShootPos())) {
        // A shot without a target leaves the tag empty, and Bounce then ends the chain at the
        // first arrival.
        std::optional<int> last;
        if (target) {
            last = target->getTag();
        }
        // The chain is set before the shot goes on the map, so it is in place for the first
        // arrival.
        shot->SetSkill(
            std::make_shared<Chain>(std::static_pointer_cast<BounceNormal>(shared_from_this()),
                                    owner->GetGroupType(), last));
        shot->AddToMap(map);
    }
}

BounceNormal::Chain* BounceNormal::ChainOf(EffectBase* effect) const {
    auto* chain = effect ? dynamic_cast<Chain*>(effect->GetSkill().get()) : nullptr;
    // Another bouncing skill's projectile also carries a Chain, so the type alone is not enough;
    // the chain must belong to this very skill.
    return chain && chain->Skill() == this ? chain : nullptr;
}

void BounceNormal::DidHit(ActorBase* target, EffectBase* effect) {
    if (Chain* chain = ChainOf(effect)) {
        // No endless loop: Chain::DidHit calls Bounce, which names NormalSkill::DidHit explicitly
        // instead of coming back here.
        chain->DidHit(target, effect);
        return;
    }
    NormalSkill::DidHit(target, effect);
}

void BounceNormal::Bounce(Chain& chain, ActorBase* target, EffectBase* effect) {
    // Comes before the chain is changed, so this arrival is worked out with its own ratio and not
    // the next one's.
    NormalSkill::DidHit(target, effect);
    if (!effect) {
        return;
    }
    // With a maximum of 3, arrivals 1 and 2 fly on and arrival 3 ends the chain, which makes three
    // hits in all.
    if (chain.m_iBoundTime < m_iMaxTime && chain.m_pLastTarget) {
        ActorBase* last = ActorManager::GetInstance()->FindActorByTag(chain.m_pLastTarget);
        // A last target that has left: the chain goes on from where the projectile arrived.
        engine::Vec2 from = last ? last->getPosition() : effect->getPosition();
        // Only the last target is left out, so a chain may return to an earlier one: A, B, A is
        // possible.
        std::vector<ActorBase*> candidates = FindTargets(chain.m_eSide, chain.m_pLastTarget, from);
        if (!candidates.empty()) {
            ActorBase* next = candidates[RandomInt(0, int(candidates.size()) - 1)];
            effect->SetTargetActor(next);
            // The old attributes go first; otherwise the new ones would be added to those of the
            // flight just ended.
            effect->ClearAllAttribute();
            EffectManager::GetInstance()->CreateAttribute(effect, m_bounceAttributes);
            ++chain.m_iBoundTime;
            chain.m_iRatio = RatioOfHit(chain.m_iBoundTime);
            chain.m_pLastTarget = next->getTag();
            return;
        }
    }
    // With no last target the test above fails, so a further arrival of this projectile could not
    // start a new bounce.
    chain.m_pLastTarget.reset();
    chain.m_iRatio = RatioOfHit(1);
    effect->SetRemove();
}

std::vector<ActorBase*> BounceNormal::FindTargets(td::GroupType side, std::optional<int> lastTag,
                                                  const engine::Vec2& from) const {
    ActorManager* registry = ActorManager::GetInstance();
    const ActorManager::ActorMap& opponents =
        side == td::GroupType::Self ? registry->GetEnemyVec() : registry->GetSelfVec();
    std::vector<ActorBase*> found;
    for (const auto& [tag, actor] : opponents) {
        if (lastTag && tag == *lastTag) {
            continue;
        }
        // Both sides are squared distances, which spares the square root; an actor exactly at the
        // range counts.
        if ((actor->getPosition() - from).lengthSquared() <= m_iAtkRangeSQ) {
            found.push_back(actor.get());
        }
    }
    return found;
}
