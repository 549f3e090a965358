// A hero casts the magic skill the player ordered, facing the chosen point (a skill of random
// targets without turning), and goes back to Idle when the cast ends. A skill that is not ready
// is not cast and its cool-down is left as it was: the hero stands until it is ordered elsewhere.
// An order given during a cast casts nothing and leaves the running cast alone, so its end still
// comes; a cast whose end never comes is given up after a bounded wait.
#pragma once

#include "app/actor/state/StateBase.h"

class MagicState : public StateBase {
public:
    MagicState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::Magic;
    }
    void OnEnter() override;
    /// Clears the hero's current skill.
    void OnExit() override;
    void Update(float dt) override;
    /// The cast has ended.
    void ActionOver() { m_bActionOver = true; }

private:
    bool m_bActionOver = false;
    bool m_bCasting = false;  ///< a cast runs and its end has not come
    int m_iCast = 0;          ///< counts the casts: an end answers for its own cast only
    float m_fWaitTime = 0;    ///< seconds the running cast has taken
};
