// What the hero and the soldier unlock dialogs share on their one layout ("UnitUnlockDlg"): the
// column of quality stars, and the name with the six stats.
#pragma once

#include "app/info/InfoTypes.h"

#include <string>

namespace engine {
class Node;
}

namespace td {

/// The layout's "Node_stars": `quality` stars going down, the first full, the others empty.
void ShowUnlockStars(engine::Node& root, int quality);
/// The layout's "Text_name" and its six stat rows ("Text_propName1".."6", "Text_prop1".."6"):
/// attack, life, defence and speed as whole numbers, the attacks a minute (60 over the attack
/// interval, rounded down; 0 without an interval) and the critical chance in per cent.
void ShowUnlockStats(engine::Node& root, const std::string& name, const PropertyTable& property);

}  // namespace td
