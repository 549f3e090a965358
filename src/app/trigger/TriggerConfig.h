// The trigger table: trigger id to entry, read from "Config/trigger.json" on first use (its
// format is described in res/Config/trigger.md). The reader refuses an entry with an unknown
// action class, condition kind or field, or a value of the wrong kind, with one log line that
// names it, and goes on with the others.
#pragma once

#include "app/trigger/TriggerInfo.h"

#include <map>
#include <optional>
#include <string_view>

using TriggerTable = std::map<int, TriggerInfo>;

/// The file the shipped table is read from.
inline constexpr const char* TRIGGER_CONFIG_FILE = "Config/trigger.json";

/// The entries of a table text (a JSON list of entries); `source` names it in the log lines.
/// Text that is not such a list gives an empty table.
TriggerTable ReadTriggerConfig(std::string_view text, std::string_view source);

/// A deep copy of the whole table (the manager's only access).
TriggerTable GetTriggerConfigAll();
/// The entry itself, or null.
const TriggerInfo* GetTriggerConfig(int id);
/// Replaces the table (tests and tools); nothing reads the shipped file again at the next use.
void SetTriggerConfig(std::optional<TriggerTable> table);
