/*
 * Keeps the fill colour in the node's own colour and opacity instead of a separate field, and
 * draw() reads it back through displayedColor4B. The untextured quad is built from the content
 * size on each draw, so a later change of colour, opacity or size needs no rebuild.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

Ptr<LayerColor> LayerColor::create(const Color4B& color) {
    auto layer = make<LayerColor>();
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return layer;
}

Ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    auto layer = create(color);
    layer->setContentSize({width, height});
    return layer;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    Size s = getContentSize();
    Color4B c = displayedColor4B(*this);
    if (c.a == 0 || s.width <= 0 || s.height <= 0) {
        return;
    }
    Vertex v[4] = {{worldTransform.apply({0, 0}), {}, c},
                   {worldTransform.apply({s.width, 0}), {}, c},
                   {worldTransform.apply({0, s.height}), {}, c},
                   {worldTransform.apply({s.width, s.height}), {}, c}};
    // Vertices run bottom-left, bottom-right, top-left, top-right, so the triangles share the edge
    // 1-2.
    static const uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(nullptr, v, 4, kIndices, 6, BlendMode::Alpha);
}

}  // namespace engine
