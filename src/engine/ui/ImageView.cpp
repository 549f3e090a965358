/*
 * Shows one picture through either a plain sprite or a nine-slice sprite, at most one of which
 * exists at a time. Changing the file or the mode rebuilds that child, and setContentSize then
 * fits it to the widget.
 */
#include "engine/ui/ImageView.h"

#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"

#include <climits>

namespace engine::ui {

Ptr<ImageView> ImageView::create(const std::string& fileOrFrame) {
    auto view = make<ImageView>();
    if (!fileOrFrame.empty()) {
        view->loadTexture(fileOrFrame);
    }
    return view;
}

void ImageView::loadTexture(const std::string& fileOrFrame) {
    m_file = fileOrFrame;
    rebuild();
}

void ImageView::setScale9Enabled(bool enabled) {
    if (enabled != m_scale9) {
        m_scale9 = enabled;
        rebuild();
    }
}

void ImageView::setCapInsets(const Rect& capInsets) {
    m_capInsets = capInsets;
    if (m_sprite9) {
        m_sprite9->setCapInsets(capInsets);
    }
}

// The nine-slice branch keeps a size set earlier and uses the picture's own only when a side is
// zero. m_textureSize has to be stored before setContentSize, which divides by it for a plain
// sprite.
void ImageView::rebuild() {
    Size size = getContentSize();
    if (m_sprite) {
        removeChild(m_sprite.get());
        m_sprite.reset();
    }
    if (m_sprite9) {
        removeChild(m_sprite9.get());
        m_sprite9.reset();
    }
    if (m_file.empty()) {
        return;
    }
    if (m_scale9) {
        m_sprite9 = Scale9Sprite::create(m_file, m_capInsets);
        m_sprite9->setAnchorPoint({0.f, 0.f});
        m_textureSize = m_sprite9->getOriginalSize();
        addChild(m_sprite9, INT_MIN + 1);
        setContentSize(size.width > 0.f && size.height > 0.f ? size : m_textureSize);
    } else {
        m_sprite = Sprite::create(m_file);
        m_sprite->setAnchorPoint({0.f, 0.f});
        m_textureSize = m_sprite->getContentSize();
        addChild(m_sprite, INT_MIN + 1);
        setContentSize(m_textureSize);
    }
}

// A plain 100x50 picture given the size 200x50 is scaled by 2 and 1. The check for zero sides
// prevents a division by zero.
void ImageView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (m_sprite9) {
        m_sprite9->setContentSize(size);
    } else if (m_sprite && m_textureSize.width > 0.f && m_textureSize.height > 0.f) {
        // A plain picture given another size stretches to it.
        m_sprite->setScale(size.width / m_textureSize.width, size.height / m_textureSize.height);
    }
}

}  // namespace engine::ui
