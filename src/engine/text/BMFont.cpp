/*
 * Reads bitmap fonts described in a line-based text format and shares each loaded font by its file
 * name. A description is split into lines, each line into a tag and its key=value fields, and
 * these fill the tables of glyphs, kerning pairs and page images. BMFont::get() runs the parser,
 * loads the page textures and only then puts the font in the cache, so a cached font is complete.
 * The lookups afterwards just read those tables.
 */
#include "engine/text/BMFont.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <charconv>
#include <filesystem>
#include <set>

namespace engine {

namespace {

/// key=value pairs of one line; values may be quoted.
std::map<std::string_view, std::string_view> fields(std::string_view line) {
    // Keys and values are views into the caller's text, so the map must not outlive it.
    std::map<std::string_view, std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        std::string_view key = line.substr(keyStart, i - keyStart);
        // A word without '=' is skipped. The position is then at a blank or at the end, so the
        // loop still moves on.
        if (i >= line.size() || line[i] != '=') {
            continue;
        }
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            std::size_t end = line.find('"', i + 1);
            // A quote that is never closed takes the rest of the line. The position then ends up
            // one past the size, which the loop conditions allow for.
            if (end == std::string_view::npos) {
                end = line.size();
            }
            value = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                ++i;
            }
            value = line.substr(start, i - start);
        }
        // When a key is repeated, the last value wins.
        out[key] = value;
    }
    return out;
}

// A missing key, text that doesn't start with a number and a number too large for int all give 0.
// Trailing text is ignored, so "12px" gives 12.
int toInt(const std::map<std::string_view, std::string_view>& f, std::string_view key) {
    auto it = f.find(key);
    int v = 0;
    if (it != f.end()) {
        std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
    }
    return v;
}

}  // namespace

std::optional<BMFontData> parseBMFont(std::string_view text) {
    BMFontData data;
    bool sawCommon = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Files with Windows line ends leave a '\r' that would otherwise stick to the last value
        // or to a bare tag.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::size_t space = line.find(' ');
        std::string_view tag = line.substr(0, space);
        auto f = fields(space == std::string_view::npos ? std::string_view{} : line.substr(space));
        if (tag == "info") {
            // The size may be written as a negative number; -32 is kept as 32.
            data.size = std::abs(toInt(f, "size"));
        } else if (tag == "common") {
            data.lineHeight = toInt(f, "lineHeight");
            data.base = toInt(f, "base");
            sawCommon = true;
        } else if (tag == "page") {
            if (auto it = f.find("file"); it != f.end()) {
                data.pages[toInt(f, "id")] = std::string(it->second);
            }
        } else if (tag == "char") {
            int id = toInt(f, "id");
            BMFontChar c{toInt(f, "x"),        toInt(f, "y"),       toInt(f, "width"),
                         toInt(f, "height"),   toInt(f, "xoffset"), toInt(f, "yoffset"),
                         toInt(f, "xadvance"), toInt(f, "page")};
            // A negative id must not reach the cast to char32_t, where it would become a huge
            // code. Zero width or height is accepted, so a blank that only advances the pen keeps
            // its entry.
            if (id >= 0 && c.width >= 0 && c.height >= 0) {
                data.chars[char32_t(id)] = c;
            }
        } else if (tag == "kerning") {
            int first = toInt(f, "first"), second = toInt(f, "second");
            if (first >= 0 && second >= 0) {
                data.kernings[{char32_t(first), char32_t(second)}] = toInt(f, "amount");
            }
        }
    }
    // Other text can pass through the loop without an error, as unknown tags are ignored.
    // Requiring the common line and at least one glyph is what rejects it.
    if (!sawCommon || data.chars.empty()) {
        return std::nullopt;
    }
    return data;
}

namespace {
std::map<std::string, std::shared_ptr<BMFont>>& fontCache() {
    static std::map<std::string, std::shared_ptr<BMFont>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<BMFont> BMFont::get(const std::string& fntFile) {
    auto& cache = fontCache();
    if (auto it = cache.find(fntFile); it != cache.end()) {
        return it->second;
    }
    static std::set<std::string> reported;
    std::string text = FileUtils::getInstance().getStringFromFile(fntFile);
    auto data = text.empty() ? std::nullopt : parseBMFont(text);
    if (!data) {
        // Failures are not cached, so each later call tries the file again, but the error is
        // logged once per name.
        if (reported.insert(fntFile).second) {
            log::error("BMFont: font {} is missing or unreadable", fntFile);
        }
        return nullptr;
    }
    auto font = std::make_shared<BMFont>();
    font->m_data = std::move(*data);
    // Page names are relative to the font's own folder: "fonts/a.fnt" with page "a_0.png" loads
    // "fonts/a_0.png".
    std::filesystem::path dir = std::filesystem::path(fntFile).parent_path();
    for (const auto& [id, file] : font->m_data.pages) {
        font->m_pages[id] = TextureCache::getInstance().addImage((dir / file).string());
    }
    cache[fntFile] = font;
    return font;
}

void BMFont::clearCache() {
    // Fonts still held by callers live on. The next get() for the same name loads a separate
    // object.
    fontCache().clear();
}

const Texture* BMFont::page(int id) const {
    auto it = m_pages.find(id);
    return it == m_pages.end() ? nullptr : it->second.get();
}

const BMFontChar* BMFont::find(char32_t c) const {
    auto it = m_data.chars.find(c);
    // The pointer leads into the font's own table, so it must not be kept longer than the font.
    return it == m_data.chars.end() ? nullptr : &it->second;
}

int BMFont::kerning(char32_t left, char32_t right) const {
    // The pair is ordered: an entry for A then V says nothing about V then A. Pairs without an
    // entry need no adjustment and give 0.
    auto it = m_data.kernings.find({left, right});
    return it == m_data.kernings.end() ? 0 : it->second;
}

}  // namespace engine
