// Text: a TTF text widget (font, size, colour, outline, alignment, an optional text area that
// wraps). Its content size is the measured text, or the text area when one is set.
#pragma once

#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

class Text : public Widget {
public:
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

    Text();
    static Ptr<Text> create(const std::string& text = {},
                            const std::string& fontFile = kDefaultFont, float fontSize = 20.f);

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return m_font; }
    void setFontSize(float size);
    float getFontSize() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void enableOutline(const Color4B& color, int width);
    /// Wraps inside `size` (height 0: as tall as the text); an empty size turns wrapping off.
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    Label* getLabel() const { return m_label.get(); }

private:
    void fitToLabel();

    Ptr<Label> m_label;
    std::string m_font = kDefaultFont;
};

}  // namespace engine::ui
