/*
 * Reads one named value out of a field table and hands it back as a plain C++ type. Each reader
 * tests the stored kind first and converts nothing: a text "5" is not a number here. A caller
 * cannot tell an absent field from one of the wrong kind, since both give the fallback or nothing.
 */
#include "app/trigger/TriggerInfo.h"

namespace triggerfields {

bool Bool(const engine::Value& fields, const char* name, bool fallback) {
    const engine::Value& value = fields.get(name);
    return value.isBool() ? value.asBool() : fallback;
}

double Number(const engine::Value& fields, const char* name, double fallback) {
    const engine::Value& value = fields.get(name);
    return value.isNumber() ? value.asNumber() : fallback;
}

std::optional<int> Int(const engine::Value& fields, const char* name) {
    const engine::Value& value = fields.get(name);
    return value.isNumber() ? std::optional<int>(static_cast<int>(value.asInt())) : std::nullopt;
}

std::optional<std::string> Text(const engine::Value& fields, const char* name) {
    const engine::Value& value = fields.get(name);
    return value.isString() ? std::optional<std::string>(value.asString()) : std::nullopt;
}

std::vector<int> IntList(const engine::Value& fields, const char* name) {
    const engine::Value& list = fields.get(name);
    std::vector<int> ids;
    // Script lists count from 1. Elements that are not numbers are dropped, so [3, "x", 5] gives
    // {3, 5} and later positions move up.
    for (int64_t i = 1; i <= list.length(); ++i) {
        if (list.get(i).isNumber()) {
            ids.push_back(static_cast<int>(list.get(i).asInt()));
        }
    }
    return ids;
}

std::optional<engine::Vec2> Point(const engine::Value& fields, const char* name) {
    const engine::Value& point = fields.get(name);
    if (!point.get("x").isNumber() || !point.get("y").isNumber()) {
        return std::nullopt;
    }
    return engine::Vec2(static_cast<float>(point.get("x").asNumber()),
                        static_cast<float>(point.get("y").asNumber()));
}

std::optional<std::pair<int, int>> IntPair(const engine::Value& fields, const char* name) {
    const engine::Value& pair = fields.get(name);
    // The length must be exactly 2: [1, 2, 3] gives nothing, not its first two numbers.
    if (pair.length() != 2 || !pair.get(1).isNumber() || !pair.get(2).isNumber()) {
        return std::nullopt;
    }
    return std::pair<int, int>(static_cast<int>(pair.get(1).asInt()),
                               static_cast<int>(pair.get(2).asInt()));
}

}  // namespace triggerfields
