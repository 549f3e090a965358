// Label: text drawn with a TrueType font (size, colour, outline, shadow, wrapping inside set
// dimensions, alignment) or with a bitmap font (.fnt). The content size is the measured text
// (or the dimensions when set). Glyphs come from a shared cache, so changing the text every
// frame only lays out quads.
#pragma once

#include "engine/core/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class BMFont;
class Texture;
class TtfFont;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    Label();
    /// `dimensions`: width 0 = one line per newline, no wrap; height 0 = as tall as the text.
    static Ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                    float fontSize, const Size& dimensions = {},
                                    TextHAlignment hAlignment = TextHAlignment::Left,
                                    TextVAlignment vAlignment = TextVAlignment::Top);
    static Ptr<Label> createWithBMFont(const std::string& fntFile, const std::string& text,
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       float maxLineWidth = 0.f);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setTTFFont(const std::string& fontFile, float fontSize);
    void setBMFontFilePath(const std::string& fntFile);
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }

    /// Multiplies with the node colour and opacity (bitmap fonts keep their page colours
    /// under a white text colour).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_textColor; }
    /// TTF only: an outline `width` pixels wide around every glyph.
    void enableOutline(const Color4B& color, int width);
    void enableShadow(const Color4B& color = {0, 0, 0, 128}, const Size& offset = {2, -2});
    /// Removes outline and shadow.
    void disableEffect();

    void setDimensions(float width, float height);
    Size getDimensions() const { return m_dimensions; }
    /// Wrap width without a fixed height.
    void setMaxLineWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    void setAlignment(TextHAlignment h, TextVAlignment v = TextVAlignment::Top);
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }
    int getStringNumLines() const { return m_lineCount; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    enum class Pass { Shadow, Outline, Fill };
    struct Quad {
        Pass pass = Pass::Fill;
        const Texture* page = nullptr;
        Rect dst;  ///< node space
        Rect src;  ///< page pixels, top-left origin
    };
    void updateLayout();
    void layoutTtf();
    void layoutBMFont();

    std::string m_text;
    std::string m_fontFile;
    std::string m_fntFile;
    float m_fontSize = 12.f;
    Color4B m_textColor = Color4B::WHITE;
    Color4B m_outlineColor = Color4B::BLACK;
    int m_outlineWidth = 0;
    bool m_shadow = false;
    Color4B m_shadowColor{0, 0, 0, 128};
    Size m_shadowOffset{2, -2};
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::Left;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
    int m_lineCount = 0;
    std::shared_ptr<BMFont> m_bmFont;
    std::vector<Quad> m_quads;
};

}  // namespace engine
