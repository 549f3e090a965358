// TrueType fonts through SDL2_ttf, opened once per (file, size, outline), with a glyph cache:
// each glyph is rendered once into a shared atlas texture, so labels that change every frame
// (countdowns) only lay out quads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;

class TtfFont {
public:
    struct Glyph {
        const Texture* page = nullptr;   ///< atlas texture holding it (null: nothing to draw)
        int x = 0, y = 0, w = 0, h = 0;  ///< in the atlas, top-left origin
        int advance = 0;                 ///< pen advance in pixels
    };

    /// The font for `file` (found through FileUtils) at `size` pixels, drawn as an outline
    /// `outline` pixels wide when non-zero; null (one log line per file) when it cannot open.
    static TtfFont* get(const std::string& file, int size, int outline = 0);
    /// Opens SDL2_ttf once for the process; false when it cannot start.
    static bool ensureInit();

    ~TtfFont();
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    TTF_Font* handle() const { return m_font; }
    int size() const { return m_size; }
    int outline() const { return m_outline; }
    int lineHeight() const { return m_lineHeight; }
    /// Height of one rendered glyph box (ascent + descent), outline included.
    int glyphBoxHeight() const { return m_boxHeight; }
    /// The glyph, rendered white into the atlas on first use.
    const Glyph& glyph(char32_t codepoint);
    /// Kerning between two neighbours in pixels.
    int kerning(char32_t left, char32_t right) const;
    /// The font has a glyph for `codepoint` (else a fallback font should draw it).
    bool provides(char32_t codepoint) const;

    /// Glyph rendering counts (tests check that repeated text is cached).
    int renderedGlyphCount() const { return int(m_glyphs.size()); }

private:
    TtfFont(TTF_Font* font, int size, int outline);
    bool place(int w, int h, int& x, int& y);

    TTF_Font* m_font = nullptr;
    int m_size = 0;
    int m_outline = 0;
    int m_lineHeight = 0;
    int m_boxHeight = 0;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::vector<std::shared_ptr<Texture>> m_pages;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text);
/// True for characters a line may break around without a space (CJK ideographs, kana).
bool isWideBreakable(char32_t c);

}  // namespace engine
