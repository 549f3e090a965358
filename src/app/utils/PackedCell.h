// Readers of the packed cells of the data tables and server fields: lists cut by one
// separator, entries cut by a second one ("20003#5|20004#1"). The info managers add their own
// cell kinds here, built on the same two cuts, instead of splitting text by hand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace td {

/// The fields of one packed entry, each read as a number; a field that is empty or not a
/// number is nothing.
std::vector<std::optional<double>> ParseNumberFields(std::string_view entry,
                                                     std::string_view separator = "#");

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

}  // namespace td
