// Custom events of the game: a name from the constant table and at most one payload, which
// always travels as text (numbers in number text form, records as table literals). Delivery
// is synchronous: every listener has run when dispatchEvent returns.
#pragma once

#include "engine/base/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace td {

/// The text a payload travels as: nil (no payload) and flags give the empty text, a number
/// its number text, a text itself, a record its table literal.
std::string PayloadText(const engine::Value& payload);

/// The record a payload carries: nothing, quietly, for the empty text (an event sent without
/// payload); otherwise the table literal read back (nothing, with its log line, when the text
/// is not one).
std::optional<engine::Value> PayloadTable(std::string_view payload);

/// Sends the event `name` with `payload` through the engine's dispatcher.
void dispatchEvent(std::string_view name, const engine::Value& payload = {});

}  // namespace td
