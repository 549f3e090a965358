// The tutorial as data: the guide groups of "Config/guide_config.json" (format in
// res/Config/guide.md), read on first use, and the group each base-camp level-up starts. A group
// is read only as a copy, so a presentation may change the steps it is handed.
#pragma once

#include "engine/base/Types.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace config {

/// When a group counts as over: one completion condition of the player's state.
struct GuideCondition {
    int type = 0;  ///< 1 to 14 (see guide.md)
    std::optional<int> cityId;
    std::optional<int> level;
    std::optional<int> taskId;
    std::optional<int> state;
    std::optional<int> soldierId;
    std::optional<int> achieveId;
};

/// A looping skeletal animation on a tip card.
struct GuideSkeleton {
    std::string file;
    std::string ani;
    engine::Vec2 pos;
    std::optional<float> scale;
};

/// One element of a child path: a list item's position (from 1) or a child's tag (number), or
/// a descendant's name (text).
using GuideChild = std::variant<int, std::string>;

/// One step of a group; every field but the type is optional.
struct GuideStep {
    int type = 0;  ///< 1 speech, 2 strong pointer, 3 tip card, 4 weak hint
    std::optional<int> style;
    std::optional<int> uiId;  ///< the module id of the screen that shows the step
    std::optional<std::string> nodeName;
    std::vector<std::string> nodeNames;  ///< the bubble style's targets, when given as a list
    /// From the named node to the target; present (even empty) or not.
    std::optional<std::vector<GuideChild>> childId;
    std::optional<engine::Vec2> offset;
    /// Battle-map points; one for every style but the bubbles.
    std::vector<engine::Vec2> pos;
    std::optional<engine::Size> size;
    std::optional<std::string> toNodeName;
    std::optional<engine::Vec2> toPos;
    std::vector<std::string> text;  ///< bubble texts, one per target
    bool needCallback = true;
    double delay = 0;
    bool save = false;
    bool pause = false;
    std::optional<bool> enableUI;
    std::optional<int> sound;
    std::optional<std::string> icon;
    /// Text keys: the speech line, the card text, or the layout card's texts in order.
    std::vector<std::string> content;
    std::optional<std::string> name;
    std::optional<int> color;
    bool noMask = false;
    std::optional<std::string> title;
    std::vector<std::string> image;
    std::optional<std::string> layout;
    std::vector<GuideSkeleton> skeletons;
    std::optional<int> id;
};

struct GuideGroup {
    std::vector<GuideCondition> conditions;
    std::vector<GuideStep> steps;  ///< at least one
};

using GuideTable = std::map<int, GuideGroup>;

/// The file the shipped table is read from.
inline constexpr const char* GUIDE_CONFIG_FILE = "Config/guide_config.json";

/// The groups of a table text (a JSON list of groups); `source` names it in the log lines. A
/// malformed group is left out with one line naming the group and the field; text that is no
/// such list gives an empty table.
GuideTable ReadGuideConfig(std::string_view text, std::string_view source);

/// A copy of the group, or nothing when the table has no such id.
std::optional<GuideGroup> GetGuideConfig(int id);
/// Replaces the table (tests); none reads the shipped file again at the next use.
void SetGuideConfig(std::optional<GuideTable> table);

/// The group the home scene starts once the base camp has reached `level`, or nothing.
std::optional<int> base_upgrade_tip(int level);

}  // namespace config
