// Table literals: the text form of a record in event payloads and in the stored chat cache,
// e.g. {["type"] = 3,["items"] = {[1] = 1001,},}. Written by toString, read back by toTable,
// a strict parser of exactly this form that never runs the text as code. Data files (the hot
// update's file list) hold one such record after the word "return".
#pragma once

#include "engine/base/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace td {

/// Longest text toTable reads, and deepest nesting of records it accepts.
inline constexpr std::size_t TABLE_LITERAL_MAX_LENGTH = 4 * 1024 * 1024;
inline constexpr int TABLE_LITERAL_MAX_DEPTH = 64;

/// The literal of `record`. Numbers are written in number text form, texts quoted with \\, \",
/// \n and \r escaped. Values that have no literal (flags, numbers that are not finite) are
/// written as nil and read back as absent. A value that is not a table is written as {}.
std::string toString(const engine::Value& record);

/// The record of `text`, or nothing (with one log line) when the text is not a well-formed
/// literal, is longer than TABLE_LITERAL_MAX_LENGTH or nests deeper than
/// TABLE_LITERAL_MAX_DEPTH.
std::optional<engine::Value> toTable(std::string_view text);

/// The record of a data file "return {...}": the literal form where, besides "[key] = value",
/// a key may be a plain name (name = "a"), an entry without a key takes the next list index
/// from 1, entries may also end in ";", and true and false are values. Nothing (with one log
/// line) for any other text, under the same limits as toTable.
std::optional<engine::Value> toTableFromDataFile(std::string_view text);

}  // namespace td
