// Shapes drawn in node space: lines, rectangles, polygons, circles and dots, kept until
// clear() (debug overlays, range circles, simple bars).
#pragma once

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class DrawNode : public Node {
public:
    DrawNode() = default;
    static Ptr<DrawNode> create() { return make<DrawNode>(); }

    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width = 1.f);
    /// Outline of the rectangle between two opposite corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color,
                  float width = 1.f);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    /// A convex polygon: filled with `fillColor`, outlined when `borderWidth` > 0.
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color) {
        drawPolygon(points, color, 0.f, color);
    }
    void drawCircle(const Vec2& center, float radius, int segments, const Color4F& color,
                    float width = 1.f);
    void drawSolidCircle(const Vec2& center, float radius, int segments, const Color4F& color);
    void drawDot(const Vec2& center, float radius, const Color4F& color) {
        drawSolidCircle(center, radius, 16, color);
    }
    void clear();

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, Color4B color);

    std::vector<Vertex> m_vertices;  ///< node space
    std::vector<uint16_t> m_indices;
    std::vector<Vertex> m_scratch;
};

}  // namespace engine
