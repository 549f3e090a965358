/*
 * Cuts the picture with two vertical and two horizontal lines and draws the nine cells as a 4 by 4
 * vertex grid in one call. The caps keep their pixel size in node space while the middle column
 * and row take what is left of the content size. The grid is worked out on each draw, so new
 * insets or a new size take effect at the next one.
 */
#include "engine/nodes/Scale9Sprite.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Scale9Sprite> Scale9Sprite::create(const std::string& fileOrFrame, const Rect& capInsets) {
    return createWithSpriteFrame(frameForName(fileOrFrame), capInsets);
}

Ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame,
                                                      const Rect& capInsets) {
    auto s = make<Scale9Sprite>();
    s->setCapInsets(capInsets);
    s->setSpriteFrame(std::move(frame));
    return s;
}

void Scale9Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    m_frame = std::move(frame);
    // Overwrites any size set before, so a panel's size has to be set after its frame.
    setContentSize(getOriginalSize());
}

Size Scale9Sprite::getOriginalSize() const {
    // Measures the frame's rect, not originalSize as Sprite does, so trimmed borders do not count.
    return m_frame ? m_frame->rect.size : Size();
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (!m_frame || !m_frame->texture) {
        return;
    }
    Size pic = getOriginalSize();
    if (pic.width <= 0 || pic.height <= 0) {
        return;
    }
    Rect inset = m_capInsets;
    // One empty side is enough to replace the whole rectangle, position included.
    if (inset.size.width <= 0 || inset.size.height <= 0) {
        inset = {pic.width / 3, pic.height / 3, pic.width / 3, pic.height / 3};
    }
    // Picture-space cuts (x from the left, y from the top) and their node-space places.
    float left = std::clamp(inset.getMinX(), 0.f, pic.width);
    // A 100 wide picture with an inset at x 20, width 50, gives left 20 and right 30. The upper
    // bound keeps left + right within the picture, so the cuts cannot cross.
    float right = std::clamp(pic.width - inset.getMaxX(), 0.f, pic.width - left);
    float top = std::clamp(inset.getMinY(), 0.f, pic.height);
    float bottom = std::clamp(pic.height - inset.getMaxY(), 0.f, pic.height - top);
    Size cs = getContentSize();
    // Too small for both caps: shrink them in proportion.
    float kx = left + right > cs.width && left + right > 0 ? cs.width / (left + right) : 1.f;
    // Caps of 20 and 20 in a height of 30 give 0.75: each shrinks to 15 and the middle row has no
    // height left.
    float ky = top + bottom > cs.height && top + bottom > 0 ? cs.height / (top + bottom) : 1.f;
    float picX[4] = {0, left, pic.width - right, pic.width};
    // Insets count from the top but node y grows upwards, so the rows are listed from the bottom
    // to match nodeY. These cuts are not scaled by kx or ky, so a shrunken cap still shows its
    // whole picture part.
    float picYFromBottom[4] = {0, bottom, pic.height - top, pic.height};
    float nodeX[4] = {0, left * kx, cs.width - right * kx, cs.width};
    float nodeY[4] = {0, bottom * ky, cs.height - top * ky, cs.height};

    FrameUv uv = frameUv(*m_frame);
    Color4B c = displayedColor4B(*this);
    Vertex v[16];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            Vec2 local{nodeX[col], nodeY[row]};
            v[row * 4 + col] = {worldTransform.apply(local),
                                uv.at(picX[col] / pic.width, picYFromBottom[row] / pic.height), c};
        }
    }
    uint16_t indices[54];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // The cell's bottom-left vertex; +1 is its right neighbour and +4 the one above. Row
            // 1, column 2 gives 6 and the triangles 6-7-10 and 10-7-11.
            auto bl = uint16_t(row * 4 + col);
            uint16_t quad[6] = {bl,
                                uint16_t(bl + 1),
                                uint16_t(bl + 4),
                                uint16_t(bl + 4),
                                uint16_t(bl + 1),
                                uint16_t(bl + 5)};
            std::copy(quad, quad + 6, indices + n);
            n += 6;
        }
    }
    renderer.drawTriangles(m_frame->texture.get(), v, 16, indices, std::size_t(n),
                           BlendMode::Alpha);
}

}  // namespace engine
