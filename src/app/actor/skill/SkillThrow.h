// The throw of a unit by a skill that does not mark it as knocked back: a straight move the way
// given, as far as `longest` or shorter by 10 px at a time until the line there is walkable, at
// the knock-back speed and under the knock-back tag (a new throw replaces a running one).
#pragma once

#include "engine/base/Types.h"

class ActorBase;

/// Throws `actor` along the unit vector `direction`; nothing without a battle map.
void ThrowActor(ActorBase& actor, const engine::Vec2& direction, double longest);
