/*
 * Turns the two JSON effect tables into typed entries and answers lookups by id from them. Text
 * passes through Read, where an EntryReader checks one entry after another and a faulty one is
 * dropped with a message; then Validate removes entries whose references would be followed
 * endlessly or for too long. The result sits in one shared Tables object, which the first
 * GetEffectConfig call fills through Load unless Use has filled it before. Validation has to come
 * after both texts are read, because members and NewEffect ids may point from one table into the
 * other. Reset empties the shared object, so the next lookup loads again.
 */
#include "app/config/EffectConfig.h"

#include "app/utils/constants/EnumTraits.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

using nlohmann::json;

// ---- attribute keys
// ------------------------------------------------------------------------------

const engine::Value& AttributeInfo::Get(std::string_view key) const {
    return keys.get(key);
}

// None when the key does not hold a number, so a caller can tell a missing key from a given 0 and
// choose its own default, as WalkCheck does with newID.
std::optional<double> AttributeInfo::Number(std::string_view key) const {
    const engine::Value& v = Get(key);
    return v.isNumber() ? std::optional<double>(v.asNumber()) : std::nullopt;
}

std::optional<std::string> AttributeInfo::Text(std::string_view key) const {
    const engine::Value& v = Get(key);
    return v.isString() ? std::optional<std::string>(v.asString()) : std::nullopt;
}

bool AttributeInfo::IsTrue(std::string_view key) const {
    const engine::Value& v = Get(key);
    return v.isBool() && v.asBool();
}

// Accepts both spellings of a pair. toValue numbers list items from 1, so [3, 4] is found under
// the keys 1 and 2 and gives (3, 4). A list item is preferred over the named key, separately for x
// and for y.
std::optional<engine::Vec2> AttributeInfo::Point(std::string_view key) const {
    const engine::Value& v = Get(key);
    const engine::Value& x = v.has(1) ? v.get(1) : v.get("x");
    const engine::Value& y = v.has(2) ? v.get(2) : v.get("y");
    if (!x.isNumber() || !y.isNumber()) {
        return std::nullopt;
    }
    return engine::Vec2(float(x.asNumber()), float(y.asNumber()));
}

// The tests ask whether the keys are present, not whether they are non-zero, so x = 0 counts as
// given. readAttribute accepts an x without a y; such an attribute has no position here.
std::optional<engine::Vec2> AttributeInfo::Pos() const {
    std::optional<double> x = Number("x"), y = Number("y");
    if (!x || !y) {
        return std::nullopt;
    }
    return engine::Vec2(float(*x), float(*y));
}

namespace {

// ---- reading one entry
// ---------------------------------------------------------------------------

/// Deepest nesting of an attribute key's value that the tables may use.
constexpr int kMaxKeyDepth = 8;

/// The first problem met while reading an entry: which field and what is wrong.
struct Problem {
    // Path of the field inside the entry, such as members[2].id; empty when the entry as a whole
    // is wrong.
    std::string field;
    std::string what;
};

bool isWhole(const json& j) {
    if (j.is_number_integer()) {
        return j.is_number_unsigned()
                   ? j.get<uint64_t>() <= uint64_t(INT32_MAX)
                   : j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        return std::isfinite(d) && std::floor(d) == d && d >= INT32_MIN && d <= INT32_MAX;
    }
    return false;
}

// The type is tested first because get<double>() throws on a text or a list.
bool isFiniteNumber(const json& j) {
    return j.is_number() && std::isfinite(j.get<double>());
}

/// A member of an enumeration, written by its name or its number.
template <typename E>
std::optional<E> enumOf(const json& j) {
    // Names must match exactly, including case. isWhole guards the numeric comparison, so a text
    // or a list never reaches get<double>(), and 2.0 selects the same member as 2.
    for (const auto& member : td::EnumTraits<E>::members) {
        if ((j.is_string() && j.get<std::string>() == member.name) ||
            (isWhole(j) && j.get<double>() == double(td::toInt(member.value)))) {
            return member.value;
        }
    }
    return std::nullopt;
}

// A list of one or three items is refused rather than padded or cut.
std::optional<engine::Vec2> pairOf(const json& j) {
    if (!j.is_array() || j.size() != 2 || !isFiniteNumber(j[0]) || !isFiniteNumber(j[1])) {
        return std::nullopt;
    }
    return engine::Vec2(j[0].get<float>(), j[1].get<float>());
}

/// The loose value of an attribute key: lists become tables keyed 1, 2, ..., null is absent.
bool toValue(const json& j, engine::Value& out, int depth) {
    // Bounds the recursion. readAttribute starts at depth 0 with the attribute object, so the
    // value of a key is at depth 1 and depth 8 is the last one accepted. For a key holding [[1]],
    // the outer list is at 1, the inner list at 2 and the number at 3.
    if (depth > kMaxKeyDepth) {
        return false;
    }
    switch (j.type()) {
        case json::value_t::null:
            out = engine::Value();
            return true;
        case json::value_t::boolean:
            out = j.get<bool>();
            return true;
        case json::value_t::string:
            out = j.get<std::string>();
            return true;
        case json::value_t::array: {
            out = engine::Value::table();
            int index = 1;
            for (const json& item : j) {
                engine::Value v;
                if (!toValue(item, v, depth + 1)) {
                    return false;
                }
                // The index moves on for a null item too, so later items keep their place: in [5,
                // null, 7] the 7 is stored under key 3.
                out.set(index++, std::move(v));
            }
            return true;
        }
        case json::value_t::object: {
            out = engine::Value::table();
            for (const auto& [key, item] : j.items()) {
                engine::Value v;
                if (!toValue(item, v, depth + 1)) {
                    return false;
                }
                out.set(key, std::move(v));
            }
            return true;
        }
        default:
            // Integers and floating-point numbers both arrive here and are stored as double. What
            // is not a number at all fails the same test.
            if (!isFiniteNumber(j)) {
                return false;
            }
            out = j.get<double>();
            return true;
    }
}

// Checks one JSON entry against the format and fills an EffectInfo. It keeps a reference to the
// entry, so the parsed document must outlive it. Reading stops at the first problem, which leaves
// the output partly filled; Read then uses nothing of it but the id.
class EntryReader {
public:
    explicit EntryReader(const json& entry) : m_entry(entry) {}

    std::optional<Problem> read(EffectInfo& out) {
        if (!m_entry.is_object()) {
            return Problem{"", "the entry is not an object"};
        }
        static const std::set<std::string> known = {
            "id",   "type",  "name",       "file",   "overRemove", "scale",   "zType",
            "bone", "color", "actorScale", "anchor", "posType",    "members", "attrs"};
        const json* j = nullptr;
        // The id is read before everything else so that messages about later fields can name the
        // entry by it. The order of the conditions matters as well: j is not dereferenced when
        // find gave nullptr, and get<int>() runs only on a whole number.
        if (!(j = find("id")) || !isWhole(*j) || j->get<int>() <= 0) {
            return fail("id", "needs a whole number above 0");
        }
        out.id = j->get<int>();
        // Catches misspelt optional keys, which would otherwise silently leave the default in
        // place. The raw items are walked here, so an unknown key is refused even when its value
        // is null.
        for (const auto& [key, value] : m_entry.items()) {
            if (!known.count(key)) {
                return Problem{key, "is not a key of an effect entry"};
            }
        }
        if (!(j = find("type"))) {
            return fail("type", "is missing");
        }
        std::optional<td::EffectType> kind = enumOf<td::EffectType>(*j);
        // Group is a member of the enumeration, so enumOf accepts it, but a table entry may not
        // have that type.
        if (!kind || *kind == td::EffectType::Group) {
            return fail("type", "needs Skeleton, Particle, Image or Frames (0 to 3)");
        }
        out.type = *kind;
        if ((j = find("name"))) {
            if (!j->is_string()) {
                return fail("name", "needs a text");
            }
            out.name = j->get<std::string>();
        }
        if (!(j = find("file")) || !j->is_string()) {
            return fail("file", "needs a text (a path without extension)");
        }
        out.file = j->get<std::string>();
        if ((j = find("overRemove"))) {
            if (!j->is_boolean()) {
                return fail("overRemove", "needs true or false");
            }
            out.overRemove = j->get<bool>();
        }
        if (!(j = find("scale"))) {
            return fail("scale", "is missing");
        }
        // The flag records how the scale was written, not whether the axes are equal: 2 gives (2,
        // 2, true), while [2, 2] gives (2, 2, false).
        if (isFiniteNumber(*j)) {
            out.scale = {j->get<float>(), j->get<float>(), true};
        } else if (std::optional<engine::Vec2> pair = pairOf(*j)) {
            out.scale = {pair->x, pair->y, false};
        } else {
            return fail("scale", "needs a number or a pair [x, y]");
        }
        if ((j = find("zType"))) {
            if (std::optional<td::ZType> z = zTypeOf(*j)) {
                out.zType = *z;
            } else {
                return fail("zType", "needs Top, Bottom, Y (0 to 2) or a negative whole number");
            }
        }
        if ((j = find("bone"))) {
            if (!j->is_string()) {
                return fail("bone", "needs a text");
            }
            out.bone = j->get<std::string>();
        }
        if ((j = find("color"))) {
            if (!j->is_array() || j->size() != 3) {
                return fail("color", "needs three whole numbers [r, g, b] from 0 to 255");
            }
            uint8_t c[3];
            for (int i = 0; i < 3; ++i) {
                const json& part = (*j)[std::size_t(i)];
                // The range is checked before the cast to uint8_t, which would turn 256 into 0.
                if (!isWhole(part) || part.get<int>() < 0 || part.get<int>() > 255) {
                    return fail("color", "needs three whole numbers [r, g, b] from 0 to 255");
                }
                c[i] = uint8_t(part.get<int>());
            }
            out.color = engine::Color3B{c[0], c[1], c[2]};
        }
        if ((j = find("actorScale"))) {
            if (!isFiniteNumber(*j) || j->get<double>() == 0) {
                return fail("actorScale", "needs a number other than 0");
            }
            out.actorScale = j->get<double>();
        }
        if ((j = find("anchor"))) {
            if (!(out.anchor = pairOf(*j))) {
                return fail("anchor", "needs a pair [x, y]");
            }
        }
        if ((j = find("posType"))) {
            if (isWhole(*j) && (j->get<int>() == 0 || j->get<int>() == 1)) {
                out.posType = td::ParticlePositionType(j->get<int>());
            } else if (j->is_string() && j->get<std::string>() == "Grouped") {
                out.posType = td::ParticlePositionType::Grouped;
            } else if (j->is_string() && j->get<std::string>() == "Relative") {
                out.posType = td::ParticlePositionType::Relative;
            } else {
                return fail("posType", "needs Grouped or Relative (0 or 1)");
            }
        }
        if ((j = find("members"))) {
            if (!j->is_array()) {
                return fail("members", "needs a list");
            }
            for (std::size_t i = 0; i < j->size(); ++i) {
                MemberInfo member;
                if (std::optional<Problem> p = readMember((*j)[i], member)) {
                    // Joins the 1-based position with the path from readMember, which starts with
                    // a dot: a missing id in the second member is reported as members[2].id. If
                    // the member is not an object, that path is empty and members[2] remains.
                    return fail("members[" + std::to_string(i + 1) + "]" + p->field, p->what);
                }
                out.members.push_back(member);
            }
        }
        // Unlike members, this list has to be written even when it is empty; a null counts as
        // missing.
        if (!(j = find("attrs")) || !j->is_array()) {
            return fail("attrs", "needs a list (it may be empty)");
        }
        for (std::size_t i = 0; i < j->size(); ++i) {
            AttributeInfo attribute;
            if (std::optional<Problem> p = readAttribute((*j)[i], attribute)) {
                return fail("attrs[" + std::to_string(i + 1) + "]" + p->field, p->what);
            }
            out.attrs.push_back(std::move(attribute));
        }
        return std::nullopt;
    }

private:
    // Treats a key written as null like a missing one. An optional field then keeps its default,
    // and a required one is reported.
    const json* find(const char* key) const {
        auto it = m_entry.find(key);
        return it == m_entry.end() || it->is_null() ? nullptr : &*it;
    }
    // A filled result means failure, so the nullopt at the end of a reader means that the entry
    // was accepted.
    static std::optional<Problem> fail(std::string field, std::string what) {
        return Problem{std::move(field), std::move(what)};
    }

    // Negative numbers are taken first and kept as they are, so -5 becomes ZType(-5). The
    // enumeration has int as its fixed underlying type, which makes such a value valid without a
    // named member. Of the other numbers 0, 1 and 2 match, and 3 gives none.
    static std::optional<td::ZType> zTypeOf(const json& j) {
        if (isWhole(j) && j.get<int>() < 0) {
            return td::ZType(j.get<int>());
        }
        static const std::pair<const char*, td::ZType> names[] = {
            {"Top", td::ZType::Top}, {"Bottom", td::ZType::Bottom}, {"Y", td::ZType::Y}};
        for (const auto& [name, value] : names) {
            if ((j.is_string() && j.get<std::string>() == name) ||
                (isWhole(j) && j.get<int>() == int(value))) {
                return value;
            }
        }
        return std::nullopt;
    }

    // The id is not looked up here, since the entry it names may come later or be in the other
    // table. WalkCheck counts an id without an entry as a walk of length 0.
    static std::optional<Problem> readMember(const json& m, MemberInfo& out) {
        if (!m.is_object()) {
            return Problem{"", "is not an object"};
        }
        static const std::set<std::string> known = {
            "id", "count", "x", "y", "posRange", "zorder", "noPos", "noRotate", "delayRemove"};
        for (const auto& [key, value] : m.items()) {
            if (!known.count(key)) {
                return Problem{"." + key, "is not a key of a member"};
            }
        }
        auto get = [&m](const char* key) -> const json* {
            auto it = m.find(key);
            return it == m.end() || it->is_null() ? nullptr : &*it;
        };
        const json* j = nullptr;
        if (!(j = get("id")) || !isWhole(*j)) {
            return Problem{".id", "needs a whole number"};
        }
        out.id = j->get<int>();
        if ((j = get("count"))) {
            // A count of 0 is valid and differs from leaving the key out, which keeps the default
            // of 1.
            if (!isWhole(*j) || j->get<int>() < 0 || j->get<int>() > 100) {
                return Problem{".count", "needs a whole number from 0 to 100"};
            }
            out.count = j->get<int>();
        }
        for (auto [key, field] : {std::pair{"x", &out.x}, std::pair{"y", &out.y}}) {
            if ((j = get(key))) {
                if (!isFiniteNumber(*j)) {
                    return Problem{std::string(".") + key, "needs a number"};
                }
                *field = j->get<double>();
            }
        }
        if ((j = get("posRange"))) {
            if (!j->is_array() || j->size() != 2 || !isWhole((*j)[0]) || !isWhole((*j)[1]) ||
                (*j)[0].get<int>() < 1 || (*j)[1].get<int>() < 1) {
                return Problem{".posRange", "needs two whole numbers [w, h], each at least 1"};
            }
            out.posRange = std::pair((*j)[0].get<int>(), (*j)[1].get<int>());
        }
        // Required, although the struct has a default of 0; leaving it out refuses the whole
        // entry.
        if (!(j = get("zorder")) || !isWhole(*j)) {
            return Problem{".zorder", "needs a whole number"};
        }
        out.zorder = j->get<int>();
        for (auto [key, field] :
             {std::pair{"noPos", &out.noPos}, std::pair{"noRotate", &out.noRotate}}) {
            if ((j = get(key))) {
                if (!j->is_boolean()) {
                    return Problem{std::string(".") + key, "needs true or false"};
                }
                *field = j->get<bool>();
            }
        }
        if ((j = get("delayRemove"))) {
            if (!isFiniteNumber(*j) || j->get<double>() < 0) {
                return Problem{".delayRemove", "needs seconds (0 or more)"};
            }
            out.delayRemove = j->get<double>();
        }
        return std::nullopt;
    }

    // There is no list of known keys here, because the keys depend on the attribute's type. Keys
    // without a check of their own are carried along in out.keys for whoever reads that type.
    static std::optional<Problem> readAttribute(const json& a, AttributeInfo& out) {
        if (!a.is_object()) {
            return Problem{"", "is not an object"};
        }
        auto get = [&a](const char* key) -> const json* {
            auto it = a.find(key);
            return it == a.end() || it->is_null() ? nullptr : &*it;
        };
        const json* j = get("type");
        if (!j) {
            return Problem{".type", "is missing"};
        }
        // A number without a class is kept: the factory skips it and builds the rest.
        if (std::optional<td::AttributeType> known = enumOf<td::AttributeType>(*j)) {
            out.type = td::toInt(*known);
        } else if (isWhole(*j)) {
            out.type = j->get<int>();
        } else {
            return Problem{".type", "needs the name or the number of an attribute type"};
        }
        if (!(j = get("timeNext")) || !isFiniteNumber(*j)) {
            return Problem{".timeNext", "needs seconds (0, more, or -1)"};
        }
        out.timeNext = j->get<double>();
        if ((j = get("tag"))) {
            if (!isWhole(*j)) {
                return Problem{".tag", "needs a whole number"};
            }
            out.tag = j->get<int>();
        }
        for (const char* key : {"x", "y"}) {
            // Checked but not stored in a field of their own: Pos reads them later from the keys.
            if ((j = get(key)) && !isFiniteNumber(*j)) {
                return Problem{std::string(".") + key, "needs a number"};
            }
        }
        // The ids and sounds that the manager follows for preloading.
        if (out.type == td::toInt(td::AttributeType::NewEffect) &&
            (!(j = get("newID")) || !isWhole(*j))) {
            return Problem{".newID", "needs an effect id"};
        }
        // A missing sound is accepted, whereas NewEffect cannot do without its newID.
        if (out.type == td::toInt(td::AttributeType::PlaySound) && (j = get("sound")) &&
            !isWhole(*j)) {
            return Problem{".sound", "needs a sound id"};
        }
        // Comes after the checks of single fields, so that a wrong field is reported by its name
        // before this general message can apply.
        if (!toValue(a, out.keys, 0)) {
            return Problem{"", "holds a value that is not a finite number or nests deeper than " +
                                   std::to_string(kMaxKeyDepth) + " levels"};
        }
        // Written by name, the type is kept as its number, as the attributes compare it.
        out.keys.set("type", out.type);
        return std::nullopt;
    }

    const json& m_entry;
};

// ---- the tables
// ----------------------------------------------------------------------------------

struct Tables {
    // Tells "not read yet" from "read, but empty". It is set after a load with errors too, so a
    // missing file is not looked for again on each lookup.
    bool loaded = false;
    EffectConfig::Table first;
    EffectConfig::Table second;
};

// The object is built on the first call, so code that runs during static initialisation in another
// source file can use it too.
Tables& tables() {
    static Tables t;
    return t;
}

// Id 2000 is looked up in the first table and 2001 in the second. The pointer leads into the map
// and holds until that entry is erased or its table is cleared or replaced.
const EffectInfo* findEntry(const EffectConfig::Table& first, const EffectConfig::Table& second,
                            int id) {
    const EffectConfig::Table& table = id > EffectConfig::kLastOfFirstTable ? second : first;
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

/// Longest preloading walk an entry may lead to (entries visited, repeats counted).
constexpr long kMaxWalk = 10000;

/// Follows what the readers follow: creation walks members, preloading walks members and
/// NewEffect ids, skipping a NewEffect that names its own entry or the entry it was reached
/// from. A walk that comes back to a step it is still inside never ends.
class WalkCheck {
public:
    WalkCheck(const EffectConfig::Table& first, const EffectConfig::Table& second)
        : m_first(first), m_second(second) {}

    /// The entry whose reference makes the walk from `root` endless or too long, and why.
    std::optional<std::pair<int, std::string>> check(int root) {
        // A walk that fails returns early and leaves its steps in m_open, so both results are
        // cleared for the new root. m_size stays: a finished length holds for later roots as long
        // as the tables do not change.
        m_found.reset();
        m_open.clear();
        visit(root, 0);
        return m_found;
    }

private:
    using Step = std::pair<int, int>;  // (id, reached from)

    // Returns the number of entries visited from here, or -1 once m_found is set. Lengths are
    // stored by (id, from) and not by id alone, because a NewEffect naming the entry it was
    // reached from is skipped, so the same entry can have walks of different length.
    long visit(int id, int from) {
        const EffectInfo* entry = findEntry(m_first, m_second, id);
        if (!entry) {
            return 0;
        }
        if (auto done = m_size.find({id, from}); done != m_size.end()) {
            return done->second;
        }
        m_open.insert({id, from});
        long size = 1;
        auto follow = [&](int next, const char* how) {
            // Take NewEffect ids 1 to 2, 2 to 3 and 3 to 1. The steps (1,0), (2,1), (3,2) and
            // (1,3) are opened, then entry 1 leads to (2,1), which is still open. Entry 1 is
            // therefore the one reported.
            if (m_open.count({next, id})) {
                m_found = {id, fmt::format("its {} {} leads back to an entry that leads to it", how,
                                           next)};
                return false;
            }
            long more = visit(next, id);
            if (more < 0) {
                return false;
            }
            // An entry reached twice adds its length twice. An entry with two members that refer
            // to nothing has length 3. A total of exactly kMaxWalk still passes.
            size += more;
            if (size > kMaxWalk) {
                m_found = {
                    id, fmt::format("its preloading walk visits more than {} entries", kMaxWalk)};
                return false;
            }
            return true;
        };
        // Members get no exception for their own entry: if entry 5 has member 5, the step (5,5) is
        // opened and then met again, and entry 5 is reported.
        for (const MemberInfo& member : entry->members) {
            if (!follow(member.id, "member")) {
                return -1;
            }
        }
        for (const AttributeInfo& attribute : entry->attrs) {
            if (attribute.type != td::toInt(td::AttributeType::NewEffect)) {
                continue;
            }
            // Without a number the id becomes 0. Read admits ids above 0 only, so this leads to no
            // entry.
            int next = int(attribute.Number("newID").value_or(0));
            if (next != id && next != from && !follow(next, "NewEffect")) {
                return -1;
            }
        }
        // Once finished, a step may be met again without being a loop. Two members that both lead
        // to the same third entry are fine; what counts is a step still on the current path.
        m_open.erase({id, from});
        m_size[{id, from}] = size;
        return size;
    }

    const EffectConfig::Table& m_first;
    const EffectConfig::Table& m_second;
    std::map<Step, long> m_size;  ///< steps whose walk ends, with its length
    std::set<Step> m_open;        ///< steps being walked
    std::optional<std::pair<int, std::string>> m_found;
};

// A missing file adds a message and leaves the output table as it was.
bool readFile(const char* name, bool second, EffectConfig::Table& out,
              std::vector<std::string>& errors) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(name)) {
        errors.push_back(std::string("effect table ") + name + ": the file is missing");
        return false;
    }
    out = EffectConfig::Read(files.getStringFromFile(name), name, second, errors);
    return true;
}

}  // namespace

namespace EffectConfig {

Table Read(std::string_view text, std::string_view source, bool secondTable,
           std::vector<std::string>& errors) {
    Table table;
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        errors.push_back(fmt::format("effect table {}: not JSON ({})", source, e.what()));
        return table;
    }
    if (!doc.is_array()) {
        errors.push_back(fmt::format("effect table {}: needs a list of entries", source));
        return table;
    }
    for (std::size_t i = 0; i < doc.size(); ++i) {
        EffectInfo entry;
        std::optional<Problem> problem = EntryReader(doc[i]).read(entry);
        // The id is still 0 if its own check failed; the message then uses the 1-based position in
        // the list, such as entry #3.
        std::string name =
            entry.id > 0 ? "entry " + std::to_string(entry.id) : "entry #" + std::to_string(i + 1);
        // Both sides are flags: id 2000 in the second table gives false against true and is
        // refused, while 2001 there agrees.
        if (!problem && (entry.id > kLastOfFirstTable) != secondTable) {
            problem = Problem{"id", secondTable ? "belongs in the first table (2000 or less)"
                                                : "belongs in the second table (above 2000)"};
        }
        // Entries that were skipped are not in the table, so a valid entry is accepted even if an
        // earlier faulty one had the same id.
        if (!problem && table.count(entry.id)) {
            problem = Problem{"id", "is given twice; the first entry stays"};
        }
        if (problem) {
            // With a field the message reads: entry 12 "members[2].id" needs a whole number; the
            // entry is skipped. Without one, the quotes are left out as well.
            std::string field = problem->field.empty() ? "" : " \"" + problem->field + "\"";
            errors.push_back(fmt::format("effect table {}: {}{} {}; the entry is skipped", source,
                                         name, field, problem->what));
            continue;
        }
        table.emplace(entry.id, std::move(entry));
    }
    return table;
}

void Validate(Table& first, Table& second, std::vector<std::string>& errors) {
    // Starts over after each refusal, because one removal can mend other walks: if 1, 2 and 3 lead
    // round in a loop, entry 1 is taken out and the walks of 2 and 3 then end. A repeated pass has
    // one entry less, so the loop comes to an end.
    for (bool changed = true; changed;) {
        changed = false;
        WalkCheck walks(first, second);  // anew after each refusal: the tables changed
        for (Table* table : {&first, &second}) {
            for (const auto& [id, entry] : *table) {
                if (auto endless = walks.check(id)) {
                    errors.push_back(fmt::format("effect table: entry {} is refused: {}",
                                                 endless->first, endless->second));
                    (endless->first > kLastOfFirstTable ? second : first).erase(endless->first);
                    changed = true;
                    // The erased entry may be the one this loop stands on, so id, entry and the
                    // iterator must not be used after the erase.
                    break;
                }
            }
            // Leaves the table loop too, since the lengths stored in walks were computed with the
            // removed entry.
            if (changed) {
                break;
            }
        }
    }
}

bool Load() {
    std::vector<std::string> errors;
    Tables& t = tables();
    t.first.clear();
    t.second.clear();
    bool ok = readFile(kFile, false, t.first, errors);
    // readFile stands before ok, so the second file is read and its problems are collected even
    // when the first one failed.
    ok = readFile(kFile2, true, t.second, errors) && ok;
    Validate(t.first, t.second, errors);
    for (const std::string& line : errors) {
        engine::log::error("{}", line);
    }
    t.loaded = true;
    return ok;
}

std::vector<std::string> Use(std::string_view first, std::string_view second, bool validate) {
    std::vector<std::string> errors;
    Tables& t = tables();
    t.first = Read(first, "first", false, errors);
    t.second = Read(second, "second", true, errors);
    if (validate) {
        Validate(t.first, t.second, errors);
    }
    // Keeps the next lookup from loading the shipped files over these entries.
    t.loaded = true;
    return errors;
}

void Reset() {
    Tables& t = tables();
    t.first.clear();
    t.second.clear();
    // Clearing the maps is not enough: with the flag still set, lookups would find empty tables
    // and not load again.
    t.loaded = false;
}

}  // namespace EffectConfig

// The first call may read and validate both files before it answers. The entry is copied out, so
// the result stays usable after the tables are reset or replaced.
std::optional<EffectInfo> GetEffectConfig(int id) {
    Tables& t = tables();
    if (!t.loaded) {
        EffectConfig::Load();
    }
    const EffectInfo* entry = findEntry(t.first, t.second, id);
    return entry ? std::optional<EffectInfo>(*entry) : std::nullopt;
}
