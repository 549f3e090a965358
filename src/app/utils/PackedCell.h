// Readers of the packed cells of the data tables and server fields: lists cut by one
// separator, entries cut by a second one ("20003#5|20004#1"). The info managers add their own
// cell kinds here, built on the same two cuts, instead of splitting text by hand.
#pragma once

#include "app/utils/constants/BattleEnums.h"
#include "engine/base/Types.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace td {

/// The fields of one packed entry, each read as a number; a field that is empty or not a
/// number is nothing.
std::vector<std::optional<double>> ParseNumberFields(std::string_view entry,
                                                     std::string_view separator = "#");

/// A field read as an id or a count: nothing unless it is a whole number an int can hold.
std::optional<int> WholeNumber(std::optional<double> field);

/// The entries of a packed list (cut at `listSeparator`, empty pieces kept), each cut into
/// number fields at `fieldSeparator`.
std::vector<std::vector<std::optional<double>>> ParseNumberTable(
    std::string_view text, std::string_view listSeparator = "|",
    std::string_view fieldSeparator = "#");

/// One entry of an item list.
struct ItemEntry {
    std::optional<int> itemId;  ///< item id, or the hero id for a hero card
    std::optional<int> num;     ///< count; 1 for a hero card
};

/// Reads an item list ("ItemStr"): entries "id#count" joined by `separator` ("|", or "," in
/// some server fields); an entry whose first field is 1 is a hero card whose second field is
/// the hero id. "1#105|20003#5" is the hero 105 once and the item 20003 five times. An empty
/// text gives one entry without id and count.
std::vector<ItemEntry> ParserItemStr(std::string_view text, std::string_view separator = "|");

/// Reads an item list of the growth and unit tables ("ItemStr" split plainly): pairs "id#count"
/// joined by `separator`, without the hero-card rule of ParserItemStr. An empty text gives an
/// empty list.
std::vector<ItemEntry> ParseItemList(std::string_view text, std::string_view separator = "|");

/// A base stat of a unit ("ValueRatioStr"): the amount at level 1 and the growth per level.
struct ValueRatio {
    double value = 0;  ///< amount at level 1
    double ratio = 0;  ///< growth per level
};
/// Reads the text form "value#growth"; nothing when either part is not a number. (A number
/// column holds a plain amount whose growth is 0; the caller reads that itself.)
std::optional<ValueRatio> ParseValueRatioStr(std::string_view text);

/// Numbers joined by "#" ("IdListStr"); a piece that is not a whole number is an absent entry.
using IdList = std::vector<std::optional<int>>;
/// An empty text gives an empty list.
IdList ParseIdListStr(std::string_view text, std::string_view separator = "#");

/// Per-star costs ("StarCostStr"): groups cut at ";", group k (index k - 1) being the items for
/// rising from star k to k + 1, each group an item list. A group without a count ("0") marks
/// the last star.
using StarCost = std::vector<std::vector<ItemEntry>>;
/// An empty text gives an empty list.
StarCost ParseStarCostStr(std::string_view text);

/// One piece of a text in which "#" toggles emphasis ("HighlightText").
struct HighlightPiece {
    std::string text;        ///< the piece between two "#"
    bool highlight = false;  ///< true for the second, fourth, ... piece
};
std::vector<HighlightPiece> ParseHighlightText(std::string_view text);

/// Buff groups of a skill ("BuffGroupStr"): groups cut at ";", each an IdList. An empty text
/// gives an empty list.
std::vector<IdList> ParseBuffGroupStr(std::string_view text);

/// One override group of a skill level or star: override key (1 damage ratio, 2 cooldown,
/// 3 given buffs, 4 applied buff groups, 5 fixed damage, 6 custom data) to its value text.
using SkillOverride = std::map<int, std::string>;
/// "SkillLevelPropertyStr": groups cut at ":", entries at "|", key and value at the first "*".
/// Entries whose key is not a whole number are left out. An empty text gives an empty list.
std::vector<SkillOverride> ParseSkillLevelPropertyStr(std::string_view text);

/// "SkillVariableStr": groups cut at ";", texts at "#". An empty text gives an empty list.
std::vector<std::vector<std::string>> ParseSkillVariableStr(std::string_view text);

/// The unlock condition of a soldier ("RoleUnlockStr").
struct RoleUnlock {
    std::optional<int> soldierId;  ///< soldier the player must own
    std::optional<int> level;      ///< the level that soldier must have reached
    std::vector<ItemEntry> item;   ///< items the player must hold, in order
};
/// "role#level|item#count|...": nothing for an empty text (no condition).
std::optional<RoleUnlock> ParseRoleUnlockStr(std::string_view text);

/// Property amounts of one star ("StarPropertyStr" group): entries "property#value" cut at "|".
using PropertyAmounts = std::map<Property, double>;
/// One group; entries whose property or value is not a number are left out.
PropertyAmounts ParsePropertyAmounts(std::string_view text);
/// Star groups cut at ";" (index s - 1 is star s). An empty text gives an empty list.
std::vector<PropertyAmounts> ParseStarPropertyStr(std::string_view text);

// Cells of the campaign, shop, item and task tables.

/// A point ("PointStr"): x and y joined by "#"; nothing when either is not a number.
std::optional<engine::Vec2> ParsePointStr(std::string_view text);

/// One star condition of a mission: the StarLevel type and its threshold.
struct StarCondition {
    std::optional<int> type;  ///< td::StarLevel
    double param = 0;         ///< 0 when the piece has none
};
/// "StarLevelStr": "type#param" pieces joined by "|"; empty pieces are left out.
std::vector<StarCondition> ParseStarLevelStr(std::string_view text);

/// A range of ranks or hours ("RangeStr"): low and high joined by "#".
struct Range {
    double low = 0;
    double high = 0;
    bool Holds(double n) const { return low <= n && n <= high; }  ///< both ends included
};
/// Nothing when either end is not a number.
std::optional<Range> ParseRangeStr(std::string_view text);

/// One source of an item ("ItemSourceStr" entry).
struct ItemSource {
    std::optional<int> type;  ///< 1 campaign mission, 2 and 3 dungeon, 4 shop
    std::optional<int> id;    ///< mission id for type 1
};
/// "type#id" pairs joined by "|"; an empty text gives an empty list.
std::vector<ItemSource> ParseItemSourceStr(std::string_view text);

/// An item list whose empty pieces are left out (a trailing "|" gives no entry).
std::vector<ItemEntry> ParseAwardList(std::string_view text, std::string_view separator = "|");

}  // namespace td
