#include "app/actor/state/MagicState.h"

#include "app/actor/Actor.h"

void MagicState::Update(float) {
    if (StandardChecks()) {
        return;
    }
    ChangeState(td::StateType::Idle);
}
