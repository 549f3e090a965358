/*
 * Remembers the caster's side at the cast and applies it to each collision report of the field,
 * where a per-field table of unit tags tells who has already been buffed during this stay.
 */
#include "app/actor/skill/JusticeTrial.h"

#include "app/actor/ActorBase.h"
#include "app/buff/BuffBase.h"

bool JusticeTrial::Execute(std::function<void()> endCallback) {
    AreaSkill::Execute(std::move(endCallback));
    if (engine::Ptr<ActorBase> owner = GetActor()) {
        // Kept by value, so friend and foe can still be told apart after the caster is gone; while
        // it is unset everyone counts as a foe.
        m_eGroupType = owner->GetGroupType();
    }
    return true;
}

void JusticeTrial::DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) {
    TerrainBuffs* buffs = TerrainOf(effect);
    if (!buffs) {
        return;
    }
    ClearLeavers(*buffs, actors);
    static const td::IdList kNone;
    // With fewer than two groups foes receive nothing, yet they still get an entry below.
    const td::IdList& foes = m_pData.buff_id.size() >= 2 ? m_pData.buff_id[1] : kNone;
    for (ActorBase* actor : actors) {
        if (!actor || actor->IsDead() || !actor->IsCanBuffed() || buffs->count(actor->getTag())) {
            continue;
        }
        bool friendly = m_eGroupType && actor->GetGroupType() == *m_eGroupType;
        // The entry is kept even when empty: one buffing per stay in the field.
        auto& kept = (*buffs)[actor->getTag()];
        for (const auto& buff : GiveBuffs(actor, friendly ? m_pData.get_buff_id : foes)) {
            if (!buff->IsAutoRemove()) {
                kept.push_back(buff);
            }
        }
    }
}
