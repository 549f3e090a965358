/*
 * Edits a UTF-8 string and mirrors it into a Label child, as plain text, password characters or a
 * placeholder. The weak g_attached is shared by all fields and names the one that handleSdlEvent
 * feeds. Edits change m_text, then call refresh, then fire the event, so a listener sees the
 * finished state. Lengths count code points, so cuts fall between characters and not inside them.
 */
#include "engine/ui/TextField.h"

#include "engine/text/Label.h"

#include <SDL.h>

#include <algorithm>

namespace engine::ui {

namespace {

// The one field that takes keyboard input; weak, so a field that is gone takes nothing.
WeakPtr<Node> g_attached;

// Counts the bytes that are not continuation bytes (binary 10xxxxxx). "aé" is the three bytes 61
// C3 A9 and counts as 2.
std::size_t utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        n += (c & 0xC0) != 0x80;
    }
    return n;
}

/// The byte length of the first `chars` code points.
std::size_t utf8Prefix(const std::string& s, std::size_t chars) {
    std::size_t i = 0;
    std::size_t seen = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stops at the lead byte of the first unwanted character, so the continuation bytes of
            // the last wanted one stay in. For "aé", 1 character gives 1 byte and 2 give 3; asking
            // for more than there are gives the whole size.
            if (seen == chars) {
                break;
            }
            ++seen;
        }
    }
    return i;
}

}  // namespace

TextField::TextField() {
    setTouchEnabled(true);
    m_label = Label::createWithTTF("", kDefaultFont, 20.f);
    m_label->setAnchorPoint({0.f, 0.f});
    addChild(m_label);
    refresh();
}

TextField::~TextField() = default;

Ptr<TextField> TextField::create(const std::string& placeholder, const std::string& fontFile,
                                 float fontSize) {
    auto f = make<TextField>();
    f->m_label->setTTFFont(fontFile, fontSize);
    f->setPlaceHolder(placeholder);
    return f;
}

void TextField::setString(const std::string& text) {
    m_text = text;
    if (m_maxLength > 0 && utf8Length(m_text) > static_cast<std::size_t>(m_maxLength)) {
        m_text.resize(utf8Prefix(m_text, static_cast<std::size_t>(m_maxLength)));
    }
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    refresh();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    m_placeholderColor = color;
    refresh();
}

void TextField::setTextColor(const Color4B& color) {
    m_textColor = color;
    refresh();
}

void TextField::setFontName(const std::string& fontFile) {
    m_label->setTTFFont(fontFile, m_label->getFontSize());
    refresh();
}

void TextField::setFontSize(float size) {
    m_label->setFontSize(size);
    refresh();
}

void TextField::setMaxLength(int length) {
    m_maxLength = length < 0 ? 0 : length;
    // Running the present text through setString cuts it to the new limit. The string is assigned
    // to itself there, which std::string allows.
    setString(m_text);
}

void TextField::setPasswordEnabled(bool enabled) {
    m_password = enabled;
    refresh();
}

void TextField::setPasswordStyleText(const std::string& passwordChar) {
    // An empty mask would make a typed password look like an empty field, so it falls back to "*".
    m_passwordChar = passwordChar.empty() ? "*" : passwordChar;
    refresh();
}

void TextField::insertText(const std::string& text) {
    std::string add = text;
    if (m_maxLength > 0) {
        std::size_t have = utf8Length(m_text);
        // With a limit of 5 and 3 characters present, room is 2 and "xyz" is cut to "xy". A full
        // field gets room 0, which leaves nothing to add and fires no event.
        std::size_t room = have >= static_cast<std::size_t>(m_maxLength)
                               ? 0
                               : static_cast<std::size_t>(m_maxLength) - have;
        add.resize(utf8Prefix(add, room));
    }
    if (add.empty()) {
        return;
    }
    m_text += add;
    refresh();
    fire(EventType::Insert);
}

void TextField::deleteBackward() {
    if (m_text.empty()) {
        return;
    }
    std::size_t chars = utf8Length(m_text);
    // Removes one whole code point: "aé" shrinks from 3 bytes to 1.
    m_text.resize(utf8Prefix(m_text, chars - 1));
    refresh();
    fire(EventType::Delete);
}

void TextField::attachWithIME() {
    auto previous = std::dynamic_pointer_cast<TextField>(g_attached.lock());
    if (previous.get() == this) {
        return;
    }
    // The old field must detach before g_attached is overwritten: detachWithIME does nothing for a
    // field that is no longer the attached one, so its Detach event would be lost. It also puts
    // the SDL stop before the new start.
    if (previous) {
        previous->detachWithIME();
    }
    g_attached = getPtr();
    SDL_StartTextInput();
    fire(EventType::Attach);
}

void TextField::detachWithIME() {
    if (!isAttached()) {
        return;
    }
    // Cleared before the event, so the listener already sees isAttached() as false.
    g_attached.reset();
    SDL_StopTextInput();
    fire(EventType::Detach);
}

bool TextField::isAttached() const {
    return g_attached.lock().get() == this;
}

bool TextField::handleSdlEvent(const SDL_Event& event) {
    // The locked pointer also keeps the field alive while its listener runs, even if the listener
    // removes it.
    auto field = std::dynamic_pointer_cast<TextField>(g_attached.lock());
    if (!field) {
        return false;
    }
    if (event.type == SDL_TEXTINPUT) {
        field->insertText(event.text.text);
        return true;
    }
    if (event.type == SDL_KEYDOWN) {
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            field->deleteBackward();
            return true;
        }
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            field->detachWithIME();
            return true;
        }
    }
    return false;
}

void TextField::touchEnded(const Vec2& worldPoint) {
    // Worked out before the base call, which clears the pressed state that isHighlighted reads. A
    // press cancelled by a scroll view is not highlighted, so scrolling over a field doesn't open
    // the keyboard.
    bool inside = isHighlighted() && isEnabled() && hitTest(worldPoint);
    auto keep = getPtr();
    Widget::touchEnded(worldPoint);
    if (inside) {
        attachWithIME();
    }
}

void TextField::onExit() {
    // A field leaving the tree gives up the keyboard; if another field is attached, this does
    // nothing.
    detachWithIME();
    Widget::onExit();
}

void TextField::refresh() {
    bool empty = m_text.empty();
    std::string shown;
    if (empty) {
        shown = m_placeholder;
    } else if (m_password) {
        // One mask per code point, not per byte, so "aé" shows two.
        for (std::size_t i = 0, n = utf8Length(m_text); i < n; ++i) {
            shown += m_passwordChar;
        }
    } else {
        shown = m_text;
    }
    m_label->setString(shown);
    m_label->setTextColor(empty ? m_placeholderColor : m_textColor);
    // Keep a tappable box even while empty.
    Size size = m_label->getContentSize();
    if (size.height <= 0.f) {
        size.height = m_label->getFontSize();
    }
    if (size.width < m_label->getFontSize()) {
        size.width = m_label->getFontSize();
    }
    // Each axis takes the larger of the present and the needed size. A box set to 200x30 stays so
    // around a 50x24 label, and the box doesn't shrink when text is deleted.
    Size own = getContentSize();
    setContentSize({std::max(own.width, size.width), std::max(own.height, size.height)});
}

void TextField::fire(EventType type) {
    if (m_eventCallback) {
        // The copy keeps the running function alive if the listener replaces itself.
        auto callback = m_eventCallback;
        callback(this, type);
    }
}

}  // namespace engine::ui
