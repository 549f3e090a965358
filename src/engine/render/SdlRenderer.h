// The window backend: draws through an SDL_Renderer with SDL_RenderGeometry, so rotation,
// scale, skew, tint and opacity are exact; the design size is letterboxed into the window.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderer : public Renderer {
public:
    /// An accelerated renderer for `window` (a software one where none exists); null on
    /// failure, with a log line.
    static std::unique_ptr<SdlRenderer> create(SDL_Window* window);
    ~SdlRenderer() override;

    SDL_Renderer* sdlRenderer() const { return m_renderer; }
    /// Reads the next finished frame back into memory before it is presented.
    void captureNextFrame() { m_captureNext = true; }
    /// The frame read back by captureNextFrame, once it has been drawn.
    const std::optional<Image>& capturedFrame() const { return m_captured; }

private:
    SdlRenderer(SDL_Renderer* renderer, int width, int height);

    void onBeginFrame(const Color4B& clearColor) override;
    void onEndFrame() override;
    void renderBatch(const Texture* texture, const std::vector<Vertex>& vertices,
                     const std::vector<uint16_t>& indices, BlendMode blend) override;
    void onClipChanged(const PixelRect& clip) override;
    void onStencilBegin(float alphaThreshold) override;
    void onStencilEnd() override;
    void onStencilPop() override;

    SDL_Texture* upload(const Texture& texture);
    void applyClip();

    struct Upload {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        uint64_t lastFrame = 0;
    };

    SDL_Renderer* m_renderer = nullptr;
    std::unordered_map<uint64_t, Upload> m_uploads;  ///< by Texture::id()
    uint64_t m_frame = 0;
    PixelRect m_clip;
    // A mask draws into a texture of its own and what it clips into another; popping the mask
    // multiplies the second by the first's alpha and lays it over the layer below. Renderers
    // without render targets or custom blending limit drawing to the mask's bounds instead.
    struct MaskLayer {
        SDL_Texture* mask = nullptr;
        SDL_Texture* content = nullptr;
    };
    bool maskLayersSupported();
    SDL_Texture* makeLayerTexture();
    void setTarget(SDL_Texture* target);
    void dropMaskLayers();
    std::vector<MaskLayer> m_maskLayers;
    int m_maskLayerSupport = -1;  ///< unknown, 0 or 1
    std::vector<PixelRect> m_stencilRects;
    bool m_stencilEmpty = true;
    int m_stencilMinX = 0, m_stencilMinY = 0, m_stencilMaxX = 0, m_stencilMaxY = 0;
    bool m_captureNext = false;
    std::optional<Image> m_captured;
};

}  // namespace engine
