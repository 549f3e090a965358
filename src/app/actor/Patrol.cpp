#include "app/actor/Patrol.h"

Patrol::Patrol(const ActorData& record) : Monster(record) {}

void Patrol::InitState() {
    StartStates(td::StatesType::ResMonster, td::StateType::Idle);
}
