/*
 * Draws a box with a cross over it and flips the cross on each completed click. loadTextures must
 * run before there is anything to show, so the setters check for missing sprites.
 */
#include "engine/ui/CheckBox.h"

#include "engine/nodes/Sprite.h"

#include <climits>

namespace engine::ui {

CheckBox::CheckBox() {
    setTouchEnabled(true);
}

Ptr<CheckBox> CheckBox::create(const std::string& box, const std::string& cross) {
    auto c = make<CheckBox>();
    c->loadTextures(box, cross);
    return c;
}

void CheckBox::loadTextures(const std::string& box, const std::string& cross) {
    for (auto* sprite : {&m_box, &m_cross}) {
        if (*sprite) {
            removeChild(sprite->get());
            sprite->reset();
        }
    }
    m_box = Sprite::create(box);
    m_cross = Sprite::create(cross);
    Size size = m_box->getContentSize();
    setContentSize(size);
    for (auto* sprite : {&m_box, &m_cross}) {
        (*sprite)->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(*sprite, INT_MIN + 1);
    }
    // New sprites take on the current selection and tint, so swapping pictures doesn't lose the
    // state.
    m_cross->setVisible(m_selected);
    onBrightStateChanged();
}

void CheckBox::setSelected(bool selected) {
    m_selected = selected;
    if (m_cross) {
        m_cross->setVisible(selected);
    }
}

// The hit is decided before the base handler runs, as that may change the pressed state. The kept
// pointer holds the box alive if a listener removes it, and the callback is copied so a listener
// may replace itself while running.
void CheckBox::touchEnded(const Vec2& worldPoint) {
    bool inside = isHighlighted() && isEnabled() && hitTest(worldPoint);
    auto keep = getPtr();
    Widget::touchEnded(worldPoint);
    if (inside) {
        setSelected(!m_selected);
        if (m_selectCallback) {
            auto callback = m_selectCallback;
            callback(this, m_selected);
        }
    }
}

void CheckBox::onBrightStateChanged() {
    // The disabled look is a grey tint of both pictures.
    Color3B tint = isBright() ? Color3B::WHITE : Color3B::GRAY;
    if (m_box) {
        m_box->setColor(tint);
        m_cross->setColor(tint);
    }
}

}  // namespace engine::ui
