// ui-skin-gen: draws plain stand-ins for the UI skins the layouts and the code name, so every
// screen reads well before art exists: buttons, panels, frames and bars as tinted rounded
// shapes, icons as tinted rounded squares, discs or stars with a short label, arrows and signs
// as a coloured glyph, lights as a soft glow.
//   ui-skin-gen LIST OUTPUT-FOLDER
// Each line of LIST: KIND PATH WIDTHxHEIGHT #RRGGBB ["LABEL"]. PATH (below OUTPUT-FOLDER) may
// hold one range {A..B}, which makes one file per number; "{}" in LABEL is that number. The
// kinds and the list's own notes are at the top of tools/ui-skin-gen/skins.txt.
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/text/TtfFont.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using engine::Color4B;
using engine::Image;

namespace {

constexpr const char* kFont = "fonts/DejaVuSans-Bold.ttf";
constexpr int kSamples = 4;  // per pixel and axis, for smooth edges

enum class Kind { Button, Panel, Frame, Bar, Fill, Icon, Dot, Star, Glyph, Glow, Clear };

struct Skin {
    Kind kind = Kind::Icon;
    std::string path;
    int width = 0, height = 0;
    Color4B color;
    std::optional<std::string> label;  ///< icons: the first letter of the file name when absent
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

/// Blends `label` (in `colour`, with a dark shadow) into the middle of the image, as large as
/// fits.
void writeLabel(Image& image, const std::string& label, Rgb colour) {
    if (label.empty()) {
        return;
    }
    const int maxWidth = int(image.width() * 0.78f), maxHeight = int(image.height() * 0.72f);
    SDL_Surface* surface = nullptr;
    for (int size = std::max(6, int(image.height() * 0.62f)); size >= 6; --size) {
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
    const int ox = (image.width() - text->width()) / 2;
    const int oy = (image.height() - text->height()) / 2;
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

Image draw(const Skin& skin) {
    Image image(skin.width, skin.height);
    const float w = float(skin.width), h = float(skin.height);
    const Rgb base = rgb(skin.color);
    const float unit = std::min(w, h);
    switch (skin.kind) {
        case Kind::Button:
            paint(image, roundedRect(w, h, std::min(h / 3, 14.f)), 2.f, lighter(base, 0.35f),
                  darker(base, 0.15f), 1.f, darker(base, 0.5f));
            break;
        case Kind::Panel:
            // One flat colour inside: a nine-slice stretches the middle, which would band a
            // gradient.
            paint(image, roundedRect(w, h, std::min(unit / 4, 12.f)), 3.f, darker(base, 0.62f),
                  darker(base, 0.62f), 0.92f, base);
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
        case Kind::Glyph:
        case Kind::Clear:
            break;
    }
    if (skin.label) {
        writeLabel(image, *skin.label, skin.kind == Kind::Glyph ? base : Rgb{1, 1, 1});
    }
    return image;
}

std::optional<Kind> kindOf(const std::string& word) {
    static const std::pair<const char*, Kind> kKinds[] = {
        {"button", Kind::Button}, {"panel", Kind::Panel}, {"frame", Kind::Frame},
        {"bar", Kind::Bar},       {"fill", Kind::Fill},   {"icon", Kind::Icon},
        {"dot", Kind::Dot},       {"star", Kind::Star},   {"glyph", Kind::Glyph},
        {"glow", Kind::Glow},     {"clear", Kind::Clear},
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
        std::vector<Skin> more = readLine(line, number, error);
        if (!error.empty()) {
            std::fprintf(stderr, "%s:%d: %s\n", argv[1], number, error.c_str());
            ok = false;
        }
        skins.insert(skins.end(), more.begin(), more.end());
    }
    if (!ok) {
        return 1;
    }
    const std::filesystem::path out = argv[2];
    for (const Skin& skin : skins) {
        const std::filesystem::path file = out / skin.path;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (!draw(skin).savePng(file.string())) {
            std::fprintf(stderr, "ui-skin-gen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    std::printf("ui-skin-gen: %zu stand-ins written below %s\n", skins.size(), argv[2]);
    return 0;
}
