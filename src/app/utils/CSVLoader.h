// The reader of the game's data tables (Config/*.csv): a header line of column names, a line
// of column types ("char" for text, anything else for numbers), then one record per line.
// No quoting, no escaping; lines end at a bare line feed. The info managers build on it.
#pragma once

#include "engine/base/Value.h"

#include <cstddef>
#include <map>
#include <optional>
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

/// A table read as text: its column names and each record's cells by column, as they stand.
struct TextTable {
    std::vector<std::string> columns;
    std::vector<std::map<std::string, std::string>> rows;  ///< in file order
};

/// The table file at `fullPath` as text (the tools that make stand-ins from the tables read it
/// so); the line of types is skipped. Nothing for a missing file.
std::optional<TextTable> readTextTable(const std::string& fullPath);

// ---- the same without a copy per line and cell, for the loaders of whole tables ----------

/// The bytes of the file at `fullPath`, read at once; nothing for a missing or unreadable file.
std::optional<std::string> readFile(const std::string& fullPath);
/// The same into `text`, whose storage is reused; false (and `text` empty) when there is none.
bool readFile(const std::string& fullPath, std::string& text);

/// The bytes of the file `name` found through the resource search path, as loadCSV finds it.
std::optional<std::string> readResource(const std::string& name);
/// The same into `text`, whose storage is reused; false (and `text` empty) when there is none.
bool readResource(const std::string& name, std::string& text);
/// The same into the first bytes of `room`, a buffer kept from file to file that only grows
/// and keeps what lies beyond the file (nothing is zeroed once it is large enough): the file's
/// size, or nothing when there is none.
std::optional<std::size_t> readResourceInto(const std::string& name, std::string& room);

/// The lines of `text` as getLines cuts them, as views into `text`.
std::vector<std::string_view> splitLines(std::string_view text);

/// The cells of `line` as getValues cuts them, as views into `line`, into `cells` (whose
/// storage is reused from line to line).
void splitValues(std::string_view line, std::vector<std::string_view>& cells);

/// The line of `text` that begins at `pos` (< text.size()), cut into `cells` as splitValues
/// cuts it; returns where the next line begins (text.size() after the last). Reading a table
/// line by line so cuts it as splitLines and splitValues would, in one pass.
std::size_t splitLine(std::string_view text, std::size_t pos, std::vector<std::string_view>& cells);

}  // namespace CSVLoader
