// A list inside a modal menu dialog scrolls through the dialog: the list takes no touches on its
// own, and a touch listener of the dialog (swallowing, at the dialog's place in the scene graph,
// so the dialog's own buttons come first) hands it the touches that begin inside the list's view
// rectangle, their moves while they stay inside it, and their ends.
#pragma once

#include "engine/core/Node.h"

#include <functional>

namespace engine::ui {
class ScrollView;
}

/// When the dialog claims a touch that begins inside the list's view.
enum class ListTouchClaim {
    Always,        ///< every such touch, whether the list takes it or not
    WhenAccepted,  ///< only when the list takes it (a hidden or disabled list takes none)
};

/// Installs the forwarding on `owner`, which must be on the screen (its listeners leave with
/// it). The list is held weakly: a list that has gone passes nothing.
void ForwardListTouches(engine::Node& owner, engine::ui::ScrollView& list,
                        ListTouchClaim claim = ListTouchClaim::Always);

struct ListTouchOptions {
    ListTouchClaim claim = ListTouchClaim::Always;
    /// Whether the list takes the moves of a touch now (always when absent).
    std::function<bool()> takesMoves;
    /// A touch that begins outside the list's view (or while there is no list to show): the
    /// dialog's own part. The dialog claims no such touch.
    std::function<void(engine::Vec2 world)> outside;
};

/// The same forwarding to the list `list` names at each touch (null: none), with `options`; the
/// list's own touches are the caller's to switch off.
void ForwardListTouches(engine::Node& owner, std::function<engine::ui::ScrollView*()> list,
                        ListTouchOptions options);
