#include "app/actor/Monster.h"

Monster::Monster(const ActorData& record) : Actor(td::ActorType::Monster, record) {}

void Monster::InitState() {
    StartStates(td::StatesType::Monster, td::StateType::Idle);
}
