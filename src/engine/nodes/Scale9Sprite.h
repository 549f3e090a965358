// A nine-slice sprite: the corners keep their size, the edges stretch along one axis and the
// centre along both, so one small frame picture fits panels of any content size.
#pragma once

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace engine {

struct SpriteFrame;

class Scale9Sprite : public Node {
public:
    Scale9Sprite();
    /// `capInsets` is the centre rectangle in the picture's pixels (top-left origin); an empty
    /// one takes the middle third of each side.
    static Ptr<Scale9Sprite> create(const std::string& fileOrFrame, const Rect& capInsets = {});
    static Ptr<Scale9Sprite> createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame,
                                                   const Rect& capInsets = {});

    void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    const std::shared_ptr<SpriteFrame>& getSpriteFrame() const { return m_frame; }
    void setCapInsets(const Rect& capInsets) { m_capInsets = capInsets; }
    const Rect& getCapInsets() const { return m_capInsets; }
    /// The picture's own size.
    Size getOriginalSize() const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    std::shared_ptr<SpriteFrame> m_frame;
    Rect m_capInsets;
};

}  // namespace engine
