/*
 * Supplies the shared parts of normal attacks: strike and shot with sound, the cast, and the
 * choice of animation names. Each landed hit goes through a counter, and when that is full the
 * owner's attack buffs are rolled, first those that cast skills and then those that put buffs on
 * the target.
 */
#include "app/actor/skill/normal/NormalSkill.h"

#include "app/actor/Actor.h"
#include "app/actor/skill/SkillManager.h"
#include "app/buff/BuffManager.h"
#include "app/utils/SoundUtil.h"

#include <vector>

namespace {

// The owner's buffs of `type`, copied: what they set off may add or end buffs.
std::vector<std::shared_ptr<BuffBase>> buffsOf(int tag, td::BuffType type) {
    const BuffManager::BuffsOfActor& lists = BuffManager::GetInstance()->GetBuffByTag(tag);
    auto found = lists.find(type);
    if (found == lists.end()) {
        return {};
    }
    return found->second;
}

}  // namespace

NormalSkill::NormalSkill(ActorBase* owner, int id, SkillInfo record)
    : SkillBase(owner, id, std::move(record)) {}

void NormalSkill::Hit() {
    SkillBase::Hit();
    PlayAttackSound();
}

void NormalSkill::Shoot() {
    SkillBase::Shoot();
    PlayAttackSound();
}

void NormalSkill::DidHit(ActorBase* target, EffectBase* effect) {
    SkillBase::DidHit(target, effect);
    engine::Ptr<ActorBase> owner = GetActor();
    if (!target || !owner) {
        return;
    }
    // With the default of 1 every hit passes; with 6, five hits return here and the sixth goes on.
    if (++m_iCurHit < m_iJudgeHitTime) {
        return;
    }
    m_iCurHit = 0;
    for (const auto& buff : buffsOf(owner->getTag(), td::BuffType::AttackCauseSkill)) {
        // The copied list may still hold a buff that an earlier one in this loop has ended, so
        // removal is tested before the roll.
        if (buff->IsRemove() || !buff->IsTriggered()) {
            continue;
        }
        SkillManager* skills = owner->GetSkillManager();
        if (auto oneOff = skills ? skills->CreateSkill(buff->GetTriggerSkillId()) : nullptr) {
            // The ratio must be set before the cast so that the triggered skill works with this
            // attack's ratio.
            oneOff->SetSkillRatio(GetSkillRatio());
            oneOff->Execute();
        }
        buff->OnWork();
    }
    // Tested only now because the skills cast above may have killed the target. Those skills run
    // even for a dead target, while buffs need a living one that accepts them.
    if (target->IsDead() || !target->IsCanBuffed()) {
        return;
    }
    for (const auto& buff : buffsOf(owner->getTag(), td::BuffType::AttackCauseBuff)) {
        if (buff->IsRemove() || !buff->IsTriggered()) {
            continue;
        }
        for (int id : buff->GetTriggerBuffId()) {
            BuffManager::GetInstance()->AddBuff(target, id);
        }
        buff->OnWork();
    }
}

void NormalSkill::PlayAttackSound() const {
    Actor* unit = GetUnit();
    if (unit && unit->GetAttackSound() != 0) {
        G_SoundUtil().PlaySound(unit->GetAttackSound());
    }
}

std::string NormalSkill::AimedAnimation() const {
    Actor* unit = GetUnit();
    if (!unit) {
        return "fire_03";
    }
    // The digit must be refreshed before it is read, or the animation would point at an earlier
    // aim.
    unit->UpdateEnemyAzimuth();
    return "fire_0" + std::to_string(unit->GetEnemyAzimuth());
}

bool NormalSkill::CastAnimation(const std::string& name, std::function<void()> endCallback) {
    m_fStartTime = 0;
    PlayCastAnimation(name, std::move(endCallback));
    return true;
}

std::string NormalSkill::AnimationName(std::size_t index) const {
    std::vector<std::string> names = GetAnimationNames();
    if (names.empty()) {
        return {};
    }
    // With two names, index 2 gives the first name. The empty case has to return earlier because
    // front() needs an element.
    return index < names.size() ? names[index] : names.front();
}
