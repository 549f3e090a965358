/*
 * Turns .plist frame sheets into named sprite frames and keeps them in one shared cache.
 * parseFrameSheet works on text alone: it maps the XML dicts by key, reads numbers out of their
 * strings and skips frames it cannot use. addSpriteFramesWithFile reads the file, gets the sheet's
 * single texture from TextureCache and stores one SpriteFrame per parsed frame, recording the
 * names under the sheet. While that record exists, loading the sheet again does nothing.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>

namespace engine {

namespace {

/// The numbers in "{{1,2},{3,4}}" in order.
std::vector<float> numbersIn(std::string_view text) {
    // Characters that cannot start a number are skipped, so braces, commas and spaces need no
    // parsing: "{{2,4},{30,40}}" gives 2, 4, 30, 40. The text's shape is not checked, so callers
    // must test the count.
    std::vector<float> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            float v = 0.f;
            auto [next, ec] = std::from_chars(p, end, v);
            if (ec == std::errc() && next > p) {
                if (std::isfinite(v)) {
                    out.push_back(v);
                }
                p = next;
                continue;
            }
        }
        // A lone '-' or '.' fails to convert and is stepped over here, which keeps the loop
        // moving.
        ++p;
    }
    return out;
}

/// Values of a <dict> by key.
std::map<std::string, pugi::xml_node> dictEntries(pugi::xml_node dict) {
    std::map<std::string, pugi::xml_node> out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (value) {
            // A repeated key keeps its last value. The nodes are handles into the document, which
            // must outlive the map.
            out[key.child_value()] = value;
        }
    }
    return out;
}

// Lenient readers over one dict: a missing key reads as no numbers, 0 or false, so callers test
// only what a frame cannot do without.
struct Entries {
    std::map<std::string, pugi::xml_node> map;
    std::vector<float> numbers(const char* key) const {
        auto it = map.find(key);
        return it == map.end() ? std::vector<float>{} : numbersIn(it->second.child_value());
    }
    float number(const char* key) const {
        auto n = numbers(key);
        return n.empty() ? 0.f : n[0];
    }
    bool flag(const char* key) const {
        auto it = map.find(key);
        // A plist boolean is an element named true or false, so the name is compared, not the
        // text.
        return it != map.end() && std::string_view(it->second.name()) == "true";
    }
    bool has(const char* key) const { return map.count(key) > 0; }
};

bool sane(const Rect& r) {
    return r.origin.x >= 0 && r.origin.y >= 0 && r.size.width >= 0 && r.size.height >= 0 &&
           r.size.width < 1e6f && r.size.height < 1e6f && r.origin.x < 1e6f && r.origin.y < 1e6f;
}

}  // namespace

std::shared_ptr<SpriteFrame> SpriteFrame::fromTexture(std::shared_ptr<Texture> texture) {
    auto frame = std::make_shared<SpriteFrame>();
    Size size = texture ? texture->getContentSize() : Size();
    frame->texture = std::move(texture);
    frame->rect = {0, 0, size.width, size.height};
    frame->originalSize = size;
    return frame;
}

std::optional<FrameSheet> parseFrameSheet(std::string_view plistText) {
    pugi::xml_document doc;
    if (!doc.load_buffer(plistText.data(), plistText.size())) {
        return std::nullopt;
    }
    Entries root{dictEntries(doc.child("plist").child("dict"))};
    auto framesIt = root.map.find("frames");
    if (framesIt == root.map.end() || std::string_view(framesIt->second.name()) != "dict") {
        return std::nullopt;
    }
    FrameSheet sheet;
    int format = 0;
    if (auto meta = root.map.find("metadata"); meta != root.map.end()) {
        Entries m{dictEntries(meta->second)};
        // A number past int's range must not be cast; any unknown format reads as -1.
        const float value = m.number("format");
        format = value >= 0.f && value < 100.f ? int(value) : -1;
        for (const char* key : {"realTextureFileName", "textureFileName"}) {
            if (auto it = m.map.find(key); it != m.map.end() && *it->second.child_value()) {
                sheet.textureFile = it->second.child_value();
                break;
            }
        }
    }
    // dictEntries returns a sorted map, so frames come out in name order, not in file order.
    for (auto& [name, node] : dictEntries(framesIt->second)) {
        Entries f{dictEntries(node)};
        SheetFrame frame;
        frame.name = name;
        // Format 0 holds each number under its own key. Other sheets, and format 0 frames without
        // a width, are read from brace strings; there the textureRect key, not the format number,
        // picks the set of keys.
        if (format == 0 && f.has("width")) {
            frame.rect = {f.number("x"), f.number("y"), f.number("width"), f.number("height")};
            frame.offset = {f.number("offsetX"), f.number("offsetY")};
            // A negative original size counts by its magnitude: -64 becomes 64. A missing one
            // reads as 0 and is replaced by the rectangle's size below.
            frame.originalSize = {std::fabs(f.number("originalWidth")),
                                  std::fabs(f.number("originalHeight"))};
        } else {
            bool v3 = f.has("textureRect");
            auto r = f.numbers(v3 ? "textureRect" : "frame");
            auto o = f.numbers(v3 ? "spriteOffset" : "offset");
            auto s = f.numbers(v3 ? "spriteSourceSize" : "sourceSize");
            // Without four numbers there is no rectangle, so this frame is dropped while the rest
            // of the sheet still loads.
            if (r.size() < 4) {
                continue;
            }
            frame.rect = {r[0], r[1], r[2], r[3]};
            frame.rotated = f.flag(v3 ? "textureRotated" : "rotated");
            if (o.size() >= 2) {
                frame.offset = {o[0], o[1]};
            }
            frame.originalSize = s.size() >= 2 ? Size(s[0], s[1]) : frame.rect.size;
        }
        if (!sane(frame.rect)) {
            continue;
        }
        if (frame.originalSize.width <= 0 || frame.originalSize.height <= 0) {
            frame.originalSize = frame.rect.size;
        }
        sheet.frames.push_back(std::move(frame));
    }
    return sheet;
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

std::string SpriteFrameCache::stripHash(std::string_view name) {
    if (!name.empty() && name.front() == '#') {
        name.remove_prefix(1);
    }
    return std::string(name);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (m_sheets.count(plist)) {
        return true;
    }
    auto& files = FileUtils::getInstance();
    std::string text = files.getStringFromFile(plist);
    // An empty text counts as a failed read. A failed sheet is not recorded, so a later call tries
    // it again.
    auto sheet = text.empty() ? std::nullopt : parseFrameSheet(text);
    if (!sheet) {
        log::error("SpriteFrameCache: frame sheet {} is missing or unreadable", plist);
        return false;
    }
    std::filesystem::path sheetPath(plist);
    // For "ui/a.plist", a sheet that names "b.png" gives "ui/b.png"; one that names nothing gives
    // "ui/a.png".
    std::string textureFile = sheet->textureFile.empty()
                                  ? std::filesystem::path(plist).replace_extension(".png").string()
                                  : (sheetPath.parent_path() / sheet->textureFile).string();
    auto texture = TextureCache::getInstance().addImage(textureFile);
    auto& names = m_sheets[plist];
    for (SheetFrame& f : sheet->frames) {
        auto frame = std::make_shared<SpriteFrame>();
        frame->texture = texture;
        frame->rect = f.rect;
        frame->rotated = f.rotated;
        frame->offset = f.offset;
        frame->originalSize = f.originalSize;
        if (texture->isPlaceholder()) {
            // Without the sheet's picture every frame shows the whole placeholder.
            frame->rect = {0, 0, float(texture->width()), float(texture->height())};
            frame->rotated = false;
            frame->offset = {};
            frame->originalSize = frame->rect.size;
        }
        names.push_back(f.name);
        // A frame of the same name from another sheet is replaced here; whoever holds the old one
        // keeps it through its shared pointer.
        m_frames[f.name] = std::move(frame);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return m_sheets.count(plist) > 0;
}

void SpriteFrameCache::addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name) {
    m_frames[stripHash(name)] = std::move(frame);
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
    auto it = m_frames.find(stripHash(name));
    return it == m_frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    if (auto it = m_frames.find(stripHash(name)); it != m_frames.end()) {
        m_frames.erase(it);
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 means the map is the only owner. Each frame holds its texture, so frames must
    // go before TextureCache::removeUnusedTextures can drop that texture.
    std::erase_if(m_frames, [](const auto& entry) { return entry.second.use_count() == 1; });
    // A sheet whose frames are all gone may be loaded again.
    std::erase_if(m_sheets, [this](const auto& sheet) {
        for (const auto& name : sheet.second) {
            if (m_frames.count(name)) {
                return false;
            }
        }
        return true;
    });
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both maps go together: a sheet left in m_sheets would make addSpriteFramesWithFile return
    // early and add nothing.
    m_frames.clear();
    m_sheets.clear();
}

}  // namespace engine
