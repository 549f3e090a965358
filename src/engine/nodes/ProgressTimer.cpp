/*
 * Draws the part of a held sprite that the percentage selects. The sprite only supplies the frame,
 * flips, tint, opacity and blend mode, while position and size come from this node. draw() finds
 * the visible shape in a 0..1 space and maps each point to both a position and a texture
 * coordinate, so the picture is cut and not squeezed. Bars and full sweeps become one quad,
 * partial sweeps a fan from radialPolygon().
 */
#include "engine/nodes/ProgressTimer.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

ProgressTimer::ProgressTimer() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<ProgressTimer> ProgressTimer::create(const Ptr<Sprite>& sprite) {
    auto p = make<ProgressTimer>();
    p->setSprite(sprite);
    return p;
}

void ProgressTimer::setSprite(const Ptr<Sprite>& sprite) {
    m_sprite = sprite;
    // The size is copied here once; a later change to the sprite's size or frame does not reach
    // this node until setSprite is called again.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percent) {
    // NaN would pass through the clamp, so it becomes 0; infinities also become 0, not 100.
    m_percentage = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) : 0.f;
}

std::vector<Vec2> ProgressTimer::radialPolygon() const {
    float p = m_percentage / 100.f;
    Vec2 mid{std::clamp(m_midpoint.x, 0.f, 1.f), std::clamp(m_midpoint.y, 0.f, 1.f)};
    std::vector<Vec2> fan{mid, {mid.x, 1.f}};
    // The boundary walked clockwise from the top middle: corners at their angles.
    auto angleOf = [&](Vec2 q) {
        float a = std::atan2(q.x - mid.x, q.y - mid.y);  // 0 at 12 o'clock, clockwise
        return a < 0 ? a + 2 * std::numbers::pi_v<float> : a;
    };
    Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    // In reverse the left corners come first, and each is mirrored about mid.x before its angle is
    // measured, so the angles still grow along the list and the loop can stop at the first corner
    // beyond the sweep.
    if (m_reverse) {
        std::swap(corners[0], corners[3]);
        std::swap(corners[1], corners[2]);
    }
    // With the centre at (0.5, 0.5), 25% sweeps 90 degrees: corner (1,1) at 45 is kept, (1,0) at
    // 135 ends the loop, and the ray leaves at (1, 0.5).
    float sweep = p * 2 * std::numbers::pi_v<float>;
    for (const Vec2& c : corners) {
        float a = angleOf(m_reverse ? Vec2{2 * mid.x - c.x, c.y} : c);
        if (a >= sweep) {
            break;
        }
        fan.push_back(c);
    }
    // Where the sweep's ray leaves the unit square.
    float dx = std::sin(sweep) * (m_reverse ? -1.f : 1.f), dy = std::cos(sweep);
    // The smallest t is the first side the ray meets. Components near zero are skipped to avoid
    // dividing by them; sine and cosine are never both that small, so t is always replaced.
    float t = 1e9f;
    if (dx > 1e-6f)
        t = std::min(t, (1.f - mid.x) / dx);
    if (dx < -1e-6f)
        t = std::min(t, -mid.x / dx);
    if (dy > 1e-6f)
        t = std::min(t, (1.f - mid.y) / dy);
    if (dy < -1e-6f)
        t = std::min(t, -mid.y / dy);
    fan.push_back({mid.x + dx * t, mid.y + dy * t});
    return fan;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (!m_sprite || !m_sprite->getSpriteFrame() || !m_sprite->getTexture() ||
        m_percentage <= 0.f) {
        return;
    }
    const SpriteFrame& frame = *m_sprite->getSpriteFrame();
    FrameUv uv = frameUv(frame, m_sprite->isFlippedX(), m_sprite->isFlippedY());
    Size cs = getContentSize();
    Color4B color = displayedColor4B(*this);
    // The sprite itself is never visited, so its own colour and opacity are multiplied in here;
    // 255 leaves a channel unchanged.
    Color3B tint = m_sprite->getColor();
    color.r = uint8_t(color.r * tint.r / 255);
    color.g = uint8_t(color.g * tint.g / 255);
    color.b = uint8_t(color.b * tint.b / 255);
    color.a = uint8_t(color.a * m_sprite->getOpacity() / 255);
    auto vertexAt = [&](Vec2 f) {
        return Vertex{worldTransform.apply({f.x * cs.width, f.y * cs.height}), uv.at(f.x, f.y),
                      color};
    };
    const Texture* texture = m_sprite->getTexture().get();
    BlendMode blend = m_sprite->getBlendMode();

    if (m_type == Type::Bar) {
        float p = m_percentage / 100.f;
        auto span = [p](float rate, float mid) {
            // At 25% with rate 1, mid 0 gives 0..0.25, mid 1 gives 0.75..1 and mid 0.5 gives
            // 0.375..0.625. Rate 0 keeps the whole axis visible.
            float visible = 1.f - std::clamp(rate, 0.f, 1.f) * (1.f - p);
            float start = std::clamp(mid, 0.f, 1.f) * (1.f - visible);
            return std::pair{start, start + visible};
        };
        auto [x0, x1] = span(m_barChangeRate.x, m_midpoint.x);
        auto [y0, y1] = span(m_barChangeRate.y, m_midpoint.y);
        Vertex v[4] = {vertexAt({x0, y0}), vertexAt({x1, y0}), vertexAt({x0, y1}),
                       vertexAt({x1, y1})};
        static const uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
        renderer.drawTriangles(texture, v, 4, kIndices, 6, blend);
        return;
    }
    // Full sweeps end here and empty ones returned earlier, so radialPolygon() only sees
    // percentages strictly between 0 and 100.
    if (m_percentage >= 100.f) {
        Vertex v[4] = {vertexAt({0, 0}), vertexAt({1, 0}), vertexAt({0, 1}), vertexAt({1, 1})};
        static const uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
        renderer.drawTriangles(texture, v, 4, kIndices, 6, blend);
        return;
    }
    std::vector<Vec2> fan = radialPolygon();
    std::vector<Vertex> v;
    for (const Vec2& f : fan) {
        v.push_back(vertexAt(f));
    }
    std::vector<uint16_t> indices;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        indices.insert(indices.end(), {0, uint16_t(i), uint16_t(i + 1)});
    }
    renderer.drawTriangles(texture, v.data(), v.size(), indices.data(), indices.size(), blend);
}

}  // namespace engine
