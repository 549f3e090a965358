/*
 * Creates the tower from its id alone, with no altered record, and only while the caster still
 * exists.
 */
#include "app/actor/skill/SummonTower.h"

#include "app/actor/ActorManager.h"

void SummonTower::DoSummon() {
    if (!GetActor()) {
        return;
    }
    std::shared_ptr<ActorBase> tower =
        ActorManager::GetInstance()->CreateActor(td::ActorType::FangYuTa, kTowerId, IsEnemySide());
    if (tower) {
        PlaceSummoned(tower, GetSkillPos());
    }
}
