// The fields an action class or a condition kind reads from its table entry, with the kind of
// value each takes, so the table reader can refuse an entry with a field nothing reads or a
// value of the wrong kind.
#pragma once

#include "engine/base/Value.h"

#include <string_view>
#include <vector>

enum class FieldKind {
    Bool,
    Number,
    NumberList,    ///< [1, 2, 3]
    NumberOrList,  ///< 5 or [5, 6]
    Text,
    Point,       ///< {"x": 1, "y": 2}
    NumberPair,  ///< [min, max]
    AnimList,    ///< [["name", loop], ...]
    Any,         ///< a number, a text, a flag or a table
};

struct FieldRule {
    std::string_view name;
    FieldKind kind;
};
using FieldList = std::vector<FieldRule>;

/// Whether the value is of that kind.
bool IsFieldKind(const engine::Value& value, FieldKind kind);
/// The rule of `name` in `rules`, or null.
const FieldRule* FindField(const FieldList& rules, std::string_view name);
