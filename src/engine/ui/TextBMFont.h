// TextBMFont: a bitmap-font text widget (.fnt), used for digits and titles drawn as pictures.
// Its content size is the measured text.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Label;
}

namespace engine::ui {

class TextBMFont : public Widget {
public:
    TextBMFont() = default;
    static Ptr<TextBMFont> create(const std::string& text, const std::string& fntFile);

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fnt; }
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

private:
    void rebuild();

    std::string m_fnt;
    std::string m_text;
    Ptr<Label> m_label;
};

}  // namespace engine::ui
