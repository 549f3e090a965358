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
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (r == nullptr) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (r == nullptr) {
        log::error("SdlRenderer: cannot create a renderer: {}", SDL_GetError());
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, w, h));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int width, int height)
    : Renderer(width, height), m_renderer(renderer) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, upload] : m_uploads) {
        SDL_DestroyTexture(upload.texture);
    }
    SDL_DestroyRenderer(m_renderer);
}

void SdlRenderer::onBeginFrame(const Color4B& clearColor) {
    ++m_frame;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (Size(float(w), float(h)) != getOutputSize()) {
        setOutputSize(w, h);
    }
    m_stencilRects.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    const PixelRect& v = viewport();
    SDL_Rect area{v.x, v.y, v.w, v.h};
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderFillRect(m_renderer, &area);
}

void SdlRenderer::onEndFrame() {
    if (m_captureNext) {
        m_captureNext = false;
        SDL_RenderSetClipRect(m_renderer, nullptr);
        Size out = getOutputSize();
        Image frame(int(out.width), int(out.height));
        if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.pixels(),
                                 frame.width() * 4) == 0) {
            m_captured = std::move(frame);
        } else {
            log::error("SdlRenderer: cannot read the frame back: {}", SDL_GetError());
        }
    }
    SDL_RenderPresent(m_renderer);
    for (auto it = m_uploads.begin(); it != m_uploads.end();) {
        if (m_frame - it->second.lastFrame > kUploadKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = m_uploads.erase(it);
        } else {
            ++it;
        }
    }
}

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
    if (u.texture == nullptr || w != texture.width() || h != texture.height()) {
        SDL_DestroyTexture(u.texture);
        u.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      texture.width(), texture.height());
        if (u.texture == nullptr) {
            log::error("SdlRenderer: cannot create a texture for {}: {}", texture.name(),
                       SDL_GetError());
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
        return;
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
    std::vector<int> sdlIndices(indices.begin(), indices.end());
    if (SDL_RenderGeometry(m_renderer, sdlTexture, sdlVertices.data(), int(sdlVertices.size()),
                           sdlIndices.data(), int(sdlIndices.size())) != 0) {
        log::error("SdlRenderer: drawing failed: {}", SDL_GetError());
    }
}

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

void SdlRenderer::onStencilBegin(float) {
    m_stencilEmpty = true;
}

void SdlRenderer::onStencilEnd() {
    if (m_stencilEmpty) {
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
    applyClip();
}

}  // namespace engine
