/*
 * Shows a string through a bitmap-font Label child that is replaced whenever the font file
 * changes. The text is kept in m_text, so it outlives the label and can be set before any font is
 * chosen.
 */
#include "engine/ui/TextBMFont.h"

#include "engine/text/Label.h"

namespace engine::ui {

Ptr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fntFile) {
    auto t = make<TextBMFont>();
    t->m_text = text;
    t->setFntFile(fntFile);
    return t;
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    m_fnt = fntFile;
    if (m_label) {
        removeChild(m_label.get());
    }
    m_label = Label::createWithBMFont(m_fnt, m_text);
    m_label->setAnchorPoint({0.f, 0.f});
    addChild(m_label);
    rebuild();
}

void TextBMFont::setString(const std::string& text) {
    m_text = text;
    rebuild();
}

void TextBMFont::rebuild() {
    // Without a font there is no label yet; setFntFile later picks up the stored text.
    if (!m_label) {
        return;
    }
    m_label->setString(m_text);
    setContentSize(m_label->getContentSize());
}

}  // namespace engine::ui
