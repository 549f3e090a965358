#include "app/actor/Soldier.h"

Soldier::Soldier(const ActorData& record, bool isEnemy)
    : Actor(td::ActorType::Soldier, record), m_bIsEnemy(isEnemy) {}

void Soldier::InitState() {
    // Collecting soldiers run the shuttle set, which has neither attack slots nor guarding.
    StartStates(GetBehaveType() == td::BehaveType::Collect ? td::StatesType::ResSoldier
                                                           : td::StatesType::Soldier,
                td::StateType::Idle);
}
