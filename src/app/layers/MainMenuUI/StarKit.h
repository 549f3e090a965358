// What the hero and soldier screens share about stars: the row of star slots, and for the
// star-up dialogs the check of a step, the level line and the star-up button.
#pragma once

#include "app/utils/constants/ServerEnums.h"
#include "app/widgets/CostRow.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine
namespace native {
class SkeletonUnit;
}

namespace td {

/// The layout's slots "Image_star1" to "Image_star<slots>": those up to `quality` shown empty,
/// the rest hidden, and the first `star` of them filled, one star popping in every 0.15 s.
/// `filled` loses the stars it held (they leave their slots) and gets the new ones.
void ShowStarSlots(engine::Node& root, int slots, int quality, int star,
                   std::vector<engine::Ptr<engine::Sprite>>& filled);

/// Whether a unit of this star, quality and level may rise a star at these costs (possible, why
/// not): the highest star, the level cap (star x 10), then the first short cost entry.
std::pair<bool, ErrorCode> CheckStarUp(int star, std::optional<int> quality, int level,
                                       const std::vector<ItemEntry>& costs);
/// The layout's "Text_needLevel": the level a step needs ("LV.n"), red while not reached.
void ShowStarUpLevel(engine::Node& root, int star, int level);
/// Dresses the star-up button: its looping effect behind it, the star-up word on it (greyed when
/// `bright` is false), the effect's press and release, and `onClicked` at the release. The
/// effect, or null when it cannot be made.
engine::Ptr<native::SkeletonUnit> DressStarUpButton(engine::ui::Button& button, bool bright,
                                                    std::function<void()> onClicked);

}  // namespace td
