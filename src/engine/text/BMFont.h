// Bitmap fonts in the standard text .fnt format (info/common/page/char/kerning lines) with
// their page images, loaded once per file.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

struct BMFontChar {
    int x = 0, y = 0, width = 0, height = 0;  ///< on the page, top-left origin
    int xOffset = 0, yOffset = 0;             ///< from the pen and the line top
    int xAdvance = 0;
    int page = 0;
};

struct BMFontData {
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    std::map<int, std::string> pages;  ///< page id -> image file as written
    std::unordered_map<char32_t, BMFontChar> chars;
    std::map<std::pair<char32_t, char32_t>, int> kernings;
};

/// Reads the text .fnt format; nothing when the text has no "common" line or no characters.
std::optional<BMFontData> parseBMFont(std::string_view text);

class BMFont {
public:
    /// The font `fntFile` with its pages (beside it), or null with one log line per file.
    static std::shared_ptr<BMFont> get(const std::string& fntFile);
    static void clearCache();

    const BMFontData& data() const { return m_data; }
    /// The page texture, or null.
    const Texture* page(int id) const;
    const BMFontChar* find(char32_t c) const;
    int kerning(char32_t left, char32_t right) const;

private:
    BMFontData m_data;
    std::map<int, std::shared_ptr<Texture>> m_pages;
};

}  // namespace engine
