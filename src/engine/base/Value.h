// A loose, Lua-style value: nil, bool, number, string, or a table keyed by numbers or strings.
// Used only at the loose edges of the game: event payloads, table literals, trigger and effect
// parameters and JSON replies. Typed structs carry everything else.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Value;

/// A table key: a number or a string. The number 1 and the string "1" are different keys.
class ValueKey {
public:
    ValueKey(double n) : m_key(n) {}  // NOLINT: keys convert implicitly, as in a table literal
    ValueKey(int n) : m_key(static_cast<double>(n)) {}
    ValueKey(int64_t n) : m_key(static_cast<double>(n)) {}
    ValueKey(std::string s) : m_key(std::move(s)) {}
    ValueKey(const char* s) : m_key(std::string(s)) {}
    ValueKey(std::string_view s) : m_key(std::string(s)) {}

    bool isNumber() const { return m_key.index() == 0; }
    bool isString() const { return m_key.index() == 1; }
    double number() const { return isNumber() ? std::get<0>(m_key) : 0.0; }
    const std::string& string() const;

    /// Numbers sort before strings; numbers by value, strings bytewise.
    std::strong_ordering operator<=>(const ValueKey& o) const;
    bool operator==(const ValueKey& o) const = default;

private:
    std::variant<double, std::string> m_key;
};

using ValueTable = std::map<ValueKey, Value>;

class Value {
public:
    enum class Type : uint8_t { Nil, Bool, Number, String, Table };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : m_data(b) {}
    Value(int n) : m_data(static_cast<double>(n)) {}
    Value(int64_t n) : m_data(static_cast<double>(n)) {}
    Value(double n) : m_data(n) {}
    Value(float n) : m_data(static_cast<double>(n)) {}
    Value(const char* s) : m_data(std::string(s)) {}
    Value(std::string s) : m_data(std::move(s)) {}
    Value(std::string_view s) : m_data(std::string(s)) {}
    Value(ValueTable t);

    Value(const Value& o);
    Value(Value&& o) noexcept = default;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept = default;
    ~Value();

    /// An empty table.
    static Value table();

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isNil() const { return type() == Type::Nil; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isTable() const { return type() == Type::Table; }

    /// Lua truth: everything but nil and false is true.
    bool truthy() const;
    bool asBool(bool fallback = false) const;
    double asNumber(double fallback = 0.0) const;
    /// The number truncated towards zero.
    int64_t asInt(int64_t fallback = 0) const;
    const std::string& asString() const;  ///< empty for a non-string

    /// Table access. Reading a missing key or a non-table gives nil.
    const Value& get(const ValueKey& key) const;
    const Value& operator[](const ValueKey& key) const { return get(key); }
    /// Writing makes this a table if it was nil; setting nil removes the key.
    void set(const ValueKey& key, Value v);
    /// Reference to the slot for `key`, creating the table and the slot.
    Value& at(const ValueKey& key);
    bool has(const ValueKey& key) const { return !get(key).isNil(); }
    /// Appends at index length() + 1.
    void push(Value v);
    /// Lua's border: the count of the keys 1, 2, ... n that are all present.
    int64_t length() const;
    /// Entries of a table; an empty table for anything else.
    const ValueTable& entries() const;

    bool operator==(const Value& o) const;

private:
    std::variant<std::monostate, bool, double, std::string, std::unique_ptr<ValueTable>> m_data;
};

}  // namespace engine
