// The hit points of the fixed buildings that fight without a base's rules (towers and gates).
#pragma once

#include "app/utils/FormulaLinks.h"
#include "engine/core/Node.h"

class ActorBase;

/// Changes `hp` by `delta` within 0 and `max`; when it reaches 0 the building's OnDead runs and
/// ACTOR_DIED goes out. A fallen building takes no more changes. The result never reports a
/// fall, so the attacker counts no kill. Then `bar` (none before the battle interface exists)
/// shows the hit points.
td::HpChange ChangeBuildingHp(ActorBase& building, double& hp, double max, double delta,
                              engine::Node* bar);

/// Once (nothing while `bar` holds one): a tower bar on top of the building, drawn `size` times
/// its own size whatever the building's scale, kept in `bar`.
void AddBuildingHpBar(ActorBase& building, float size, engine::Ptr<engine::Node>& bar);
