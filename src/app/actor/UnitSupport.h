// Small pieces the unit classes share: the tag of a carried icon, the unit detail panel event,
// and the aim animations of the gun units.
#pragma once

#include "engine/base/Types.h"

#include <functional>
#include <string_view>

class Actor;

/// Node tag of the load or item icon a unit carries.
inline constexpr int ZiYuan_Tag = 1000;

/// Opens the unit detail panel of the HUD for `tag`; -1 closes it.
void ShowActorDetail(int tag);

/// Plays `prefix` followed by the unit's stored enemy azimuth digit once and calls `callback`
/// when it completes (at once when the unit has no figure or no such animation).
void PlayAimAnimation(Actor& unit, std::string_view prefix, std::function<void()> callback);
