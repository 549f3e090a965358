// The game's text form of numbers: how numbers travel in event payloads and table literals,
// and the one reader of decimal number texts (table cells, payloads, table literals).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace td {

/// %.14g: at most 14 significant digits, no trailing zeros, whole numbers without a point
/// (3, -5, 0.5, 1e+15).
std::string NumberToText(double value);

/// Reads a decimal number: optional sign, digits with an optional fraction, an optional
/// exponent, white space around it allowed. Anything else (hex, inf, nan, an empty text, a
/// number too large for a double) gives nothing. Quiet: callers decide whether that is an error.
std::optional<double> ParseNumber(std::string_view text);

/// ParseNumber for texts that must hold a number (event payloads): a malformed text gives
/// nothing and one log line naming `what`.
std::optional<double> TextToNumber(std::string_view text, std::string_view what);

}  // namespace td
