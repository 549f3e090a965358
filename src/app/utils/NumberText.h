// The game's text form of numbers: how numbers travel in event payloads and table literals,
// and the one reader of decimal number texts (table cells, payloads, table literals).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace td {

/// %.14g: at most 14 significant digits, no trailing zeros, whole numbers without a point
/// (3, -5, 0.5, 1e+15).
std::string NumberToText(double value);

namespace detail {
/// ParseNumber's reader for every text its quick read does not take: true, with `value` set,
/// when `text` is a number. (An optional returned from a call goes out through memory in two
/// parts and is read back at once as one, which the processor cannot forward and waits for.)
bool ReadNumberInFull(std::string_view text, double& value);
}  // namespace detail

/// Reads a decimal number: optional sign, digits with an optional fraction, an optional
/// exponent, white space around it allowed. Anything else (hex, inf, nan, an empty text, a
/// number too large for a double) gives nothing. Quiet: callers decide whether that is an error.
inline std::optional<double> ParseNumber(std::string_view text) {
    // Most table cells are short plain numbers ("12", "-3", "0.25"): read those here, where
    // the caller's code takes them in (tables hold many). With at most 15 digits both the
    // digits and the power of ten are exact doubles, and one correctly rounded division gives
    // what the full reader gives.
    if (text.empty()) {
        return std::nullopt;  // many cells are empty
    }
    if (text.size() <= 16) {
        static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const bool negative = text[0] == '-';
        std::size_t i = negative ? 1 : 0;
        long long digits = 0;
        int count = 0;
        int fraction = -1;  // digits after the point; -1 while no point was seen
        for (; i < text.size(); ++i) {
            const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned('0');
            if (digit <= 9) {
                digits = digits * 10 + digit;
                ++count;
                fraction += fraction >= 0 ? 1 : 0;
            } else if (text[i] == '.' && fraction < 0) {
                fraction = 0;
            } else {
                break;
            }
        }
        if (i == text.size() && count > 0 && count <= 15) {
            double value = static_cast<double>(digits);
            if (fraction > 0) {
                value /= kPowers[fraction];
            }
            return negative ? -value : value;
        }
    }
    double value = 0;
    if (detail::ReadNumberInFull(text, value)) {
        return value;
    }
    return std::nullopt;
}

/// ParseNumber for texts that must hold a number (event payloads): a malformed text gives
/// nothing and one log line naming `what`.
std::optional<double> TextToNumber(std::string_view text, std::string_view what);

}  // namespace td
