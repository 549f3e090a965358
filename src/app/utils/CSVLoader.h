// The reader of the game's data tables (Config/*.csv): a header line of column names, a line
// of column types ("char" for text, anything else for numbers), then one record per line.
// No quoting, no escaping; lines end at a bare line feed. The info managers build on it.
#pragma once

#include "engine/base/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace CSVLoader {

/// One row: a table from column name to value. A text column holds the cell's text (empty
/// cell: empty text); a number column holds the number, or nothing when the cell is empty or
/// not a number. A missing cell holds nothing.
using Record = engine::Value;

/// Reads the table `name`, found through the resource search path. The rows in file order;
/// a missing file, or one with fewer than three lines, gives an empty list without a message.
std::vector<Record> loadCSV(const std::string& name);

/// The table in `text`, read as loadCSV reads a file.
std::vector<Record> parseCSV(std::string_view text);

/// The lines of the file at `fullPath` (cut at every line feed, one trailing empty piece
/// dropped); nothing for a missing file.
std::vector<std::string> getLines(const std::string& fullPath);

/// The cells of one line, cut at every comma; always at least one.
std::vector<std::string> getValues(std::string_view line);

}  // namespace CSVLoader
