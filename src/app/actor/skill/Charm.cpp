/*
 * Gives the record's first buff group to the units FindTarget picks. The choice is made at the
 * cast itself, so nothing is kept from an earlier test. For a caster that is no monster,
 * FindTarget walks the opposing units and passes each through CheckCanBeCharm and a distance test.
 */
#include "app/actor/skill/Charm.h"

#include "app/actor/Monster.h"
#include "app/utils/PackedCell.h"
#include "app/utils/SoundUtil.h"

Charm::Charm(ActorBase* owner, int id, SkillInfo record) : SkillBase(owner, id, std::move(record)) {
    std::vector<std::optional<double>> numbers = td::ParseNumberFields(m_pData.custom_data);
    // Only the first field counts. A missing field or one that is not a whole number keeps the
    // default of 1; a count of 0 or less makes the search below find nobody.
    if (std::optional<int> count =
            numbers.empty() ? std::nullopt : td::WholeNumber(numbers.front())) {
        m_targetCount = *count;
    }
}

bool Charm::Execute(std::function<void()> endCallback) {
    SkillBase::Execute(std::move(endCallback));
    if (!m_pData.buff_id.empty()) {
        // The list is complete before the first buff is given, so a unit changing sides cannot
        // disturb the walk over the opposing units.
        for (ActorBase* target : FindTarget()) {
            AddBuffs(target, m_pData.buff_id.front());
        }
    }
    if (!m_pData.sounds.empty()) {
        G_SoundUtil().PlaySound(m_pData.sounds.front());
    }
    return true;
}

std::vector<ActorBase*> Charm::FindTarget() const {
    std::vector<ActorBase*> targets;
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return targets;
    }
    // A monster's enemy is taken as it is, without the charm check, the distance test or the
    // target count.
    if (owner->GetType() == td::ActorType::Monster) {
        if (ActorBase* enemy = owner->GetEnemy()) {
            targets.push_back(enemy);
        }
        return targets;
    }
    const engine::Vec2 point = GetSkillPos();
    for (const auto& [tag, actor] : GetOpposingActors()) {
        // Tested before each candidate, so the first fitting units in the container's order are
        // taken, not the nearest ones.
        if (int(targets.size()) >= m_targetCount) {
            break;
        }
        engine::Vec2 d = actor->getPosition() - point;
        // The reach is compared squared: with a reach of 100, an offset of (60, 80) gives 10000
        // and is still inside.
        if (CheckCanBeCharm(actor.get()) &&
            double(d.x) * d.x + double(d.y) * d.y <= m_iAtkRangeSQ) {
            targets.push_back(actor.get());
        }
    }
    return targets;
}

bool Charm::CheckCanBeCharm(ActorBase* actor) const {
    if (!actor || actor == GetActor().get()) {
        return false;
    }
    td::ActorType type = actor->GetType();
    if (type == td::ActorType::Monster) {
        auto* monster = dynamic_cast<Monster*>(actor);
        if (!monster || monster->GetMonsterType() != td::MonsterType::Normal) {
            return false;
        }
    } else if (type != td::ActorType::Soldier) {
        // Heroes and buildings end here.
        return false;
    }
    return actor->IsCanAttacked() && actor->IsCanBuffed() && !actor->IsCharmed();
}
