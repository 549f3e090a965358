// Shows part of a sprite by a percentage: as a bar growing from a chosen fixed end, or as a
// radial sweep clockwise from twelve o'clock (cooldown covers, shades, wave rings).
#pragma once

#include "engine/core/Node.h"

#include <vector>

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    ProgressTimer();
    static Ptr<ProgressTimer> create(const Ptr<Sprite>& sprite);

    void setSprite(const Ptr<Sprite>& sprite);
    const Ptr<Sprite>& getSprite() const { return m_sprite; }
    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    /// 0..100 (clamped).
    void setPercentage(float percent);
    float getPercentage() const { return m_percentage; }
    /// Bar: the point the bar grows from, (0,0) bottom-left to (1,1) top-right: x = 0 keeps
    /// the left end fixed, x = 1 the right end. Radial: the centre of the sweep.
    void setMidpoint(const Vec2& midpoint) { m_midpoint = midpoint; }
    const Vec2& getMidpoint() const { return m_midpoint; }
    /// Bar: how much each axis follows the percentage ((1,0) a horizontal bar, (0,1) a
    /// vertical one).
    void setBarChangeRate(const Vec2& rate) { m_barChangeRate = rate; }
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    /// Radial: sweep counter-clockwise instead.
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    /// The visible region as a fan of points in the sprite's 0..1 space.
    std::vector<Vec2> radialPolygon() const;

    Ptr<Sprite> m_sprite;
    Type m_type = Type::Radial;
    float m_percentage = 0.f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.f, 1.f};
    bool m_reverse = false;
};

}  // namespace engine
