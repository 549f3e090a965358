/*
 * Finds a fallen unit and brings it back after a delay, with the second half running as an action
 * of the map. That half carries only copied values and the unit's tag, so it depends on neither
 * the skill nor the caster, and it checks the unit again because half a second has passed.
 */
#include "app/actor/skill/RaiseDeadSkill.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/state/StateBase.h"
#include "app/actor/state/StateManager.h"
#include "app/effect/EffectBase.h"
#include "engine/action/Actions.h"
#include "native/CGameTileMap.h"

bool RaiseDeadSkill::IsCorpse(const ActorBase* actor) {
    if (!actor || actor->IsRemove() || !actor->IsDead() || actor->IsZombie()) {
        return false;
    }
    td::ActorType type = actor->GetType();
    return type == td::ActorType::Monster || type == td::ActorType::Soldier;
}

ActorBase* RaiseDeadSkill::FindCorpse(const ActorManager::ActorMap& side) const {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return nullptr;
    }
    const engine::Vec2 centre = owner->getPosition();
    for (const auto& [tag, actor] : side) {
        engine::Vec2 d = actor->getPosition() - centre;
        // Squared distance against the squared range; the first match in the map's order wins,
        // even if another corpse lies nearer.
        if (IsCorpse(actor.get()) && double(d.x) * d.x + double(d.y) * d.y <= m_iAtkRangeSQ) {
            return actor.get();
        }
    }
    return nullptr;
}

void RaiseDeadSkill::RaiseCorpse(Actor& corpse, int effectId, td::GroupType side,
                                 std::function<void(Actor&)> onRisen) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return;
    }
    // The lower a corpse lies, the greater its depth value: on a map 1000 high, y = 400 gives 601
    // and y = 100 gives 901.
    const int z = int(map->GetPiexlSize().height - corpse.getPositionY() + 1);
    if (engine::Ptr<EffectBase> effect =
            CreateSkillEffect(effectId, &corpse, corpse.getPosition())) {
        effect->AddToMap(map, z);
    }
    if (StateManager* states = corpse.GetStateManager()) {
        if (StateBase* state = states->GetCurState()) {
            state->SetStartTime(0);  // the dead countdown starts over: the corpse stays
        }
    }
    const int tag = corpse.getTag();
    // Copied so that the delayed step does not reach into a skill that may be gone by then.
    const td::IdList buffs = m_pData.buff_id.empty() ? td::IdList() : m_pData.buff_id.front();
    map->runAction(engine::Sequence::create(
        engine::DelayTime::create(kReviveDelay),
        engine::CallFunc::create([tag, side, buffs, onRisen = std::move(onRisen)] {
            auto* unit = dynamic_cast<Actor*>(ActorManager::GetInstance()->FindActorByTag(tag));
            // Gone, or raised meanwhile by another skill.
            if (!unit || unit->IsRemove() || !unit->IsDead()) {
                return;
            }
            // Revival comes first, so that the buffs and the callback meet a living unit already
            // on its new side.
            unit->Alive(unit->GetMaxHp(), side);
            AddBuffs(unit, buffs);
            if (onRisen) {
                onRisen(*unit);
            }
        })));
}
