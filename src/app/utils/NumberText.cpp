/*
 * Writes numbers as text and reads decimal texts back. ReadNumberInFull takes what ParseNumber's
 * quick read leaves: it trims white space, walks the grammar and only then converts the unsigned
 * body. TextToNumber goes through ParseNumber and adds a warning when there is no number.
 */
#include "app/utils/NumberText.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace td {

namespace {

// Spelled out so that the answer does not depend on the locale, as std::isspace does.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string NumberToText(double value) {
    char buf[32];
    // Fourteen digits hide rounding noise: 0.1 + 0.2 is written as 0.3. The longest results, such
    // as -1.2345678901234e-300 with 21 characters, fit the buffer.
    int n = std::snprintf(buf, sizeof buf, "%.14g", value);
    return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

namespace detail {

bool ReadNumberInFull(std::string_view text, double& number) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && isSpace(text[b])) {
        ++b;
    }
    while (e > b && isSpace(text[e - 1])) {
        --e;
    }
    std::string_view s = text.substr(b, e - b);
    // Check the grammar ourselves: strtod would also take "inf", "nan" and hex forms.
    std::size_t i = 0;
    bool negative = false;
    // The sign is taken off here because from_chars accepts no leading plus; it is put back at the
    // end.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::size_t start = i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." fails.
    if (digits == 0) {
        return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++expDigits;
        }
        // An exponent mark needs digits: "1e" and "1e+" are refused.
        if (expDigits == 0) {
            return false;
        }
    }
    // Leftover characters refuse the whole text, as in "12abc" or "1 2".
    if (i != s.size()) {
        return false;
    }
    // The grammar is checked; from_chars reads it (locale-free, no copy). Out of its range,
    // strtod decides: overflow gives infinity, which is no number the game can use, and
    // underflow reads as zero.
    std::string_view body = s.substr(start);
    double value = 0.0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || end != body.data() + body.size()) {
        // strtod needs a terminated text, which a string_view does not promise.
        std::string copy(body);
        value = std::strtod(copy.c_str(), nullptr);
    }
    if (!std::isfinite(value)) {
        return false;
    }
    number = negative ? -value : value;
    return true;
}

}  // namespace detail

std::optional<double> TextToNumber(std::string_view text, std::string_view what) {
    std::optional<double> value = ParseNumber(text);
    if (!value) {
        engine::log::warn("numbers: {} is not a number: \"{}\"", what,
                          text.substr(0, std::min<std::size_t>(text.size(), 40)));
    }
    return value;
}

}  // namespace td
