#include "app/actor/SummonUnit.h"

SummonUnit::SummonUnit(const ActorData& record) : Actor(td::ActorType::SummonUnit, record) {}

void SummonUnit::InitState() {
    StartStates(td::StatesType::Soldier, td::StateType::Idle);
}
