// One entry of the trigger table and one of its conditions, as the table file gives them: the
// fields every entry has, typed, and the fields of its action class or condition kind as a table
// that the class reads by name.
#pragma once

#include "app/utils/constants/GameEnums.h"
#include "app/utils/constants/ScriptEnums.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"

#include <optional>
#include <string>
#include <vector>

/// Reading typed fields out of a field table; an absent field or one of another kind gives the
/// fallback (or nothing).
namespace triggerfields {

bool Bool(const engine::Value& fields, const char* name, bool fallback = false);
double Number(const engine::Value& fields, const char* name, double fallback = 0);
std::optional<int> Int(const engine::Value& fields, const char* name);
std::optional<std::string> Text(const engine::Value& fields, const char* name);
/// A list of numbers; absent: empty.
std::vector<int> IntList(const engine::Value& fields, const char* name);
/// A point {x, y}; absent or malformed: nothing.
std::optional<engine::Vec2> Point(const engine::Value& fields, const char* name);
/// A pair of numbers [first, second], for instance a random delay range.
std::optional<std::pair<int, int>> IntPair(const engine::Value& fields, const char* name);

}  // namespace triggerfields

/// One condition of an entry: its kind and the fields that the condition of that kind reads.
struct ConditionInfo {
    td::ConditionType type = td::ConditionType::BeforeRefreshMonster;
    engine::Value fields = engine::Value::table();  ///< by name, without "type"

    const engine::Value& Get(const char* name) const { return fields.get(name); }
};

/// One entry of the trigger table.
struct TriggerInfo {
    int id = 0;
    td::TriggerType triggerType = td::TriggerType::MapType;
    bool loop = false;
    /// Map-type entries: the map type, or All (100) for every map type.
    std::optional<td::MapType> mapType;
    /// Map-id entries: the maps the entry belongs to.
    std::vector<int> mapId;
    /// How the conditions combine; absent means type_and.
    std::optional<td::ConditionLogicType> conditionType;
    std::string className;  ///< the action class, e.g. "GameWinTrigger"
    std::vector<ConditionInfo> conditions;
    engine::Value fields = engine::Value::table();  ///< the action class's own fields, by name

    const engine::Value& Get(const char* name) const { return fields.get(name); }
};
