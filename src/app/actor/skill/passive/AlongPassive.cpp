/*
 * Checks at each update whether the unit stands alone, and gives or ends its buffs when that
 * changes. The held buffs themselves serve as the memory of the last state.
 */
#include "app/actor/skill/passive/AlongPassive.h"

#include "app/actor/Actor.h"

void AlongPassive::Inactive() {
    m_buffs.EndAll();
    m_bActive = false;
}

bool AlongPassive::CheckAlong() const {
    Actor* unit = GetUnit();
    if (!unit) {
        return false;
    }
    for (const auto& [tag, actor] : skillsteps::OwnSide(unit)) {
        td::ActorType type = actor->GetType();
        // The unit is in its own side's list and must be left out, or it would never be alone. The
        // range is a squared distance.
        if (actor.get() != unit && type != td::ActorType::Home && type != td::ActorType::FangYuTa &&
            skillsteps::IsWithin(*actor, unit->getPosition(), m_iAtkRangeSQ)) {
            return false;
        }
    }
    return true;
}

void AlongPassive::Update(float dt) {
    SkillBase::Update(dt);
    Actor* unit = skillsteps::UnitWhileActive(*this, m_bActive);
    if (!unit) {
        return;
    }
    bool dead = unit->IsDead();  // this update's test still runs; the fallen take no buff
    bool alone = CheckAlong();
    // Buffs already held block a second grant, so the name is not shown again at every update.
    if (alone && m_buffs.Empty() && !dead) {
        ShowSkillName();
        m_buffs.Add(unit, m_pData.get_buff_id);
    } else if (!alone && !m_buffs.Empty()) {
        m_buffs.EndAll();
    }
}
