/*
 * Counts a summoned creature's life down and removes it when the time is up or its summoner is
 * dead.
 */
#include "app/actor/SummonUnit.h"

#include "app/actor/ActorManager.h"

SummonUnit::SummonUnit(const ActorData& record) : Actor(td::ActorType::SummonUnit, record) {
    // The base constructor ran only the base SetData.
    SummonUnit::SetData(record);
}

void SummonUnit::SetData(const ActorData& record) {
    Actor::SetData(record);
    // Without a life time in the record, the first Update removes the creature.
    life = record.life.value_or(0);
    summonerTag = record.summonerTag;
}

void SummonUnit::InitState() {
    StartStates(td::StatesType::Soldier, td::StateType::Idle);
}

void SummonUnit::Update(float dt) {
    Actor::Update(dt);
    ActorBase* summoner = ActorManager::GetInstance()->FindActorByTag(summonerTag);
    life -= dt;
    // A summoner not found does not end the creature.
    if (life <= 0 || (summoner && summoner->IsDead())) {
        SetRemove(true);
    }
}
