/*
 * Lays a fog where the enemy stands and keeps its buffs in step with who is inside. Execute
 * replaces the previous fog, DidCollide takes each report of the actors within and gives or ends
 * buffs, and the fog's end callback clears what remains. The buffs are listed by actor tag, so no
 * actor pointer is held between reports.
 */
#include "app/actor/skill/BloodFog.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectBase.h"
#include "app/utils/SoundUtil.h"
#include "native/CGameTileMap.h"

#include <algorithm>

bool BloodFog::Execute(std::function<void()> endCallback) {
    SkillBase::Execute(std::move(endCallback));
    if (engine::Ptr<EffectBase> old = m_pTerrainEffect.lock()) {
        old->SetRemove();
    }
    // Reset even though the old fog is already told to go, so that no fog is held if the cast
    // stops at the next test.
    m_pTerrainEffect.reset();
    ActorBase* enemy = GetOwnerEnemy();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!enemy || !map) {
        return true;
    }
    m_targetPos = enemy->getPosition();
    int id = monsterskill::TableRecord(*this).atk_effect.value_or(0);
    if (id != 0) {
        if (engine::Ptr<EffectBase> fog = CreateSkillEffect(id, nullptr, m_targetPos)) {
            // The effect owns the callback, so a weak pointer keeps the fog from holding the skill
            // alive. The raw fog pointer serves only for comparison and is never followed.
            std::weak_ptr<BloodFog> self = std::static_pointer_cast<BloodFog>(shared_from_this());
            const EffectBase* laid = fog.get();
            fog->SetEndCallback([self, laid] {
                if (auto skill = self.lock()) {
                    skill->OnFogLeft(laid);
                }
            });
            fog->AddToMap(map);
            m_pTerrainEffect = fog;
        }
    }
    G_SoundUtil().PlaySound(kSound);
    return true;
}

void BloodFog::OnFogLeft(const EffectBase* fog) {
    engine::Ptr<EffectBase> held = m_pTerrainEffect.lock();
    // A replaced fog may report its end late; the pointer then already names the new fog and must
    // stay.
    if (!held || held.get() == fog) {
        m_pTerrainEffect.reset();
    }
    OnClearTerrain();
}

void BloodFog::DidCollide(const std::vector<ActorBase*>& actors, EffectBase*) {
    const SkillInfo record = monsterskill::TableRecord(*this);
    // The fog gives the second group, so a record with fewer than two has nothing to give.
    if (record.buff_id.size() < 2) {
        return;
    }
    ClearLeavers(actors);
    BuffManager* buffs = BuffManager::GetInstance();
    for (ActorBase* actor : actors) {
        // An actor already listed is passed over, so standing inside does not add the buffs again
        // with each report. One that left was removed from the list above and gets them anew when
        // it returns.
        if (!actor || actor->IsDead() || !actor->IsCanBuffed() ||
            m_vTerrainBuffs.count(actor->getTag())) {
            continue;
        }
        std::vector<std::weak_ptr<BuffBase>> given;
        for (const std::optional<int>& id : record.buff_id[1]) {
            if (!id || *id == 0) {
                continue;
            }
            if (std::shared_ptr<BuffBase> buff = buffs->AddBuff(actor, *id)) {
                given.push_back(buff);
            }
        }
        // An actor that took no buff gets no entry, so the next report tries it again.
        if (!given.empty()) {
            m_vTerrainBuffs[actor->getTag()] = std::move(given);
        }
    }
}

void BloodFog::ClearLeavers(const std::vector<ActorBase*>& actors) {
    for (auto entry = m_vTerrainBuffs.begin(); entry != m_vTerrainBuffs.end();) {
        bool inside = std::any_of(actors.begin(), actors.end(), [&](const ActorBase* actor) {
            return actor && actor->getTag() == entry->first;
        });
        if (inside) {
            ++entry;
            continue;
        }
        monsterskill::EndBuffs(entry->second);
        // Erasing invalidates the current iterator, so the loop goes on from the one returned and
        // steps forward itself only for entries it keeps.
        entry = m_vTerrainBuffs.erase(entry);
    }
}

void BloodFog::OnClearTerrain() {
    for (auto& [tag, given] : m_vTerrainBuffs) {
        monsterskill::EndBuffs(given);
    }
    // Emptied after the buffs end, so actors in the next fog count as newcomers.
    m_vTerrainBuffs.clear();
}
