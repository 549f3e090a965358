// The item compose and break-down rules of the item detail widget, handed out as copies.
#pragma once

#include <optional>

namespace config {

struct ComposeRule {
    int itemId;  ///< item made
    int num;     ///< units consumed
};

struct BreakRule {
    int itemId;  ///< item gained
    struct {
        int min;
        int max;
    } num;
};

/// A copy of the compose rule of an item, or nothing.
std::optional<ComposeRule> GetComposeConfig(int id);
/// A copy of the break-down rule of an item; a skill book answers with row 2 when its skill's
/// type is 0 and row 1 otherwise. Nothing for an item without rule.
std::optional<BreakRule> GetBreakConfig(int id);

}  // namespace config
