/*
 * Draws a sprite frame as one textured quad, and holds the frame, texture coordinate and colour
 * helpers that other nodes share. Names, textures and rectangles all end in the setSpriteFrame
 * overload taking a pointer, which stores the frame and resets the content size. On drawing,
 * localQuad() places the frame in node space with coordinates from frameUv(), and draw() applies
 * the world transform. Corners run bottom-left, bottom-right, top-left, top-right throughout, and
 * the index lists rely on that order.
 */
#include "engine/nodes/Sprite.h"

#include "engine/platform/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <set>

namespace engine {

Vec2 FrameUv::at(float fx, float fy) const {
    // Interpolates along the bottom and top edges by fx, then between them by fy. Working from
    // corners instead of a rectangle lets turned and flipped frames need no special case.
    Vec2 bottom = corner[0] + (corner[1] - corner[0]) * fx;
    Vec2 top = corner[2] + (corner[3] - corner[2]) * fx;
    return bottom + (top - bottom) * fy;
}

FrameUv frameUv(const SpriteFrame& frame, bool flipX, bool flipY) {
    FrameUv uv;
    // Without a texture the divisor is 1, so the coordinates stay in pixels and nothing is
    // dereferenced.
    float tw = frame.texture ? float(frame.texture->width()) : 1.f;
    float th = frame.texture ? float(frame.texture->height()) : 1.f;
    const Rect& r = frame.rect;
    Vec2 bl, br, tl, tr;  // texture pixels
    // rect.size keeps the upright size: a 40 x 20 frame takes up 20 x 40 texture pixels, with its
    // top-left at (x + 20, y) and its top-right at (x + 20, y + 40).
    if (frame.rotated) {
        // Stored turned 90° clockwise: the region is height x width.
        tl = {r.origin.x + r.size.height, r.origin.y};
        tr = {r.origin.x + r.size.height, r.origin.y + r.size.width};
        bl = {r.origin.x, r.origin.y};
        br = {r.origin.x, r.origin.y + r.size.width};
    } else {
        tl = {r.origin.x, r.origin.y};
        tr = {r.origin.x + r.size.width, r.origin.y};
        bl = {r.origin.x, r.origin.y + r.size.height};
        br = {r.origin.x + r.size.width, r.origin.y + r.size.height};
    }
    // Flipping after the turn is resolved means the swaps act on the upright picture, however it
    // is stored.
    if (flipX) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (flipY) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    auto norm = [&](Vec2 p) { return Vec2{p.x / tw, p.y / th}; };
    uv.corner = {norm(bl), norm(br), norm(tl), norm(tr)};
    return uv;
}

std::shared_ptr<SpriteFrame> frameForName(const std::string& fileOrFrame) {
    if (!fileOrFrame.empty() && fileOrFrame.front() == '#') {
        // The frame cache is asked first on each call, so a frame loaded later is found by later
        // calls; sprites that already took the placeholder keep it.
        if (auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(fileOrFrame)) {
            return frame;
        }
        static std::set<std::string> reported;
        // insert().second is true only the first time a name is seen, which limits the warning to
        // one per name.
        if (reported.insert(fileOrFrame).second) {
            log::warn("Sprite: frame {} is not loaded; using a placeholder", fileOrFrame);
        }
        auto& cache = TextureCache::getInstance();
        // The placeholder is cached under the full name with its '#', so repeated misses can share
        // one texture.
        auto texture = cache.getTextureForKey(fileOrFrame);
        if (!texture) {
            texture = TextureCache::makePlaceholder(fileOrFrame.substr(1));
            cache.addTexture(texture, fileOrFrame);
        }
        return SpriteFrame::fromTexture(texture);
    }
    return SpriteFrame::fromTexture(TextureCache::getInstance().addImage(fileOrFrame));
}

Color4B displayedColor4B(const Node& node) {
    return Color4B(node.getDisplayedColor(), node.getDisplayedOpacity());
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Sprite> Sprite::create(const std::string& fileOrFrame) {
    auto sprite = make<Sprite>();
    sprite->setTexture(fileOrFrame);
    return sprite;
}

Ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    auto sprite = make<Sprite>();
    sprite->setTexture(std::move(texture));
    return sprite;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    auto sprite = make<Sprite>();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

void Sprite::setTexture(const std::string& fileOrFrame) {
    setSpriteFrame(frameForName(fileOrFrame));
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    setSpriteFrame(SpriteFrame::fromTexture(std::move(texture)));
}

const std::shared_ptr<Texture>& Sprite::getTexture() const {
    // The function returns a reference, so the case without a frame needs an empty pointer that
    // outlives the call.
    static const std::shared_ptr<Texture> none;
    return m_frame ? m_frame->texture : none;
}

void Sprite::setTextureRect(const Rect& rect) {
    // Builds a new frame because the current one may be shared with other sprites, which must not
    // change.
    auto frame = std::make_shared<SpriteFrame>();
    frame->texture = getTexture();
    frame->rect = rect;
    frame->originalSize = rect.size;
    setSpriteFrame(std::move(frame));
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    m_frame = std::move(frame);
    // Uses the untrimmed size, so frames trimmed differently keep the same bounds. It also
    // discards a custom content size, which has to be set again after a frame change.
    setContentSize(m_frame ? m_frame->originalSize : Size());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    // Adds the '#' that frameForName needs to look in the frame cache: "hero" becomes "#hero". An
    // empty name stays as it is and takes the image file path.
    setSpriteFrame(
        frameForName(frameName.empty() || frameName.front() == '#' ? frameName : "#" + frameName));
}

std::array<Vertex, 4> Sprite::localQuad() const {
    std::array<Vertex, 4> q{};
    if (!m_frame) {
        return q;
    }
    const SpriteFrame& f = *m_frame;
    Size cs = getContentSize();
    // The trimmed rectangle sits at its offset from the centre, scaled with the content size.
    float sx = f.originalSize.width > 0 ? cs.width / f.originalSize.width : 1.f;
    // A frame with no original size falls back to scale 1 instead of dividing by zero.
    float sy = f.originalSize.height > 0 ? cs.height / f.originalSize.height : 1.f;
    float w = f.rect.size.width * sx, h = f.rect.size.height * sy;
    // Mirroring moves the trimmed piece to the other side of the centre, so its offset changes
    // sign with the flip.
    float ox = f.offset.x * (m_flipX ? -1.f : 1.f), oy = f.offset.y * (m_flipY ? -1.f : 1.f);
    // An original width of 100, rect width 60, offset 10 and content width 200 give sx 2, w 120
    // and x0 = 40 + 20 = 60.
    float x0 = (cs.width - w) * 0.5f + ox * sx;
    float y0 = (cs.height - h) * 0.5f + oy * sy;
    FrameUv uv = frameUv(f, m_flipX, m_flipY);
    Color4B c = displayedColor4B(*this);
    q[0] = {{x0, y0}, uv.corner[0], c};
    q[1] = {{x0 + w, y0}, uv.corner[1], c};
    q[2] = {{x0, y0 + h}, uv.corner[2], c};
    q[3] = {{x0 + w, y0 + h}, uv.corner[3], c};
    return q;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    // localQuad() copes with a missing frame, but drawing also needs the texture, so either one
    // missing draws nothing.
    if (!m_frame || !m_frame->texture) {
        return;
    }
    static const uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
    auto quad = localQuad();
    for (Vertex& v : quad) {
        v.position = worldTransform.apply(v.position);
    }
    renderer.drawTriangles(m_frame->texture.get(), quad.data(), 4, kIndices, 6, m_blend);
}

}  // namespace engine
