/*
 * Carries payloads as plain text between sender and listener: dispatchEvent converts with
 * PayloadText before it calls the engine's dispatcher, and PayloadTable turns a received text back
 * into a record.
 */
#include "app/utils/EventUtils.h"

#include "app/utils/NumberText.h"
#include "app/utils/TableLiteral.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"

namespace td {

// The type is lost on the way: a listener can't tell a number from a text of the same characters.
std::string PayloadText(const engine::Value& payload) {
    switch (payload.type()) {
        case engine::Value::Type::Number:
            return NumberToText(payload.asNumber());
        case engine::Value::Type::String:
            return payload.asString();
        case engine::Value::Type::Table:
            return toString(payload);
        default:
            return std::string();
    }
}

std::optional<engine::Value> PayloadTable(std::string_view payload) {
    if (payload.empty()) {
        return std::nullopt;
    }
    return toTable(payload);
}

void dispatchEvent(std::string_view name, const engine::Value& payload) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        std::string(name), PayloadText(payload));
}

}  // namespace td
