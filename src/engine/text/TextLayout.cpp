/*
 * Splits text into index ranges in one forward scan that remembers the last place a line may
 * break. When a character no longer fits, the line ends at that place, or right before the
 * character if there is none, and scanning resumes at the new line start. Ranges point into the
 * caller's text.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/TtfFont.h"

namespace engine {

std::vector<TextLine> breakLines(const std::u32string& text, float maxWidth,
                                 const AdvanceFn& advance, const KerningFn& kerning) {
    std::vector<TextLine> lines;
    if (text.empty()) {
        return lines;
    }
    auto measure = [&](std::size_t b, std::size_t e) {
        float w = 0.f;
        for (std::size_t k = b; k < e; ++k) {
            w += advance(text[k]) + (k > b ? kerning(text[k - 1], text[k]) : 0.f);
        }
        return w;
    };
    auto push = [&](std::size_t b, std::size_t e) {
        // Trimmed before measuring, so trailing spaces do not shift centred or right-aligned
        // lines.
        while (e > b && text[e - 1] == U' ') {
            --e;
        }
        lines.push_back({b, e, measure(b, e)});
    };
    constexpr std::size_t kNone = std::u32string::npos;
    std::size_t lineStart = 0;
    std::size_t lastBreak = kNone;  // where the next line may start
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c = text[i];
        if (c == U'\n') {
            push(lineStart, i);
            lineStart = ++i;
            lastBreak = kNone;
            continue;
        }
        if (c == U' ') {
            lastBreak = i + 1;
            ++i;
            continue;
        }
        bool wide = isWideBreakable(c);
        if (wide && i > lineStart) {
            lastBreak = i;
        }
        // Requiring i > lineStart gives every line at least one character, so the loop always
        // advances. With advances of 10 and maxWidth 40, "ab cd" overflows at 'd' (50) and breaks
        // at 3, giving "ab" and "cd".
        if (maxWidth > 0.f && i > lineStart && measure(lineStart, i + 1) > maxWidth) {
            std::size_t breakAt =
                lastBreak != kNone && lastBreak > lineStart && lastBreak <= i ? lastBreak : i;
            push(lineStart, breakAt);
            lineStart = breakAt;
            while (lineStart < text.size() && text[lineStart] == U' ') {
                ++lineStart;
            }
            lastBreak = kNone;
            i = lineStart;  // rescan: the moved characters hold break chances too
            continue;
        }
        if (wide) {
            lastBreak = i + 1;
        }
        ++i;
    }
    push(lineStart, text.size());
    return lines;
}

}  // namespace engine
