/*
 * Rasterises batches on the CPU into m_target, packed as 32-bit pixels with red in the low byte.
 * renderBatch takes indices six at a time and offers them to the rectangle path, which copies or
 * blends whole rows; what it refuses is drawn as triangles, pixel by pixel. Both paths sample at
 * pixel centres and share the same blending helpers. Open stencils form a stack of byte masks:
 * while one is being written, triangles mark it instead of the image, and afterwards testMask
 * makes drawing respect it.
 */
#include "engine/render/SoftwareRenderer.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Divides by 255 with rounding, using shifts; it is exact for products of two 8-bit values. For
// 255 * 128 = 32640 the sum is 32768 + 128 = 32896, and shifting by 8 gives 128.
constexpr uint32_t div255(uint32_t x) {
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Channels are 0 to 255 but held in 32 bits, so products with a texel channel need no casts.
struct Tint {
    uint32_t r = 255, g = 255, b = 255, a = 255;
    // With channels no larger than 255, the AND equals 255 exactly when all four are 255.
    bool white() const { return (r & g & b & a) == 255; }
};

/// Blends one texel, already multiplied by its tint, into `dst`.
template <BlendMode Blend>
inline void blendPixel(uint32_t& dst, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
    if (sa == 0) {
        return;
    }
    if constexpr (Blend == BlendMode::Alpha) {
        // An opaque texel hides what is below, so the destination need not be read. Additive
        // blending has no such shortcut because it depends on the old colour.
        if (sa == 255) {
            dst = sr | sg << 8 | sb << 16 | 0xFF000000u;
            return;
        }
    }
    uint32_t d = dst;
    uint32_t dr = d & 0xFF, dg = (d >> 8) & 0xFF, db = (d >> 16) & 0xFF, da = d >> 24;
    // The texel's alpha plus what it lets through of the old one: 128 over 255 gives 128 + 127 =
    // 255.
    uint32_t outA = sa + div255(da * (255 - sa));
    if constexpr (Blend == BlendMode::Alpha) {
        uint32_t inv = 255 - sa;
        // The two weights add up to 255, so the sum stays within 255 * 255, the range div255
        // handles.
        dr = div255(sr * sa + dr * inv);
        dg = div255(sg * sa + dg * inv);
        db = div255(sb * sa + db * inv);
    } else {
        // The sum can pass 255 and would spill into the next channel when packed, so it is capped:
        // 200 plus 200 at alpha 128 is 200 + 100, stored as 255.
        dr = std::min<uint32_t>(255, dr + div255(sr * sa));
        dg = std::min<uint32_t>(255, dg + div255(sg * sa));
        db = std::min<uint32_t>(255, db + div255(sb * sa));
    }
    dst = dr | dg << 8 | db << 16 | outA << 24;
}

template <BlendMode Blend, bool Tinted>
inline void shade(uint32_t& dst, uint32_t texel, const Tint& t) {
    // The shortcut holds for untinted alpha blending alone: a tint can change the texel's alpha or
    // colour, and additive blending never just copies.
    if constexpr (Blend == BlendMode::Alpha && !Tinted) {
        // Most texels of a sprite are fully opaque or fully clear.
        if ((texel >> 24) == 255) {
            dst = texel;
            return;
        }
        if ((texel >> 24) == 0) {
            return;
        }
    }
    uint32_t r = texel & 0xFF, g = (texel >> 8) & 0xFF, b = (texel >> 16) & 0xFF, a = texel >> 24;
    if constexpr (Tinted) {
        r = div255(r * t.r);
        g = div255(g * t.g);
        b = div255(b * t.b);
        a = div255(a * t.a);
    }
    blendPixel<Blend>(dst, r, g, b, a);
}

/// One row of the span path: `count` pixels, texel columns from `columns`, or, when that is
/// null, the texels of `texRow` one after the other (a sprite drawn at its own size).
template <BlendMode Blend, bool Tinted, bool Masked>
void spanRow(uint32_t* dst, const uint32_t* texRow, const int* columns, int count,
             const uint8_t* mask, const Tint& tint) {
    // The template flags are fixed at compile time, so the unused mask test and tint
    // multiplications cost nothing inside the loop.
    for (int i = 0; i < count; ++i) {
        if constexpr (Masked) {
            if (mask[i] == 0) {
                continue;
            }
        }
        shade<Blend, Tinted>(dst[i], columns ? texRow[columns[i]] : texRow[i], tint);
    }
}

/// The commonest span: a sprite at its own size, untinted, unmasked, alpha-blended. Texels
/// go four at a time while all four are opaque (copied) or all clear (skipped).
void spanOwnSize(uint32_t* dst, const uint32_t* src, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const uint32_t t0 = src[i], t1 = src[i + 1], t2 = src[i + 2], t3 = src[i + 3];
        // The top byte of the AND is 255 only if all four alphas are 255, and that of the OR is 0
        // only if all four are 0. A mixed group falls back to shading each texel.
        if (((t0 & t1 & t2 & t3) >> 24) == 255) {
            dst[i] = t0;
            dst[i + 1] = t1;
            dst[i + 2] = t2;
            dst[i + 3] = t3;
        } else if (((t0 | t1 | t2 | t3) >> 24) != 0) {
            for (int k = 0; k < 4; ++k) {
                shade<BlendMode::Alpha, false>(dst[i + k], src[i + k], Tint{});
            }
        }
    }
    // Handles the up to three pixels left over: a count of 10 gives two groups of four and two
    // single pixels.
    for (; i < count; ++i) {
        shade<BlendMode::Alpha, false>(dst[i], src[i], Tint{});
    }
}

using SpanFn = void (*)(uint32_t*, const uint32_t*, const int*, int, const uint8_t*, const Tint&);

SpanFn pickSpan(BlendMode blend, bool tinted, bool masked) {
    // Indexed by additive, tinted, masked, each as 0 or 1; the entries must keep the order of
    // spanRow's template arguments.
    static constexpr SpanFn table[2][2][2] = {
        {{spanRow<BlendMode::Alpha, false, false>, spanRow<BlendMode::Alpha, false, true>},
         {spanRow<BlendMode::Alpha, true, false>, spanRow<BlendMode::Alpha, true, true>}},
        {{spanRow<BlendMode::Additive, false, false>, spanRow<BlendMode::Additive, false, true>},
         {spanRow<BlendMode::Additive, true, false>, spanRow<BlendMode::Additive, true, true>}},
    };
    return table[blend == BlendMode::Additive][tinted][masked];
}

/// The first pixel whose centre lies at or right of `edge`.
inline int firstPixel(float edge) {
    // Serves as inclusive start and exclusive end alike, so rectangles that meet at an edge
    // neither overlap nor leave a gap. Edge 10.5 gives pixel 10, whose centre is exactly there,
    // and 10.6 gives 11.
    return int(std::ceil(edge - 0.5f));
}

// Acts as a 1x1 texture for untextured drawing, so the tint alone decides the colour.
const uint32_t kWhiteTexel = 0xFFFFFFFFu;

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : Renderer(width, height), m_target(width, height) {}

void SoftwareRenderer::onBeginFrame(const Color4B& clearColor) {
    // The same pixels every frame: a fresh image would be a large allocation each time.
    const PixelRect& v = viewport();
    // The black fill is needed just when the viewport leaves bars around it; otherwise the clear
    // colour overwrites every pixel anyway.
    if (v.x > 0 || v.y > 0 || v.x + v.w < m_target.width() || v.y + v.h < m_target.height()) {
        m_target.fillRect(0, 0, m_target.width(), m_target.height(), Color4B::BLACK);
    }
    m_target.fillRect(v.x, v.y, v.w, v.h, clearColor);
    // Masks still open from the last frame would otherwise hide parts of this one.
    m_masks.clear();
}

void SoftwareRenderer::onStencilBegin(float) {
    // One byte per pixel, laid out like m_target so one offset indexes both. It starts at 0, so a
    // mask into which nothing is drawn hides everything.
    m_masks.emplace_back(std::size_t(m_target.width()) * m_target.height(), uint8_t(0));
}

void SoftwareRenderer::onStencilPop() {
    if (!m_masks.empty()) {
        m_masks.pop_back();
    }
}

const uint8_t* SoftwareRenderer::testMask() const {
    if (m_masks.empty()) {
        return nullptr;
    }
    // While a mask is written, drawing (into it) is limited by the enclosing one.
    if (stencil().writing) {
        return m_masks.size() >= 2 ? m_masks[m_masks.size() - 2].data() : nullptr;
    }
    // The innermost mask is enough: its pixels were themselves tested against the enclosing mask
    // while it was written, so it lies inside all outer ones.
    return m_masks.back().data();
}

void SoftwareRenderer::renderBatch(const Texture* texture, const std::vector<Vertex>& vertices,
                                   const std::vector<uint16_t>& indices, BlendMode blend) {
    // An empty image has no texel to read, and clamping a column to texW - 1 would have an upper
    // bound below the lower one.
    if (texture != nullptr && texture->image().empty()) {
        return;
    }
    std::size_t i = 0;
    // Six indices are treated as a possible rectangle and drawn as two triangles if they are not
    // one. With 15 indices, 12 go through this loop and the last 3 through the next.
    for (; i + 6 <= indices.size(); i += 6) {
        const Vertex* quad[6];
        for (int k = 0; k < 6; ++k) {
            quad[k] = &vertices[indices[i + k]];
        }
        if (!drawAxisAlignedQuad(texture, quad, blend)) {
            drawTriangle(texture, *quad[0], *quad[1], *quad[2], blend);
            drawTriangle(texture, *quad[3], *quad[4], *quad[5], blend);
        }
    }
    for (; i + 3 <= indices.size(); i += 3) {
        drawTriangle(texture, vertices[indices[i]], vertices[indices[i + 1]],
                     vertices[indices[i + 2]], blend);
    }
}

// Two triangles that exactly tile an axis-aligned rectangle whose texture coordinates follow
// the axes, in one colour: the shape of every unrotated sprite, tile and glyph.
bool SoftwareRenderer::drawAxisAlignedQuad(const Texture* texture, const Vertex* q[6],
                                           BlendMode blend) {
    // Returns true when the quad is dealt with, false when the caller must draw the triangles.
    // Mask writing is refused because drawTriangle is the one that fills masks.
    if (stencil().writing) {
        return false;
    }
    float minX = q[0]->position.x, maxX = minX, minY = q[0]->position.y, maxY = minY;
    for (int k = 1; k < 6; ++k) {
        minX = std::min(minX, q[k]->position.x);
        maxX = std::max(maxX, q[k]->position.x);
        minY = std::min(minY, q[k]->position.y);
        maxY = std::max(maxY, q[k]->position.y);
    }
    // A rectangle without width or height would divide by zero in the per-pixel steps below.
    if (maxX <= minX || maxY <= minY) {
        return false;
    }
    // Texture coordinates at the left/right and top/bottom edges.
    float uAtMinX = 0, uAtMaxX = 0, vAtMinY = 0, vAtMaxY = 0;
    bool seenMinX = false, seenMaxX = false, seenMinY = false, seenMaxY = false;
    for (int k = 0; k < 6; ++k) {
        const Vertex& v = *q[k];
        if (!(v.color == q[0]->color)) {
            return false;
        }
        bool atMinX = v.position.x == minX, atMaxX = v.position.x == maxX;
        bool atMinY = v.position.y == minY, atMaxY = v.position.y == maxY;
        // Each vertex has to sit exactly on a corner of the bounding box; a rotated or skewed quad
        // fails here.
        if (!(atMinX || atMaxX) || !(atMinY || atMaxY)) {
            return false;
        }
        // Stores the first coordinate seen for an edge and demands that later ones are equal. That
        // makes u depend on x alone and v on y alone, so one list of columns can serve all rows.
        auto match = [](bool& seen, float& slot, float value) {
            if (seen && slot != value) {
                return false;
            }
            seen = true;
            slot = value;
            return true;
        };
        if (!match(atMinX ? seenMinX : seenMaxX, atMinX ? uAtMinX : uAtMaxX, v.texCoord.x) ||
            !match(atMinY ? seenMinY : seenMaxY, atMinY ? vAtMinY : vAtMaxY, v.texCoord.y)) {
            return false;
        }
    }
    // The two triangles must cover the rectangle, not the same half twice.
    auto area = [](const Vertex* a, const Vertex* b, const Vertex* c) {
        return std::fabs((b->position - a->position).cross(c->position - a->position)) * 0.5f;
    };
    float rectArea = (maxX - minX) * (maxY - minY);
    float a1 = area(q[0], q[1], q[2]), a2 = area(q[3], q[4], q[5]);
    // Each triangle must fill half the box, with a tolerance relative to its area; this rejects a
    // collapsed triangle whose points all lie on corners.
    if (std::fabs(a1 - rectArea * 0.5f) > rectArea * 1e-4f ||
        std::fabs(a2 - rectArea * 0.5f) > rectArea * 1e-4f) {
        return false;
    }
    const Vertex* diag1[3] = {q[0], q[1], q[2]};
    int shared = 0;
    for (const Vertex* v : diag1) {
        for (int k = 3; k < 6; ++k) {
            shared += v->position == q[k]->position;
        }
    }
    // Three corners in common means the same half was given twice, so the quad is left to
    // drawTriangle.
    if (shared != 2) {
        return false;
    }

    const PixelRect& clip = currentClip();
    int x0 = std::max(firstPixel(minX), clip.x);
    int x1 = std::min(firstPixel(maxX), clip.x + clip.w);
    int y0 = std::max(firstPixel(minY), clip.y);
    int y1 = std::min(firstPixel(maxY), clip.y + clip.h);
    if (x1 <= x0 || y1 <= y0) {
        // Fully clipped still counts as drawn; returning false would send it through the triangle
        // path for nothing.
        return true;
    }
    int texW = texture ? texture->width() : 1;
    int texH = texture ? texture->height() : 1;
    const uint32_t* texPixels = texture ? texture->image().pixels() : &kWhiteTexel;
    // Texture step per pixel, negative for a mirrored sprite. With u from 0 to 0.5 across 32
    // pixels the step is 1/64, exactly one texel of a 64-wide texture.
    float duPerPixel = (uAtMaxX - uAtMinX) / (maxX - minX);
    float dvPerPixel = (vAtMaxY - vAtMinY) / (maxY - minY);
    // Texel columns are the same on each row, so they are worked out once. The buffer is a member
    // so its memory is reused between quads.
    m_columnTexel.resize(std::size_t(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        float u = uAtMinX + (x + 0.5f - minX) * duPerPixel;
        // Rounding can push a coordinate just past the texture's edge; clamping keeps the read
        // inside the row.
        m_columnTexel[x - x0] = texture ? std::clamp(int(u * texW), 0, texW - 1) : 0;
    }
    // Columns one after the other (drawn at its own size): the span reads the row directly.
    const int firstColumn = m_columnTexel.front();
    // Comparing the ends is a cheap first test, but a repeat and a gap can cancel out: columns 0,
    // 1, 1, 3 span 3 like 0, 1, 2, 3. The scan for neighbours not differing by one catches that.
    const bool consecutive =
        texture && m_columnTexel.back() - firstColumn == x1 - x0 - 1 &&
        std::adjacent_find(m_columnTexel.begin(), m_columnTexel.end(),
                           [](int a, int b) { return b != a + 1; }) == m_columnTexel.end();
    const Color4B& c = q[0]->color;
    Tint tint{c.r, c.g, c.b, c.a};
    const uint8_t* mask = testMask();
    SpanFn span = pickSpan(blend, !tint.white(), mask != nullptr);
    // These are exactly the conditions spanOwnSize assumes, since it takes neither tint nor mask
    // and blends by alpha.
    const bool ownSize = consecutive && blend == BlendMode::Alpha && tint.white() && !mask;
    int width = m_target.width();
    for (int y = y0; y < y1; ++y) {
        float v = vAtMinY + (y + 0.5f - minY) * dvPerPixel;
        int row = texture ? std::clamp(int(v * texH), 0, texH - 1) : 0;
        // Already includes x0, so the same offset finds the first pixel in both image and mask.
        std::size_t offset = std::size_t(y) * width + x0;
        const uint32_t* texRow = texPixels + std::size_t(row) * texW;
        if (ownSize) {
            spanOwnSize(m_target.pixels() + offset, texRow + firstColumn, x1 - x0);
            continue;
        }
        // For consecutive columns the row pointer is moved to the first texel and a null list
        // tells spanRow to read straight on.
        span(m_target.pixels() + offset, consecutive ? texRow + firstColumn : texRow,
             consecutive ? nullptr : m_columnTexel.data(), x1 - x0, mask ? mask + offset : nullptr,
             tint);
    }
    return true;
}

void SoftwareRenderer::drawTriangle(const Texture* texture, const Vertex& va, const Vertex& vb,
                                    const Vertex& vc, BlendMode blend) {
    const Vertex* a = &va;
    const Vertex* b = &vb;
    const Vertex* c = &vc;
    // The cross product is twice the signed area. Zero means the points lie on a line, and the
    // finite check drops infinite or NaN positions before they reach the integer conversions
    // below.
    float area = (b->position - a->position).cross(c->position - a->position);
    if (area == 0.f || !std::isfinite(area)) {
        return;
    }
    if (area < 0.f) {
        // Swapping two corners gives all triangles the same winding; their colours and texture
        // coordinates move along with them.
        std::swap(b, c);
        area = -area;
    }
    const PixelRect& clip = currentClip();
    float minX = std::min({a->position.x, b->position.x, c->position.x});
    float maxX = std::max({a->position.x, b->position.x, c->position.x});
    float minY = std::min({a->position.y, b->position.y, c->position.y});
    float maxY = std::max({a->position.y, b->position.y, c->position.y});
    int x0 = std::max(firstPixel(minX), clip.x);
    int x1 = std::min(firstPixel(maxX), clip.x + clip.w);
    int y0 = std::max(firstPixel(minY), clip.y);
    int y1 = std::min(firstPixel(maxY), clip.y + clip.h);
    if (x1 <= x0 || y1 <= y0) {
        return;
    }

    // Edge functions, positive inside (counter-clockwise in y-down pixels means area > 0 here).
    struct Edge {
        float dx, dy, c;
        bool topLeft;
        // Zero on the line through the edge, with opposite signs on its two sides and a size that
        // grows with distance.
        float at(float x, float y) const { return dy * x - dx * y + c; }
    };
    auto makeEdge = [](const Vec2& p, const Vec2& q) {
        Edge e{q.x - p.x, q.y - p.y, 0.f, false};
        // Chosen so that at() is zero at p, and therefore along the whole line.
        e.c = -(e.dy * p.x - e.dx * p.y);
        // Shared edges are filled once: include left edges and top edges only.
        e.topLeft = e.dy < 0.f || (e.dy == 0.f && e.dx > 0.f);
        return e;
    };
    // w0 weighs a (edge b->c), w1 weighs b (edge c->a), w2 weighs c (edge a->b).
    Edge e0 = makeEdge(b->position, c->position);
    Edge e1 = makeEdge(c->position, a->position);
    Edge e2 = makeEdge(a->position, b->position);
    // The corner opposite an edge is on the inner side, so its sign shows which way the functions
    // point. The pixel loop rejects negative values and so relies on positive meaning inside.
    float edgeSign = e0.at(a->position.x, a->position.y) > 0.f ? 1.f : -1.f;
    if (edgeSign < 0.f) {
        for (Edge* e : {&e0, &e1, &e2}) {
            e->dx = -e->dx;
            e->dy = -e->dy;
            e->c = -e->c;
            // The flag is derived from the direction, so it has to be worked out again after the
            // negation.
            e->topLeft = e->dy < 0.f || (e->dy == 0.f && e->dx > 0.f);
        }
    }
    // At a, e0 has its largest value inside the triangle. Dividing by it makes the weight of a run
    // from 1 at a to 0 on the opposite edge; the same factor fits the other edges.
    float inv = 1.f / e0.at(a->position.x, a->position.y);

    int texW = texture ? texture->width() : 1;
    int texH = texture ? texture->height() : 1;
    const uint32_t* texPixels = texture ? texture->image().pixels() : &kWhiteTexel;
    bool flatColor = a->color == b->color && a->color == c->color;
    const uint8_t* mask = testMask();
    bool writing = stencil().writing;
    // While writing, this is the newest mask and testMask gives the enclosing one, so one is read
    // and the other filled.
    uint8_t* writeMask = writing ? m_masks.back().data() : nullptr;
    // A threshold of 1 (or more) counts every drawn pixel.
    float t = stencil().alphaThreshold;
    // Alpha has to exceed this value to count. A threshold of 0.5 gives 127, so 128 is the lowest
    // alpha that marks the mask.
    uint32_t threshold = t >= 1.f ? 0u : uint32_t(std::clamp(t, 0.f, 1.f) * 255.f);
    int width = m_target.width();

    for (int y = y0; y < y1; ++y) {
        float py = y + 0.5f;
        for (int x = x0; x < x1; ++x) {
            float px = x + 0.5f;
            float w0 = e0.at(px, py), w1 = e1.at(px, py), w2 = e2.at(px, py);
            if (w0 < 0.f || w1 < 0.f || w2 < 0.f || (w0 == 0.f && !e0.topLeft) ||
                (w1 == 0.f && !e1.topLeft) || (w2 == 0.f && !e2.topLeft)) {
                continue;
            }
            std::size_t offset = std::size_t(y) * width + x;
            if (mask != nullptr && mask[offset] == 0) {
                continue;
            }
            // Taking the third weight as the remainder makes the three add up to 1, so a constant
            // attribute stays constant across the triangle.
            float l0 = w0 * inv, l1 = w1 * inv, l2 = 1.f - l0 - l1;
            uint32_t texel = kWhiteTexel;
            if (texture) {
                float u = l0 * a->texCoord.x + l1 * b->texCoord.x + l2 * c->texCoord.x;
                float v = l0 * a->texCoord.y + l1 * b->texCoord.y + l2 * c->texCoord.y;
                int tx = std::clamp(int(u * texW), 0, texW - 1);
                int ty = std::clamp(int(v * texH), 0, texH - 1);
                texel = texPixels[std::size_t(ty) * texW + tx];
            }
            // This t is the pixel's tint and hides the alpha threshold of the same name outside
            // the loop.
            Tint t;
            if (flatColor) {
                t = {a->color.r, a->color.g, a->color.b, a->color.a};
            } else {
                auto mix = [&](uint8_t Color4B::*ch) {
                    float f = l0 * (a->color.*ch) + l1 * (b->color.*ch) + l2 * (c->color.*ch);
                    // Adding 0.5 rounds to the nearest value, so halfway between 0 and 255 gives
                    // 128; the clamp absorbs small overshoots of the weights.
                    return uint32_t(std::clamp(f + 0.5f, 0.f, 255.f));
                };
                t = {mix(&Color4B::r), mix(&Color4B::g), mix(&Color4B::b), mix(&Color4B::a)};
            }
            // Mask writing leaves the image untouched and ignores the blend mode. A marked pixel
            // stays marked, so overlapping shapes form a union.
            if (writing) {
                if (div255((texel >> 24) * t.a) > threshold) {
                    writeMask[offset] = 1;
                }
                continue;
            }
            if (blend == BlendMode::Additive) {
                // The tinted variant also suits a white tint, because multiplying by 255 and
                // applying div255 returns the same channel.
                shade<BlendMode::Additive, true>(m_target.pixels()[offset], texel, t);
            } else {
                shade<BlendMode::Alpha, true>(m_target.pixels()[offset], texel, t);
            }
        }
    }
}

}  // namespace engine
