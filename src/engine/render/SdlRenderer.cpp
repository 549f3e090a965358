/*
 * Draws batches with SDL_RenderGeometry and keeps one SDL texture per Texture id, refreshed when
 * the version changes and dropped after long disuse. Begin-frame clears leftovers and paints the
 * viewport, batches follow, and end-frame optionally reads the pixels back, presents and evicts
 * old uploads. A mask goes through begin, end and pop: the first two redirect drawing into a mask
 * texture and then a content texture, and pop merges them into the layer below. Without that
 * support the mask's bounding box joins the clip instead. Both routes push one entry on
 * m_stencilRects per mask, so pop stays balanced.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Uploads unused for this many frames are dropped (their Texture may be gone).
constexpr uint64_t kUploadKeepFrames = 300;

// content *= mask alpha
SDL_BlendMode maskBlend() {
    // The mask is the source and the content the destination, so the mask's own colour has no
    // effect. A content channel of 200 under mask alpha 128 becomes about 100, and its alpha
    // shrinks by the same factor.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Layer textures hold colour already multiplied by alpha (drawn over transparent black).
SDL_BlendMode premultipliedBlend() {
    // The source colour is added unscaled because alpha is already in it; ordinary alpha blending
    // would multiply by it twice and darken soft edges.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r == nullptr) {
        // The fallback asks for no vsync, so presenting may not pace the frame loop on this path.
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (r == nullptr) {
        log::error("SdlRenderer: cannot create a renderer: {}", SDL_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    // The size is taken from the renderer in pixels, which can differ from the window size on
    // high-density displays.
    SDL_GetRendererOutputSize(r, &w, &h);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, w, h));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int width, int height)
    : Renderer(width, height), m_renderer(renderer) {}

// Textures belong to the renderer that made them, so layers and uploads are released before it is
// destroyed.
SdlRenderer::~SdlRenderer() {
    dropMaskLayers();
    for (auto& [id, upload] : m_uploads) {
        SDL_DestroyTexture(upload.texture);
    }
    SDL_DestroyRenderer(m_renderer);
}

void SdlRenderer::onBeginFrame(const Color4B& clearColor) {
    ++m_frame;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    // A resized window is noticed here, before viewport() is read below, so the fill uses the new
    // layout.
    if (Size(float(w), float(h)) != getOutputSize()) {
        setOutputSize(w, h);
    }
    m_stencilRects.clear();
    // This also points rendering back at the window; otherwise the clears below could land in a
    // leftover layer.
    dropMaskLayers();
    // SDL_RenderFillRect obeys the clip rectangle, so a clip left from the last frame would cut
    // the background fill short.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    const PixelRect& v = viewport();
    SDL_Rect area{v.x, v.y, v.w, v.h};
    // With blending off, a clear colour with alpha below 255 replaces the black instead of mixing
    // with it.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderFillRect(m_renderer, &area);
}

void SdlRenderer::onEndFrame() {
    dropMaskLayers();  // masks left open by a faulty node
    if (m_captureNext) {
        // The request is cleared before the read, so a failed capture is logged once and not
        // retried, and an earlier captured image stays in place.
        m_captureNext = false;
        SDL_RenderSetClipRect(m_renderer, nullptr);
        Size out = getOutputSize();
        Image frame(int(out.width), int(out.height));
        // The read must come before SDL_RenderPresent, after which the back buffer's contents are
        // undefined.
        if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.pixels(),
                                 frame.width() * 4) == 0) {
            m_captured = std::move(frame);
        } else {
            log::error("SdlRenderer: cannot read the frame back: {}", SDL_GetError());
        }
    }
    SDL_RenderPresent(m_renderer);
    for (auto it = m_uploads.begin(); it != m_uploads.end();) {
        // An upload last used in frame 10 survives the end of frame 310 (difference 300) and is
        // destroyed at the end of frame 311.
        if (m_frame - it->second.lastFrame > kUploadKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = m_uploads.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the SDL copy of the texture, creating or refreshing it as needed, or null if creation
// fails. Marking the entry with the current frame, even on a cache hit, keeps it from being
// evicted in onEndFrame.
SDL_Texture* SdlRenderer::upload(const Texture& texture) {
    Upload& u = m_uploads[texture.id()];
    u.lastFrame = m_frame;
    if (u.texture != nullptr && u.version == texture.version()) {
        return u.texture;
    }
    int w = 0, h = 0;
    if (u.texture != nullptr) {
        SDL_QueryTexture(u.texture, nullptr, nullptr, &w, &h);
    }
    // A new version with the same size reuses the SDL texture and just replaces its pixels; a size
    // change needs a new one.
    if (u.texture == nullptr || w != texture.width() || h != texture.height()) {
        SDL_DestroyTexture(u.texture);
        u.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      texture.width(), texture.height());
        if (u.texture == nullptr) {
            log::error("SdlRenderer: cannot create a texture for {}: {}", texture.name(),
                       SDL_GetError());
            // Erasing the entry leaves no null texture for later passes to meet, and the next draw
            // tries again. The reference u is invalid from here on.
            m_uploads.erase(texture.id());
            return nullptr;
        }
        SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(u.texture, nullptr, texture.image().pixels(), texture.width() * 4);
    u.version = texture.version();
    return u.texture;
}

void SdlRenderer::renderBatch(const Texture* texture, const std::vector<Vertex>& vertices,
                              const std::vector<uint16_t>& indices, BlendMode blend) {
    if (stencil().writing) {
        // Bounds are gathered even when a mask layer is in use, because onStencilEnd needs them if
        // no layer could be made. Rounding goes outwards: x from 10.3 to 20.6 becomes 10 to 21.
        for (uint16_t i : indices) {
            const Vec2& p = vertices[i].position;
            int x0 = int(std::floor(p.x)), y0 = int(std::floor(p.y));
            int x1 = int(std::ceil(p.x)), y1 = int(std::ceil(p.y));
            if (m_stencilEmpty) {
                m_stencilMinX = x0, m_stencilMinY = y0, m_stencilMaxX = x1, m_stencilMaxY = y1;
                m_stencilEmpty = false;
            } else {
                m_stencilMinX = std::min(m_stencilMinX, x0);
                m_stencilMinY = std::min(m_stencilMinY, y0);
                m_stencilMaxX = std::max(m_stencilMaxX, x1);
                m_stencilMaxY = std::max(m_stencilMaxY, y1);
            }
        }
        // The top layer is still taking the mask shape while it has a mask texture but no content
        // texture. Without such a layer the bounds are all that is needed, and the shape must not
        // show on screen.
        bool drawingIntoMask = !m_maskLayers.empty() && m_maskLayers.back().mask != nullptr &&
                               m_maskLayers.back().content == nullptr;
        if (!drawingIntoMask) {
            return;
        }
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture != nullptr) {
        sdlTexture = upload(*texture);
        if (sdlTexture == nullptr) {
            return;
        }
    }
    SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (sdlTexture) {
        // SDL_RenderGeometry takes the blend mode from the texture when there is one and from the
        // renderer's draw state otherwise, so both are set.
        SDL_SetTextureBlendMode(sdlTexture, mode);
    }
    SDL_SetRenderDrawBlendMode(m_renderer, mode);
    std::vector<SDL_Vertex> sdlVertices(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        sdlVertices[i] = {{v.position.x, v.position.y},
                          {v.color.r, v.color.g, v.color.b, v.color.a},
                          {v.texCoord.x, v.texCoord.y}};
    }
    // SDL_RenderGeometry takes int indices here, so the 16-bit ones are widened.
    std::vector<int> sdlIndices(indices.begin(), indices.end());
    if (SDL_RenderGeometry(m_renderer, sdlTexture, sdlVertices.data(), int(sdlVertices.size()),
                           sdlIndices.data(), int(sdlIndices.size())) != 0) {
        log::error("SdlRenderer: drawing failed: {}", SDL_GetError());
    }
}

// Recomputes the SDL clip from m_clip and every open stencil rectangle. Call it after changing
// either of them or after touching the SDL clip directly.
void SdlRenderer::applyClip() {
    PixelRect clip = m_clip;
    for (const PixelRect& r : m_stencilRects) {
        clip = clip.intersect(r);
    }
    SDL_Rect rect{clip.x, clip.y, std::max(clip.w, 0), std::max(clip.h, 0)};
    if (clip.empty()) {
        // An empty SDL clip rectangle means "no clip"; a 1x1 one outside the view hides all.
        rect = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(m_renderer, &rect);
}

void SdlRenderer::onClipChanged(const PixelRect& clip) {
    m_clip = clip;
    applyClip();
}

// Tests once and caches the answer; -1 means not tested yet. Custom blend modes can be refused by
// a backend, so both are tried on a small target texture.
bool SdlRenderer::maskLayersSupported() {
    if (m_maskLayerSupport < 0) {
        m_maskLayerSupport = 0;
        if (SDL_RenderTargetSupported(m_renderer)) {
            SDL_Texture* probe = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32,
                                                   SDL_TEXTUREACCESS_TARGET, 4, 4);
            if (probe != nullptr) {
                m_maskLayerSupport = SDL_SetTextureBlendMode(probe, maskBlend()) == 0 &&
                                     SDL_SetTextureBlendMode(probe, premultipliedBlend()) == 0;
                SDL_DestroyTexture(probe);
            }
        }
        if (!m_maskLayerSupport) {
            log::info("SdlRenderer: masks clip to their bounds on this renderer");
        }
    }
    return m_maskLayerSupport == 1;
}

// Returns a window-sized, fully transparent texture, so pixel coordinates match those of the
// window. On success it is left as the render target with no clip, so callers follow up with
// setTarget; on failure the target is unchanged.
SDL_Texture* SdlRenderer::makeLayerTexture() {
    Size out = getOutputSize();
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                       int(out.width), int(out.height));
    if (t == nullptr) {
        return nullptr;
    }
    SDL_SetRenderTarget(m_renderer, t);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    return t;
}

void SdlRenderer::setTarget(SDL_Texture* target) {
    SDL_SetRenderTarget(m_renderer, target);
    // SDL changes its clip state along with the target, so the current clip has to be applied
    // again.
    applyClip();
}

void SdlRenderer::dropMaskLayers() {
    if (m_maskLayers.empty()) {
        return;
    }
    // The window becomes the target first, so no texture is destroyed while it is being drawn
    // into.
    SDL_SetRenderTarget(m_renderer, nullptr);
    for (MaskLayer& layer : m_maskLayers) {
        SDL_DestroyTexture(layer.mask);
        SDL_DestroyTexture(layer.content);
    }
    m_maskLayers.clear();
}

// The threshold is ignored: a layer uses the mask's alpha as it is, which keeps soft edges, and
// the fallback looks at bounds alone.
void SdlRenderer::onStencilBegin(float) {
    m_stencilEmpty = true;
    if (maskLayersSupported()) {
        MaskLayer layer;
        layer.mask = makeLayerTexture();
        m_maskLayers.push_back(layer);
        setTarget(layer.mask);
    }
}

void SdlRenderer::onStencilEnd() {
    if (!m_maskLayers.empty() && m_maskLayers.back().mask != nullptr &&
        m_maskLayers.back().content == nullptr) {
        m_maskLayers.back().content = makeLayerTexture();
        setTarget(m_maskLayers.back().content);
        // The layer does the real masking, so the viewport stands in as a rectangle to give
        // onStencilPop something to remove.
        m_stencilRects.push_back(viewport());
        applyClip();
        return;
    }
    if (m_stencilEmpty) {
        // A mask that drew no vertices gets a default rectangle instead of the stale bounds of an
        // earlier mask.
        m_stencilRects.push_back({});
    } else {
        m_stencilRects.push_back({m_stencilMinX, m_stencilMinY, m_stencilMaxX - m_stencilMinX,
                                  m_stencilMaxY - m_stencilMinY});
    }
    applyClip();
}

void SdlRenderer::onStencilPop() {
    if (!m_stencilRects.empty()) {
        m_stencilRects.pop_back();
    }
    if (m_maskLayers.empty()) {
        applyClip();
        return;
    }
    MaskLayer layer = m_maskLayers.back();
    m_maskLayers.pop_back();
    // The result goes into the content of the enclosing mask, or to the window (null) when this
    // was the outermost one.
    SDL_Texture* below = m_maskLayers.empty() ? nullptr : m_maskLayers.back().content;
    if (layer.mask != nullptr && layer.content != nullptr) {
        SDL_SetRenderTarget(m_renderer, layer.content);
        // Both copies cover the whole layer without a clip; a clip on the first would leave
        // content outside it unmasked.
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetTextureBlendMode(layer.mask, maskBlend());
        SDL_RenderCopy(m_renderer, layer.mask, nullptr, nullptr);
        SDL_SetRenderTarget(m_renderer, below);
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetTextureBlendMode(layer.content, premultipliedBlend());
        SDL_RenderCopy(m_renderer, layer.content, nullptr, nullptr);
    } else {
        SDL_SetRenderTarget(m_renderer, below);
    }
    SDL_DestroyTexture(layer.mask);
    SDL_DestroyTexture(layer.content);
    // The merge switched the clip off and one rectangle was popped, so the clip for the enclosing
    // level is restored.
    applyClip();
}

}  // namespace engine
