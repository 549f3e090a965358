/*
 * Adds an optional colour, an optional picture and optional clipping to a plain widget box. Both
 * backgrounds are ordinary child nodes at very low z-orders, and setContentSize keeps them as
 * large as the box. Clipping wraps the base class's visit in a pushed and popped rectangle.
 */
#include "engine/ui/Layout.h"

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/render/Renderer.h"

#include <climits>

namespace engine::ui {

namespace {
// Backgrounds sit below every child the layout file adds.
constexpr int kBackgroundColorZ = INT_MIN + 1;
// One step above the colour, so a picture with transparent parts shows the colour behind it.
constexpr int kBackgroundImageZ = INT_MIN + 2;
}  // namespace

Layout::Layout() {
    setAnchorPoint({0.f, 0.f});
}

// The colour node is made once and then reused; later calls only change its colour and opacity.
void Layout::setBackgroundColor(const Color3B& color, uint8_t opacity) {
    if (!m_backgroundColor) {
        m_backgroundColor = LayerColor::create(Color4B(color, opacity), getContentSize().width,
                                               getContentSize().height);
        addChild(m_backgroundColor, kBackgroundColorZ);
    }
    m_backgroundColor->setColor(color);
    m_backgroundColor->setOpacity(opacity);
}

void Layout::removeBackgroundColor() {
    if (m_backgroundColor) {
        removeChild(m_backgroundColor.get());
        m_backgroundColor.reset();
    }
}

// Any earlier picture is removed first, so there is never more than one.
void Layout::setBackgroundImage(const std::string& fileOrFrame, const Rect& capInsets) {
    removeBackgroundImage();
    m_backgroundFile = fileOrFrame;
    m_backgroundImage = Scale9Sprite::create(fileOrFrame, capInsets);
    if (capInsets.size.width <= 0.f || capInsets.size.height <= 0.f) {
        // No insets: the whole picture is the centre, so it stretches plainly.
        Size original = m_backgroundImage->getOriginalSize();
        m_backgroundImage->setCapInsets(Rect(0, 0, original.width, original.height));
    }
    m_backgroundImage->setAnchorPoint({0.f, 0.f});
    m_backgroundImage->setContentSize(getContentSize());
    addChild(m_backgroundImage, kBackgroundImageZ);
}

void Layout::removeBackgroundImage() {
    if (m_backgroundImage) {
        removeChild(m_backgroundImage.get());
        m_backgroundImage.reset();
    }
    m_backgroundFile.clear();
}

void Layout::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (m_backgroundColor) {
        m_backgroundColor->setContentSize(size);
    }
    if (m_backgroundImage) {
        m_backgroundImage->setContentSize(size);
    }
}

// The test runs in the box's own space, so its position, scale and rotation are taken into
// account.
bool Layout::containsWorldPoint(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!isVisible()) {
        return;
    }
    // Without a renderer the children are still visited, just with no clipping.
    bool clip = renderer != nullptr && m_clipping;
    if (clip) {
        AffineTransform world = getNodeToParentTransform().concat(parentTransform);
        const Size& s = getContentSize();
        renderer->pushClipRect(world.applyRect(Rect(0, 0, s.width, s.height)));
    }
    Widget::visit(renderer, parentTransform, parentDirty);
    // Uses the saved flag rather than m_clipping, so push and pop stay paired even if clipping is
    // switched during the visit.
    if (clip) {
        renderer->popClipRect();
    }
}

}  // namespace engine::ui
