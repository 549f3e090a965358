// The software backend: rasterises the frame into an RGBA image in memory, for screenshots,
// tools and pixel tests. Axis-aligned sprites take a fast span path; everything else (rotation,
// skew, gradients) goes through an exact triangle rasteriser. Sampling is nearest-texel.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

class SoftwareRenderer : public Renderer {
public:
    SoftwareRenderer(int width, int height);

    /// The finished frame (valid after endFrame; keeps its pixels until the next beginFrame).
    const Image& image() const { return m_target; }

private:
    void onBeginFrame(const Color4B& clearColor) override;
    void onEndFrame() override {}
    void renderBatch(const Texture* texture, const std::vector<Vertex>& vertices,
                     const std::vector<uint16_t>& indices, BlendMode blend) override;
    void onStencilBegin(float alphaThreshold) override;
    void onStencilEnd() override {}
    void onStencilPop() override;

    bool drawAxisAlignedQuad(const Texture* texture, const Vertex* corners[6], BlendMode blend);
    void drawTriangle(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c,
                      BlendMode blend);
    /// The mask drawing must pass, or null when no mask is in force.
    const uint8_t* testMask() const;

    Image m_target;
    std::vector<std::vector<uint8_t>> m_masks;  ///< one per open stencil, 1 = inside
    std::vector<int> m_columnTexel;             ///< scratch for the span path
};

}  // namespace engine
