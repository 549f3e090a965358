// Sprite: a textured quad from an image file, a texture rectangle or a sheet frame ("#name"),
// with flip, tint (node colour and opacity) and a blend mode for additive effects.
#pragma once

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

#include <array>
#include <memory>
#include <string>

namespace engine {

class Texture;
struct SpriteFrame;

/// Texture coordinates of a frame's four corners (bottom-left, bottom-right, top-left,
/// top-right of the picture as shown), turned frames included.
struct FrameUv {
    std::array<Vec2, 4> corner;
    /// The coordinates at a point of the frame, (0,0) bottom-left to (1,1) top-right.
    Vec2 at(float fx, float fy) const;
};
FrameUv frameUv(const SpriteFrame& frame, bool flipX = false, bool flipY = false);

class Sprite : public Node {
public:
    Sprite();
    static Ptr<Sprite> create() { return make<Sprite>(); }
    /// "#name" takes a frame from SpriteFrameCache, anything else an image file (a
    /// placeholder when the file or the frame is missing, with one log line).
    static Ptr<Sprite> create(const std::string& fileOrFrame);
    static Ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);
    static Ptr<Sprite> createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);

    void setTexture(const std::string& fileOrFrame);
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& getTexture() const;
    /// Shows `rect` (texture pixels, top-left origin) of the current texture.
    void setTextureRect(const Rect& rect);
    void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    void setSpriteFrame(const std::string& frameName);
    const std::shared_ptr<SpriteFrame>& getSpriteFrame() const { return m_frame; }

    void setFlippedX(bool flipped) { m_flipX = flipped; }
    void setFlippedY(bool flipped) { m_flipY = flipped; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }

    /// The quad in node space (bottom-left, bottom-right, top-left, top-right), trimming
    /// offsets applied; empty texture coordinates when there is no frame.
    std::array<Vertex, 4> localQuad() const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    std::shared_ptr<SpriteFrame> m_frame;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendMode m_blend = BlendMode::Alpha;
};

/// The frame for "#name" or an image file; a frame showing a placeholder when it is missing.
std::shared_ptr<SpriteFrame> frameForName(const std::string& fileOrFrame);
/// The node's colour and opacity as a vertex colour.
Color4B displayedColor4B(const Node& node);

}  // namespace engine
