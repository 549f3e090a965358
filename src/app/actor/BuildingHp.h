// The hit points of the fixed buildings that fight without a base's rules (towers and gates).
#pragma once

#include "app/utils/FormulaLinks.h"

class ActorBase;

/// Changes `hp` by `delta` within 0 and `max`; when it reaches 0 the building's OnDead runs and
/// ACTOR_DIED goes out. A fallen building takes no more changes. The result never reports a
/// fall, so the attacker counts no kill.
td::HpChange ChangeBuildingHp(ActorBase& building, double& hp, double max, double delta);
