// ui-skin-gen: draws plain stand-ins for the UI skins the layouts and the code name, so every
// screen reads well before art exists: buttons, panels, frames and bars as tinted rounded
// shapes, icons as tinted rounded squares, discs or stars with a short label, arrows and signs
// as a coloured glyph, lights as a soft glow.
//   ui-skin-gen LIST OUTPUT-FOLDER
// Each line of LIST: KIND PATH WIDTHxHEIGHT #RRGGBB ["LABEL"] [options]. PATH (below
// OUTPUT-FOLDER) may hold one range {A..B}, which makes one file per number; "{}" in LABEL is
// that number. A "from" line makes one picture per cell of a table's column (readTableLine),
// and sheet=NAME.plist packs a picture into that frame sheet instead of a file of its own. The
// first line naming a picture decides it. The kinds and the list's own notes are in
// tools/ui-skin-gen/skins.txt.
#include "app/utils/CSVLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/text/TtfFont.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using engine::Color4B;
using engine::Image;

namespace {

constexpr const char* kFont = "fonts/DejaVuSans-Bold.ttf";
constexpr int kSamples = 4;  // per pixel and axis, for smooth edges

enum class Kind {
    Dial,
    Ring,
    Button,
    Panel,
    Frame,
    Bar,
    Fill,
    Icon,
    Dot,
    Star,
    Glyph,
    Glow,
    Clear,
    Face,
    Symbol,
    Land
};

struct Skin {
    Kind kind = Kind::Icon;
    std::string path;
    int width = 0, height = 0;
    Color4B color;
    std::optional<std::string> label;  ///< icons: the first letter of the file name when absent
    std::string symbol;                ///< what a symbol icon shows (symbolShape)
    std::string sheet;                 ///< a frame of this sheet (.plist) instead of a file
    int line = 0;
};

struct Rgb {
    float r, g, b;
};

Rgb rgb(Color4B c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f};
}
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, float t) {
    return mix(c, {1, 1, 1}, t);
}
Rgb darker(Rgb c, float t) {
    return mix(c, {0, 0, 0}, t);
}

/// Is (x, y) inside the shape shrunk by `inset` pixels? Coordinates in pixels, y down.
using Inside = std::function<bool(float x, float y, float inset)>;

Inside roundedRect(float w, float h, float radius) {
    return [=](float x, float y, float inset) {
        const float r = std::max(0.f, radius - inset);
        const float left = inset + r, right = w - inset - r;
        const float top = inset + r, bottom = h - inset - r;
        if (x < inset || x > w - inset || y < inset || y > h - inset) {
            return false;
        }
        const float dx = x < left ? left - x : (x > right ? x - right : 0.f);
        const float dy = y < top ? top - y : (y > bottom ? y - bottom : 0.f);
        return dx * dx + dy * dy <= r * r;
    };
}

Inside disc(float w, float h) {
    return [=](float x, float y, float inset) {
        const float r = std::min(w, h) / 2 - inset;
        const float dx = x - w / 2, dy = y - h / 2;
        return r > 0 && dx * dx + dy * dy <= r * r;
    };
}

Inside star(float w, float h) {
    return [=](float x, float y, float inset) {
        const float outer = std::min(w, h) / 2 - inset * 1.6f;  // the points thin out faster
        if (outer <= 0) {
            return false;
        }
        const float inner = outer * 0.48f;
        // Even-odd test against the ten corners, the first point straight up.
        std::vector<std::pair<float, float>> corners;
        for (int i = 0; i < 10; ++i) {
            const float angle = -std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / 5;
            const float r = i % 2 == 0 ? outer : inner;
            corners.emplace_back(w / 2 + r * std::cos(angle), h / 2 + 0.06f * h + r * std::sin(angle));
        }
        bool in = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const auto [xi, yi] = corners[i];
            const auto [xj, yj] = corners[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                in = !in;
            }
        }
        return in;
    };
}

/// A polygon of corners in shares of the image (0..1, y down), even-odd filled.
Inside polygon(float w, float h, std::vector<std::pair<float, float>> corners) {
    for (auto& [x, y] : corners) {
        x *= w;
        y *= h;
    }
    return [=](float x, float y, float inset) {
        bool in = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const auto [xi, yi] = corners[i];
            const auto [xj, yj] = corners[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                in = !in;
            }
        }
        (void)inset;
        return in;
    };
}

/// A disc of radius `r` about (cx, cy), all in shares of the image.
Inside circle(float w, float h, float cx, float cy, float r) {
    return [=](float x, float y, float inset) {
        const float dx = x - cx * w, dy = y - cy * h, rr = r * std::min(w, h) - inset;
        return rr > 0 && dx * dx + dy * dy <= rr * rr;
    };
}

Inside either(Inside a, Inside b) {
    return [=](float x, float y, float inset) { return a(x, y, inset) || b(x, y, inset); };
}

/// `shape` shrunk towards the top centre, so a tile's symbol and name keep out of the bottom
/// band where screens draw stars and counts over an item or skill icon.
Inside raised(Inside shape, float w, float h) {
    constexpr float kScale = 0.8f;
    return [=](float x, float y, float inset) {
        return shape(0.5f * w + (x - 0.5f * w) / kScale, (y - 0.02f * h) / kScale, inset / kScale);
    };
}

/// Where a tile's name goes: the band under its raised symbol.
constexpr float kTileLabelTop = 0.52f, kTileLabelShare = 0.24f;

/// The outline of a symbol in the upper part of an icon (the label takes the bottom): a coin,
/// a potion, a chest, a scroll, a gem, a book, a sword, a shield, a medal or a spark. Nothing
/// for an unknown name.
std::optional<Inside> symbolShape(const std::string& name, float w, float h) {
    if (name == "coin") {
        return circle(w, h, 0.5f, 0.4f, 0.26f);
    }
    if (name == "potion") {
        return either(
            circle(w, h, 0.5f, 0.48f, 0.2f),
            polygon(w, h, {{0.43f, 0.12f}, {0.57f, 0.12f}, {0.57f, 0.34f}, {0.43f, 0.34f}}));
    }
    if (name == "chest") {
        return either(
            polygon(w, h, {{0.2f, 0.32f}, {0.8f, 0.32f}, {0.8f, 0.66f}, {0.2f, 0.66f}}),
            polygon(w, h, {{0.24f, 0.3f}, {0.32f, 0.16f}, {0.68f, 0.16f}, {0.76f, 0.3f}}));
    }
    if (name == "scroll") {
        return either(
            polygon(w, h, {{0.26f, 0.18f}, {0.74f, 0.18f}, {0.74f, 0.62f}, {0.26f, 0.62f}}),
            either(circle(w, h, 0.26f, 0.4f, 0.07f), circle(w, h, 0.74f, 0.4f, 0.07f)));
    }
    if (name == "gem") {
        return polygon(w, h,
                       {{0.3f, 0.24f}, {0.7f, 0.24f}, {0.8f, 0.36f}, {0.5f, 0.68f}, {0.2f, 0.36f}});
    }
    if (name == "book") {
        return polygon(w, h,
                       {{0.24f, 0.16f},
                        {0.5f, 0.22f},
                        {0.76f, 0.16f},
                        {0.76f, 0.64f},
                        {0.5f, 0.7f},
                        {0.24f, 0.64f}});
    }
    if (name == "sword") {
        return either(
            polygon(w, h, {{0.66f, 0.1f}, {0.74f, 0.12f}, {0.36f, 0.58f}, {0.3f, 0.52f}}),
            polygon(w, h, {{0.22f, 0.5f}, {0.28f, 0.44f}, {0.46f, 0.62f}, {0.4f, 0.68f}}));
    }
    if (name == "shield") {
        return polygon(
            w, h, {{0.24f, 0.14f}, {0.76f, 0.14f}, {0.76f, 0.4f}, {0.5f, 0.7f}, {0.24f, 0.4f}});
    }
    if (name == "medal") {
        return either(
            circle(w, h, 0.5f, 0.46f, 0.18f),
            polygon(w, h, {{0.36f, 0.08f}, {0.46f, 0.08f}, {0.54f, 0.3f}, {0.44f, 0.3f}}));
    }
    if (name == "spark") {
        std::vector<std::pair<float, float>> corners;
        for (int i = 0; i < 16; ++i) {
            const float angle = -std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / 8;
            const float r = i % 2 == 0 ? 0.3f : 0.12f;
            corners.emplace_back(0.5f + r * std::cos(angle), 0.4f + r * std::sin(angle));
        }
        return polygon(w, h, corners);
    }
    return std::nullopt;
}

/// Share of the pixel's samples inside the shape.
float coverage(const Inside& inside, int px, int py, float inset) {
    int hits = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            hits += inside(px + (sx + 0.5f) / kSamples, py + (sy + 0.5f) / kSamples, inset) ? 1 : 0;
        }
    }
    return float(hits) / (kSamples * kSamples);
}

/// The shape with a border `border` pixels wide: fill from `top` to `bottom` (a vertical
/// gradient, `fillAlpha` 0..1), border in `edge`.
void paint(Image& image, const Inside& inside, float border, Rgb top, Rgb bottom, float fillAlpha,
           Rgb edge) {
    for (int y = 0; y < image.height(); ++y) {
        const Rgb fill = mix(top, bottom, image.height() > 1 ? float(y) / (image.height() - 1) : 0);
        for (int x = 0; x < image.width(); ++x) {
            const float outer = coverage(inside, x, y, 0.f);
            if (outer <= 0.f) {
                continue;
            }
            const float inner = border > 0 ? coverage(inside, x, y, border) : outer;
            const float edgeShare = outer - inner;
            const float alpha = edgeShare + inner * fillAlpha;
            if (alpha <= 0.f) {
                continue;
            }
            auto channel = [&](float e, float f) {
                const float c = (e * edgeShare + f * inner * fillAlpha) / alpha;
                return uint8_t(std::lround(std::clamp(c, 0.f, 1.f) * 255.f));
            };
            image.setPixel(x, y,
                           {channel(edge.r, fill.r), channel(edge.g, fill.g), channel(edge.b, fill.b),
                            uint8_t(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f))});
        }
    }
}

/// Blends `label` (in `colour`, with a dark shadow) into the image, as large as fits, centred
/// on the band from `top` to `top + share` of its height (by default the whole image).
void writeLabel(Image& image, const std::string& label, Rgb colour, float top = 0.f,
                float share = 1.f, std::optional<std::pair<int, int>> centre = std::nullopt) {
    if (label.empty()) {
        return;
    }
    const int maxWidth = int(image.width() * 0.78f),
              maxHeight = int(image.height() * share * 0.72f);
    SDL_Surface* surface = nullptr;
    for (int size = std::max(6, int(image.height() * share * 0.62f)); size >= 6; --size) {
        engine::TtfFont* font = engine::TtfFont::get(kFont, size);
        if (font == nullptr) {
            return;
        }
        SDL_Surface* s = TTF_RenderUTF8_Blended(font->handle(), label.c_str(), {255, 255, 255, 255});
        if (s != nullptr && ((s->w <= maxWidth && TTF_FontAscent(font->handle()) <= maxHeight) ||
                             size == 6)) {
            surface = s;
            break;
        }
        SDL_FreeSurface(s);
    }
    if (surface == nullptr) {
        return;
    }
    std::optional<Image> text = Image::fromSurface(surface);
    SDL_FreeSurface(surface);
    if (!text) {
        return;
    }
    const int ox = centre ? centre->first - text->width() / 2 : (image.width() - text->width()) / 2;
    const int oy = centre ? centre->second - text->height() / 2
                          : int(image.height() * top) +
                                (int(image.height() * share) - text->height()) / 2;
    auto blend = [&](int dx, int dy, Color4B src, Rgb colour, float strength) {
        if (dx < 0 || dy < 0 || dx >= image.width() || dy >= image.height() || src.a == 0) {
            return;
        }
        const Color4B dst = image.pixelAt(dx, dy);
        const float a = src.a / 255.f * strength;
        auto ch = [&](float s, uint8_t d) { return uint8_t(std::lround((s * a + d / 255.f * (1 - a)) * 255.f)); };
        image.setPixel(dx, dy, {ch(colour.r, dst.r), ch(colour.g, dst.g), ch(colour.b, dst.b),
                                uint8_t(std::max<int>(dst.a, int(std::lround(a * 255.f))))});
    };
    for (int pass = 0; pass < 2; ++pass) {
        const int shift = pass == 0 ? 1 : 0;
        for (int y = 0; y < text->height(); ++y) {
            for (int x = 0; x < text->width(); ++x) {
                blend(ox + x + shift, oy + y + shift, text->pixelAt(x, y),
                      pass == 0 ? Rgb{0, 0, 0} : colour, pass == 0 ? 0.55f : 1.f);
            }
        }
    }
}

/// Smooth noise in 0..1 of a point, from a lattice of hashed values (`seed` picks the lattice).
float valueNoise(float x, float y, std::uint32_t seed) {
    const auto lattice = [seed](int ix, int iy) {
        std::uint32_t h = seed ^ (std::uint32_t(ix) * 73856093u) ^ (std::uint32_t(iy) * 19349663u);
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return float(h & 0xffff) / 65535.f;
    };
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const float fx = x - float(ix), fy = y - float(iy);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * sx;
    const float bottom =
        lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

/// A land seen from above, the same for the same path: sea along the edges, beaches, meadows in
/// the colour given, forests, hills and snowy peaks, lit from the upper left.
void paintLand(Image& image, const std::string& path, Rgb meadow) {
    std::uint32_t seed = 2166136261u;  // FNV-1a of the path: the same land on every machine
    for (char ch : path) {
        seed = (seed ^ static_cast<unsigned char>(ch)) * 16777619u;
    }
    const float w = float(image.width()), h = float(image.height());
    const auto height = [&](float x, float y) {
        float sum = 0, amplitude = 0.5f, frequency = 4.f / std::max(w, h);
        for (int octave = 0; octave < 5; ++octave) {
            sum += amplitude * valueNoise(x * frequency, y * frequency, seed + std::uint32_t(octave));
            amplitude *= 0.5f;
            frequency *= 2;
        }
        // Higher in the middle, lower towards the edges: an island that fills the picture.
        const float dx = (x / w - 0.5f) * 2, dy = (y / h - 0.5f) * 2;
        return sum + 0.12f - 0.22f * (dx * dx + dy * dy);
    };
    const Rgb sea{0.16f, 0.36f, 0.56f}, shallow{0.26f, 0.52f, 0.66f}, sand{0.82f, 0.76f, 0.52f};
    const Rgb forest = darker(meadow, 0.35f), hill{0.52f, 0.48f, 0.36f}, snow{0.92f, 0.93f, 0.95f};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const float e = height(float(x), float(y));
            const float slope = e - height(float(x) + 2, float(y) + 2);  // lit from the upper left
            Rgb c = e < 0.42f   ? mix(sea, shallow, std::clamp((e - 0.3f) / 0.12f, 0.f, 1.f))
                    : e < 0.45f ? sand
                    : e < 0.6f  ? meadow
                    : e < 0.68f ? forest
                    : e < 0.76f ? hill
                                : snow;
            if (e >= 0.42f) {
                c = slope > 0 ? lighter(c, std::min(0.25f, slope * 12)) : darker(c, std::min(0.25f, -slope * 12));
            }
            image.setPixel(x, y, {uint8_t(std::lround(c.r * 255)), uint8_t(std::lround(c.g * 255)),
                                  uint8_t(std::lround(c.b * 255)), 255});
        }
    }
}

Image draw(const Skin& skin) {
    Image image(skin.width, skin.height);
    const float w = float(skin.width), h = float(skin.height);
    const Rgb base = rgb(skin.color);
    const float unit = std::min(w, h);
    switch (skin.kind) {
        case Kind::Dial: {
            // The robbery's dial: five sectors of 72 degrees, the multiplier 2 at the top and 3
            // to 6 following clockwise, each sector's multiplier printed in it.
            paint(image, disc(w, h), std::max(2.f, unit / 40), lighter(base, 0.2f),
                  darker(base, 0.2f), 1.f, darker(base, 0.55f));
            constexpr float kPi = 3.14159265f;
            for (int sector = 0; sector < 5; ++sector) {
                const Rgb shade = sector % 3 == 0   ? lighter(base, 0.35f)
                                 : sector % 3 == 1 ? darker(base, 0.3f)
                                                   : base;
                const float from = float(sector) * 72.f - 36.f;
                Inside inside = [=](float x, float y, float inset) {
                    const float dx = x - w / 2, dy = y - h / 2;
                    const float r = std::min(w, h) / 2 - std::max(inset, unit / 30);
                    if (dx * dx + dy * dy > r * r) {
                        return false;
                    }
                    // Degrees clockwise from the top (y grows downwards in the picture).
                    float angle = std::atan2(dx, -dy) * 180.f / kPi;
                    angle = std::fmod(angle - from + 720.f, 360.f);
                    return angle < 72.f;
                };
                paint(image, inside, 0.f, shade, shade, 1.f, shade);
                const float mid = float(sector) * 72.f * kPi / 180.f;
                const float radius = std::min(w, h) * 0.32f;
                writeLabel(image, "x" + std::to_string(sector + 2), Rgb{1, 1, 1}, 0.f, 0.16f,
                           std::pair{int(w / 2 + radius * std::sin(mid)),
                                     int(h / 2 - radius * std::cos(mid))});
            }
            break;
        }
        case Kind::Ring:
            // A circle's rim over a faint inside.
            paint(image, disc(w, h), std::max(3.f, unit / 16), base, base, 0.18f,
                  lighter(base, 0.2f));
            break;
        case Kind::Button:
            paint(image, roundedRect(w, h, std::min(h / 3, 14.f)), 2.f, lighter(base, 0.35f),
                  darker(base, 0.15f), 1.f, darker(base, 0.5f));
            break;
        case Kind::Panel:
            // One flat, opaque colour inside: a nine-slice stretches the middle, which would band
            // a gradient, and what a panel stands over must not show through it.
            paint(image, roundedRect(w, h, std::min(unit / 4, 12.f)), 3.f, darker(base, 0.62f),
                  darker(base, 0.62f), 1.f, base);
            break;
        case Kind::Frame:
            paint(image, roundedRect(w, h, std::min(unit / 6, 10.f)), std::max(2.f, unit / 22),
                  base, base, 0.f, base);
            break;
        case Kind::Bar:
            paint(image, roundedRect(w, h, h / 2), std::max(1.f, h / 10), lighter(base, 0.3f),
                  darker(base, 0.2f), 1.f, darker(base, 0.5f));
            break;
        case Kind::Fill:
            paint(image, roundedRect(w, h, 0.f), 0.f, lighter(base, 0.15f), darker(base, 0.25f),
                  1.f, base);
            break;
        case Kind::Glow:
            // A soft round light: full in the middle, fading to nothing at the edge.
            for (int y = 0; y < skin.height; ++y) {
                for (int x = 0; x < skin.width; ++x) {
                    const float dx = (x + 0.5f - w / 2) / (w / 2), dy = (y + 0.5f - h / 2) / (h / 2);
                    const float fade = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                    image.setPixel(x, y, {skin.color.r, skin.color.g, skin.color.b,
                                          uint8_t(std::lround(fade * fade * 200.f))});
                }
            }
            break;
        case Kind::Icon:
            paint(image, roundedRect(w, h, unit / 5), std::max(1.5f, unit / 24),
                  lighter(base, 0.3f), darker(base, 0.2f), 1.f, darker(base, 0.5f));
            break;
        case Kind::Dot:
            paint(image, disc(w, h), std::max(1.5f, unit / 16), lighter(base, 0.35f),
                  darker(base, 0.1f), 1.f, darker(base, 0.45f));
            break;
        case Kind::Star:
            paint(image, star(w, h), std::max(1.f, unit / 20), lighter(base, 0.4f), base, 1.f,
                  darker(base, 0.45f));
            break;
        case Kind::Face: {
            // A round badge: a face in the unit's colour, eyes and a smile, its name below.
            paint(image, disc(w, h), std::max(2.f, unit / 20), lighter(base, 0.25f),
                  darker(base, 0.25f), 1.f, darker(base, 0.55f));
            const Rgb skin = {0.96f, 0.8f, 0.64f};
            paint(image, circle(w, h, 0.5f, 0.4f, 0.25f), 1.f, skin, darker(skin, 0.08f), 1.f,
                  darker(skin, 0.35f));
            const Rgb ink = {0.12f, 0.1f, 0.1f};
            paint(image, circle(w, h, 0.41f, 0.37f, 0.035f), 0.f, ink, ink, 1.f, ink);
            paint(image, circle(w, h, 0.59f, 0.37f, 0.035f), 0.f, ink, ink, 1.f, ink);
            paint(image,
                  polygon(w, h, {{0.4f, 0.47f}, {0.6f, 0.47f}, {0.56f, 0.53f}, {0.44f, 0.53f}}),
                  0.f, ink, ink, 1.f, ink);
            paint(image,
                  polygon(w, h, {{0.26f, 0.3f}, {0.3f, 0.16f}, {0.7f, 0.16f}, {0.74f, 0.3f}}), 0.f,
                  darker(base, 0.2f), darker(base, 0.35f), 1.f, base);
            break;
        }
        case Kind::Symbol: {
            // A framed tile with the symbol of its kind, its name below.
            paint(image, roundedRect(w, h, unit / 6), std::max(2.f, unit / 16), darker(base, 0.45f),
                  darker(base, 0.7f), 1.f, lighter(base, 0.2f));
            if (std::optional<Inside> shape = symbolShape(skin.symbol, w, h)) {
                paint(image, raised(*shape, w, h), std::max(1.f, unit / 40), lighter(base, 0.55f), base, 1.f,
                      darker(base, 0.5f));
            }
            break;
        }
        case Kind::Land:
            paintLand(image, skin.path, base);
            break;
        case Kind::Glyph:
        case Kind::Clear:
            break;
    }
    if (skin.label && skin.kind == Kind::Face) {
        writeLabel(image, *skin.label, Rgb{1, 1, 1}, 0.7f, 0.28f);
    } else if (skin.label && skin.kind == Kind::Symbol) {
        writeLabel(image, *skin.label, Rgb{1, 1, 1}, kTileLabelTop, kTileLabelShare);
    } else if (skin.label) {
        writeLabel(image, *skin.label, skin.kind == Kind::Glyph ? base : Rgb{1, 1, 1});
    }
    return image;
}

std::optional<Kind> kindOf(const std::string& word) {
    static const std::pair<const char*, Kind> kKinds[] = {
        {"button", Kind::Button}, {"panel", Kind::Panel}, {"frame", Kind::Frame},
        {"bar", Kind::Bar},       {"fill", Kind::Fill},   {"icon", Kind::Icon},
        {"dot", Kind::Dot},       {"star", Kind::Star},   {"glyph", Kind::Glyph},
        {"glow", Kind::Glow},     {"clear", Kind::Clear}, {"face", Kind::Face},
        {"symbol", Kind::Symbol}, {"dial", Kind::Dial},   {"ring", Kind::Ring},
        {"land", Kind::Land},
    };
    for (const auto& [name, kind] : kKinds) {
        if (word == name) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

std::vector<Skin> readLine(const std::string& line, int number, std::string& error);

/// The key=value words of a line's end.
std::map<std::string, std::string> optionsOf(const std::string& text) {
    std::map<std::string, std::string> options;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const std::size_t eq = word.find('=');
        options[word.substr(0, eq)] = eq == std::string::npos ? "" : word.substr(eq + 1);
    }
    return options;
}

/// A game table below the resource folder: its rows as maps from column to cell; nothing when it
/// cannot be read.
std::optional<std::vector<std::map<std::string, std::string>>> readTable(
    const std::filesystem::path& file) {
    std::optional<CSVLoader::TextTable> table = CSVLoader::readTextTable(file.string());
    return table ? std::optional(std::move(table->rows)) : std::nullopt;
}

/// A short name for an icon's label: the English text of a text code (the code itself when the
/// string table lacks it), its first word when the whole is long.
std::string shortName(const std::string& code, const std::map<std::string, std::string>& texts) {
    auto found = texts.find(code);
    std::string name = found == texts.end() ? code : found->second;
    if (name.size() > 9) {
        name = name.substr(0, name.find(' '));
    }
    return name.size() > 9 ? name.substr(0, 8) + "." : name;
}

/// A colour shifted a little by the name, so that the pictures of one line differ.
Color4B tinted(Color4B c, const std::string& name) {
    uint32_t h = 2166136261u;
    for (char ch : name) {
        h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    }
    auto shift = [&](uint8_t v, int bits) {
        return uint8_t(std::clamp(int(v) + int((h >> bits) % 61) - 30, 0, 255));
    };
    return {shift(c.r, 0), shift(c.g, 8), shift(c.b, 16), c.a};
}

/// The skins of a "from" line: one per cell of a table's column,
///   from KIND TABLE COLUMN WIDTHxHEIGHT #RRGGBB [label=COLUMN] [symbol=NAME]
///        [by=COLUMN VALUE=NAME...] [tint]
/// (the picture is the cell with ".png"; by= picks the symbol from the first number of that
/// column's cell, spark when no VALUE matches; tint shifts the colour per picture).
std::vector<Skin> readTableLine(const std::string& line, int number, std::string& error,
                                const std::filesystem::path& resources,
                                const std::map<std::string, std::string>& texts) {
    std::istringstream in(line);
    std::string from, kindWord, table, column, size, colour;
    in >> from >> kindWord >> table >> column >> size >> colour;
    std::string rest;
    std::getline(in, rest);
    std::map<std::string, std::string> options = optionsOf(rest);
    std::vector<Skin> pattern = readLine(kindWord + " x " + size + " " + colour, number, error);
    const auto rows = readTable(resources / table);
    if (!error.empty() || pattern.size() != 1 || !rows) {
        error = "wants from KIND TABLE COLUMN WIDTHxHEIGHT #RRGGBB [options], with a table below " +
                resources.string();
        return {};
    }
    std::vector<Skin> skins;
    for (const auto& row : *rows) {
        auto cell = row.find(column);
        if (cell == row.end() || cell->second.empty() || cell->second == "0") {
            continue;
        }
        Skin skin = pattern.front();
        skin.path = cell->second + ".png";
        if (options.count("tint")) {
            skin.color = tinted(skin.color, skin.path);
        }
        if (auto label = options.find("label");
            label != options.end() && row.count(label->second)) {
            skin.label = shortName(row.at(label->second), texts);
        } else if (skin.kind == Kind::Icon || skin.kind == Kind::Face ||
                   skin.kind == Kind::Symbol) {
            skin.label = std::filesystem::path(skin.path).stem().string();
        }
        skin.symbol = options.count("symbol") ? options["symbol"] : "spark";
        if (auto by = options.find("by"); by != options.end() && row.count(by->second)) {
            const std::string value = row.at(by->second).substr(0, row.at(by->second).find('#'));
            if (auto named = options.find(value); named != options.end()) {
                skin.symbol = named->second;
            }
        }
        if (!symbolShape(skin.symbol, 1, 1)) {
            error = "unknown symbol \"" + skin.symbol + "\"";
            return {};
        }
        skins.push_back(std::move(skin));
    }
    return skins;
}

/// Packs the frames of one sheet in rows and writes its image (the sheet's name with ".png")
/// and its frame list; false when a file cannot be written.
bool writeSheet(const std::filesystem::path& out, const std::string& plist,
                const std::vector<std::pair<std::string, Image>>& frames) {
    constexpr int kWidth = 512;
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = 0, y = 0, rowHeight = 0;
    for (const auto& [name, image] : frames) {
        if (x + image.width() > kWidth) {
            x = 0;
            y += rowHeight + 2;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += image.width() + 2;
        rowHeight = std::max(rowHeight, image.height());
    }
    Image sheet(kWidth, y + rowHeight);
    std::string list =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>frames</key>\n<dict>\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& [name, image] = frames[i];
        sheet.blit(image, places[i].x, places[i].y);
        const std::string w = std::to_string(image.width()), h = std::to_string(image.height());
        list += "<key>" + name + "</key>\n<dict><key>frame</key><string>{{" +
                std::to_string(places[i].x) + "," + std::to_string(places[i].y) + "},{" + w + "," +
                h +
                "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                "<key>sourceSize</key><string>{" +
                w + "," + h + "}</string></dict>\n";
    }
    const std::filesystem::path image = std::filesystem::path(plist).replace_extension(".png");
    list +=
        "</dict>\n<key>metadata</key>\n<dict><key>format</key><integer>2</integer>"
        "<key>textureFileName</key><string>" +
        image.filename().string() + "</string></dict>\n</dict>\n</plist>\n";
    std::error_code ec;
    std::filesystem::create_directories((out / plist).parent_path(), ec);
    std::ofstream file(out / plist, std::ios::binary);
    file << list;
    return bool(file) && sheet.savePng((out / image).string());
}

/// The skins of one list line (several for a range); an error text when it is malformed.
std::vector<Skin> readLine(const std::string& line, int number, std::string& error) {
    std::istringstream in(line);
    std::string kindWord, path, size, colour;
    in >> kindWord >> path >> size >> colour;
    Skin skin;
    skin.line = number;
    const std::optional<Kind> kind = kindOf(kindWord);
    unsigned r = 0, g = 0, b = 0;
    char x = 0;
    std::istringstream sizeIn(size);
    if (!kind || path.empty() || !(sizeIn >> skin.width >> x >> skin.height) || x != 'x' ||
        skin.width <= 0 || skin.height <= 0 || skin.width > 2048 || skin.height > 2048 ||
        colour.size() != 7 || colour[0] != '#' ||
        std::sscanf(colour.c_str() + 1, "%2x%2x%2x", &r, &g, &b) != 3) {
        error = "wants KIND PATH WIDTHxHEIGHT #RRGGBB [\"LABEL\"]";
        return {};
    }
    skin.kind = *kind;
    skin.color = {uint8_t(r), uint8_t(g), uint8_t(b), 255};
    std::string rest;
    std::getline(in, rest);
    if (const std::size_t open = rest.find('"'); open != std::string::npos) {
        const std::size_t close = rest.rfind('"');
        if (close == open) {
            error = "the label's closing quote is missing";
            return {};
        }
        skin.label = rest.substr(open + 1, close - open - 1);
        rest.erase(open, close - open + 1);
    }
    const std::map<std::string, std::string> options = optionsOf(rest);
    for (const auto& [key, value] : options) {
        if (key == "sheet" && value.ends_with(".plist")) {
            skin.sheet = value;
        } else if (key == "symbol" && symbolShape(value, 1, 1)) {
            skin.symbol = value;
        } else {
            error = "unknown option " + key + "=" + value;
            return {};
        }
    }
    // One path, or one per number of a range.
    std::vector<std::pair<std::string, std::string>> paths;  // path, number
    const std::size_t open = path.find('{');
    if (open == std::string::npos) {
        paths.emplace_back(path, "");
    } else {
        int first = 0, last = 0;
        const std::size_t close = path.find('}', open);
        if (close == std::string::npos ||
            std::sscanf(path.substr(open, close - open + 1).c_str(), "{%d..%d}", &first,
                        &last) != 2 ||
            last < first || last - first > 500) {
            error = "a range is written {FIRST..LAST}";
            return {};
        }
        for (int n = first; n <= last; ++n) {
            paths.emplace_back(path.substr(0, open) + std::to_string(n) + path.substr(close + 1),
                               std::to_string(n));
        }
    }
    std::vector<Skin> skins;
    for (const auto& [onePath, n] : paths) {
        Skin one = skin;
        one.path = onePath;
        if (skin.label) {
            one.label = replaceAll(*skin.label, "{}", n);
        } else if (skin.kind == Kind::Icon) {
            // An initial: the file name's first letter, or the whole name when it is a number.
            const std::string stem = std::filesystem::path(onePath).stem().string();
            const bool number =
                !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) {
                    return c >= '0' && c <= '9';
                });
            one.label = number ? stem
                               : std::string(1, char(std::toupper(
                                                    static_cast<unsigned char>(stem[0]))));
        }
        skins.push_back(std::move(one));
    }
    return skins;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ui-skin-gen LIST OUTPUT-FOLDER\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::fprintf(stderr, "ui-skin-gen: cannot read %s\n", argv[1]);
        return 1;
    }
    engine::FileUtils::getInstance().addSearchPath(std::string(TD_SOURCE_DIR) + "/res/");
    const std::filesystem::path out = argv[2];
    std::map<std::string, std::string> texts;  // text code -> English text, for labels
    if (const auto rows = readTable(out / "Config/strings.csv")) {
        for (const auto& row : *rows) {
            if (row.count("id") && row.count("EN")) {
                texts[row.at("id")] = row.at("EN");
            }
        }
    }
    std::vector<Skin> skins;
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(list, line)) {
        ++number;
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        std::string error;
        std::vector<Skin> more = line.compare(start, 5, "from ") == 0
                                     ? readTableLine(line.substr(start), number, error, out, texts)
                                     : readLine(line, number, error);
        if (!error.empty()) {
            std::fprintf(stderr, "%s:%d: %s\n", argv[1], number, error.c_str());
            ok = false;
        }
        skins.insert(skins.end(), more.begin(), more.end());
    }
    if (!ok) {
        return 1;
    }
    std::set<std::string> drawn;  // the first line naming a picture decides it
    std::map<std::string, std::vector<std::pair<std::string, Image>>> sheets;
    for (const Skin& skin : skins) {
        if (!drawn.insert(skin.sheet + ":" + skin.path).second) {
            continue;
        }
        if (!skin.sheet.empty()) {
            sheets[skin.sheet].emplace_back(skin.path, draw(skin));
            continue;
        }
        const std::filesystem::path file = out / skin.path;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (!draw(skin).savePng(file.string())) {
            std::fprintf(stderr, "ui-skin-gen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    for (const auto& [plist, frames] : sheets) {
        if (!writeSheet(out, plist, frames)) {
            std::fprintf(stderr, "ui-skin-gen: cannot write %s\n", plist.c_str());
            return 1;
        }
    }
    std::printf("ui-skin-gen: %zu stand-ins written below %s\n", drawn.size(), argv[2]);
    return 0;
}
