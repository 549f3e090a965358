// RichText: one block of mixed content laid out in lines: text runs (each with its own font,
// size and colour), pictures, ready-made nodes and line breaks. With a wrapping width the
// content breaks into lines no wider than it (at spaces, or between CJK characters) and the
// widget takes that width; without one, only line breaks start new lines.
#pragma once

#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace engine::ui {

struct RichElement {
    enum class Kind { Text, Image, Node, NewLine };
    Kind kind = Kind::Text;
    std::string text;  ///< Text
    std::string font = "fonts/DejaVuSans.ttf";
    float fontSize = 20.f;
    Color3B color;
    uint8_t opacity = 255;
    std::string file;   ///< Image: a file or "#frame"
    float scale = 1.f;  ///< Image
    Ptr<Node> node;     ///< Node

    static RichElement makeText(std::string text, Color3B color = Color3B::WHITE,
                                float fontSize = 20.f);
    static RichElement makeImage(std::string file, float scale = 1.f);
    static RichElement makeNode(Ptr<Node> node);
    static RichElement makeNewLine();
};

class RichText : public Widget {
public:
    RichText() = default;
    static Ptr<RichText> create() { return make<RichText>(); }

    void pushBackElement(RichElement element);
    void insertElement(RichElement element, std::size_t index);
    void removeElement(std::size_t index);
    const std::vector<RichElement>& getElements() const { return m_elements; }
    /// 0: no wrapping.
    void setWrapWidth(float width);
    float getWrapWidth() const { return m_wrapWidth; }
    /// Vertical space between lines.
    void setLineSpacing(float spacing);
    /// Lays the elements out now (setters do it too).
    void formatText();
    /// The number of lines of the last layout.
    int getLineCount() const { return m_lineCount; }

private:
    std::vector<RichElement> m_elements;
    float m_wrapWidth = 0.f;
    float m_lineSpacing = 0.f;
    int m_lineCount = 0;
    std::vector<Ptr<Node>> m_laidOut;
};

}  // namespace engine::ui
