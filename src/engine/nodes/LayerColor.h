// A layer filled with one colour (dialog masks, dimmed backgrounds, plain panels).
#pragma once

#include "engine/core/Node.h"

namespace engine {

class LayerColor : public Layer {
public:
    LayerColor() = default;
    /// Fills the visible size (the Layer's default content size) with `color`.
    static Ptr<LayerColor> create(const Color4B& color);
    static Ptr<LayerColor> create(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;
};

}  // namespace engine
