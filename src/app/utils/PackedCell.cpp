#include "app/utils/PackedCell.h"

#include "app/utils/NumberText.h"
#include "app/utils/TextUtils.h"

#include <cmath>
#include <limits>

namespace td {

// Ids and counts are whole numbers; a field that is not one is treated as missing.
std::optional<int> WholeNumber(std::optional<double> field) {
    if (!field) {
        return std::nullopt;
    }
    double v = *field;
    if (v != std::floor(v) || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

namespace {

std::optional<int> wholeField(const std::vector<std::optional<double>>& fields, std::size_t index) {
    return index < fields.size() ? WholeNumber(fields[index]) : std::nullopt;
}

// Calls `piece` for every piece of `text` cut at `separator` (empty pieces kept; at least one),
// as SplitText cuts, without copying the pieces: table loading reads many small cells.
template <typename Fn>
void ForEachPiece(std::string_view text, std::string_view separator, Fn&& piece) {
    std::size_t start = 0;
    while (!separator.empty()) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            break;
        }
        piece(text.substr(start, at - start));
        start = at + separator.size();
    }
    piece(text.substr(start));
}

}  // namespace

std::vector<std::optional<double>> ParseNumberFields(std::string_view entry,
                                                     std::string_view separator) {
    std::vector<std::optional<double>> fields;
    ForEachPiece(entry, separator,
                 [&](std::string_view piece) { fields.push_back(ParseNumber(piece)); });
    return fields;
}

std::vector<std::vector<std::optional<double>>> ParseNumberTable(std::string_view text,
                                                                 std::string_view listSeparator,
                                                                 std::string_view fieldSeparator) {
    std::vector<std::vector<std::optional<double>>> table;
    ForEachPiece(text, listSeparator, [&](std::string_view piece) {
        table.push_back(ParseNumberFields(piece, fieldSeparator));
    });
    return table;
}

std::vector<ItemEntry> ParserItemStr(std::string_view text, std::string_view separator) {
    std::vector<ItemEntry> entries;
    for (const auto& fields : ParseNumberTable(text, separator, "#")) {
        std::optional<int> first = wholeField(fields, 0);
        if (first == 1) {
            entries.push_back({wholeField(fields, 1), 1});
        } else {
            entries.push_back({first, wholeField(fields, 1)});
        }
    }
    return entries;
}

std::vector<ItemEntry> ParseItemList(std::string_view text, std::string_view separator) {
    std::vector<ItemEntry> entries;
    if (text.empty()) {
        return entries;
    }
    ForEachPiece(text, separator, [&](std::string_view entry) {
        std::optional<double> fields[2];
        std::size_t n = 0;
        ForEachPiece(entry, "#", [&](std::string_view field) {
            if (n < 2) {
                fields[n] = ParseNumber(field);
            }
            ++n;
        });
        entries.push_back({WholeNumber(fields[0]), WholeNumber(fields[1])});
    });
    return entries;
}

std::optional<ValueRatio> ParseValueRatioStr(std::string_view text) {
    std::vector<std::optional<double>> fields = ParseNumberFields(text, "#");
    if (fields.size() < 2 || !fields[0] || !fields[1]) {
        return std::nullopt;
    }
    return ValueRatio{*fields[0], *fields[1]};
}

IdList ParseIdListStr(std::string_view text, std::string_view separator) {
    IdList ids;
    if (text.empty()) {
        return ids;
    }
    ForEachPiece(text, separator,
                 [&](std::string_view piece) { ids.push_back(WholeNumber(ParseNumber(piece))); });
    return ids;
}

StarCost ParseStarCostStr(std::string_view text) {
    StarCost cost;
    if (text.empty()) {
        return cost;
    }
    ForEachPiece(text, ";", [&](std::string_view group) { cost.push_back(ParseItemList(group)); });
    return cost;
}

std::vector<HighlightPiece> ParseHighlightText(std::string_view text) {
    std::vector<HighlightPiece> pieces;
    bool highlight = false;
    for (std::string& piece : SplitText(text, "#")) {
        pieces.push_back({std::move(piece), highlight});
        highlight = !highlight;
    }
    return pieces;
}

std::vector<IdList> ParseBuffGroupStr(std::string_view text) {
    std::vector<IdList> groups;
    if (text.empty()) {
        return groups;
    }
    ForEachPiece(text, ";",
                 [&](std::string_view group) { groups.push_back(ParseIdListStr(group)); });
    return groups;
}

std::vector<SkillOverride> ParseSkillLevelPropertyStr(std::string_view text) {
    std::vector<SkillOverride> groups;
    if (text.empty()) {
        return groups;
    }
    for (const std::string& group : SplitText(text, ":")) {
        SkillOverride overrides;
        for (const std::string& entry : SplitText(group, "|")) {
            // The value is everything after the first "*": custom data keeps its own text.
            std::size_t star = entry.find('*');
            if (star == std::string::npos) {
                continue;
            }
            if (std::optional<int> key =
                    WholeNumber(ParseNumber(std::string_view(entry).substr(0, star)))) {
                overrides[*key] = entry.substr(star + 1);
            }
        }
        groups.push_back(std::move(overrides));
    }
    return groups;
}

std::vector<std::vector<std::string>> ParseSkillVariableStr(std::string_view text) {
    std::vector<std::vector<std::string>> groups;
    if (text.empty()) {
        return groups;
    }
    for (const std::string& group : SplitText(text, ";")) {
        groups.push_back(SplitText(group, "#"));
    }
    return groups;
}

std::optional<RoleUnlock> ParseRoleUnlockStr(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> pieces = SplitText(text, "|");
    std::vector<std::optional<double>> head = ParseNumberFields(pieces[0], "#");
    RoleUnlock unlock;
    unlock.soldierId = wholeField(head, 0);
    unlock.level = wholeField(head, 1);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        std::vector<std::optional<double>> fields = ParseNumberFields(pieces[i], "#");
        unlock.item.push_back({wholeField(fields, 0), wholeField(fields, 1)});
    }
    return unlock;
}

PropertyAmounts ParsePropertyAmounts(std::string_view text) {
    PropertyAmounts amounts;
    if (text.empty()) {
        return amounts;
    }
    for (const auto& fields : ParseNumberTable(text, "|", "#")) {
        std::optional<int> property = wholeField(fields, 0);
        if (property && fields.size() >= 2 && fields[1]) {
            amounts[static_cast<Property>(*property)] = *fields[1];
        }
    }
    return amounts;
}

std::vector<PropertyAmounts> ParseStarPropertyStr(std::string_view text) {
    std::vector<PropertyAmounts> stars;
    if (text.empty()) {
        return stars;
    }
    ForEachPiece(text, ";",
                 [&](std::string_view group) { stars.push_back(ParsePropertyAmounts(group)); });
    return stars;
}

std::optional<engine::Vec2> ParsePointStr(std::string_view text) {
    std::vector<std::optional<double>> fields = ParseNumberFields(text, "#");
    if (fields.size() < 2 || !fields[0] || !fields[1]) {
        return std::nullopt;
    }
    return engine::Vec2{static_cast<float>(*fields[0]), static_cast<float>(*fields[1])};
}

std::vector<StarCondition> ParseStarLevelStr(std::string_view text) {
    std::vector<StarCondition> stars;
    for (const std::string& piece : SplitText(text, "|")) {
        if (piece.empty()) {
            continue;
        }
        std::vector<std::optional<double>> fields = ParseNumberFields(piece, "#");
        stars.push_back({wholeField(fields, 0), fields.size() > 1 && fields[1] ? *fields[1] : 0});
    }
    return stars;
}

std::optional<Range> ParseRangeStr(std::string_view text) {
    std::vector<std::optional<double>> fields = ParseNumberFields(text, "#");
    if (fields.size() < 2 || !fields[0] || !fields[1]) {
        return std::nullopt;
    }
    return Range{*fields[0], *fields[1]};
}

std::vector<ItemSource> ParseItemSourceStr(std::string_view text) {
    std::vector<ItemSource> sources;
    if (text.empty()) {
        return sources;
    }
    for (const auto& fields : ParseNumberTable(text, "|", "#")) {
        sources.push_back({wholeField(fields, 0), wholeField(fields, 1)});
    }
    return sources;
}

std::vector<ItemEntry> ParseAwardList(std::string_view text, std::string_view separator) {
    std::vector<ItemEntry> entries;
    for (const std::string& piece : SplitText(text, separator)) {
        if (!piece.empty()) {
            std::vector<std::optional<double>> fields = ParseNumberFields(piece, "#");
            entries.push_back({wholeField(fields, 0), wholeField(fields, 1)});
        }
    }
    return entries;
}

}  // namespace td
