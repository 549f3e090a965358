#include "app/actor/Hero.h"

Hero::Hero(const ActorData& record) : Actor(td::ActorType::Hero, record) {
    SetEnterEffect(2064);
}

void Hero::InitState() {
    StartStates(td::StatesType::Hero, td::StateType::Idle);
}
