/*
 * Shows one of up to three face pictures according to the widget's bright and pressed state, with
 * an optional title on top. Changes of files, or of the nine-slice mode, go through rebuild, which
 * replaces the face nodes, settles the size and ends in showState. State changes from the widget
 * base only call showState, which switches visibility and scale without creating nodes.
 */
#include "engine/ui/Button.h"

#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Text.h"

#include <climits>

namespace engine::ui {

Button::Button() {
    setTouchEnabled(true);
}

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                           const std::string& disabled) {
    auto b = make<Button>();
    b->loadTextures(normal, pressed, disabled);
    return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    m_files[Normal] = normal;
    m_files[Pressed] = pressed;
    m_files[Disabled] = disabled;
    rebuild();
}

void Button::setScale9Enabled(bool enabled) {
    if (enabled != m_scale9) {
        m_scale9 = enabled;
        rebuild();
    }
}

void Button::setCapInsets(const Rect& capInsets) {
    m_capInsets = capInsets;
    if (m_scale9) {
        rebuild();
    }
}

// Makes one face and adds it far below ordinary children. The centre anchor matters twice:
// setContentSize places faces at the button's middle, and the pressed zoom grows them evenly
// around it.
Ptr<Node> Button::makeFace(const std::string& file) {
    if (file.empty()) {
        return nullptr;
    }
    Ptr<Node> face;
    if (m_scale9) {
        face = Scale9Sprite::create(file, m_capInsets);
    } else {
        face = Sprite::create(file);
    }
    face->setAnchorPoint({0.5f, 0.5f});
    addChild(face, INT_MIN + 1);
    return face;
}

// The old size is read first, because a nine-slice button that already has a size keeps it through
// the rebuild; otherwise the normal picture decides. The closing setContentSize also centres the
// new faces.
void Button::rebuild() {
    Size size = getContentSize();
    for (auto& face : m_faces) {
        if (face) {
            removeChild(face.get());
            face.reset();
        }
    }
    // The loop index is the State value, so files and faces share the same order.
    for (int i = 0; i < 3; ++i) {
        m_faces[i] = makeFace(m_files[i]);
    }
    if (!m_scale9 || size.width <= 0.f || size.height <= 0.f) {
        // Plain pictures give the button their size.
        if (m_faces[Normal]) {
            size = m_faces[Normal]->getContentSize();
        }
    }
    setContentSize(size);
    showState();
}

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    for (auto& face : m_faces) {
        if (!face) {
            continue;
        }
        face->setPosition(size.width * 0.5f, size.height * 0.5f);
        if (m_scale9) {
            face->setContentSize(size);
        }
    }
    if (m_title) {
        m_title->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

// Not being bright outranks being pressed. A state without its own picture falls back to the
// normal face. While pressed, a zoom of 0.1 gives scale 1.1, applied to hidden faces too.
void Button::showState() {
    State state = !isBright() ? Disabled : isHighlighted() ? Pressed : Normal;
    if (!m_faces[state]) {
        state = Normal;
    }
    for (int i = 0; i < 3; ++i) {
        if (m_faces[i]) {
            m_faces[i]->setVisible(i == state);
        }
    }
    float scale = m_pressedZoom && isHighlighted() ? 1.f + m_zoomScale : 1.f;
    for (auto& face : m_faces) {
        if (face) {
            face->setScale(scale);
        }
    }
    if (m_title) {
        m_title->setScale(scale);
    }
}

void Button::onPressStateChanged() {
    showState();
}

void Button::onBrightStateChanged() {
    showState();
}

Text* Button::getTitleRenderer() {
    if (!m_title) {
        m_title = Text::create();
        m_title->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
        addChild(m_title, 1, kTitleName);
    }
    return m_title.get();
}

void Button::setTitleText(const std::string& text) {
    getTitleRenderer()->setString(text);
}

// Reads without creating: a button with no title yet gives an empty string and gains no child.
std::string Button::getTitleText() const {
    return m_title ? m_title->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontFile) {
    getTitleRenderer()->setFontName(fontFile);
}

void Button::setTitleFontSize(float size) {
    getTitleRenderer()->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    getTitleRenderer()->setTextColor(Color4B(color, 255));
}

}  // namespace engine::ui
