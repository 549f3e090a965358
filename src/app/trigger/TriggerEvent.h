// A battle fact handed to the level scripting: its kind and the fields its conditions compare
// ("isEnemy", "monsterId", "pathId", ...), as a table.
#pragma once

#include "app/utils/constants/ScriptEnums.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"

#include <initializer_list>
#include <string>
#include <utility>

struct TriggerEvent {
    td::ConditionType eType = td::ConditionType::BeforeRefreshMonster;
    engine::Value data = engine::Value::table();  ///< the fields by name

    TriggerEvent() = default;
    explicit TriggerEvent(td::ConditionType type) : eType(type) {}
    TriggerEvent(td::ConditionType type,
                 std::initializer_list<std::pair<const char*, engine::Value>> fields)
        : eType(type) {
        for (const auto& [name, value] : fields) {
            data.set(name, value);
        }
    }

    /// The field `name`, nil when the event has none.
    const engine::Value& Get(const std::string& name) const { return data.get(name); }

    /// How a point travels in a field ("pos"): {x, y}.
    static engine::Value PointValue(const engine::Vec2& point) {
        engine::Value value = engine::Value::table();
        value.set("x", point.x);
        value.set("y", point.y);
        return value;
    }
    /// How a size travels in a field ("size"): {width, height}.
    static engine::Value SizeValue(const engine::Size& size) {
        engine::Value value = engine::Value::table();
        value.set("width", size.width);
        value.set("height", size.height);
        return value;
    }
};
