/*
 * Shared base for skills that strike or cover an area. Execute lays a lasting field and keeps a
 * Terrain record of it, and DidCollide uses that record to give buffs to actors entering the field
 * and take them from those leaving. BeginStrike is the other entry, which creates no field and
 * leaves the effects to its caller. When a field ends, its end callback takes back whatever its
 * own record still lists.
 */
#include "app/actor/skill/AreaSkill.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/buff/BuffBase.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/trigger/TriggerManager.h"

#include <algorithm>

bool AreaSkill::Execute(std::function<void()> endCallback) {
    SkillBase::Execute(std::move(endCallback));
    engine::Ptr<ActorBase> owner = GetActor();
    // Kept from the moment of the cast, so later changes to the caster do not alter the ratio of a
    // field already laid.
    m_skillRatioVary = owner ? owner->GetSkillRatioVary() : 0;
    if (m_pTerrain) {
        if (engine::Ptr<EffectBase> old = m_pTerrain->effect.lock()) {
            old->SetRemove();
        }
        m_pTerrain.reset();
    }
    m_skillPos = GetSkillPos();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    engine::Ptr<EffectBase> field =
        m_atkEffect != 0 ? CreateSkillEffect(m_atkEffect, nullptr, *m_skillPos) : nullptr;
    if (!field || !map) {
        return true;
    }
    auto terrain = std::make_shared<Terrain>();
    // The record refers to its effect weakly; a strong reference would form a cycle through the
    // end callback, which holds the record.
    terrain->effect = field;
    m_pTerrain = terrain;
    // Weak as well, so the field does not keep the skill alive; the buffs are cleared even when
    // the skill is gone first.
    std::weak_ptr<SkillBase> weakSelf = shared_from_this();
    // The field holds its own record of what it gave, so a field that goes after a recast
    // takes back only its own buffs.
    field->SetEndCallback([weakSelf, terrain] {
        OnClearTerrain(terrain->buffs);
        // After a recast m_pTerrain belongs to the newer field, which the end of an older one must
        // not clear.
        if (auto self = std::static_pointer_cast<AreaSkill>(weakSelf.lock());
            self && self->m_pTerrain == terrain) {
            self->m_pTerrain.reset();
        }
    });
    field->AddToMap(map);
    return true;
}

// On a null result the base cast has already run and the position is set; the caller only has to
// leave out its strike effects.
engine::Ptr<ActorBase> AreaSkill::BeginStrike(std::function<void()> endCallback) {
    SkillBase::Execute(std::move(endCallback));
    m_skillPos = GetSkillPos();
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner || !GameDataManager::GetInstance()->GetGameMap() || m_atkEffect == 0) {
        return nullptr;
    }
    return owner;
}

double AreaSkill::GetSkillRatio() const {
    // A ratio of 200 with a variation of -30 gives 140, and 70 on the two PVP map types; a
    // variation below -100 stops at 0 instead of turning negative.
    double ratio = m_iSkillRatio * std::max(0.0, 1 + m_skillRatioVary / 100);
    if (GameDataManager::GetInstance()->IsMapTypeOneOf({td::MapType::PVP, td::MapType::PVPGuild})) {
        ratio /= 2;
    }
    return ratio;
}

void AreaSkill::DidHit(ActorBase* target, EffectBase* effect) {
    SkillBase::DidHit(target, effect);
    // Only an impact that hit no actor is reported to the triggers, with the effect's position and
    // the damage range as its size.
    if (target || !effect) {
        return;
    }
    TriggerManager::GetInstance()->SendEvent(TriggerEvent(
        td::ConditionType::MapGunFire,
        {{"pos", TriggerEvent::PointValue(effect->getPosition())},
         {"size",
          TriggerEvent::SizeValue(engine::Size(float(m_iDamageRangeW), float(m_iDamageRangeH)))}}));
}

void AreaSkill::DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) {
    // The field gives the second buff group, so a record with fewer than two has nothing to give.
    if (m_pData.buff_id.size() < 2) {
        return;
    }
    TerrainBuffs* buffs = TerrainOf(effect);
    if (!buffs) {
        return;
    }
    // Leavers go first; an actor that stays keeps its entry and is skipped below, and one that
    // returns later is given the buffs again.
    ClearLeavers(*buffs, actors);
    for (ActorBase* actor : actors) {
        if (!actor || actor->IsDead() || !actor->IsCanBuffed() || buffs->count(actor->getTag())) {
            continue;
        }
        std::vector<std::shared_ptr<BuffBase>> given = GiveBuffs(actor, m_pData.buff_id[1]);
        // An actor whose buffs were all refused is tried again at the next check.
        if (!given.empty()) {
            (*buffs)[actor->getTag()].assign(given.begin(), given.end());
        }
    }
}

EffectBase* AreaSkill::GetTerrainEffect() const {
    return m_pTerrain ? m_pTerrain->effect.lock().get() : nullptr;
}

AreaSkill::TerrainBuffs* AreaSkill::TerrainOf(const EffectBase* effect) {
    if (!m_pTerrain) {
        return nullptr;
    }
    // A field other than the current one gets no record, so its collisions cannot change the newer
    // field's buffs; a null effect means the current field.
    if (effect && m_pTerrain->effect.lock().get() != effect) {
        return nullptr;
    }
    return &m_pTerrain->buffs;
}

void AreaSkill::OnClearTerrain(TerrainBuffs& buffs) {
    for (auto& [tag, list] : buffs) {
        for (const std::weak_ptr<BuffBase>& buff : list) {
            // Buffs that have already ended are skipped, since the record does not keep them
            // alive.
            if (auto held = buff.lock()) {
                held->SetRemove();
            }
        }
    }
    buffs.clear();
}

void AreaSkill::ClearLeavers(TerrainBuffs& buffs, const std::vector<ActorBase*>& actors) {
    for (auto entry = buffs.begin(); entry != buffs.end();) {
        bool stays = std::any_of(actors.begin(), actors.end(), [&](const ActorBase* actor) {
            return actor && actor->getTag() == entry->first;
        });
        if (stays) {
            ++entry;
            continue;
        }
        for (const std::weak_ptr<BuffBase>& buff : entry->second) {
            if (auto held = buff.lock()) {
                held->SetRemove();
            }
        }
        // Erasing invalidates the iterator, so the loop continues from the one returned.
        entry = buffs.erase(entry);
    }
}

std::vector<std::shared_ptr<BuffBase>> AreaSkill::GiveBuffs(ActorBase* actor,
                                                            const td::IdList& ids) {
    std::vector<std::shared_ptr<BuffBase>> given;
    for (const std::optional<int>& id : ids) {
        if (!id || *id == 0) {
            continue;
        }
        // A refused buff yields null and is left out, so an empty result means that nothing was
        // given.
        if (auto buff = BuffManager::GetInstance()->AddBuff(actor, *id)) {
            given.push_back(std::move(buff));
        }
    }
    return given;
}
