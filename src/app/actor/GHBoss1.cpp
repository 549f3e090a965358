/*
 * Swaps the boss's figure, skills and career as one set when it changes form, and turns damage
 * into an event instead of a loss of its own hit points. Transform() shows an interim figure,
 * waits, then applies the entry FormOf() holds for the next form.
 */
#include "app/actor/GHBoss1.h"

#include "app/actor/BossSupport.h"
#include "app/actor/skill/SkillManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"

#include <algorithm>

const GHBoss1::Form& GHBoss1::FormOf(BossState state) {
    static const Form saber{"renwu/GHboss_001", {3121, 3115, 3116, 1}, td::CareerType::Saber};
    static const Form archer{"renwu/GHboss_002", {3121, 3117, 22, 3118}, td::CareerType::Archer};
    static const Form caster{"renwu/GHboss_003", {3121, 3119, 77, 3120}, td::CareerType::Caster};
    switch (state) {
        case BossState::Archor:
            return archer;
        case BossState::Caster:
            return caster;
        default:
            return saber;
    }
}

void GHBoss1::Transform(std::function<void()> callback) {
    // Runs 1, 2, 3 and back to 1. The result is fixed now, while m_bossState keeps the old form
    // until the delay has passed.
    const BossState next =
        m_bossState == BossState::Caster ? BossState::Saber : BossState(int(m_bossState) + 1);
    _ChangeSkin(kTransformSkin);
    PlayAnimation("animation", true);
    // On the boss itself: the delay goes with the boss when it leaves.
    scheduleOnce(
        [this, next, callback = std::move(callback)] {
            const Form& form = FormOf(next);
            _ChangeSkin(form.skin);
            ResetSkill(form.skills);
            SetCareerType(form.career);
            m_bossState = next;
            PlayOnceThen(*this, "bianxing_02", callback);
        },
        kTransformTime, "transform");
}

void GHBoss1::_ChangeSkin(const std::string& skin) {
    CreateAnimation(skin);
    if (m_pSkeleton && m_pData.model) {
        m_pSkeleton->SetContentSize(float(m_pData.model->width), float(m_pData.model->height));
    }
    // Setting the unchanged direction again applies it to the new figure, which knows nothing of
    // the old one's facing.
    SetDirType(GetDirType());
}

void GHBoss1::ResetSkill(const std::vector<int>& skills) {
    if (!m_pSkillManager) {
        return;
    }
    m_pSkillManager->EmptySkill();
    for (int id : skills) {
        if (id != 0) {
            m_pSkillManager->AddSkill(id);
        }
    }
    // Started only after the whole list is in, so the new skills are all present.
    m_pSkillManager->OnEnter();
}

td::HpChange GHBoss1::ChangeHp(double delta, bool isIndirect, td::Damageable* attacker) {
    if (IsDead()) {
        return {true, 0, true};
    }
    const double adjusted =
        _HandleHpWithBuffs(delta, isIndirect, dynamic_cast<ActorBase*>(attacker));
    if (adjusted == 0) {
        // Buffs that absorb the whole change also suppress the event.
        return {false, 0};
    }
    // The guild boss battle keeps the real HP; this unit keeps its starting HP.
    const double reported = std::clamp(m_iCurHp + adjusted, 0.0, GetMaxHp()) - m_iCurHp;
    td::dispatchEvent(td::GUILD_BOSS_HP, reported);
    return {false, adjusted};
}
