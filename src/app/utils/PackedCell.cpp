/*
 * Cuts packed table cells at their separators and turns the pieces into typed lists, pairs and
 * maps. ForEachPiece does the cutting, ReadPair and ParseNumberFields read the numbers, and Whole
 * narrows them to int. The nested formats reuse the flat parsers, one call for each group. An
 * empty text still counts as one empty piece, so parsers that must return an empty list for it
 * test for that first. No state is kept between calls.
 */
#include "app/utils/PackedCell.h"

#include "app/utils/NumberText.h"
#include "app/utils/TextUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace td {

namespace {

// Ids and counts are whole numbers; a field that is not one is treated as missing. The readers
// here take it in line: as a call, its answer goes out through memory in two parts and is read
// back at once as one, which the processor cannot forward and waits for.
inline std::optional<int> Whole(std::optional<double> field) {
    if (!field) {
        return std::nullopt;
    }
    double v = *field;
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. "12" gives 12; "2.5" and "3000000000" give nothing.
    if (v != std::floor(v) || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

// How many pieces ForEachPiece cuts `text` into, so that a list is sized once.
std::size_t PieceCount(std::string_view text, std::string_view separator) {
    // One piece more than there are separators: "a|b|c" has 2, so 3 pieces, and an empty text
    // gives 1.
    if (separator.size() == 1) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), separator[0])) + 1;
    }
    std::size_t count = 0;
    ForEachPiece(text, separator, [&](std::string_view) { ++count; });
    return count;
}

// The first two fields of an entry as ParseNumberFields reads them (nothing past the end),
// read without building the list: most entries are pairs, and tables hold many.
struct FieldPair {
    // Empty both when the field is absent and when its text is not a number; callers cannot tell
    // the two apart.
    std::optional<double> first;
    std::optional<double> second;
    std::optional<int> firstWhole() const { return Whole(first); }
    std::optional<int> secondWhole() const { return Whole(second); }
};

// "101#5" gives 101 and 5, "101" leaves the second field empty, and in "1#2#3" the 3 is cut but
// never parsed.
FieldPair ReadPair(std::string_view entry, std::string_view separator = "#") {
    FieldPair pair;
    std::size_t n = 0;
    ForEachPiece(entry, separator, [&](std::string_view field) {
        if (n == 0) {
            pair.first = ParseNumber(field);
        } else if (n == 1) {
            pair.second = ParseNumber(field);
        }
        ++n;
    });
    return pair;
}

}  // namespace

std::optional<int> WholeNumber(std::optional<double> field) {
    return Whole(field);
}

// Unlike ReadPair, this keeps one element for each piece, unreadable ones included, so a field's
// index is its place in the text: "1##3" gives 1, nothing, 3.
std::vector<std::optional<double>> ParseNumberFields(std::string_view entry,
                                                     std::string_view separator) {
    std::vector<std::optional<double>> fields;
    fields.reserve(PieceCount(entry, separator));
    ForEachPiece(entry, separator,
                 [&](std::string_view piece) { fields.push_back(ParseNumber(piece)); });
    return fields;
}

std::vector<std::vector<std::optional<double>>> ParseNumberTable(std::string_view text,
                                                                 std::string_view listSeparator,
                                                                 std::string_view fieldSeparator) {
    std::vector<std::vector<std::optional<double>>> table;
    table.reserve(PieceCount(text, listSeparator));
    // An empty text is not singled out here: it gives one row holding one empty field.
    ForEachPiece(text, listSeparator, [&](std::string_view piece) {
        table.push_back(ParseNumberFields(piece, fieldSeparator));
    });
    return table;
}

std::vector<ItemEntry> ParserItemStr(std::string_view text, std::string_view separator) {
    std::vector<ItemEntry> entries;
    entries.reserve(PieceCount(text, separator));
    ForEachPiece(text, separator, [&](std::string_view entry) {
        const FieldPair fields = ReadPair(entry);
        std::optional<int> first = fields.firstWhole();
        // An entry led by 1 carries its id in the second field and stands for a single item:
        // "1#205" is stored as 205 and 1, while "30#5" stays 30 and 5. An empty first field
        // compares unequal to 1 and takes the other branch.
        if (first == 1) {
            entries.push_back({fields.secondWhole(), 1});
        } else {
            entries.push_back({first, fields.secondWhole()});
        }
    });
    return entries;
}

// Reads the same pairs as ParserItemStr but without the special case for a leading 1, so "1#205"
// stays 1 and 205. An empty text gives no entries here, where ParserItemStr gives one entry with
// both fields empty.
std::vector<ItemEntry> ParseItemList(std::string_view text, std::string_view separator) {
    std::vector<ItemEntry> entries;
    if (text.empty()) {
        return entries;
    }
    entries.reserve(PieceCount(text, separator));
    ForEachPiece(text, separator, [&](std::string_view entry) {
        const FieldPair fields = ReadPair(entry);
        entries.push_back({fields.firstWhole(), fields.secondWhole()});
    });
    return entries;
}

std::optional<ValueRatio> ParseValueRatioStr(std::string_view text) {
    const FieldPair fields = ReadPair(text);
    // Both numbers are required, and fractions are allowed because Whole is not applied.
    if (!fields.first || !fields.second) {
        return std::nullopt;
    }
    return ValueRatio{*fields.first, *fields.second};
}

// A piece that is not a whole number stays in the list as an empty optional, so the ids after it
// keep their positions. Callers must check each element before using it.
IdList ParseIdListStr(std::string_view text, std::string_view separator) {
    IdList ids;
    if (text.empty()) {
        return ids;
    }
    ids.reserve(PieceCount(text, separator));
    ForEachPiece(text, separator,
                 [&](std::string_view piece) { ids.push_back(Whole(ParseNumber(piece))); });
    return ids;
}

// Groups are cut at ";" and each is read by ParseItemList. An empty group becomes an empty list
// rather than being dropped, so later groups keep their index.
StarCost ParseStarCostStr(std::string_view text) {
    StarCost cost;
    if (text.empty()) {
        return cost;
    }
    cost.reserve(PieceCount(text, ";"));
    ForEachPiece(text, ";", [&](std::string_view group) { cost.push_back(ParseItemList(group)); });
    return cost;
}

std::vector<HighlightPiece> ParseHighlightText(std::string_view text) {
    std::vector<HighlightPiece> pieces;
    bool highlight = false;
    // The mark flips with each piece, so every second one is highlighted: "Get #50# gold" gives
    // "Get " plain, "50" highlighted and " gold" plain.
    for (std::string& piece : SplitText(text, "#")) {
        pieces.push_back({std::move(piece), highlight});
        highlight = !highlight;
    }
    return pieces;
}

// ParseIdListStr reads each group with its default separator; an empty group stays as an empty
// list and holds its place.
std::vector<IdList> ParseBuffGroupStr(std::string_view text) {
    std::vector<IdList> groups;
    if (text.empty()) {
        return groups;
    }
    groups.reserve(PieceCount(text, ";"));
    ForEachPiece(text, ";",
                 [&](std::string_view group) { groups.push_back(ParseIdListStr(group)); });
    return groups;
}

// Groups are separated by ":", entries by "|", key and value by the first "*". "5*10|6*a*b:7*1"
// gives two groups: 5 with "10" and 6 with "a*b", then 7 with "1".
std::vector<SkillOverride> ParseSkillLevelPropertyStr(std::string_view text) {
    std::vector<SkillOverride> groups;
    if (text.empty()) {
        return groups;
    }
    groups.reserve(PieceCount(text, ":"));
    ForEachPiece(text, ":", [&](std::string_view group) {
        // Added before its entries are read, so a group without a usable entry still holds its
        // place. The reference stays valid because nothing else is appended to the list while this
        // group is filled.
        SkillOverride& overrides = groups.emplace_back();
        ForEachPiece(group, "|", [&](std::string_view entry) {
            // The value is everything after the first "*": custom data keeps its own text.
            std::size_t star = entry.find('*');
            // Returns from the lambda only: an entry without "*" is skipped and the next one is
            // read.
            if (star == std::string_view::npos) {
                return;
            }
            if (std::optional<int> key = Whole(ParseNumber(entry.substr(0, star)))) {
                // A key that appears again in the same group replaces the earlier value.
                overrides[*key] = entry.substr(star + 1);
            }
        });
    });
    return groups;
}

// The pieces stay as text and are not parsed as numbers, unlike in the other group parsers.
std::vector<std::vector<std::string>> ParseSkillVariableStr(std::string_view text) {
    std::vector<std::vector<std::string>> groups;
    if (text.empty()) {
        return groups;
    }
    groups.reserve(PieceCount(text, ";"));
    ForEachPiece(text, ";",
                 [&](std::string_view group) { groups.push_back(SplitText(group, "#")); });
    return groups;
}

std::optional<RoleUnlock> ParseRoleUnlockStr(std::string_view text) {
    // Only an empty text means no unlock rule; a malformed one still gives a RoleUnlock whose
    // unreadable fields are empty.
    if (text.empty()) {
        return std::nullopt;
    }
    RoleUnlock unlock;
    bool head = true;
    ForEachPiece(text, "|", [&](std::string_view piece) {
        const FieldPair fields = ReadPair(piece);
        // The first piece is the soldier and level, the rest are items: "12#3|101#5|102#1" gives
        // soldier 12, level 3 and two items.
        if (head) {
            unlock.soldierId = fields.firstWhole();
            unlock.level = fields.secondWhole();
            head = false;
        } else {
            unlock.item.push_back({fields.firstWhole(), fields.secondWhole()});
        }
    });
    return unlock;
}

PropertyAmounts ParsePropertyAmounts(std::string_view text) {
    PropertyAmounts amounts;
    if (text.empty()) {
        return amounts;
    }
    ForEachPiece(text, "|", [&](std::string_view entry) {
        const FieldPair fields = ReadPair(entry);
        std::optional<int> property = fields.firstWhole();
        // An entry lacking either half is dropped, since a map has no place for a missing key. The
        // property must be whole, the amount may be a fraction: "3#0.5" stores 0.5 under property
        // 3.
        if (property && fields.second) {
            amounts[static_cast<Property>(*property)] = *fields.second;
        }
    });
    return amounts;
}

// One map for each ";" group, in the order of the text; a group without usable entries stays as an
// empty map.
std::vector<PropertyAmounts> ParseStarPropertyStr(std::string_view text) {
    std::vector<PropertyAmounts> stars;
    if (text.empty()) {
        return stars;
    }
    stars.reserve(PieceCount(text, ";"));
    ForEachPiece(text, ";",
                 [&](std::string_view group) { stars.push_back(ParsePropertyAmounts(group)); });
    return stars;
}

std::optional<engine::Vec2> ParsePointStr(std::string_view text) {
    const FieldPair fields = ReadPair(text);
    // A point needs both coordinates; one unreadable half gives no point instead of a zero.
    if (!fields.first || !fields.second) {
        return std::nullopt;
    }
    return engine::Vec2{static_cast<float>(*fields.first), static_cast<float>(*fields.second)};
}

std::vector<StarCondition> ParseStarLevelStr(std::string_view text) {
    std::vector<StarCondition> stars;
    if (text.empty()) {
        return stars;  // one empty piece, which is left out
    }
    // An upper bound, as empty pieces are counted here but left out below.
    stars.reserve(PieceCount(text, "|"));
    ForEachPiece(text, "|", [&](std::string_view piece) {
        if (!piece.empty()) {
            const FieldPair fields = ReadPair(piece);
            // A missing or unreadable second field counts as 0, while a missing first field stays
            // empty: "4" gives 4 and 0.
            stars.push_back({fields.firstWhole(), fields.second.value_or(0)});
        }
    });
    return stars;
}

std::optional<Range> ParseRangeStr(std::string_view text) {
    const FieldPair fields = ReadPair(text);
    if (!fields.first || !fields.second) {
        return std::nullopt;
    }
    // The two numbers keep the order of the text; they are neither sorted nor compared.
    return Range{*fields.first, *fields.second};
}

// Empty pieces between separators are kept here as sources with both fields empty, unlike in
// ParseStarLevelStr.
std::vector<ItemSource> ParseItemSourceStr(std::string_view text) {
    std::vector<ItemSource> sources;
    if (text.empty()) {
        return sources;
    }
    sources.reserve(PieceCount(text, "|"));
    ForEachPiece(text, "|", [&](std::string_view entry) {
        const FieldPair fields = ReadPair(entry);
        sources.push_back({fields.firstWhole(), fields.secondWhole()});
    });
    return sources;
}

std::vector<ItemEntry> ParseAwardList(std::string_view text, std::string_view separator) {
    std::vector<ItemEntry> entries;
    if (text.empty()) {
        return entries;  // one empty piece, which is left out
    }
    entries.reserve(PieceCount(text, separator));
    ForEachPiece(text, separator, [&](std::string_view piece) {
        // Dropping empty pieces means a trailing or doubled separator adds no award, where
        // ParseItemList would add an entry with two empty fields. A piece with only an id still
        // gives an entry, with its second field empty.
        if (!piece.empty()) {
            const FieldPair fields = ReadPair(piece);
            entries.push_back({fields.firstWhole(), fields.secondWhole()});
        }
    });
    return entries;
}

}  // namespace td
