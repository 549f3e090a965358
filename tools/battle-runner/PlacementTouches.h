// The automatic player's troop placement, given by touches only as a player gives them: the
// hero tab and hero slots, the camp tabs and soldier slots of the list, taps on the battle map
// (one unit each), one drag from the list panel onto the map, and the start button.
#pragma once

#include <functional>
#include <string>

class PaibingUILayer;

namespace runner {

class TouchInjector;

/// Places what the force allows on `layer` (heroes the player owns first, then up to three
/// soldiers of each owned kind) and presses "Button_start" when something stands on the map.
/// Returns the units on the map afterwards; each placement is reported.
int PlaceByTouches(PaibingUILayer& layer, TouchInjector& touches,
                   const std::function<void(const std::string&)>& report);
/// Taps the layer's node of that name ("Button_start", "Button_leave", a tab); false when it
/// is missing or hidden.
bool TapPlacementNode(PaibingUILayer& layer, TouchInjector& touches, const std::string& name);

}  // namespace runner
