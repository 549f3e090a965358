#include "app/actor/state/GuardState.h"

#include "app/actor/Actor.h"

void GuardState::Update(float) {
    if (StandardChecks()) {
        return;
    }
    ChangeState(td::StateType::Idle);
}
