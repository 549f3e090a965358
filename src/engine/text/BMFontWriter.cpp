/*
 * Renders the wanted characters with SDL_ttf, packs them into one page image and describes that
 * page as .fnt text. Each character becomes a cell, with its fill laid over an outlined rendering
 * when the style has an outline. Cells get their positions first and are copied afterwards,
 * because the page height is known only then. Image and text come from the same list of cells, so
 * their coordinates agree.
 */
#include "engine/text/BMFontWriter.h"

#include "engine/platform/Log.h"
#include "engine/text/TtfFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {

namespace {

/// A white glyph image recoloured to `color` (alpha kept).
std::optional<Image> glyphImage(TtfFont& font, char32_t c, Color4B color) {
    // Rendered at full opacity so that the surface alpha is pure glyph coverage; the style's alpha
    // is multiplied in below. Coverage 128 with a colour alpha of 128 gives 128 * 128 / 255 = 64.
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font.handle(), c, {color.r, color.g, color.b, 255});
    if (s == nullptr) {
        return std::nullopt;
    }
    auto image = Image::fromSurface(s);
    SDL_FreeSurface(s);
    if (image) {
        for (int i = 0; i < image->width() * image->height(); ++i) {
            Color4B p = unpackRgba(image->pixels()[i]);
            image->pixels()[i] =
                packRgba({color.r, color.g, color.b, uint8_t(p.a * color.a / 255)});
        }
    }
    return image;
}

/// `top` drawn over `bottom` at (x, y).
void composite(Image& bottom, const Image& top, int ox, int oy) {
    for (int y = 0; y < top.height(); ++y) {
        for (int x = 0; x < top.width(); ++x) {
            Color4B s = top.pixelAt(x, y), d = bottom.pixelAt(ox + x, oy + y);
            // Skipping clear pixels also keeps `a` above zero, so the division in `ch` never
            // becomes 0 / 0 where both images are transparent.
            if (s.a == 0) {
                continue;
            }
            float sa = s.a / 255.f, da = d.a / 255.f;
            float a = sa + da * (1 - sa);
            auto ch = [&](uint8_t sc, uint8_t dc) {
                return uint8_t(std::lround((sc * sa + dc * da * (1 - sa)) / a));
            };
            bottom.setPixel(
                ox + x, oy + y,
                {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), uint8_t(std::lround(a * 255))});
        }
    }
}

}  // namespace

std::optional<BitmapFontBuild> buildBitmapFont(const std::string& ttfFile,
                                               const std::string& characters,
                                               const BitmapFontStyle& style,
                                               const std::string& pageFile) {
    TtfFont* font = TtfFont::get(ttfFile, style.size);
    TtfFont* outlined =
        style.outlineWidth > 0 ? TtfFont::get(ttfFile, style.size, style.outlineWidth) : nullptr;
    if (font == nullptr || (style.outlineWidth > 0 && outlined == nullptr)) {
        return std::nullopt;
    }
    int o = style.outlineWidth;
    struct Cell {
        char32_t c;
        Image image;
        int advance;
        int x = 0, y = 0;
    };
    std::vector<Cell> cells;
    std::u32string chars = decodeUtf8(characters);
    std::sort(chars.begin(), chars.end());
    // unique drops only equal neighbours, hence the sort before it: "abca" becomes "abc", one cell
    // per character.
    chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
    for (char32_t c : chars) {
        int minx, maxx, miny, maxy, advance = 0;
        // Only the advance is used, and it comes from the plain font, so an outline does not
        // spread the letters apart.
        TTF_GlyphMetrics32(font->handle(), c, &minx, &maxx, &miny, &maxy, &advance);
        auto fill = glyphImage(*font, c, style.color);
        if (!fill) {
            continue;
        }
        Image cell = *fill;
        if (outlined) {
            auto line = glyphImage(*outlined, c, style.outlineColor);
            if (line) {
                cell = *line;
                // The outlined image reaches o pixels further on each side, so the fill belongs at
                // (o, o) inside it.
                composite(cell, *fill, o, o);
            }
        }
        cells.push_back({c, std::move(cell), advance});
    }
    // Shelf packing into a 256 wide page, as tall as needed.
    const int pageW = 256;
    int x = 0, y = 0, shelf = 0;
    for (Cell& cell : cells) {
        // Each cell takes one spare pixel to its right and below. With cells 100 wide, x goes 0,
        // 101, 202; the third would need 303 > 256, so it opens a new shelf below the tallest cell
        // so far.
        if (x + cell.image.width() + 1 > pageW) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        cell.x = x;
        cell.y = y;
        x += cell.image.width() + 1;
        shelf = std::max(shelf, cell.image.height() + 1);
    }
    int pageH = 16;
    // Doubling from 16 keeps the height a power of two: 70 used rows give 128.
    while (pageH < y + shelf) {
        pageH *= 2;
    }
    BitmapFontBuild out{{}, Image(pageW, pageH)};
    for (const Cell& cell : cells) {
        out.page.blit(cell.image, cell.x, cell.y);
    }
    std::string face = std::filesystem::path(ttfFile).stem().string();
    out.fntText =
        "info face=\"" + face + "\" size=" + std::to_string(style.size) +
        " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0"
        " spacing=1,1 outline=" +
        std::to_string(o) + "\n";
    // The outline adds o rows above and below the line: a line height of 24 with o = 2 becomes 28,
    // and the baseline moves down by 2.
    out.fntText += "common lineHeight=" + std::to_string(font->lineHeight() + 2 * o) +
                   " base=" + std::to_string(TTF_FontAscent(font->handle()) + o) +
                   " scaleW=" + std::to_string(pageW) + " scaleH=" + std::to_string(pageH) +
                   " pages=1 packed=0\n";
    out.fntText += "page id=0 file=\"" + pageFile + "\"\n";
    out.fntText += "chars count=" + std::to_string(cells.size()) + "\n";
    // An xoffset of -o puts the fill, not the outline, at the pen: with pen 10 and o = 2 the cell
    // starts at 8 and its fill at 10. The upper outline is already counted in base, so yoffset
    // stays 0.
    for (const Cell& cell : cells) {
        out.fntText +=
            "char id=" + std::to_string(uint32_t(cell.c)) + " x=" + std::to_string(cell.x) +
            " y=" + std::to_string(cell.y) + " width=" + std::to_string(cell.image.width()) +
            " height=" + std::to_string(cell.image.height()) + " xoffset=" + std::to_string(-o) +
            " yoffset=0 xadvance=" + std::to_string(cell.advance) + " page=0 chnl=15\n";
    }
    return out;
}

bool writeBitmapFont(const std::string& ttfFile, const std::string& characters,
                     const BitmapFontStyle& style, const std::string& outBase) {
    // The text names the page without its directory, as the image lies beside the .fnt: out/ui
    // gives ui.png.
    std::string pageName = std::filesystem::path(outBase).filename().string() + ".png";
    auto built = buildBitmapFont(ttfFile, characters, style, pageName);
    if (!built) {
        log::error("BMFontWriter: cannot open font {}", ttfFile);
        return false;
    }
    std::ofstream fnt(outBase + ".fnt", std::ios::binary);
    fnt << built->fntText;
    if (!fnt) {
        log::error("BMFontWriter: cannot write {}.fnt", outBase);
        return false;
    }
    return built->page.savePng(outBase + ".png");
}

}  // namespace engine
