/*
 * Keeps a process-wide table of opened fonts and packs their rendered glyphs into square atlas
 * pages. TtfFont::get returns a font already in the table or loads the file's bytes, which other
 * sizes and outlines of that file then share. On a cache miss, glyph measures and renders the
 * character and asks place for room on the newest page. decodeUtf8 turns text into the code points
 * that glyph, kerning and provides take.
 */
#include "engine/text/TtfFont.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <set>

namespace engine {

namespace {

constexpr int kPageSize = 512;
constexpr int kPadding = 1;

using FontKey = std::tuple<std::string, int, int>;

struct FontRegistry {
    std::map<FontKey, std::unique_ptr<TtfFont>> fonts;
    // Both failure paths of get insert here, so a file is logged once even when several sizes of
    // it are requested.
    std::set<std::string> reportedMissing;
    // Font bytes stay alive as long as the fonts that read them.
    std::map<std::string, std::shared_ptr<std::vector<uint8_t>>> files;
};

FontRegistry& registry() {
    static FontRegistry r;
    return r;
}

}  // namespace

bool TtfFont::ensureInit() {
    if (TTF_WasInit() > 0) {
        return true;
    }
    if (TTF_Init() != 0) {
        log::error("TtfFont: SDL_ttf cannot start: {}", TTF_GetError());
        return false;
    }
    return true;
}

TtfFont* TtfFont::get(const std::string& file, int size, int outline) {
    if (size <= 0 || !ensureInit()) {
        return nullptr;
    }
    auto& reg = registry();
    FontKey key{file, size, outline};
    if (auto it = reg.fonts.find(key); it != reg.fonts.end()) {
        return it->second.get();
    }
    // The lookup inserts an empty entry for a new file; it is erased again below when the file
    // cannot be read, so a later call tries the read anew.
    auto& bytes = reg.files[file];
    if (!bytes) {
        auto data = FileUtils::getInstance().getDataFromFile(file);
        if (!data) {
            reg.files.erase(file);
            if (reg.reportedMissing.insert(file).second) {
                log::error("TtfFont: font file {} not found", file);
            }
            return nullptr;
        }
        bytes = std::make_shared<std::vector<uint8_t>>(std::move(*data));
    }
    // SDL reads straight from this buffer without copying it, so the bytes must outlive the font.
    // The 1 passed to TTF_OpenFontRW makes SDL_ttf close the stream, also when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (font == nullptr) {
        if (reg.reportedMissing.insert(file).second) {
            log::error("TtfFont: cannot open font {}: {}", file, TTF_GetError());
        }
        return nullptr;
    }
    // Set before the constructor runs, which measures the line skip and height.
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    auto* made = new TtfFont(font, size, outline);
    reg.fonts.emplace(key, std::unique_ptr<TtfFont>(made));
    return made;
}

TtfFont::TtfFont(TTF_Font* font, int size, int outline)
    : m_font(font), m_size(size), m_outline(outline) {
    m_lineHeight = TTF_FontLineSkip(font);
    m_boxHeight = TTF_FontHeight(font);
}

TtfFont::~TtfFont() {
    // The registry is destroyed at process exit, possibly after SDL_ttf has shut down; closing a
    // font then would touch a library that is gone.
    if (TTF_WasInit() > 0) {
        TTF_CloseFont(m_font);
    }
}

// Shelf packing: glyphs go left to right, and a full row starts a new shelf below the tallest
// glyph of the last one. After a 20x30 glyph at (0,0) the next goes to x = 21, and the next shelf
// starts at y = 31 or lower. On success the spot is on m_pages.back().
bool TtfFont::place(int w, int h, int& x, int& y) {
    if (w + kPadding > kPageSize || h + kPadding > kPageSize) {
        return false;
    }
    if (m_pages.empty() || m_shelfX + w + kPadding > kPageSize) {
        m_shelfX = 0;
        m_shelfY += m_shelfHeight;
        m_shelfHeight = 0;
    }
    if (m_pages.empty() || m_shelfY + h + kPadding > kPageSize) {
        m_pages.push_back(std::make_shared<Texture>(Image(kPageSize, kPageSize),
                                                    "glyphs:" + std::to_string(m_size)));
        m_shelfX = m_shelfY = m_shelfHeight = 0;
    }
    x = m_shelfX;
    y = m_shelfY;
    m_shelfX += w + kPadding;
    m_shelfHeight = std::max(m_shelfHeight, h + kPadding);
    return true;
}

const TtfFont::Glyph& TtfFont::glyph(char32_t codepoint) {
    // Failed glyphs are cached too, with a null page, so they are not rendered again. The returned
    // reference survives later insertions, because unordered_map never moves its elements.
    if (auto it = m_glyphs.find(codepoint); it != m_glyphs.end()) {
        return it->second;
    }
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(m_font, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = advance;
    }
    // Space and control characters take no atlas room; they keep only their advance.
    if (codepoint > U' ') {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(m_font, codepoint, {255, 255, 255, 255});
        if (s != nullptr) {
            auto image = Image::fromSurface(s);
            SDL_FreeSurface(s);
            int x = 0, y = 0;
            if (image && !image->empty() && place(image->width(), image->height(), x, y)) {
                Texture& page = *m_pages.back();
                page.editImage().blit(*image, x, y);
                g.page = &page;
                g.x = x;
                g.y = y;
                g.w = image->width();
                g.h = image->height();
            }
        }
    }
    return m_glyphs.emplace(codepoint, g).first->second;
}

int TtfFont::kerning(char32_t left, char32_t right) const {
    return TTF_GetFontKerningSizeGlyphs32(m_font, left, right);
}

bool TtfFont::provides(char32_t codepoint) const {
    return TTF_GlyphIsProvided32(m_font, codepoint) != 0;
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A multi-byte sequence must end inside the text. For a single byte the added 1 makes this
        // test false.
        if (extra < 0 || i + std::size_t(extra) >= text.size() + (extra == 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: for E2 82 AC, extra is 2, the mask is 0x0F, and
        // c goes 0x2, 0x82, 0x20AC.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont >> 6) != 2) {
                ok = false;
                break;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        // Only the lead byte is skipped, so the byte that broke the sequence is read again: C3 41
        // gives U+FFFD and then "A".
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += std::size_t(extra) + 1;
    }
    return out;
}

// Hangul syllables (U+AC00 to U+D7A3) fall between the ranges and give false.
bool isWideBreakable(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

}  // namespace engine
