// Line breaking shared by TTF and bitmap-font labels: explicit newlines, word wrap at spaces,
// and breaks between CJK characters, which need no spaces.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct TextLine {
    std::size_t begin = 0;  ///< first character
    std::size_t end = 0;    ///< one past the last shown character (trailing spaces dropped)
    float width = 0.f;
};

/// Pen advance of a character, and kerning between two neighbours.
using AdvanceFn = std::function<float(char32_t)>;
using KerningFn = std::function<float(char32_t, char32_t)>;

/// Splits `text` into lines no wider than `maxWidth` (0: only at newlines). A word longer
/// than a line is cut between characters. Empty text gives no lines.
std::vector<TextLine> breakLines(const std::u32string& text, float maxWidth,
                                 const AdvanceFn& advance, const KerningFn& kerning);

}  // namespace engine
