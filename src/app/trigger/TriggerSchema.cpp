/*
 * Checks table values against the kind of value that a field may take. The rule for a field is
 * found by its name with FindField, and its kind is then tested with IsFieldKind. The tests are
 * strict about extra content, so a stray key inside a list or point makes the whole value fail.
 */
#include "app/trigger/TriggerSchema.h"

namespace {

/// A list 1..n with nothing else in it, each element passing `element`.
template <typename F>
bool IsListOf(const engine::Value& value, F element) {
    if (!value.isTable()) {
        return false;
    }
    const int64_t length = value.length();
    // An entry count above the list length means that there are named keys beside the list. A
    // table with elements 1 and 2 plus a key "x" has length 2 but 3 entries and fails. An empty
    // table passes, with 0 for both.
    if (static_cast<int64_t>(value.entries().size()) != length) {
        return false;
    }
    for (int64_t i = 1; i <= length; ++i) {
        if (!element(value.get(i))) {
            return false;
        }
    }
    return true;
}

bool IsNumber(const engine::Value& value) {
    return value.isNumber();
}

}  // namespace

bool IsFieldKind(const engine::Value& value, FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return value.isBool();
        case FieldKind::Number:
            return value.isNumber();
        case FieldKind::NumberList:
            return IsListOf(value, IsNumber);
        case FieldKind::NumberOrList:
            return value.isNumber() || IsListOf(value, IsNumber);
        case FieldKind::Text:
            return value.isString();
        case FieldKind::Point:
            // Exactly two entries: a point with a third key such as "z" is refused.
            return value.isTable() && value.entries().size() == 2 && value.get("x").isNumber() &&
                   value.get("y").isNumber();
        case FieldKind::NumberPair:
            return IsListOf(value, IsNumber) && value.length() == 2;
        case FieldKind::AnimList:
            return IsListOf(value, [](const engine::Value& pair) {
                // Each element is itself a pair, for instance ["run", true], with the text first
                // and the flag second.
                return pair.length() == 2 && pair.entries().size() == 2 &&
                       pair.get(1).isString() && pair.get(2).isBool();
            });
        case FieldKind::Any:
            return !value.isNil();
    }
    return false;
}

// The pointer leads into `rules`, so it is valid only as long as that list is unchanged.
const FieldRule* FindField(const FieldList& rules, std::string_view name) {
    for (const FieldRule& rule : rules) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}
