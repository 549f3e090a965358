/*
 * Picks one of two attack forms by a random roll and hands the chosen animation to the cast shared
 * by normal attacks. The constructor reads the odds and the buff id once; each cast rolls anew.
 */
#include "app/actor/skill/normal/FastHit.h"

#include "app/actor/ActorBase.h"
#include "app/buff/BuffManager.h"
#include "app/utils/PackedCell.h"
#include "app/utils/SoundUtil.h"

FastHit::FastHit(ActorBase* owner, int id, SkillInfo record)
    : NormalSkill(owner, id, std::move(record)) {
    // "30#404" gives odds of 30 and buff 404, so rolls 1 to 30 are combos and 31 to 100 are not.
    std::vector<std::optional<double>> fields = td::ParseNumberFields(m_pData.custom_data);
    if (!fields.empty() && fields[0]) {
        m_odds = *fields[0];
    }
    // A missing field, a fraction or the id 0 all leave the combo without a buff.
    if (std::optional<int> buff = fields.size() > 1 ? td::WholeNumber(fields[1]) : std::nullopt;
        buff && *buff != 0) {
        m_specialBuff = *buff;
    }
}

bool FastHit::Execute(std::function<void()> endCallback) {
    std::string name;
    if (RandomInt(1, 100) <= m_odds) {
        name = AnimationName(0);
        G_SoundUtil().PlaySound(kComboSound);
        if (m_specialBuff) {
            if (engine::Ptr<ActorBase> owner = GetActor()) {
                BuffManager::GetInstance()->AddBuff(owner.get(), *m_specialBuff);
            }
        }
        ShowSkillName();
    } else {
        // Indexes 1 and 2 fall back to the first name when the record lists fewer.
        name = AnimationName(std::size_t(RandomInt(1, 2)));
        PlayAttackSound();
    }
    return CastAnimation(name, std::move(endCallback));
}
