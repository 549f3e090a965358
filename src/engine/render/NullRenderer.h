// The headless backend: takes every draw and shows nothing (no window, no GPU). Tests and the
// headless battle runner draw through it; stats() still counts batches and triangles.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(int width = 1136, int height = 640) : Renderer(width, height) {}

private:
    void onBeginFrame(const Color4B&) override {}
    void onEndFrame() override {}
    void renderBatch(const Texture*, const std::vector<Vertex>&, const std::vector<uint16_t>&,
                     BlendMode) override {}
    void onStencilBegin(float) override {}
    void onStencilEnd() override {}
    void onStencilPop() override {}
};

}  // namespace engine
