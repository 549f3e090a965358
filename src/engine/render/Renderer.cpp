/*
 * Collects triangles into batches, maps them from world to output pixels and hands them to the
 * backend's virtual methods. A batch ends when the texture or blend mode changes, when it would
 * grow too large, or when the clip or stencil state changes. That last flush comes before the
 * state change, so queued triangles are drawn under the state they were issued in. Drawing belongs
 * between beginFrame, which resets batch, clip and stencil state, and endFrame, which submits the
 * rest.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x);
    int y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w);
    int y1 = std::min(y + h, o.y + o.h);
    // Rectangles that do not overlap give a size of 0, never a negative one.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Renderer::Renderer(int outputWidth, int outputHeight) {
    setOutputSize(outputWidth, outputHeight);
}

void Renderer::setOutputSize(int width, int height) {
    // At least one pixel, so the view scale stays above 0 and the view can be inverted.
    m_outputWidth = std::max(1, width);
    m_outputHeight = std::max(1, height);
    if (!m_designSizeSet) {
        m_designSize = {float(m_outputWidth), float(m_outputHeight)};
    }
    updateView();
}

void Renderer::setDesignSize(const Size& designSize) {
    if (designSize.width <= 0.f || designSize.height <= 0.f) {
        return;
    }
    m_designSize = designSize;
    m_designSizeSet = true;
    updateView();
}

void Renderer::updateView() {
    // The smaller ratio fits the whole design area. For 1136 x 640 in 1920 x 1080 it is 1.6875,
    // giving 1917 x 1080 with left = 1 and top = 0.
    float scale =
        std::min(m_outputWidth / m_designSize.width, m_outputHeight / m_designSize.height);
    float w = m_designSize.width * scale;
    float h = m_designSize.height * scale;
    float left = std::floor((m_outputWidth - w) * 0.5f);
    float top = std::floor((m_outputHeight - h) * 0.5f);
    // y up in the world, y down in the output.
    m_view = {scale, 0.f, 0.f, -scale, left, top + h};
    m_viewport = {int(left), int(top), int(std::lround(w)), int(std::lround(h))};
    m_viewport = m_viewport.intersect({0, 0, m_outputWidth, m_outputHeight});
    // Open clips are in pixels of the old view, so they are dropped.
    m_clipStack.assign(1, m_viewport);
}

Vec2 Renderer::outputToWorld(const Vec2& pixel) const {
    return m_view.inverted().apply(pixel);
}

void Renderer::beginFrame(const Color4B& clearColor) {
    m_stats = {};
    m_batchVertices.clear();
    m_batchIndices.clear();
    m_batchTexture = nullptr;
    m_clipStack.assign(1, m_viewport);
    m_stencil = {};
    m_stencilWriting.clear();
    onBeginFrame(clearColor);
    onClipChanged(currentClip());
}

void Renderer::endFrame() {
    flush();
    onEndFrame();
}

void Renderer::drawTriangles(const Texture* texture, const Vertex* vertices,
                             std::size_t vertexCount, const uint16_t* indices,
                             std::size_t indexCount, BlendMode blend) {
    if (vertexCount == 0 || indexCount < 3) {
        return;
    }
    // Indices are 16 bits wide, which limits the vertices one batch can address.
    if (texture != m_batchTexture || blend != m_batchBlend ||
        m_batchVertices.size() + vertexCount > 0xFFFF) {
        flush();
        m_batchTexture = texture;
        m_batchBlend = blend;
    }
    // Leftover indices that form no full triangle are dropped: 8 become 6.
    const std::size_t whole = indexCount - indexCount % 3;
    uint16_t highest = 0;  // a loop without exits, which the compiler vectorises
    for (std::size_t i = 0; i < whole; ++i) {
        highest = std::max(highest, indices[i]);
    }
    if (highest >= vertexCount) {
        return;  // a bad index would read outside the vertices: the whole call is dropped
    }
    // Copied in whole (no per-element growth checks), then mapped in place.
    const std::size_t base = m_batchVertices.size();
    m_batchVertices.insert(m_batchVertices.end(), vertices, vertices + vertexCount);
    for (auto it = m_batchVertices.begin() + static_cast<std::ptrdiff_t>(base);
         it != m_batchVertices.end(); ++it) {
        it->position = m_view.apply(it->position);
    }
    // New indices count from this call's first vertex and are shifted by `base`: with 4 vertices
    // already queued, index 2 becomes 6.
    const std::size_t indexBase = m_batchIndices.size();
    m_batchIndices.insert(m_batchIndices.end(), indices, indices + whole);
    for (auto it = m_batchIndices.begin() + static_cast<std::ptrdiff_t>(indexBase);
         it != m_batchIndices.end(); ++it) {
        *it = static_cast<uint16_t>(base + *it);
    }
    m_stats.triangles += int(whole / 3);
}

void Renderer::flush() {
    if (m_batchIndices.empty()) {
        m_batchVertices.clear();
        return;
    }
    renderBatch(m_batchTexture, m_batchVertices, m_batchIndices, m_batchBlend);
    ++m_stats.batches;
    m_batchVertices.clear();
    m_batchIndices.clear();
}

void Renderer::pushClipRect(const Rect& worldRect) {
    flush();
    Rect r = m_view.applyRect(worldRect);
    // Edges are rounded rather than sizes, so rectangles that touch in the world share a pixel
    // edge.
    int x0 = int(std::lround(r.getMinX()));
    int y0 = int(std::lround(r.getMinY()));
    int x1 = int(std::lround(r.getMaxX()));
    int y1 = int(std::lround(r.getMaxY()));
    m_clipStack.push_back(currentClip().intersect({x0, y0, x1 - x0, y1 - y0}));
    onClipChanged(currentClip());
}

void Renderer::popClipRect() {
    // The bottom entry is the viewport and stays, because currentClip() needs one; a surplus pop
    // does nothing.
    if (m_clipStack.size() <= 1) {
        return;
    }
    flush();
    m_clipStack.pop_back();
    onClipChanged(currentClip());
}

void Renderer::beginStencilMask(float alphaThreshold) {
    flush();
    m_stencil.writing = true;
    m_stencil.alphaThreshold = alphaThreshold;
    ++m_stencil.depth;
    m_stencilWriting.push_back(true);
    onStencilBegin(alphaThreshold);
}

void Renderer::endStencilMask() {
    if (m_stencilWriting.empty() || !m_stencilWriting.back()) {
        return;
    }
    // Submits the mask's own triangles while the backend is still writing the mask.
    flush();
    m_stencilWriting.back() = false;
    m_stencil.writing = false;
    onStencilEnd();
}

void Renderer::popStencilMask() {
    if (m_stencilWriting.empty()) {
        return;
    }
    // Closes a mask that is still being written; otherwise it does nothing. The flush after it
    // draws the masked content before the mask goes away.
    endStencilMask();
    flush();
    m_stencilWriting.pop_back();
    --m_stencil.depth;
    onStencilPop();
}

}  // namespace engine
