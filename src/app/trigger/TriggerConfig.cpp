/*
 * Loads the trigger table from JSON, checks it strictly and keeps it for later lookups. Each entry
 * passes through its own reader, which takes the shared fields first, then the action's fields and
 * the conditions, both checked against the field lists of their classes. A bad entry is skipped
 * with a warning and leaves a fault telling which battles it would have concerned, while the rest
 * still load. Table and faults are cached together: the first query reads the file, and
 * SetTriggerConfig replaces both.
 */
#include "app/trigger/TriggerConfig.h"

#include "app/trigger/TriggerClasses.h"
#include "app/trigger/condition/Conditions.h"
#include "engine/net/Json.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

/// The deepest nesting a field value may have (a list of pairs is three deep).
constexpr int kMaxDepth = 8;

// Converts recursively and gives nothing as soon as one nested item fails, so a value is taken
// whole or not at all. Arrays are pushed in order, objects keep their keys. The caller starts at
// depth 1, so [[1, 2]] puts its numbers at depth 3.
std::optional<engine::Value> ToValue(const nlohmann::json& json, int depth) {
    if (depth > kMaxDepth) {
        return std::nullopt;
    }
    if (json.is_boolean()) {
        return engine::Value(json.get<bool>());
    }
    if (json.is_number()) {
        double number = json.get<double>();
        return std::isfinite(number) ? std::optional<engine::Value>(number) : std::nullopt;
    }
    if (json.is_string()) {
        return engine::Value(json.get<std::string>());
    }
    if (json.is_array() || json.is_object()) {
        engine::Value table = engine::Value::table();
        for (auto it = json.begin(); it != json.end(); ++it) {
            std::optional<engine::Value> item = ToValue(*it, depth + 1);
            if (!item) {
                return std::nullopt;
            }
            if (json.is_array()) {
                table.push(std::move(*item));
            } else {
                table.set(it.key(), std::move(*item));
            }
        }
        return table;
    }
    return std::nullopt;  // null: a field is absent by leaving it out
}

// Accepts whole numbers written as floating point too: 3.0 gives 3, while 3.5, "3" and true give
// nothing. The bound of 1e9 keeps the cast within a 32-bit int.
std::optional<int> WholeNumber(const nlohmann::json& json) {
    if (!json.is_number()) {
        return std::nullopt;
    }
    double number = json.get<double>();
    if (!std::isfinite(number) || number != std::floor(number) || std::abs(number) > 1e9) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// Checks a number against the declared enum members before it is cast, since the cast itself would
// accept undeclared values.
bool IsMapType(int value) {
    for (const auto& member : td::EnumTraits<td::MapType>::members) {
        if (td::toInt(member.value) == value) {
            return true;
        }
    }
    return false;
}

/// Reads one entry; the reason it is refused otherwise.
class EntryReader {
public:
    // Keeps only a reference and a view, so the JSON entry and the source name must outlive the
    // reader.
    EntryReader(const nlohmann::json& json, std::string_view source)
        : m_json(json), m_source(source) {}

    // Call it once per reader: success moves the collected entry out, and failure leaves the
    // reason in Fault.
    std::optional<TriggerInfo> Read() {
        if (!m_json.is_object()) {
            return Refuse("is not an object");
        }
        // The contains test must come first, because operator[] on a const JSON object requires
        // the key to exist.
        std::optional<int> id = m_json.contains("id") ? WholeNumber(m_json["id"]) : std::nullopt;
        if (!id) {
            return Refuse("has no whole-number id");
        }
        m_info.id = *id;
        // An empty name also tells Reject that no id was read, so the name is set only after the
        // id is known.
        m_name = "entry " + std::to_string(*id);
        if (!ReadBase()) {
            return std::nullopt;
        }
        const TriggerClass* triggerClass = FindTriggerClass(m_info.className);
        if (!triggerClass) {
            return Refuse("names no action class \"" + m_info.className + "\"");
        }
        // Unknown fields are refused, not ignored, so a misspelt field name drops the entry
        // instead of silently losing its setting. With "mapId": 12 in an entry that is not of the
        // map-id type, the number goes to the action, and a class without a mapId rule refuses it.
        for (auto it = m_json.begin(); it != m_json.end(); ++it) {
            // A number under "mapId" is the action's own field (the battle to enter).
            if (IsBaseField(it.key()) && (it.key() != "mapId" || m_bMapIdList)) {
                continue;
            }
            if (!ReadField(triggerClass->fields, it.key(), *it, m_info.fields,
                           m_info.className)) {
                return std::nullopt;
            }
        }
        if (m_json.contains("conditions")) {
            const nlohmann::json& list = m_json["conditions"];
            if (!list.is_array()) {
                return Refuse("has conditions that are not a list");
            }
            for (const nlohmann::json& condition : list) {
                if (!ReadCondition(condition)) {
                    return std::nullopt;
                }
            }
        }
        // The move is spelled out because a member, unlike a local, would be copied on return.
        return std::move(m_info);
    }

private:
    static bool IsBaseField(std::string_view name) {
        for (std::string_view base : {"id", "triggerType", "loop", "mapType", "mapId",
                                      "conditionType", "className", "conditions"}) {
            if (name == base) {
                return true;
            }
        }
        return false;
    }

    // Logs the reason and records a fault from whatever has been read so far. It returns false so
    // that the reading steps can log and fail in one statement.
    bool Reject(const std::string& reason) {
        engine::log::warn("trigger table {}: {} {}; skipped", m_source,
                          m_name.empty() ? std::string("an entry") : m_name, reason);
        m_fault.id = m_name.empty() ? std::nullopt : std::optional<int>(m_info.id);
        m_fault.reason = reason;
        m_fault.triggerType = m_bTypeRead ? std::optional(m_info.triggerType) : std::nullopt;
        m_fault.mapType = m_info.mapType;
        m_fault.mapId = m_info.mapId;
        return false;
    }
    // The counterpart of Reject for Read, whose result is an optional.
    std::nullopt_t Refuse(const std::string& reason) {
        Reject(reason);
        return std::nullopt;
    }

    // Reads the load type, mapType and mapId before the remaining fields, so that a fault found
    // later, such as a missing className, still carries the battles the entry was meant for.
    bool ReadBase() {
        std::optional<int> type =
            m_json.contains("triggerType") ? WholeNumber(m_json["triggerType"]) : std::nullopt;
        if (!type || *type < 0 || *type > 2) {
            return Reject("has no triggerType 0, 1 or 2");
        }
        m_info.triggerType = static_cast<td::TriggerType>(*type);
        // Until this is set, a fault carries no load type and Concerns counts it for every battle.
        m_bTypeRead = true;
        if (m_json.contains("loop")) {
            if (!m_json["loop"].is_boolean()) {
                return Reject("has a loop that is not true or false");
            }
            m_info.loop = m_json["loop"].get<bool>();
        }
        if (m_json.contains("mapType")) {
            std::optional<int> mapType = WholeNumber(m_json["mapType"]);
            if (!mapType || !IsMapType(*mapType)) {
                return Reject("has an unknown mapType");
            }
            m_info.mapType = static_cast<td::MapType>(*mapType);
        } else if (m_info.triggerType == td::TriggerType::MapType) {
            return Reject("is a map-type entry without mapType");
        }
        // A map-id entry must give a list here. In other entries a list is still taken as the
        // entry's maps, but a single number is left for the action's own fields.
        if (m_json.contains("mapId") &&
            (m_info.triggerType == td::TriggerType::MapId || m_json["mapId"].is_array())) {
            const nlohmann::json& list = m_json["mapId"];
            if (!list.is_array()) {
                return Reject("has a mapId that is not a list");
            }
            m_bMapIdList = true;
            for (const nlohmann::json& item : list) {
                std::optional<int> mapId = WholeNumber(item);
                if (!mapId) {
                    return Reject("has a mapId that is not a whole number");
                }
                m_info.mapId.push_back(*mapId);
            }
        } else if (m_info.triggerType == td::TriggerType::MapId) {
            return Reject("is a map-id entry without mapId");
        }
        if (m_json.contains("conditionType")) {
            std::optional<int> logic = WholeNumber(m_json["conditionType"]);
            if (!logic || (*logic != 0 && *logic != 1)) {
                return Reject("has a conditionType other than 0 or 1");
            }
            m_info.conditionType = static_cast<td::ConditionLogicType>(*logic);
        }
        if (!m_json.contains("className") || !m_json["className"].is_string()) {
            return Reject("has no className");
        }
        m_info.className = m_json["className"].get<std::string>();
        return true;
    }

    // Looks up the rule before converting, then stores the value under the same name. A null value
    // converts to nothing and is therefore reported as the wrong kind.
    bool ReadField(const FieldList& rules, const std::string& name, const nlohmann::json& json,
                   engine::Value& into, const std::string& owner) {
        const FieldRule* rule = FindField(rules, name);
        if (!rule) {
            return Reject("has a field \"" + name + "\" that " + owner + " does not read");
        }
        std::optional<engine::Value> value = ToValue(json, 1);
        if (!value || !IsFieldKind(*value, rule->kind)) {
            return Reject("has a field \"" + name + "\" of the wrong kind for " + owner);
        }
        into.set(name, std::move(*value));
        return true;
    }

    // One bad condition refuses the whole entry; loading it with fewer conditions could let
    // and-logic fire too early.
    bool ReadCondition(const nlohmann::json& json) {
        if (!json.is_object()) {
            return Reject("has a condition that is not an object");
        }
        std::optional<int> kind = json.contains("type") ? WholeNumber(json["type"]) : std::nullopt;
        const ConditionClass* conditionClass =
            kind ? FindConditionClass(static_cast<td::ConditionType>(*kind)) : nullptr;
        if (!conditionClass) {
            return Reject("has a condition of no known kind");
        }
        ConditionInfo condition;
        condition.type = conditionClass->kind;
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (it.key() != "type" &&
                !ReadField(conditionClass->fields, it.key(), *it, condition.fields,
                           conditionClass->className)) {
                return false;
            }
        }
        // This only warns: the condition is kept, and the entry still loads.
        if (!conditionClass->sent) {
            engine::log::warn("trigger table {}: {} waits for {} ({}), which nothing sends{}",
                              m_source, m_name, conditionClass->className, *kind,
                              condition.type == td::ConditionType::CityState ||
                                      condition.type == td::ConditionType::ForceGuide
                                  ? "; only its test at load can latch it"
                                  : "; it never latches");
        }
        m_info.conditions.push_back(std::move(condition));
        return true;
    }

public:
    /// Why the entry was refused, once Read gave nothing.
    const TriggerFault& Fault() const { return m_fault; }

private:
    const nlohmann::json& m_json;
    std::string_view m_source;
    std::string m_name;
    TriggerInfo m_info;
    bool m_bMapIdList = false;  ///< "mapId" is the entry's list of maps
    bool m_bTypeRead = false;
    TriggerFault m_fault;
};

// An empty optional means not loaded yet, which differs from a loaded table without entries. The
// local static is created on first use, so initialization order across source files does not
// matter.
std::optional<TriggerTable>& Table() {
    static std::optional<TriggerTable> table;
    return table;
}

std::vector<TriggerFault>& Faults() {
    static std::vector<TriggerFault> faults;
    return faults;
}

// Reads the file when no table is held. The result is stored even when the file is missing, so a
// failed read is not repeated on each query.
const TriggerTable& Loaded() {
    std::optional<TriggerTable>& table = Table();
    if (!table) {
        std::string text = engine::FileUtils::getInstance().getStringFromFile(TRIGGER_CONFIG_FILE);
        if (text.empty()) {
            engine::log::error("trigger table {}: missing or empty", TRIGGER_CONFIG_FILE);
        }
        // ReadTriggerConfig appends to the list it is given, so old faults must go first.
        Faults().clear();
        table = ReadTriggerConfig(text, TRIGGER_CONFIG_FILE, &Faults());
    }
    return *table;
}

}  // namespace

// Leans towards true when the scope is unknown. A map-id fault listing maps 3 and 5 concerns
// battle 5 but not battle 4; one with no ids read concerns both. Task-guide faults concern no
// battle.
bool TriggerFault::Concerns(int battleMapId, td::MapType battleMapType) const {
    if (!triggerType) {
        return true;
    }
    switch (*triggerType) {
        case td::TriggerType::MapType:
            return !mapType || *mapType == td::MapType::All || *mapType == battleMapType;
        case td::TriggerType::MapId:
            return mapId.empty() ||
                   std::find(mapId.begin(), mapId.end(), battleMapId) != mapId.end();
        case td::TriggerType::TaskGuide:
            return false;
    }
    return true;
}

// Text that is not a JSON list gives an empty table and adds no fault, only an error in the log.
// Faults may be null when the caller does not need them.
TriggerTable ReadTriggerConfig(std::string_view text, std::string_view source,
                               std::vector<TriggerFault>* faults) {
    TriggerTable table;
    std::optional<nlohmann::json> json = engine::parseJson(text);
    if (!json || !json->is_array()) {
        engine::log::error("trigger table {}: not a JSON list of entries", source);
        return table;
    }
    for (const nlohmann::json& entry : *json) {
        EntryReader reader(entry, source);
        std::optional<TriggerInfo> info = reader.Read();
        if (!info) {
            if (faults) {
                faults->push_back(reader.Fault());
            }
            continue;
        }
        // Copied out because the entry is moved into the table below, while the warning still
        // needs the id.
        const int id = info->id;
        // emplace does not overwrite, so the first entry with an id wins. The duplicate is logged
        // but not added to the faults.
        if (!table.emplace(id, std::move(*info)).second) {
            engine::log::warn("trigger table {}: entry {} appears twice; the later one skipped",
                              source, id);
        }
    }
    return table;
}

// Returns a copy, which stays usable after SetTriggerConfig replaces the table.
TriggerTable GetTriggerConfigAll() {
    return Loaded();
}

// Gives null for an unknown id. The pointer leads into the cached table, so do not keep it across
// SetTriggerConfig.
const TriggerInfo* GetTriggerConfig(int id) {
    const TriggerTable& table = Loaded();
    auto found = table.find(id);
    return found == table.end() ? nullptr : &found->second;
}

// The load comes first because the faults are filled only by reading the table; before that the
// list would be empty.
std::vector<TriggerFault> GetTriggerFaults() {
    Loaded();
    return Faults();
}

// With a table given, later queries use it and leave the file alone. With nullopt the next query
// reads the file again and drops the faults passed here.
void SetTriggerConfig(std::optional<TriggerTable> table, std::vector<TriggerFault> faults) {
    Table() = std::move(table);
    Faults() = std::move(faults);
}
