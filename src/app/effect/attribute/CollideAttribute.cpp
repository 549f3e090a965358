/*
 * Checks at intervals which actors stand in a rectangle centred on the effect and hands them to
 * its skill. Update picks the sides to scan, CollideCheck counts and collects the actors, and
 * DoCollide delivers the batch and empties it. m_count runs on across checks, while m_found holds
 * the current batch only. Depending on m_overType, elapsed time or the hit count ends the
 * attribute.
 */
#include "app/effect/attribute/CollideAttribute.h"

#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/effect/EffectBase.h"

CollideAttribute::CollideAttribute(EffectBase* effect, double timeNext,
                                   std::optional<double> groupType, std::optional<double> overType,
                                   std::optional<double> value, std::optional<double> width,
                                   std::optional<double> height)
    : AttributeBase(td::AttributeType::Collide, effect, timeNext),
      m_value(value.value_or(0)),
      m_width(width),
      m_height(height) {
    // Numbers outside 0 to 2 leave the member's default in place; a fraction is cut, so 1.5
    // becomes 1.
    if (groupType && *groupType >= 0 && *groupType <= 2) {
        m_groupType = GroupType(int(*groupType));
    }
    if (overType && *overType >= 0 && *overType <= 2) {
        m_overType = OverType(int(*overType));
    }
}

void CollideAttribute::Active() {
    AttributeBase::Active();
    if (const std::optional<td::ActorParams>& owner = m_pEffect->GetSelfActorParams()) {
        m_ownerSide = owner->group;
    }
    // If either size is absent the skill replaces both: a width of 200 without a height is lost.
    if ((!m_width || !m_height) && m_pEffect->GetSkill()) {
        auto [w, h] = m_pEffect->GetSkill()->GetDamageRange();
        m_width = w;
        m_height = h;
    }
}

void CollideAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (!m_bActive || m_bOver) {
        return;
    }
    // Time is counted on every update, not per check, and the update that reaches m_value ends
    // without a scan.
    if (m_overType == OverType::Time) {
        m_elapsed += dt;
        if (m_elapsed >= m_value) {
            SetOver();
            return;
        }
    }
    m_checkTimer += dt;
    if (m_checkTimer < CHECK_TIME_GAP) {
        return;
    }
    // Reset to zero, not lowered by the gap: a long frame causes one check and does not catch up
    // on others.
    m_checkTimer = 0;
    // Without a size (no entry keys, no skill) the rectangle holds nobody.
    const engine::Vec2 c = m_pEffect->getPosition();
    const double w = m_width.value_or(0), h = m_height.value_or(0);
    // A centre of (100,50) with size 40 x 20 gives the corner (80,40).
    const engine::Rect rect(float(c.x - w / 2), float(c.y - h / 2), float(w), float(h));
    const bool all = m_groupType == GroupType::All;
    const bool own = m_groupType == GroupType::Self;
    const bool foes = m_groupType == GroupType::Enemy;
    const bool ownerSelf = m_ownerSide == td::GroupType::Self;
    const bool ownerEnemy = m_ownerSide == td::GroupType::Enemy;
    if (m_width && m_height) {
        // Sides are relative to the owner: `Enemy` with an owner on the enemy side scans the own
        // registry, and `All` scans both. A false from Scan means the batch has already been
        // delivered, so the return avoids a second DoCollide.
        if ((all || (own && ownerSelf) || (foes && ownerEnemy)) && !Scan(false, rect)) {
            return;
        }
        if ((all || (own && ownerEnemy) || (foes && ownerSelf)) && !Scan(true, rect)) {
            return;
        }
    }
    // Runs even when nobody was found, so the skill is told of each completed check, with an empty
    // list if need be.
    DoCollide();
}

bool CollideAttribute::Scan(bool enemySide, const engine::Rect& rect) {
    const ActorManager* registry = ActorManager::GetInstance();
    const ActorManager::ActorMap& side = enemySide ? registry->GetEnemyVec()
                                                   : registry->GetSelfVec();
    for (const auto& [tag, actor] : side) {
        // The dead are passed over on both sides alike.
        if (actor && !actor->IsDead() && CollideCheck(rect, *actor)) {
            // Leaves the loop right after the delivery, without stepping further through a map
            // that the skill's hook may have changed.
            return false;
        }
    }
    return true;
}

bool CollideAttribute::CollideCheck(const engine::Rect& rect, ActorBase& actor) {
    if (!rect.containsPoint(actor.getPosition())) {
        return false;
    }
    // Counts hits, not different actors: one actor standing inside for three checks counts as 3.
    ++m_count;
    if (m_pEffect->GetSkill()) {
        m_found.push_back(&actor);
    }
    // Over is set before the delivery, so the attribute is already finished when the skill's hook
    // runs. With m_value 0 the first hit is enough.
    if (m_overType == OverType::Count && m_count >= m_value) {
        SetOver();
        DoCollide();
        return true;
    }
    return false;
}

void CollideAttribute::DoCollide() {
    const std::shared_ptr<SkillObject> skill = m_pEffect->GetSkill();
    if (skill) {
        skill->DidCollide(m_found, m_pEffect);
    }
    // The list holds bare pointers, so it is emptied after each delivery and none is kept until
    // the next check.
    m_found.clear();
}
