/*
 * Turns shapes into coloured, untextured triangles gathered in one vertex and one index list,
 * which draw() sends in a single call. Lines become quads, solid circles become polygons and
 * outlines become runs of lines, so all geometry passes through addTriangle. Shapes stay in node
 * space and are transformed anew on each draw, so moving the node needs no redrawing of them.
 */
#include "engine/nodes/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
Color4B toBytes(const Color4F& c) {
    // Clamping comes first, as a value above 1 would not fit in a byte; 0.5 gives 127.5, rounded
    // to 128.
    auto b = [](float f) { return uint8_t(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, Color4B color) {
    // 21845 triangles fill the 65535 vertices exactly, and the highest index, 65534, still fits in
    // uint16_t. Further triangles are dropped silently, so a shape that crosses the limit is drawn
    // only in part.
    if (m_vertices.size() + 3 > 0xFFFF) {
        return;  // one node holds at most what one draw call can index
    }
    auto base = uint16_t(m_vertices.size());
    m_vertices.push_back({a, {}, color});
    m_vertices.push_back({b, {}, color});
    m_vertices.push_back({c, {}, color});
    m_indices.insert(m_indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2)});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width) {
    Vec2 dir = (to - from).normalized();
    if (dir == Vec2{}) {
        return;
    }
    // The normal is half the width long, so the line is centred on its path: from (0,0) to (10,0)
    // with width 2, n is (0,1) and the quad covers y from -1 to 1.
    Vec2 n = Vec2{-dir.y, dir.x} * (std::max(width, 0.f) * 0.5f);
    Color4B c = toBytes(color);
    addTriangle(from - n, from + n, to - n, c);
    addTriangle(to - n, from + n, to + n, c);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color,
                        float width) {
    Vec2 a = origin, b{destination.x, origin.y}, c = destination, d{origin.x, destination.y};
    drawLine(a, b, color, width);
    drawLine(b, c, color, width);
    drawLine(c, d, color, width);
    drawLine(d, a, color, width);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawPolygon({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, color,
                0.f, color);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor,
                           float borderWidth, const Color4F& borderColor) {
    if (points.size() < 3) {
        return;
    }
    Color4B fill = toBytes(fillColor);
    if (fill.a > 0) {
        // A fan around points[0], which is why the polygon must be convex: five points give 0-1-2,
        // 0-2-3 and 0-3-4.
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            addTriangle(points[0], points[i], points[i + 1], fill);
        }
    }
    if (borderWidth > 0.f) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The modulo joins the last point back to the first.
            drawLine(points[i], points[(i + 1) % points.size()], borderColor, borderWidth);
        }
    }
}

void DrawNode::drawCircle(const Vec2& center, float radius, int segments, const Color4F& color,
                          float width) {
    segments = std::clamp(segments, 3, 360);
    Vec2 prev = center + Vec2{radius, 0.f};
    // Runs up to and including segments, so the last line returns to the starting point and closes
    // the ring.
    for (int i = 1; i <= segments; ++i) {
        float a = 2 * std::numbers::pi_v<float> * float(i) / float(segments);
        Vec2 p = center + Vec2{std::cos(a) * radius, std::sin(a) * radius};
        drawLine(prev, p, color, width);
        prev = p;
    }
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, int segments,
                               const Color4F& color) {
    segments = std::clamp(segments, 3, 360);
    std::vector<Vec2> points;
    for (int i = 0; i < segments; ++i) {
        float a = 2 * std::numbers::pi_v<float> * float(i) / float(segments);
        points.push_back(center + Vec2{std::cos(a) * radius, std::sin(a) * radius});
    }
    drawPolygon(points, color, 0.f, color);
}

void DrawNode::clear() {
    m_vertices.clear();
    m_indices.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (m_indices.empty()) {
        return;
    }
    // Works on a copy because m_vertices must stay in node space for the next draw; keeping the
    // copy as a member lets its storage be reused.
    m_scratch = m_vertices;
    uint8_t opacity = getDisplayedOpacity();
    for (Vertex& v : m_scratch) {
        v.position = worldTransform.apply(v.position);
        // Scales alpha only, so the node's colour does not tint shapes. Alpha 200 at opacity 128
        // gives 100.
        v.color.a = uint8_t(v.color.a * opacity / 255);
    }
    renderer.drawTriangles(nullptr, m_scratch.data(), m_scratch.size(), m_indices.data(),
                           m_indices.size(), BlendMode::Alpha);
}

}  // namespace engine
