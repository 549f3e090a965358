// The trigger table: trigger id to entry, read from "Config/trigger.json" on first use (its
// format is described in res/Config/trigger.md). The reader refuses an entry with an unknown
// action class, condition kind or field, or a value of the wrong kind, with one log line that
// names it, and goes on with the others.
#pragma once

#include "app/trigger/TriggerInfo.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using TriggerTable = std::map<int, TriggerInfo>;

/// The file the shipped table is read from.
inline constexpr const char* TRIGGER_CONFIG_FILE = "Config/trigger.json";

/// An entry the reader refused, with as much of its head as could be read, so that a battle
/// it belongs to is refused at load instead of playing on without it.
struct TriggerFault {
    std::optional<int> id;
    std::string reason;  ///< as the log line gives it: "has a condition of no known kind"
    std::optional<td::TriggerType> triggerType;  ///< nothing: not read, it may be any battle's
    std::optional<td::MapType> mapType;
    std::vector<int> mapId;

    /// Whether the entry would have been loaded for the battle map `mapId` of `mapType`.
    bool Concerns(int mapId, td::MapType mapType) const;
};

/// The entries of a table text (a JSON list of entries); `source` names it in the log lines.
/// Text that is not such a list gives an empty table. The refused entries go to `faults`.
TriggerTable ReadTriggerConfig(std::string_view text, std::string_view source,
                               std::vector<TriggerFault>* faults = nullptr);
/// The entries of the shipped table that its reader refused.
std::vector<TriggerFault> GetTriggerFaults();

/// A deep copy of the whole table (the manager's only access).
TriggerTable GetTriggerConfigAll();
/// The entry itself, or null.
const TriggerInfo* GetTriggerConfig(int id);
/// Replaces the table (tests and tools); nothing reads the shipped file again at the next use.
void SetTriggerConfig(std::optional<TriggerTable> table, std::vector<TriggerFault> faults = {});
