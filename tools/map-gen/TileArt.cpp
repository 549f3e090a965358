/*
 * Paints the tileset sheet from shapes given as signed distance functions. paintTileset gives each
 * tile it paints a blank Canvas, hands that to a paint function and copies the result into the
 * tile's cell. The painters stack Canvas::fill calls, so later shapes cover earlier ones and the
 * order of the calls is part of the picture. Terrains that join their neighbours take a mask,
 * which Region turns into an outline. Scattered details get their places from a Dice seeded by
 * variant or mask, so one more or one fewer draw shifts the details after it.
 */
#include "TileArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace mapgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float S = float(tile::kSize);

struct Rgba {
    float r, g, b, a = 1.f;
};

// Colours go in as 0 to 255 but alpha as 0 to 1, so half transparent is 0.5f.
Rgba rgb(int r, int g, int b, float a = 1.f) {
    return {r / 255.f, g / 255.f, b / 255.f, a};
}

/// One tile being painted: straight (not premultiplied) colours, y down from the top edge.
class Canvas {
public:
    // Starts fully transparent: what a painter leaves uncovered stays see-through in the sheet, as
    // around the crown in paintCanopy.
    Canvas() : m_px(std::size_t(tile::kSize) * tile::kSize, Rgba{0, 0, 0, 0}) {}

    /// Paints `colour` wherever the signed distance `sdf(x, y)` is below 0 (inside), with one
    /// pixel of smoothing at the border.
    template <class Sdf>
    void fill(const Sdf& sdf, Rgba colour) {
        for (int y = 0; y < tile::kSize; ++y) {
            for (int x = 0; x < tile::kSize; ++x) {
                // Sampled at the pixel's centre: a distance of -0.5 or less covers the pixel
                // fully, 0 covers half of it, 0.5 or more leaves it untouched.
                float cover = std::clamp(0.5f - sdf(x + 0.5f, y + 0.5f), 0.f, 1.f);
                blend(x, y, colour, cover);
            }
        }
    }

    void copyInto(engine::Image& sheet, int id) const {
        // Ids run row by row: with 8 columns, id 10 would land in column 2 of row 1, both counted
        // from 0.
        const int ox = (id % tile::kColumns) * tile::kSize;
        const int oy = (id / tile::kColumns) * tile::kSize;
        for (int y = 0; y < tile::kSize; ++y) {
            for (int x = 0; x < tile::kSize; ++x) {
                const Rgba& p = m_px[std::size_t(y) * tile::kSize + x];
                auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
                sheet.setPixel(ox + x, oy + y, {byte(p.r), byte(p.g), byte(p.b), byte(p.a)});
            }
        }
    }

private:
    void blend(int x, int y, Rgba c, float cover) {
        float a = c.a * cover;
        // Also keeps the divisions below from becoming 0/0 on a transparent pixel: past this point
        // `out` is at least `a`.
        if (a <= 0.f) {
            return;
        }
        Rgba& d = m_px[std::size_t(y) * tile::kSize + x];
        // Source-over for straight colours. Alpha 0.5 over an opaque pixel gives out = 1 and an
        // even mix; over a transparent one it gives out = 0.5, and dividing by it restores the
        // full colour.
        float out = a + d.a * (1 - a);
        d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
        d.a = out;
    }

    std::vector<Rgba> m_px;
};

/// A small deterministic random source, so the sheet is the same on every run.
class Dice {
public:
    explicit Dice(uint32_t seed) : m_state(seed * 2654435761u + 12345u) {}
    // One xorshift step, scaled to one of 10000 even steps from `lo` up to just below `hi`. The
    // state must not be 0: the shifts would keep it there and every draw would return `lo`.
    float next(float lo, float hi) {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return lo + (hi - lo) * float(m_state % 10000) / 10000.f;
    }

private:
    uint32_t m_state;
};

// Signed distances (negative inside), in tile pixels.
float circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}
// Zero on the outline but only approximate elsewhere unless rx equals ry: with radii 12 and 8, a
// point 2 pixels beyond the long end gives (14/12 - 1) * 8 = 1.33.
float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.f) * std::min(rx, ry);
}
float segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // Clamping `t` to the two ends gives the stroke round caps. The ends must differ, or this
    // divides by zero.
    float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}
float box(float x, float y, float x0, float y0, float x1, float y1) {
    float qx = std::max(x0 - x, x - x1), qy = std::max(y0 - y, y - y1);
    // Outside, the first term is the distance and the second is 0; inside, it is the other way
    // round, so the centre of a 10 by 10 box gives -5.
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f);
}

/// The part of a tile that a joining terrain covers: the whole tile, drawn in from each side
/// whose neighbour is of another kind, with round corners where two such sides meet. The
/// border wobbles a little, the same way in every tile, so neighbouring tiles meet seamlessly.
struct Region {
    // One bit per side, set where the neighbour is of the same kind. Diagonal neighbours have no
    // say.
    int mask;
    float inset;
    float radius;
    float wobble = 1.5f;

    float operator()(float x, float y) const {
        // A joined side lies 8 pixels beyond the tile, far enough that the wobble, at most 1.8
        // times `wobble`, can't pull the outline back into view.
        const float x0 = mask & kWest ? -8 : inset, x1 = mask & kEast ? S + 8 : S - inset;
        const float y0 = mask & kNorth ? -8 : inset, y1 = mask & kSouth ? S + 8 : S - inset;
        const bool left = x < (x0 + x1) / 2, top = y < (y0 + y1) / 2;
        // Judged per quarter of the tile: its corner is rounded only if both sides that meet there
        // are open. With only the west side joined, the two eastern corners are round.
        const bool rounded = (left ? !(mask & kWest) : !(mask & kEast)) &&
                             (top ? !(mask & kNorth) : !(mask & kSouth));
        const float r = rounded ? radius : 0.f;
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        const float qx = std::abs(x - cx) - (x1 - x0) / 2 + r;
        const float qy = std::abs(y - cy) - (y1 - y0) / 2 + r;
        const float d = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) +
                        std::min(std::max(qx, qy), 0.f) - r;
        // Whole cycles per tile, 3 across and 2 down, make the wobble equal on opposite edges. A
        // fractional count would break the outline at each tile border.
        return d + wobble * (std::sin(2 * kPi * x * 3 / S + 0.7f) +
                             0.8f * std::sin(2 * kPi * y * 2 / S + 1.9f));
    }
};

/// `sdf` moved in by `by` pixels.
template <class Sdf>
auto shrunk(const Sdf& sdf, float by) {
    // Keeps a copy of `sdf`, so it may be built from a temporary.
    return [sdf, by](float x, float y) { return sdf(x, y) + by; };
}

const Rgba kGrassBase = rgb(96, 160, 66);

// Details stay off the rim of a 64-pixel tile, so any variants can lie side by side: a patch
// centred at 16 with half width 12 starts at 4.
void paintGrass(Canvas& c, int variant) {
    c.fill([](float, float) { return -1.f; }, kGrassBase);
    Dice dice(101 + variant);
    // Soft lighter and darker patches keep large fields from looking flat.
    for (int i = 0; i < 2; ++i) {
        float px = dice.next(16, 48), py = dice.next(16, 48);
        c.fill([=](float x, float y) { return ellipse(x, y, px, py, 12, 8); },
               i ? rgb(104, 170, 72, 0.6f) : rgb(88, 150, 60, 0.6f));
    }
    const int tufts = variant == 3 ? 2 : 4;
    for (int i = 0; i < tufts; ++i) {
        float tx = dice.next(8, 56), ty = dice.next(12, 58);
        for (float lean : {-3.f, 0.f, 3.f}) {
            c.fill([=](float x, float y) { return segment(x, y, tx, ty, tx + lean, ty - 7, 0.9f); },
                   rgb(62, 122, 46));
        }
    }
    if (variant == 2) {  // flowers
        for (int i = 0; i < 3; ++i) {
            float fx = dice.next(10, 54), fy = dice.next(10, 54);
            Rgba petal = i % 2 ? rgb(250, 250, 240) : rgb(250, 214, 90);
            for (int k = 0; k < 4; ++k) {
                float a = k * kPi / 2;
                c.fill([=](float x, float y) {
                    return circle(x, y, fx + 2.6f * std::cos(a), fy + 2.6f * std::sin(a), 1.9f);
                }, petal);
            }
            c.fill([=](float x, float y) { return circle(x, y, fx, fy, 1.4f); }, rgb(230, 150, 40));
        }
    }
    if (variant == 3) {  // clover
        float fx = dice.next(18, 46), fy = dice.next(18, 46);
        for (int k = 0; k < 3; ++k) {
            float a = k * 2 * kPi / 3 - kPi / 2;
            c.fill([=](float x, float y) {
                return circle(x, y, fx + 3.5f * std::cos(a), fy + 3.5f * std::sin(a), 3.2f);
            }, rgb(70, 136, 52));
        }
    }
}

void paintDirt(Canvas& c, int mask) {
    paintGrass(c, 0);
    const Region region{mask, 9, 16};
    // Taking 1.5 off the distance grows the region, so a dark green rim shows outside the brown.
    c.fill([&](float x, float y) { return region(x, y) - 1.5f; }, rgb(70, 120, 50, 0.5f));
    c.fill(region, rgb(150, 110, 66));
    c.fill(shrunk(region, 3), rgb(190, 150, 96));
    Dice dice(200 + mask);
    for (int i = 0; i < 2; ++i) {  // worn, lighter middle
        float px = dice.next(14, 50), py = dice.next(14, 50);
        // The larger of two distances is the overlap of both shapes: the patch is cut off 6 pixels
        // inside the path's border.
        c.fill([=](float x, float y) { return std::max(ellipse(x, y, px, py, 14, 7), region(x, y) + 6); },
               rgb(204, 166, 112, 0.7f));
    }
    for (int i = 0; i < 4; ++i) {
        float px = dice.next(8, 56), py = dice.next(8, 56);
        if (region(px, py) > -8) {
            continue;
        }
        float rx = dice.next(2, 3.5f), ry = dice.next(1.5f, 2.5f);
        c.fill([=](float x, float y) { return ellipse(x, y, px, py + 1, rx, ry); }, rgb(120, 96, 70));
        c.fill([=](float x, float y) { return ellipse(x, y, px, py, rx, ry); }, rgb(168, 150, 128));
    }
}

void paintWater(Canvas& c, int mask) {
    paintGrass(c, 1);
    // Nested outlines, filled from the outside in. On an open side they begin 5, 11 and 22 pixels
    // from the edge, give or take the wobble.
    const Region shore{mask, 5, 18};
    const Region water{mask, 11, 14};
    const Region deep{mask, 22, 10, 2.5f};
    c.fill(shore, rgb(214, 196, 138));
    c.fill(water, rgb(74, 138, 200));
    c.fill(deep, rgb(58, 116, 182));
    Dice dice(300 + mask);
    for (int i = 0; i < 3; ++i) {
        float px = dice.next(10, 50), py = dice.next(10, 54);
        // Both ends of the 10-pixel ripple must lie at least 6 pixels inside the water, or it is
        // dropped.
        if (water(px, py) > -6 || water(px + 10, py) > -6) {
            continue;
        }
        c.fill([=](float x, float y) { return segment(x, y, px, py, px + 10, py, 1.0f); },
               rgb(178, 214, 242, 0.85f));
        c.fill([=](float x, float y) { return segment(x, y, px + 3, py + 4, px + 8, py + 4, 0.8f); },
               rgb(178, 214, 242, 0.6f));
    }
}

void paintRock(Canvas& c, int mask) {
    paintGrass(c, 0);
    const Region rock{mask, 4, 14, 2.f};
    // Sampling at (x - 2, y - 4) moves the shape 2 pixels right and 4 down.
    c.fill([&](float x, float y) { return rock(x - 2, y - 4); }, rgb(40, 70, 34, 0.55f));  // shadow
    c.fill(rock, rgb(74, 74, 84));
    // Lighter towards the top: the sun from the north.
    for (int band = 0; band < 4; ++band) {
        float top = band * 16.f;
        // Four bands of 16 pixels, each 10 levels darker than the one above. Their borders fall
        // between pixel centres, so a row gets one band in full and its neighbour not at all.
        c.fill([&, top](float x, float y) {
            return std::max(shrunk(rock, 2.5f)(x, y), box(x, y, -10, top, S + 10, top + 16));
        }, rgb(150 - band * 10, 150 - band * 10, 160 - band * 10));
    }
    Dice dice(400 + mask);
    for (int i = 0; i < 3; ++i) {  // boulders
        float bx = dice.next(12, 52), by = dice.next(14, 50), r = dice.next(7, 11);
        // Keeps the whole boulder 2 pixels inside the outline: with r = 8 its centre must be at
        // least 10 deep.
        if (rock(bx, by) > -r - 2) {
            continue;
        }
        c.fill([=](float x, float y) { return circle(x, y, bx, by, r); }, rgb(88, 88, 98));
        c.fill([=](float x, float y) { return circle(x, y, bx - 1.5f, by - 2, r - 2); },
               rgb(156, 156, 166));
        c.fill([=](float x, float y) { return circle(x, y, bx - 3, by - 4, r * 0.35f); },
               rgb(186, 186, 194, 0.8f));
    }
    for (int i = 0; i < 2; ++i) {  // cracks
        float ax = dice.next(10, 54), ay = dice.next(10, 54);
        float bx = ax + dice.next(-8, 8), by = ay + dice.next(5, 10);
        if (rock(ax, ay) > -6 || rock(bx, by) > -6) {
            continue;
        }
        c.fill([=](float x, float y) { return segment(x, y, ax, ay, bx, by, 0.8f); }, rgb(70, 70, 80));
    }
}

void paintForestFloor(Canvas& c, int variant) {
    c.fill([](float, float) { return -1.f; }, rgb(58, 104, 46));
    Dice dice(500 + variant);
    for (int i = 0; i < 3; ++i) {
        float px = dice.next(12, 52), py = dice.next(12, 52);
        c.fill([=](float x, float y) { return ellipse(x, y, px, py, 10, 6); }, rgb(40, 78, 34, 0.7f));
        c.fill([=](float x, float y) { return box(x, y, px - 2, py - 8, px + 2, py); },
               rgb(96, 66, 40));  // a trunk
    }
}

// Paints no ground, so whatever lies beneath shows around the crown and faintly through it.
void paintCanopy(Canvas& c, int mask) {
    const Region crown{mask, 3, 24, 2.5f};
    c.fill(crown, rgb(28, 70, 30, 0.95f));
    c.fill(shrunk(crown, 2), rgb(42, 100, 42, 0.95f));
    Dice dice(600 + mask);
    for (int i = 0; i < 5; ++i) {
        float px = dice.next(8, 56), py = dice.next(8, 56), r = dice.next(9, 14);
        c.fill([=](float x, float y) {
            return std::max(circle(x, y, px, py, r), crown(x, y) + 3);
        }, rgb(54, 118, 48, 0.95f));
        c.fill([=](float x, float y) {
            return std::max(circle(x, y, px - r * 0.3f, py - r * 0.35f, r * 0.45f), crown(x, y) + 5);
        }, rgb(86, 150, 64, 0.9f));
    }
}

// Bit 1 of `rails` puts a rail on the top side and bit 2 on the bottom; with `northSouth` these
// become left and right.
void paintBridge(Canvas& c, int rails, bool northSouth) {
    paintWater(c, 15);
    // Painted as a deck walked east-west; a north-south deck swaps the axes.
    auto flip = [northSouth](auto sdf) {
        return [sdf, northSouth](float x, float y) { return northSouth ? sdf(y, x) : sdf(x, y); };
    };
    // Without a rail the deck runs past the tile's edge, so decks side by side join into a wider
    // one.
    const float top = rails & 1 ? 6 : -8, bottom = rails & 2 ? S - 6 : S + 8;
    c.fill(flip([=](float x, float y) { return box(x, y, -8, top + 2, S + 8, bottom + 2); }),
           rgb(30, 60, 90, 0.5f));  // shadow on the water
    for (int plank = 0; plank < 8; ++plank) {
        float x0 = plank * 8.f;
        Rgba wood = plank % 2 ? rgb(156, 110, 64) : rgb(142, 98, 56);
        // Leaves 1.2 pixels between planks, where the shadow and water show through as a dark
        // line.
        c.fill(flip([=](float x, float y) { return box(x, y, x0 + 0.6f, top, x0 + 7.4f, bottom); }),
               wood);
    }
    for (int side = 0; side < 2; ++side) {
        if (!(rails & (1 << side))) {
            continue;
        }
        float y0 = side ? S - 12 : 6;
        c.fill(flip([=](float x, float y) { return box(x, y, -8, y0, S + 8, y0 + 6); }),
               rgb(102, 66, 36));
        // Posts 32 pixels apart keep an even spacing across 64-pixel tiles, as 40 + 32 is 8 in the
        // next tile.
        for (float px : {8.f, 40.f}) {
            c.fill(flip([=](float x, float y) { return box(x, y, px, y0 - 2, px + 6, y0 + 8); }),
                   rgb(78, 50, 28));
        }
    }
}

/// Marker tiles of the road layer: a red square with the road type written on it.
void paintMarker(Canvas& c, char digit) {
    c.fill([](float x, float y) { return box(x, y, 2, 2, S - 2, S - 2); }, rgb(120, 20, 20, 0.8f));
    c.fill([](float x, float y) { return box(x, y, 5, 5, S - 5, S - 5); }, rgb(210, 50, 50, 0.7f));
    static const char* const kDigits[2][7] = {
        {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
        {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    };
    // Any character other than '1' is drawn as a 5.
    const char* const* rows = kDigits[digit == '1' ? 0 : 1];
    // Centres a glyph of 30 by 42 pixels; in a 64-pixel tile it starts at (17, 11). Whole numbers
    // here let neighbouring cells meet without a seam.
    const float cell = 6, left = (S - 5 * cell) / 2, topY = (S - 7 * cell) / 2;
    for (int r = 0; r < 7; ++r) {
        for (int k = 0; k < 5; ++k) {
            if (rows[r][k] == '#') {
                float x0 = left + k * cell, y0 = topY + r * cell;
                c.fill([=](float x, float y) { return box(x, y, x0, y0, x0 + cell, y0 + cell); },
                       rgb(255, 255, 255));
            }
        }
    }
}

}  // namespace

engine::Image paintTileset() {
    // Rounds up, so a partly filled last row still gets its space.
    const int rows = (tile::kCount + tile::kColumns - 1) / tile::kColumns;
    engine::Image sheet(tile::kColumns * tile::kSize, rows * tile::kSize);
    auto paint = [&](int id, auto&& painter) {
        Canvas c;
        painter(c);
        c.copyInto(sheet, id);
    };
    for (int v = 0; v < 4; ++v) {
        paint(tile::kGrass + v, [&](Canvas& c) { paintGrass(c, v); });
    }
    // The mask is the offset from each terrain's first id, so the 16 tiles of a terrain must stay
    // in mask order.
    for (int m = 0; m < 16; ++m) {
        paint(tile::kDirt + m, [&](Canvas& c) { paintDirt(c, m); });
        paint(tile::kWater + m, [&](Canvas& c) { paintWater(c, m); });
        paint(tile::kRock + m, [&](Canvas& c) { paintRock(c, m); });
        paint(tile::kCanopy + m, [&](Canvas& c) { paintCanopy(c, m); });
    }
    for (int v = 0; v < 2; ++v) {
        paint(tile::kForest + v, [&](Canvas& c) { paintForestFloor(c, v); });
    }
    // The low two bits are the rails and the third the direction: b = 6 is a north-south deck with
    // a rail on its right side only.
    for (int b = 0; b < 8; ++b) {
        paint(tile::kBridge + b, [&](Canvas& c) { paintBridge(c, b & 3, b & 4); });
    }
    paint(tile::kWall, [](Canvas& c) { paintMarker(c, '1'); });
    paint(tile::kGate, [](Canvas& c) { paintMarker(c, '5'); });
    return sheet;
}

}  // namespace mapgen
