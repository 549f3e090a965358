// The abstract renderer every node draws through: batched textured triangles in world (design)
// coordinates, clip rectangles and alpha-threshold stencil masks. Backends: SdlRenderer (window),
// SoftwareRenderer (an image in memory) and NullRenderer (headless, nothing drawn).
#pragma once

#include "engine/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Texture;

enum class BlendMode {
    Alpha,     ///< src * a + dst * (1 - a)
    Additive,  ///< dst + src * a (glows, flashes)
};

struct Vertex {
    Vec2 position;  ///< world (design) coordinates, y up
    Vec2 texCoord;  ///< 0..1; v = 0 is the top row of the texture
    Color4B color;  ///< multiplies the texel; straight (not premultiplied) alpha
};

/// A rectangle in output pixels, y down from the top-left corner.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    PixelRect intersect(const PixelRect& o) const;
    bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool operator==(const PixelRect& o) const = default;
};

struct RenderStats {
    int batches = 0;    ///< backend submissions this frame
    int triangles = 0;  ///< triangles this frame
};

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame: the whole output becomes black (letterbox bars) and the design area
    /// `clearColor`. Clip and stencil stacks are reset.
    void beginFrame(const Color4B& clearColor);
    /// Flushes what is batched and presents (window) or finishes the image (software).
    void endFrame();

    /// Queues triangles; consecutive calls with the same texture and blend mode are submitted
    /// as one batch. `texture` may be null for plain coloured triangles.
    void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t vertexCount,
                       const uint16_t* indices, std::size_t indexCount, BlendMode blend);

    /// Limits drawing to the axis-aligned bounds of `worldRect` (intersected with the current
    /// clip) until the matching popClipRect.
    void pushClipRect(const Rect& worldRect);
    void popClipRect();

    /// Draws issued until endStencilMask() do not show: they mark the mask wherever their
    /// texels' alpha exceeds `alphaThreshold`. After endStencilMask() drawing is kept only
    /// inside the mask (and inside any enclosing mask) until popStencilMask().
    void beginStencilMask(float alphaThreshold);
    void endStencilMask();
    void popStencilMask();

    /// The design size is mapped into the output with one uniform scale, centred (letterbox).
    /// Until set, the design size is the output size.
    void setDesignSize(const Size& designSize);
    Size getDesignSize() const { return m_designSize; }
    Size getOutputSize() const { return {float(m_outputWidth), float(m_outputHeight)}; }
    /// World (design) coordinates to output pixels, y down.
    const AffineTransform& viewTransform() const { return m_view; }
    /// The output pixels the design area covers.
    const PixelRect& viewport() const { return m_viewport; }
    /// Converts a point in output pixels (e.g. a mouse position) to world coordinates.
    Vec2 outputToWorld(const Vec2& pixel) const;

    const RenderStats& stats() const { return m_stats; }

protected:
    Renderer(int outputWidth, int outputHeight);
    /// Backends call this when the output changes size (window resize).
    void setOutputSize(int width, int height);

    struct StencilState {
        bool writing = false;        ///< between begin and end: draws go into the mask
        float alphaThreshold = 0.f;  ///< of the mask being written
        int depth = 0;               ///< masks in force (written or being written)
    };

    virtual void onBeginFrame(const Color4B& clearColor) = 0;
    virtual void onEndFrame() = 0;
    /// Vertices already mapped to output pixels.
    virtual void renderBatch(const Texture* texture, const std::vector<Vertex>& vertices,
                             const std::vector<uint16_t>& indices, BlendMode blend) = 0;
    /// The clip in force changed (always inside the viewport).
    virtual void onClipChanged(const PixelRect& clip) {}
    virtual void onStencilBegin(float alphaThreshold) = 0;
    virtual void onStencilEnd() = 0;
    virtual void onStencilPop() = 0;

    const PixelRect& currentClip() const { return m_clipStack.back(); }
    const StencilState& stencil() const { return m_stencil; }

private:
    void flush();
    void updateView();

    int m_outputWidth = 0;
    int m_outputHeight = 0;
    Size m_designSize;
    bool m_designSizeSet = false;
    AffineTransform m_view;
    PixelRect m_viewport;
    std::vector<PixelRect> m_clipStack;
    StencilState m_stencil;
    std::vector<bool> m_stencilWriting;  ///< per open mask: still being written
    RenderStats m_stats;

    const Texture* m_batchTexture = nullptr;
    BlendMode m_batchBlend = BlendMode::Alpha;
    std::vector<Vertex> m_batchVertices;
    std::vector<uint16_t> m_batchIndices;
};

}  // namespace engine
