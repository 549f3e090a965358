/*
 * Implements the loose value and its table keys on top of std::variant. The indices passed to
 * std::get follow the order of Value::Type, so the two must change together. Readers never fail: a
 * value of the wrong type yields the fallback or a shared empty object. Table writes go through
 * at(), which creates what is missing, while set() turns a nil into a removal.
 */
#include "engine/base/Value.h"

#include <cmath>

namespace engine {

namespace {
// Returned by reference when there is nothing to refer to, so these must outlive every caller's
// use and stay constant.
const std::string kEmptyString;
const Value kNil;
const ValueTable kEmptyTable;
}  // namespace

const std::string& ValueKey::string() const {
    return isString() ? std::get<1>(m_key) : kEmptyString;
}

std::strong_ordering ValueKey::operator<=>(const ValueKey& o) const {
    // The variant index decides between kinds: number is 0 and string is 1, so the key 1000 sorts
    // before "1".
    if (m_key.index() != o.m_key.index()) {
        return m_key.index() <=> o.m_key.index();
    }
    if (isNumber()) {
        double a = number(), b = o.number();
        if (a < b) return std::strong_ordering::less;
        if (a > b) return std::strong_ordering::greater;
        return std::strong_ordering::equal;
    }
    int c = string().compare(o.string());
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

Value::Value(ValueTable t) : m_data(std::make_unique<ValueTable>(std::move(t))) {}

// The members start out as nil, and the assignment below then does the deep copy.
Value::Value(const Value& o) { *this = o; }

Value& Value::operator=(const Value& o) {
    if (this == &o) {
        return *this;
    }
    if (o.isTable()) {
        // Copy first: `o` may live inside this value's own table.
        auto copy = std::make_unique<ValueTable>(*std::get<4>(o.m_data));
        m_data = std::move(copy);
    } else {
        switch (o.type()) {
            case Type::Nil: m_data = std::monostate{}; break;
            case Type::Bool: m_data = std::get<1>(o.m_data); break;
            case Type::Number: m_data = std::get<2>(o.m_data); break;
            case Type::String: {
                // Copied out before assigning for the same reason as a table: the assignment may
                // destroy the table that holds `o`.
                std::string s = std::get<3>(o.m_data);
                m_data = std::move(s);
                break;
            }
            case Type::Table: break;
        }
    }
    return *this;
}

Value::~Value() = default;

Value Value::table() { return Value(ValueTable{}); }

bool Value::truthy() const { return !(isNil() || (isBool() && !std::get<1>(m_data))); }

bool Value::asBool(bool fallback) const { return isBool() ? std::get<1>(m_data) : fallback; }

double Value::asNumber(double fallback) const {
    return isNumber() ? std::get<2>(m_data) : fallback;
}

int64_t Value::asInt(int64_t fallback) const {
    if (!isNumber()) {
        return fallback;
    }
    double n = std::get<2>(m_data);
    // Converting a double outside the int64_t range is undefined, so the limits lie just inside
    // about 9.22e18. NaN and infinities also give the fallback.
    if (!std::isfinite(n) || n >= 9.2e18 || n <= -9.2e18) {
        return fallback;
    }
    return static_cast<int64_t>(n);
}

const std::string& Value::asString() const {
    return isString() ? std::get<3>(m_data) : kEmptyString;
}

const Value& Value::get(const ValueKey& key) const {
    if (!isTable()) {
        return kNil;
    }
    const auto& t = *std::get<4>(m_data);
    auto it = t.find(key);
    return it == t.end() ? kNil : it->second;
}

// Setting nil on a non-table leaves it unchanged, while any other value goes through at() and
// turns it into a table.
void Value::set(const ValueKey& key, Value v) {
    if (v.isNil()) {
        if (isTable()) {
            std::get<4>(m_data)->erase(key);
        }
        return;
    }
    at(key) = std::move(v);
}

// Whatever a non-table held, a string included, is replaced by an empty table. A new slot starts
// as nil, so has() stays false until it is assigned, although entries() already lists it.
Value& Value::at(const ValueKey& key) {
    if (!isTable()) {
        m_data = std::make_unique<ValueTable>();
    }
    return (*std::get<4>(m_data))[key];
}

void Value::push(Value v) { set(static_cast<double>(length() + 1), std::move(v)); }

// Counts up from 1 and stops at the first gap, one lookup per element. With keys 1, 2 and 4 it
// returns 2; a push then fills 3 and the length becomes 4.
int64_t Value::length() const {
    if (!isTable()) {
        return 0;
    }
    const auto& t = *std::get<4>(m_data);
    int64_t n = 0;
    for (;;) {
        auto it = t.find(ValueKey(static_cast<double>(n + 1)));
        if (it == t.end() || it->second.isNil()) {
            break;
        }
        ++n;
    }
    return n;
}

const ValueTable& Value::entries() const {
    return isTable() ? *std::get<4>(m_data) : kEmptyTable;
}

bool Value::operator==(const Value& o) const {
    if (type() != o.type()) {
        return false;
    }
    switch (type()) {
        case Type::Nil: return true;
        case Type::Bool: return std::get<1>(m_data) == std::get<1>(o.m_data);
        case Type::Number: return std::get<2>(m_data) == std::get<2>(o.m_data);
        case Type::String: return std::get<3>(m_data) == std::get<3>(o.m_data);
        // Tables are equal by content, compared entry by entry through all nested levels, not by
        // identity.
        case Type::Table: return *std::get<4>(m_data) == *std::get<4>(o.m_data);
    }
    return false;
}

}  // namespace engine
