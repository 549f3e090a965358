/*
 * Deals one round of damage in a rectangle when the attribute starts. Active fills in what the
 * entry left unset from the effect's skill, gathers the opposing actors through FindTargets, which
 * puts each living one to IsInRange, then hurts them in turn and reports the hits to the skill.
 * The size and the building flag have to be settled before that search, because it reads both. The
 * attribute ends in the same call, whether or not anything was hit.
 */
#include "app/effect/attribute/RangeAttackAttribute.h"

#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Home.h"
#include "app/effect/EffectBase.h"
#include "app/utils/MathUtils.h"

#include <algorithm>
#include <cmath>

RangeAttackAttribute::RangeAttackAttribute(EffectBase* effect, double timeNext,
                                           std::optional<double> damage,
                                           std::optional<double> fixedDamage,
                                           std::optional<double> width,
                                           std::optional<double> height)
    : AttributeBase(td::AttributeType::RangeAttack, effect, timeNext),
      m_damage(damage),
      m_fixedDamage(fixedDamage),
      m_width(width),
      m_height(height) {}

void RangeAttackAttribute::Active() {
    AttributeBase::Active();
    const std::shared_ptr<SkillObject> skill = m_pEffect->GetSkill();
    bool mustHit = false;
    if (skill) {
        const td::SkillType type = skill->GetType();
        // These two skill types clear the flag that IsInRange reads, so FangYuTa and Home actors
        // are passed over in the search below.
        if (type == td::SkillType::FixedMagic || type == td::SkillType::RandomMagic) {
            m_bCanHurtBuildings = false;
        }
        // The skill only fills gaps: a value from the entry or from SetDamage wins, and a damage
        // of 0 counts as set.
        if (!m_damage) {
            m_damage = skill->GetSkillRatio();
        }
        if (!m_fixedDamage) {
            m_fixedDamage = skill->GetSkillFixed();
        }
        // The size is taken as a pair. An entry with width 200 but no height loses its 200, and
        // both come from the skill.
        if (!m_width || !m_height) {
            auto [w, h] = skill->GetDamageRange();
            m_width = w;
            m_height = h;
        }
        mustHit = skill->IsMustHit();
    }
    const std::optional<td::ActorParams>& owner = m_pEffect->GetSelfActorParams();
    // The list shares ownership, so an actor that drops out of the manager during the hits stays
    // valid until the loop is done. Without owner parameters the side is unknown and the list is
    // empty.
    std::vector<std::shared_ptr<ActorBase>> targets =
        FindTargets(owner ? std::optional(owner->group) : std::nullopt);
    if (skill) {
        skill->DidHit(nullptr, m_pEffect);  // where the blast landed, before its hits
    }
    for (const std::shared_ptr<ActorBase>& actor : targets) {
        // With neither an entry value nor a skill, the damage falls back to 100 and the fixed part
        // to 0. The skill hears of an actor only if HurtEnemy returned true.
        if (td::HurtEnemy(owner ? &*owner : nullptr, actor.get(), m_damage.value_or(100),
                          m_fixedDamage.value_or(0), mustHit) &&
            skill) {
            skill->DidHit(actor.get(), m_pEffect);
        }
    }
    SetOver();
}

std::vector<std::shared_ptr<ActorBase>> RangeAttackAttribute::FindTargets(
    std::optional<td::GroupType> ownerSide) const {
    std::vector<std::shared_ptr<ActorBase>> found;
    // Without a size (no entry keys, no skill) there is no rectangle to hit with.
    if (!ownerSide || !m_width || !m_height) {
        return found;
    }
    const ActorManager* registry = ActorManager::GetInstance();
    const ActorManager::ActorMap& side = *ownerSide == td::GroupType::Self
                                             ? registry->GetEnemyVec()
                                             : registry->GetSelfVec();
    const engine::Vec2 c = m_pEffect->getPosition();
    // The effect stands in the middle, so half the size is taken off: centre (300, 200) with 100
    // by 60 spans x 250 to 350 and y 170 to 230.
    const engine::Rect rect(float(c.x - *m_width / 2), float(c.y - *m_height / 2),
                            float(*m_width), float(*m_height));
    for (const auto& [tag, actor] : side) {
        if (actor && !actor->IsDead() && IsInRange(*actor, rect)) {
            found.push_back(actor);
        }
    }
    return found;
}

bool RangeAttackAttribute::IsInRange(ActorBase& actor, const engine::Rect& rect) const {
    const td::ActorType type = actor.GetType();
    if (!m_bCanHurtBuildings && (type == td::ActorType::FangYuTa || type == td::ActorType::Home)) {
        return false;
    }
    if (type == td::ActorType::Home) {
        if (actor.GetRealGroupType() == td::GroupType::Self) {
            // The shield is hit when a corner of the rectangle lies in its ellipse, the game's
            // balance: an area that only crosses the rim, or holds the whole shield, misses.
            // The base takes one hit however many corners lie inside.
            const auto& home = static_cast<const Home&>(actor);
            const float left = rect.getMinX(), right = rect.getMaxX();
            const float top = rect.getMaxY(), bottom = rect.getMinY();
            return home.IsInEllipse({left, top}) || home.IsInEllipse({left, bottom}) ||
                   home.IsInEllipse({right, top}) || home.IsInEllipse({right, bottom});
        }
        const engine::Size size = actor.GetContentSize();
        const engine::Vec2 p = actor.getPosition();
        const float w = size.width * actor.getScaleX();
        const float h = size.height * actor.getScaleY();
        // A mirrored actor has a negative scale. At x 500 with width 80 and scale -1, w is -80, so
        // the box starts at 420 and is 80 wide; min and fabs keep its size positive.
        const engine::Rect box(std::min(p.x, p.x + w), std::min(p.y, p.y + h), std::fabs(w),
                               std::fabs(h));
        return IsRectCross(box, rect);
    }
    const engine::Vec2 c = m_pEffect->getPosition();
    engine::Vec2 judge;
    if (actor.GetCareerType() == td::CareerType::Fly) {
        judge = actor.GetBeHitPos();
    } else {
        // The foot line's end that faces the effect.
        const engine::Vec2 p = actor.getPosition();
        const float half = std::fabs(actor.GetContentSize().width * actor.getScaleX()) / 2;
        // With the effect at x 300 and an actor at 380 whose scaled width is 60, the judged point
        // is 350. A rectangle 100 wide just reaches it, since a distance equal to half the width
        // still counts.
        judge = engine::Vec2(p.x > c.x ? p.x - half : p.x + half, p.y);
    }
    return std::fabs(judge.x - c.x) <= rect.size.width / 2 &&
           std::fabs(judge.y - c.y) <= rect.size.height / 2;
}
