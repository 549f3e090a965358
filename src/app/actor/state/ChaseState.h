// What the states that chase the unit's enemy share (guard and track): the checks each frame
// begins with, the way back to walking when the enemy is lost, the step into an attack once it
// is reached, and the end of a chase that finds no way.
#pragma once

#include "app/actor/state/StateBase.h"

class ChaseState : public StateBase {
public:
    using StateBase::StateBase;

protected:
    /// The standard checks, then Idle without the enemy when the unit cannot attack. The unit
    /// to go on with, or null when the frame ends here.
    Actor* ChaseChecks();
    /// The enemy is lost: back to Move without it, toward the final target (on a PvP map the
    /// walk target stays as it is).
    void LoseEnemy();
    /// In range or at the target point: Attack on an endless map, else an attack slot.
    void ReachEnemy();
    /// No way to the enemy: Idle without it.
    void GiveUp();
};
