/*
 * Chooses enemies when tested and marks them when the cast animation is over. IsTriggered fills
 * the target list through FindTarget, and _Mark goes through that list, checks each unit again and
 * empties it. IsTarget is virtual, so a derived skill can change who qualifies and keep the rest
 * of the sequence.
 */
#include "app/actor/skill/DeadMark.h"

#include "app/actor/ActorBase.h"
#include "app/actor/Monster.h"
#include "app/actor/skill/SkillSteps.h"

namespace {

/// The senior ids mark two enemies.
bool marksTwo(int id) {
    return id == 1017 || id == 1023;
}

}  // namespace

DeadMark::DeadMark(ActorBase* owner, int id, SkillInfo record)
    : SkillBase(owner, id, std::move(record)), m_iTargetCount(marksTwo(id) ? 2 : 1) {}

bool DeadMark::IsTarget(ActorBase* actor) {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner || !actor || actor == owner.get() || !actor->IsCanAttacked()) {
        return false;
    }
    // Monsters are judged by rank alone, other units by type, so buildings drop out in the second
    // branch.
    if (auto* monster = dynamic_cast<Monster*>(actor)) {
        if (monster->GetMonsterType() == td::MonsterType::BOSS ||
            monster->GetMonsterType() == td::MonsterType::DeputyBoss) {
            return false;
        }
    } else if (actor->GetType() != td::ActorType::Hero &&
               actor->GetType() != td::ActorType::Soldier) {
        return false;
    }
    return skillsteps::IsWithin(*actor, owner->getPosition(), m_iAtkRangeSQ);
}

void DeadMark::FindTarget() {
    std::vector<ActorBase*> found;
    for (const auto& [tag, actor] : GetOpposingActors()) {
        // Stops at the count, so the first qualifying units in the container's order are taken,
        // with no regard to distance or hit points.
        if (int(found.size()) >= m_iTargetCount) {
            break;
        }
        if (IsTarget(actor.get())) {
            found.push_back(actor.get());
        }
    }
    // Also stored when empty, so targets of an earlier test do not linger.
    SetTargets(found);
}

bool DeadMark::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    FindTarget();
    if (!GetTargets().empty()) {
        return true;
    }
    ResetCheckTime();
    return false;
}

bool DeadMark::Execute(std::function<void()> endCallback) {
    // The mark waits for the animation, while the sound and the skill's name below come at the
    // start of the cast.
    skillsteps::CastFirstAnimation(
        *this, [this] { _Mark(); }, std::move(endCallback));
    if (!m_pData.sounds.empty()) {
        skillsteps::PlayCastSound(m_pData.sounds.front());
    }
    ShowSkillName();
    return true;
}

void DeadMark::_Mark() {
    bool treated = false;
    for (ActorBase* target : GetTargets()) {
        if (!skillsteps::IsInBattle(target) || target->IsHex() || target->IsDead()) {
            continue;
        }
        if (!m_pData.buff_id.empty()) {
            AddBuffs(target, m_pData.buff_id.front());
        }
        // Counts even when the record has no buff group. With two targets, one of them hexed, the
        // other is enough to restart the cool-down; with both hexed it stays as it was and the
        // skill is not spent.
        treated = true;
    }
    if (treated) {
        m_fStartTime = 0;
    }
    // Emptied after use, so a cast without a new test finds nobody to mark.
    SetTargets({});
}
