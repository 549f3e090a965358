// The skill descriptions of the growth dialogs: a description's placeholders "{1}", "{2}", ...
// filled with the values of a skill level or star, each value marked by "#", and the marked
// text drawn as one rich text whose marked pieces stand out in a second colour.
#pragma once

#include "app/utils/constants/UiResources.h"
#include "engine/base/Types.h"
#include "engine/core/Node.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class RichText;
}

/// `desc` with every "{i}" replaced by "#" + values[i - 1] + "#"; a placeholder without a value
/// stays as written and surplus values are left unused.
std::string FillPlaceholders(std::string_view desc, const std::vector<std::string>& values);

struct HighlightStyle {
    engine::Color3B normal = td::BLUE;
    engine::Color3B highlight = td::YELLOW;
    float size = 18;
    std::optional<engine::Size> box;  ///< the text wraps to its width and takes its size
};

/// The text split at "#": the first, third, ... piece in `normal`, the second, fourth, ... in
/// `highlight`.
engine::Ptr<engine::ui::RichText> HighlightText(std::string_view marked,
                                                const HighlightStyle& style = {});
