/*
 * Wraps a Label child and keeps the widget's content size equal to the label's. Setters that can
 * alter the measured size end in fitToLabel, while colour and alignment go straight to the label.
 * The font file is held here in m_font, but the font size lives in the label.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

Text::Text() {
    // m_font already holds the default font here, since member initialisers run before the
    // constructor body.
    m_label = Label::createWithTTF("", m_font, 20.f);
    m_label->setAnchorPoint({0.f, 0.f});
    addChild(m_label);
}

Ptr<Text> Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    auto t = make<Text>();
    t->m_font = fontFile;
    t->m_label->setTTFFont(fontFile, fontSize);
    // Setting the text last means one fit measures both the new font and the new string.
    t->setString(text);
    return t;
}

void Text::setString(const std::string& text) {
    m_label->setString(text);
    fitToLabel();
}

const std::string& Text::getString() const {
    return m_label->getString();
}

void Text::setFontName(const std::string& fontFile) {
    m_font = fontFile;
    // The label takes file and size together, so the half that isn't changing is read back and
    // passed along.
    m_label->setTTFFont(fontFile, m_label->getFontSize());
    fitToLabel();
}

void Text::setFontSize(float size) {
    m_label->setTTFFont(m_font, size);
    fitToLabel();
}

float Text::getFontSize() const {
    return m_label->getFontSize();
}

void Text::setTextColor(const Color4B& color) {
    m_label->setTextColor(color);
}

const Color4B& Text::getTextColor() const {
    return m_label->getTextColor();
}

void Text::enableOutline(const Color4B& color, int width) {
    m_label->enableOutline(color, width);
    fitToLabel();
}

void Text::setTextAreaSize(const Size& size) {
    m_label->setDimensions(size.width, size.height);
    fitToLabel();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    m_label->setHorizontalAlignment(alignment);
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    m_label->setVerticalAlignment(alignment);
}

void Text::fitToLabel() {
    setContentSize(m_label->getContentSize());
}

}  // namespace engine::ui
