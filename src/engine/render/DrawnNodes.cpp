/*
 * Records what each node of a tree draws as world triangles, then answers questions about position
 * and cover from that record. The constructor walks the tree once in draw order, narrowing a clip
 * rectangle on the way down, and lets each visible node draw into a temporary renderer that keeps
 * the triangles. A node with something to show adds an entry and a triangle list at the same
 * index, and the queries work from those two vectors. Textures are held by plain pointer and read
 * again by the queries, so they must still be alive then.
 */
#include "engine/render/DrawnNodes.h"

#include "engine/core/Node.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// A quarter of the float maximum keeps both the width, 2 * kFar, and the right edge, -kFar + 2 *
// kFar, finite.
constexpr float kFar = std::numeric_limits<float>::max() / 4;
const Rect kWholeWorld{-kFar, -kFar, 2 * kFar, 2 * kFar};

/// Keeps what a node draws as world triangles instead of showing it.
class KeepingRenderer : public Renderer {
public:
    KeepingRenderer() : Renderer(1136, 640) {}
    std::vector<DrawnNodes::Triangle> triangles;

private:
    void onBeginFrame(const Color4B&) override {}
    void onEndFrame() override {}
    void renderBatch(const Texture* texture, const std::vector<Vertex>& vertices,
                     const std::vector<uint16_t>& indices, BlendMode) override {
        // Batches arrive in output pixels with y down, so the view is undone here. At 1136 x 640
        // with no design size set the scale is 1: world (100, 200) arrives as (100, 440) and goes
        // back to (100, 200).
        const AffineTransform toWorld = viewTransform().inverted();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            DrawnNodes::Triangle t;
            t.texture = texture;
            for (int k = 0; k < 3; ++k) {
                const Vertex& v = vertices[indices[i + std::size_t(k)]];
                t.p[k] = toWorld.apply(v.position);
                t.uv[k] = v.texCoord;
                t.alpha[k] = float(v.color.a) / 255.f;
            }
            // One corner with some opacity is enough to keep a triangle; a drawing whose vertices
            // all have alpha 0 leaves none.
            if (t.alpha[0] > 0 || t.alpha[1] > 0 || t.alpha[2] > 0) {
                triangles.push_back(t);
            }
        }
    }
    void onStencilBegin(float) override {}
    void onStencilEnd() override {}
    void onStencilPop() override {}
};

Rect boundsOf(const DrawnNodes::Triangle& t) {
    const float x0 = std::min({t.p[0].x, t.p[1].x, t.p[2].x});
    const float x1 = std::max({t.p[0].x, t.p[1].x, t.p[2].x});
    const float y0 = std::min({t.p[0].y, t.p[1].y, t.p[2].y});
    const float y1 = std::max({t.p[0].y, t.p[1].y, t.p[2].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

/// The opacity of the triangle's drawing at `p`, 0 outside it.
float opacityAt(const DrawnNodes::Triangle& t, Vec2 p) {
    const Vec2 a = t.p[0], b = t.p[1], c = t.p[2];
    // Twice the signed area. l0, l1 and l2 below are the point's barycentric weights, which sum to
    // 1; a triangle with almost no area would divide by nearly zero, so it covers nothing.
    const float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    if (std::abs(det) < 1e-6f) {
        return 0;
    }
    const float l0 = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / det;
    const float l1 = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / det;
    const float l2 = 1 - l0 - l1;
    // The small negative tolerance keeps a point on an edge shared by two triangles from being
    // lost to both through rounding.
    constexpr float kEdge = -1e-4f;
    if (l0 < kEdge || l1 < kEdge || l2 < kEdge) {
        return 0;
    }
    const float vertexAlpha = l0 * t.alpha[0] + l1 * t.alpha[1] + l2 * t.alpha[2];
    float texel = 1;
    if (t.texture && !t.texture->image().empty()) {
        const Image& image = t.texture->image();
        const float u = l0 * t.uv[0].x + l1 * t.uv[1].x + l2 * t.uv[2].x;
        const float v = l0 * t.uv[0].y + l1 * t.uv[1].y + l2 * t.uv[2].y;
        // Clamped because a coordinate of 1 lands one past the end: with a width of 64, u = 1
        // gives 64 and becomes 63.
        const int x = std::clamp(int(u * float(image.width())), 0, image.width() - 1);
        const int y = std::clamp(int(v * float(image.height())), 0, image.height() - 1);
        texel = float(image.pixelAt(x, y).a) / 255.f;
    }
    return vertexAlpha * texel;
}

}  // namespace

DrawnNodes::DrawnNodes(Node& root) {
    walk(root, kWholeWorld);
}

DrawnNodes::~DrawnNodes() = default;

void DrawnNodes::walk(Node& node, const Rect& clipIn) {
    if (!node.isVisible()) {
        return;
    }
    // A copy, so that a clip added here reaches this node's own drawing and its children but not
    // its siblings.
    Rect clip = clipIn;
    const AffineTransform& world = node.getWorldTransform();
    if (auto* layout = dynamic_cast<ui::Layout*>(&node); layout && layout->isClippingEnabled()) {
        const Size& s = layout->getContentSize();
        clip = clip.intersection(world.applyRect(Rect(0, 0, s.width, s.height)));
    } else if (auto* rect = dynamic_cast<ClippingRectangleNode*>(&node);
               rect && rect->isClippingEnabled()) {
        clip = clip.intersection(world.applyRect(rect->getClippingRegion()));
    } else if (auto* shaped = dynamic_cast<ClippingNode*>(&node); shaped && shaped->getStencil()) {
        // The stencil's shape is not followed: its box stands for it.
        const Node& stencil = *shaped->getStencil();
        const Size& s = stencil.getContentSize();
        const AffineTransform stencilWorld = stencil.getNodeToParentTransform().concat(world);
        clip = clip.intersection(stencilWorld.applyRect(Rect(0, 0, s.width, s.height)));
    }
    // Must come before the loops: the first one stops at the first child with z order 0 or more
    // and the second goes on from there. Orders -1, 0, 2 give -1, the node itself, 0, 2.
    node.sortAllChildren();
    const auto& children = node.getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        walk(*children[i], clip);
    }
    take(node, clip);
    for (; i < children.size(); ++i) {
        walk(*children[i], clip);
    }
}

void DrawnNodes::take(Node& node, const Rect& clip) {
    if (clip.size.width <= 0 || clip.size.height <= 0) {
        return;
    }
    // A new renderer for each node, so that the triangles kept belong to this node alone.
    KeepingRenderer keeper;
    keeper.beginFrame(Color4B::TRANSPARENT);
    node.draw(keeper, node.getWorldTransform());
    // Flushes the last batch into the keeper; without it the triangles still queued would be
    // missing.
    keeper.endFrame();
    if (keeper.triangles.empty()) {
        return;
    }
    Entry entry;
    entry.node = &node;
    entry.clip = clip;
    bool first = true;
    for (const Triangle& t : keeper.triangles) {
        const Rect box = boundsOf(t);
        // The first box replaces the default rectangle instead of being united with it, so that
        // the default has no say in the bounds.
        entry.bounds = first ? box : entry.bounds.unionWithRect(box);
        first = false;
        if (t.texture && t.texture->isPlaceholder() && entry.placeholder.empty()) {
            entry.placeholder = t.texture->name();
        }
    }
    entry.bounds = entry.bounds.intersection(clip);
    if (entry.bounds.size.width <= 0 && entry.bounds.size.height <= 0) {
        return;
    }
    // Both vectors grow together: orderOf() turns an entry's address into the index of its
    // triangles. Queries therefore need a reference into entries(), not a copy of an entry.
    m_entries.push_back(std::move(entry));
    m_triangles.push_back(std::move(keeper.triangles));
}

const DrawnNodes::Entry* DrawnNodes::find(const Node* node) const {
    for (const Entry& entry : m_entries) {
        if (entry.node == node) {
            return &entry;
        }
    }
    return nullptr;
}

float DrawnNodes::coverageAt(const Entry& entry, Vec2 worldPoint) const {
    // The bounds were already cut by the clip, so this test also rejects points that are clipped
    // away.
    if (!entry.bounds.containsPoint(worldPoint)) {
        return 0;
    }
    float best = 0;
    for (const Triangle& t : m_triangles[orderOf(entry)]) {
        // Overlapping triangles do not add up: 0.4 and 0.7 over the same point give 0.7.
        best = std::max(best, opacityAt(t, worldPoint));
    }
    return best;
}

Rect DrawnNodes::inkBounds(const Entry& entry, float minOpacity) const {
    bool any = false;
    Rect ink;
    const auto add = [&](Vec2 p) {
        ink = any ? ink.unionWithRect(Rect(p, Size{})) : Rect(p, Size{});
        any = true;
    };
    for (const Triangle& t : m_triangles[orderOf(entry)]) {
        // The most opaque corner stands for the whole triangle, so a triangle that fades out is
        // judged by its strongest end.
        const float alpha = std::max({t.alpha[0], t.alpha[1], t.alpha[2]});
        if (!t.texture || t.texture->image().empty()) {
            if (alpha >= minOpacity) {
                for (const Vec2& p : t.p) {
                    add(p);
                }
            }
            continue;
        }
        // The texels of the triangle's picture area that are opaque enough, mapped back to the
        // world through the triangle's own texture-to-world mapping.
        const Image& image = t.texture->image();
        const Vec2 du = t.uv[1] - t.uv[0], dv = t.uv[2] - t.uv[0];
        // Zero when the texture coordinates span no area; the mapping from texture to world then
        // has no inverse and the triangle is skipped.
        const float det = du.x * dv.y - du.y * dv.x;
        if (std::abs(det) < 1e-9f) {
            continue;
        }
        const auto toWorld = [&](float u, float v) {
            // Solves (u, v) as uv[0] + a * du + b * dv and applies the same a and b to the world
            // edges. It also holds for points outside the triangle, which the corners of the ink
            // box may be.
            const float a = ((u - t.uv[0].x) * dv.y - (v - t.uv[0].y) * dv.x) / det;
            const float b = ((v - t.uv[0].y) * du.x - (u - t.uv[0].x) * du.y) / det;
            return t.p[0] + (t.p[1] - t.p[0]) * a + (t.p[2] - t.p[0]) * b;
        };
        const float w = float(image.width()), h = float(image.height());
        // Rounded outwards so that partly used texels count, with x1 and y1 exclusive: u from 0.1
        // to 0.3 in a width of 64 scans texels 6 to 19.
        const int x0 = std::clamp(int(std::floor(std::min({t.uv[0].x, t.uv[1].x, t.uv[2].x}) * w)), 0, image.width());
        const int x1 = std::clamp(int(std::ceil(std::max({t.uv[0].x, t.uv[1].x, t.uv[2].x}) * w)), 0, image.width());
        const int y0 = std::clamp(int(std::floor(std::min({t.uv[0].y, t.uv[1].y, t.uv[2].y}) * h)), 0, image.height());
        const int y1 = std::clamp(int(std::ceil(std::max({t.uv[0].y, t.uv[1].y, t.uv[2].y}) * h)), 0, image.height());
        // Starts as an inverted range, so the first hit sets both ends and no hit leaves maxX
        // below minX.
        int minX = x1, maxX = x0 - 1, minY = y1, maxY = y0 - 1;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (float(image.pixelAt(x, y).a) / 255.f * alpha >= minOpacity) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        if (maxX < minX) {
            continue;
        }
        // The + 1 takes the far edge of the last texel: texels 3 to 5 in a width of 8 span u 0.375
        // to 0.75. All four corners are mapped because the triangle may be rotated or mirrored in
        // the world.
        for (float u : {float(minX) / w, float(maxX + 1) / w}) {
            for (float v : {float(minY) / h, float(maxY + 1) / h}) {
                add(toWorld(u, v));
            }
        }
    }
    return any ? ink.intersection(entry.clip) : Rect();
}

const DrawnNodes::Entry* DrawnNodes::topmostAt(Vec2 worldPoint, float minOpacity) const {
    // Searched from the last entry back, so the first match is the topmost. `minOpacity` must be
    // above 0, since uncovered points report 0 and would match too.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (coverageAt(*it, worldPoint) >= minOpacity) {
            return &*it;
        }
    }
    return nullptr;
}

}  // namespace engine
