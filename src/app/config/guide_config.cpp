/*
 * Turns the JSON guide table into checked groups of conditions and steps and hands them out by id.
 * ReadGuideConfig parses the text and gives each list entry to its own GroupReader, which either
 * returns a complete group or logs the first fault and drops that group alone. GetGuideConfig
 * reads from the table set through SetGuideConfig if there is one, and otherwise from the shipped
 * file, which is loaded on first use and kept. The checks are strict: unknown fields and wrong
 * kinds of value refuse the group instead of being ignored.
 */
#include "app/config/guide_config.h"

#include "engine/net/Json.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <cmath>

namespace config {

namespace {

/// The group the forced tutorial ends with; its own end cannot be a condition of it.
constexpr int kLastForcedGroup = 5;
// Condition type that ReadConditions refuses in group 5 only; other groups may wait for it.
constexpr int kForcedTutorialOver = 7;

// Accepts a number by value, not by spelling: 3 and 3.0 both give 3, while 3.5 and "3" give
// nothing. The limit of 1e9 in either direction keeps the cast inside the range of a 32-bit int,
// where an overflowing cast would be undefined.
std::optional<int> WholeNumber(const nlohmann::json& json) {
    if (!json.is_number()) {
        return std::nullopt;
    }
    const double number = json.get<double>();
    if (!std::isfinite(number) || number != std::floor(number) || std::abs(number) > 1e9) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// Like WholeNumber but fractions pass. The value is checked as a double before it is narrowed to
// float.
std::optional<float> FiniteNumber(const nlohmann::json& json) {
    if (!json.is_number()) {
        return std::nullopt;
    }
    const double number = json.get<double>();
    if (!std::isfinite(number) || std::abs(number) > 1e9) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// Wants exactly the keys x and y, so {"x": 1, "y": 2, "z": 3} is refused. The contains checks must
// come before the lookups, because operator[] on a const JSON object must not be used with an
// absent key.
std::optional<engine::Vec2> Point(const nlohmann::json& json) {
    if (!json.is_object() || json.size() != 2 || !json.contains("x") || !json.contains("y")) {
        return std::nullopt;
    }
    std::optional<float> x = FiniteNumber(json["x"]), y = FiniteNumber(json["y"]);
    if (!x || !y) {
        return std::nullopt;
    }
    return engine::Vec2{*x, *y};
}

// An empty text counts as a text and passes.
std::optional<std::string> Text(const nlohmann::json& json) {
    if (!json.is_string()) {
        return std::nullopt;
    }
    return json.get<std::string>();
}

// One entry that is not a text spoils the whole list. An empty list is a valid result here; a
// caller that needs at least one entry checks that itself, as nodeName does.
std::optional<std::vector<std::string>> TextList(const nlohmann::json& json) {
    if (!json.is_array()) {
        return std::nullopt;
    }
    std::vector<std::string> list;
    for (const nlohmann::json& item : json) {
        if (!item.is_string()) {
            return std::nullopt;
        }
        list.push_back(item.get<std::string>());
    }
    return list;
}

/// Which fields each condition kind takes; every one of them is required.
const std::vector<const char*>* ConditionFields(int type) {
    // Static, so the pointer handed out stays valid for the rest of the program. A field name
    // added here also needs an entry in the slots map of ReadConditions, whose at() would throw
    // without it.
    static const std::map<int, std::vector<const char*>> kFields = {
        {1, {"cityId"}},
        {2, {"cityId"}},
        {3, {"level"}},
        {4, {"taskId", "state"}},
        {5, {}},
        {6, {}},
        {7, {}},
        {8, {}},
        {9, {"level"}},
        {10, {}},
        {11, {"soldierId", "level"}},
        {12, {}},
        {13, {"level"}},
        {14, {"achieveId"}},
    };
    // An empty list and a null pointer mean different things: type 5 is known and takes no fields,
    // type 15 is unknown.
    auto found = kFields.find(type);
    return found == kFields.end() ? nullptr : &found->second;
}

/// Reads one group; on the first fault it logs the reason and gives nothing.
class GroupReader {
public:
    // Keeps a reference and a view without copying, so the JSON entry and the source name must
    // outlive the reader. ReadGuideConfig uses it as a temporary within one expression, which
    // satisfies this.
    GroupReader(const nlohmann::json& json, std::string_view source)
        : m_json(json), m_source(source) {}

    // Good for one call per reader, since success moves the collected group out of the object.
    std::optional<std::pair<int, GuideGroup>> Read() {
        if (!m_json.is_object()) {
            return Refuse("is not an object");
        }
        std::optional<int> id = m_json.contains("id") ? WholeNumber(m_json["id"]) : std::nullopt;
        if (!id || *id <= 0) {
            return Refuse("has no positive whole-number \"id\"");
        }
        // Stored before the remaining checks because Refuse names the group by it and
        // ReadConditions compares it with the last forced group.
        m_id = *id;
        // A misspelt key such as "step" refuses the group here rather than being passed over in
        // silence.
        for (auto it = m_json.begin(); it != m_json.end(); ++it) {
            if (it.key() != "id" && it.key() != "conditions" && it.key() != "steps") {
                return Refuse("field \"" + it.key() + "\" is no field of a group");
            }
        }
        // Conditions may be left out, which leaves the group's list as it was default-built. A
        // failed ReadConditions has already logged its reason, so nothing is logged again.
        if (m_json.contains("conditions") && !ReadConditions(m_json["conditions"])) {
            return std::nullopt;
        }
        if (!m_json.contains("steps") || !m_json["steps"].is_array() || m_json["steps"].empty()) {
            return Refuse("field \"steps\" must be a list of at least one step");
        }
        for (const nlohmann::json& step : m_json["steps"]) {
            // Counts from 1 for the log: with two steps already stored, the one being read is step
            // 3. It stays 0 while the conditions are read, so their faults name no step.
            m_stepIndex = static_cast<int>(m_group.steps.size()) + 1;
            if (!ReadStep(step)) {
                return std::nullopt;
            }
        }
        return std::pair{m_id, std::move(m_group)};
    }

private:
    // Logs and returns nullopt, so that Read can refuse in a single return statement. A fault in
    // the second step of group 3 is reported as "group 3 step 2"; before the id is known the text
    // is just "a group".
    std::nullopt_t Refuse(const std::string& reason) const {
        std::string where = m_id ? "group " + std::to_string(m_id) : std::string("a group");
        if (m_stepIndex > 0) {
            where += " step " + std::to_string(m_stepIndex);
        }
        engine::log::warn("guide table {}: {} {}; group skipped", m_source, where, reason);
        return std::nullopt;
    }
    // The bool twin of Refuse for the helpers that report success as true.
    bool Fault(const std::string& field, const std::string& rule) const {
        Refuse("field \"" + field + "\" " + rule);
        return false;
    }

    // Each condition is checked in two passes: first that every field present belongs to its type
    // and is a whole number, then that no field of the type is missing.
    bool ReadConditions(const nlohmann::json& list) {
        if (!list.is_array()) {
            return Fault("conditions", "must be a list");
        }
        for (const nlohmann::json& json : list) {
            GuideCondition condition;
            std::optional<int> type = json.is_object() && json.contains("type")
                                          ? WholeNumber(json["type"])
                                          : std::nullopt;
            // A missing, fractional or unknown type all end as a null pointer, so the one test
            // below covers them.
            const std::vector<const char*>* fields = type ? ConditionFields(*type) : nullptr;
            if (!fields) {
                return Fault("conditions", "holds a condition without a type from 1 to 14");
            }
            if (*type == kForcedTutorialOver && m_id == kLastForcedGroup) {
                return Fault("conditions", "of the last forced group cannot wait for its own end");
            }
            condition.type = *type;
            // Maps field names to the members of the local condition. The pointers are valid only
            // within this loop turn, and the condition is stored once all writes through them are
            // done.
            const std::map<std::string, std::optional<int>*> slots = {
                {"cityId", &condition.cityId},       {"level", &condition.level},
                {"taskId", &condition.taskId},       {"state", &condition.state},
                {"soldierId", &condition.soldierId}, {"achieveId", &condition.achieveId}};
            for (auto it = json.begin(); it != json.end(); ++it) {
                if (it.key() == "type") {
                    continue;
                }
                bool known = false;
                for (const char* name : *fields) {
                    known = known || it.key() == name;
                }
                std::optional<int> value = WholeNumber(*it);
                // Testing the name first also protects the at() below, which throws for a name
                // outside the slots map.
                if (!known || !value) {
                    return Fault("conditions", "of type " + std::to_string(*type) + " takes no \"" +
                                                   it.key() + "\" of that kind");
                }
                *slots.at(it.key()) = value;
            }
            // Catches what the first pass cannot see: {"type": 4, "taskId": 3} has only allowed
            // fields but lacks "state".
            for (const char* name : *fields) {
                if (!*slots.at(name)) {
                    return Fault("conditions", "of type " + std::to_string(*type) + " needs \"" +
                                                   std::string(name) + "\"");
                }
            }
            m_group.conditions.push_back(condition);
        }
        return true;
    }

    // The type is read first, then the other fields in any order, and last the rules that link
    // several fields. The step is stored only when all of that has passed.
    bool ReadStep(const nlohmann::json& json) {
        if (!json.is_object()) {
            Refuse("is not an object");
            return false;
        }
        GuideStep step;
        std::optional<int> type = json.contains("type") ? WholeNumber(json["type"]) : std::nullopt;
        if (!type || *type < 1 || *type > 4) {
            return Fault("type", "must be 1, 2, 3 or 4");
        }
        step.type = *type;
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (it.key() != "type" && !ReadField(step, it.key(), *it)) {
                return false;
            }
        }
        // Has to wait until the field loop is over, because a style may come at any place in the
        // object.
        if (step.type == 3 && !step.style) {
            return Fault("style", "is required on a tip card");
        }
        // A speech without content needs no icon, so only type 1 with a non-empty content is held
        // to this.
        if (step.type == 1 && !step.content.empty() && !step.icon) {
            return Fault("icon", "is required on a speech with content");
        }
        m_group.steps.push_back(std::move(step));
        return true;
    }

    // Matches the key against the known names and stores the value in the step. The lambdas share
    // key and value, check the kind, and log through Fault, so a false result is always logged
    // already. A fault may leave the step half filled, which is harmless because the caller then
    // drops the whole group.
    bool ReadField(GuideStep& step, const std::string& key, const nlohmann::json& value) {
        auto whole = [&](std::optional<int>& slot) {
            slot = WholeNumber(value);
            return slot ? true : Fault(key, "must be a whole number");
        };
        auto text = [&](std::optional<std::string>& slot) {
            slot = Text(value);
            return slot ? true : Fault(key, "must be a text");
        };
        auto flag = [&](bool& slot) {
            if (!value.is_boolean()) {
                return Fault(key, "must be true or false");
            }
            slot = value.get<bool>();
            return true;
        };
        // With oneAllowed a bare text becomes a list of one, so "content": "Hi" and "content":
        // ["Hi"] store the same thing. Without it only a list will do.
        auto texts = [&](std::vector<std::string>& slot, bool oneAllowed) {
            if (oneAllowed && value.is_string()) {
                slot = {value.get<std::string>()};
                return true;
            }
            std::optional<std::vector<std::string>> list = TextList(value);
            if (!list) {
                return Fault(key, oneAllowed ? "must be a text or a list of texts"
                                             : "must be a list of texts");
            }
            slot = std::move(*list);
            return true;
        };
        auto point = [&](std::optional<engine::Vec2>& slot) {
            slot = Point(value);
            return slot ? true : Fault(key, "must be a point {\"x\": .., \"y\": ..}");
        };

        if (key == "style")
            return whole(step.style);
        if (key == "uiId")
            return whole(step.uiId);
        if (key == "sound")
            return whole(step.sound);
        if (key == "color")
            return whole(step.color);
        if (key == "id")
            return whole(step.id);
        if (key == "toNodeName")
            return text(step.toNodeName);
        if (key == "icon")
            return text(step.icon);
        if (key == "name")
            return text(step.name);
        if (key == "title")
            return text(step.title);
        if (key == "layout")
            return text(step.layout);
        if (key == "needCallback")
            return flag(step.needCallback);
        if (key == "save")
            return flag(step.save);
        if (key == "pause")
            return flag(step.pause);
        if (key == "noMask")
            return flag(step.noMask);
        if (key == "text")
            return texts(step.text, false);
        if (key == "image")
            return texts(step.image, false);
        if (key == "content")
            return texts(step.content, true);
        if (key == "offset")
            return point(step.offset);
        if (key == "toPos")
            return point(step.toPos);
        if (key == "enableUI") {
            // The flag helper fills a plain bool, so the value goes through a local one and
            // reaches the step only after it has passed.
            bool on = false;
            if (!flag(on)) {
                return false;
            }
            step.enableUI = on;
            return true;
        }
        if (key == "delay") {
            std::optional<float> seconds = FiniteNumber(value);
            // Zero is allowed; -0.5 is refused.
            if (!seconds || *seconds < 0) {
                return Fault(key, "must be a number of seconds from 0");
            }
            step.delay = *seconds;
            return true;
        }
        // The form decides the member: a text goes to nodeName, a list to nodeNames, even when the
        // list has a single entry.
        if (key == "nodeName") {
            if (value.is_string()) {
                step.nodeName = value.get<std::string>();
                return true;
            }
            std::optional<std::vector<std::string>> list = TextList(value);
            // TextList lets an empty list through, so it is turned away here.
            if (!list || list->empty()) {
                return Fault(key, "must be a text or a list of texts");
            }
            step.nodeNames = std::move(*list);
            return true;
        }
        // Keeps the order of the entries and the kind of each: [2, "icon"] becomes the number 2
        // followed by the text "icon". An entry such as 1.5 or true refuses the step, while an
        // empty list is accepted.
        if (key == "childId") {
            if (!value.is_array()) {
                return Fault(key, "must be a list of numbers and texts");
            }
            std::vector<GuideChild> path;
            for (const nlohmann::json& item : value) {
                if (std::optional<int> number = WholeNumber(item)) {
                    path.emplace_back(*number);
                } else if (item.is_string()) {
                    path.emplace_back(item.get<std::string>());
                } else {
                    return Fault(key, "must be a list of numbers and texts");
                }
            }
            step.childId = std::move(path);
            return true;
        }
        if (key == "pos") {
            // A single point is stored as a list of one, so readers of the step deal with one form
            // only.
            if (std::optional<engine::Vec2> one = Point(value)) {
                step.pos = {*one};
                return true;
            }
            if (!value.is_array() || value.empty()) {
                return Fault(key, "must be a point or a list of points");
            }
            for (const nlohmann::json& item : value) {
                std::optional<engine::Vec2> p = Point(item);
                if (!p) {
                    return Fault(key, "must be a point or a list of points");
                }
                step.pos.push_back(*p);
            }
            return true;
        }
        if (key == "size") {
            // Exactly these two keys must be present; the lookups below run only if this holds.
            const bool shaped = value.is_object() && value.size() == 2 && value.contains("width") &&
                                value.contains("height");
            std::optional<float> w = shaped ? FiniteNumber(value["width"]) : std::nullopt;
            std::optional<float> h = shaped ? FiniteNumber(value["height"]) : std::nullopt;
            if (!w || !h || *w < 0 || *h < 0) {
                return Fault(key, "must be {\"width\": .., \"height\": ..} from 0");
            }
            step.size = engine::Size{*w, *h};
            return true;
        }
        // Each entry needs file, ani and pos and may add scale; any other key refuses the step. An
        // empty list is accepted and adds nothing.
        if (key == "skeletons") {
            if (!value.is_array()) {
                return Fault(key, "must be a list of {file, ani, pos, scale}");
            }
            for (const nlohmann::json& item : value) {
                GuideSkeleton skeleton;
                bool ok = item.is_object() && item.contains("file") && item["file"].is_string() &&
                          item.contains("ani") && item["ani"].is_string() && item.contains("pos");
                std::optional<engine::Vec2> at = ok ? Point(item["pos"]) : std::nullopt;
                ok = ok && at;
                // If an earlier check failed, the loop starts at the end and is skipped. A scale
                // that is not a finite number counts as a fault, not as an absent scale.
                for (auto it = ok ? item.begin() : item.end(); ok && it != item.end(); ++it) {
                    ok = it.key() == "file" || it.key() == "ani" || it.key() == "pos" ||
                         (it.key() == "scale" && FiniteNumber(*it));
                }
                if (!ok) {
                    return Fault(key, "must be a list of {file, ani, pos, scale}");
                }
                skeleton.file = item["file"].get<std::string>();
                skeleton.ani = item["ani"].get<std::string>();
                skeleton.pos = *at;
                if (item.contains("scale")) {
                    skeleton.scale = FiniteNumber(item["scale"]);
                }
                step.skeletons.push_back(std::move(skeleton));
            }
            return true;
        }
        // Reached only when no name above matched, so a new step field must get its branch before
        // this line.
        return Fault(key, "is no field of a step");
    }

    const nlohmann::json& m_json;
    std::string_view m_source;
    // Zero means that no id has been read yet; it cannot clash with a real one, since ids must be
    // positive.
    int m_id = 0;
    int m_stepIndex = 0;
    GuideGroup m_group;
};

// The table that takes the place of the shipped one, empty by default. As a function-local static
// it is built on first use, whatever the start-up order of other globals.
std::optional<GuideTable>& Override() {
    static std::optional<GuideTable> table;
    return table;
}

// Reads the file once, on the first call, and keeps the result even if it is empty; later changes
// to the file have no effect in a running program.
const GuideTable& Shipped() {
    static const GuideTable table = [] {
        std::string text = engine::FileUtils::getInstance().getStringFromFile(GUIDE_CONFIG_FILE);
        // Only logs and then goes on: ReadGuideConfig turns the empty text into an empty table
        // without a second message.
        if (text.empty()) {
            engine::log::error("guide table {} is missing or empty: no guide group starts",
                               GUIDE_CONFIG_FILE);
        }
        return ReadGuideConfig(text, GUIDE_CONFIG_FILE);
    }();
    return table;
}

}  // namespace

// Faults stay local: a bad entry costs that one group, and only text that is no JSON list gives an
// empty table. The source name serves the log messages alone.
GuideTable ReadGuideConfig(std::string_view text, std::string_view source) {
    GuideTable table;
    std::optional<nlohmann::json> json = engine::parseJson(text);
    if (!json || !json->is_array()) {
        if (!text.empty()) {
            engine::log::warn("guide table {}: not a JSON list of groups; nothing loaded", source);
        }
        return table;
    }
    for (const nlohmann::json& entry : *json) {
        std::optional<std::pair<int, GuideGroup>> group = GroupReader(entry, source).Read();
        if (!group) {
            continue;
        }
        // emplace does not replace an existing key, so the group that comes first in the file
        // wins.
        if (!table.emplace(group->first, std::move(group->second)).second) {
            engine::log::warn("guide table {}: group {} appears twice; the second is skipped",
                              source, group->first);
        }
    }
    return table;
}

// Returns a copy, which stays valid if SetGuideConfig swaps the table later.
std::optional<GuideGroup> GetGuideConfig(int id) {
    // The set table replaces the shipped one as a whole and is not merged with it: an id it lacks
    // gives nothing, even if the file has that group.
    const GuideTable& table = Override() ? *Override() : Shipped();
    auto found = table.find(id);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Passing nullopt goes back to the shipped table, whereas an empty table stays in force and means
// that there are no groups.
void SetGuideConfig(std::optional<GuideTable> table) {
    Override() = std::move(table);
}

// Gives the guide group for reaching exactly this level: 7 gives 107, while 6 and 8 give nothing.
// A caller that skips over a level therefore misses its group.
std::optional<int> base_upgrade_tip(int level) {
    // The arena at 5, the counter-attacks at 7, the dungeon at 10.
    static const std::map<int, int> kGroups = {{5, 105}, {7, 107}, {10, 110}};
    auto found = kGroups.find(level);
    return found == kGroups.end() ? std::nullopt : std::optional<int>(found->second);
}

}  // namespace config
