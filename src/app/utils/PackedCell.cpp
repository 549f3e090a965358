#include "app/utils/PackedCell.h"

#include "app/utils/NumberText.h"
#include "app/utils/TextUtils.h"

#include <cmath>
#include <limits>

namespace td {

namespace {

// Ids and counts are whole numbers; a field that is not one is treated as missing.
std::optional<int> wholeField(const std::vector<std::optional<double>>& fields, std::size_t index) {
    if (index >= fields.size() || !fields[index]) {
        return std::nullopt;
    }
    double v = *fields[index];
    if (v != std::floor(v) || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

}  // namespace

std::vector<std::optional<double>> ParseNumberFields(std::string_view entry,
                                                     std::string_view separator) {
    std::vector<std::optional<double>> fields;
    for (const std::string& piece : SplitText(entry, separator)) {
        fields.push_back(ParseNumber(piece));
    }
    return fields;
}

std::vector<std::vector<std::optional<double>>> ParseNumberTable(std::string_view text,
                                                                 std::string_view listSeparator,
                                                                 std::string_view fieldSeparator) {
    std::vector<std::vector<std::optional<double>>> table;
    for (const std::string& piece : SplitText(text, listSeparator)) {
        table.push_back(ParseNumberFields(piece, fieldSeparator));
    }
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

}  // namespace td
