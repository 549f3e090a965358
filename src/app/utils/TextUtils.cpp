/*
 * Cuts, fills and repairs short texts without changing its input. SplitText runs ForEachPiece
 * twice with the same arguments, once to count and once to copy, so the reserved size fits
 * exactly. The other functions each make one pass and build their result from the given view.
 */
#include "app/utils/TextUtils.h"

namespace td {

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
    // Sized once: the list is counted first (tables cut many short lists).
    std::size_t count = 0;
    ForEachPiece(text, separator, [&](std::string_view) { ++count; });
    std::vector<std::string> pieces;
    pieces.reserve(count);
    ForEachPiece(text, separator, [&](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

std::optional<std::size_t> findLast(std::string_view text, std::string_view separator) {
    if (separator.empty()) {
        return std::nullopt;
    }
    std::size_t at = text.rfind(separator);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    // The position counted from 1 is also the index just behind the separator: "a/b/c" gives 3 + 1
    // = 4, and substr(4) is "c".
    return at + separator.size();
}

std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const char kind = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '%' && kind == '%') {
            out += '%';
            ++i;
        } else if (c == '%' && (kind == 'd' || kind == 's') && next < args.size()) {
            // Arguments are copied without being scanned, so a "%d" inside one stays text. "%d%%"
            // with "50" gives "50%".
            out += args[next++];
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string ValidUtf8(std::string_view text) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(text[i++]);
            continue;
        }
        // The length of the sequence and the range its second byte must lie in (Unicode's
        // table of well-formed sequences).
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // The narrowed second byte shuts out overlong forms (E0, F0), surrogates (ED) and code
            // points above U+10FFFF (F4).
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        bool ok = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = k == 1 ? (next >= low && next <= high) : (next >= 0x80 && next <= 0xBF);
        }
        if (ok) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out.append(kReplacement);
            // Just one byte is skipped, so good text behind a bad lead survives: E4 BD 41 becomes
            // two replacements and "A".
            ++i;
        }
    }
    return out;
}

}  // namespace td
