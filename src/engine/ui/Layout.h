// Layout: the panel widget. A box with an optional background (a colour, a picture stretched or
// nine-sliced to the box), optional clipping of its children to the box, and the container the
// layout loader builds dialogs from. Its children follow their layout rules after a resize.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class LayerColor;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class Layout : public Widget {
public:
    Layout();
    static Ptr<Layout> create() { return make<Layout>(); }

    /// A solid background colour (opacity 0 removes it).
    void setBackgroundColor(const Color3B& color, uint8_t opacity = 255);
    void removeBackgroundColor();
    /// A background picture filling the box; with cap insets it is nine-sliced.
    void setBackgroundImage(const std::string& fileOrFrame, const Rect& capInsets = {});
    void removeBackgroundImage();
    const std::string& getBackgroundImageFile() const { return m_backgroundFile; }

    /// Children show (and take touches) only inside the box.
    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    bool isClippingEnabled() const { return m_clipping; }
    /// Whether a world point lies inside the box.
    bool containsWorldPoint(const Vec2& worldPoint) const;

    void setContentSize(const Size& size) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform,
               bool parentDirty) override;

private:
    Ptr<LayerColor> m_backgroundColor;
    Ptr<Scale9Sprite> m_backgroundImage;
    std::string m_backgroundFile;
    bool m_clipping = false;
};

}  // namespace engine::ui
