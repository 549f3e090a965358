/*
 * Turns a list of elements into positioned child nodes, and rebuilds the whole layout on each
 * change to the list or to the wrap settings. formatText works in two passes: the first makes or
 * fetches a node for each element and sorts the nodes into lines by width, the second knows the
 * line heights and can therefore set positions from the top down. An element's kind decides which
 * of its fields are read. Text is cut by breakPieces and regrouped into runs, each shown by one
 * label.
 */
#include "engine/ui/RichText.h"

#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/TtfFont.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

RichElement RichElement::makeText(std::string text, Color3B color, float fontSize) {
    RichElement e;
    e.kind = Kind::Text;
    e.text = std::move(text);
    e.color = color;
    e.fontSize = fontSize;
    return e;
}

RichElement RichElement::makeImage(std::string file, float scale) {
    RichElement e;
    e.kind = Kind::Image;
    e.file = std::move(file);
    e.scale = scale;
    return e;
}

RichElement RichElement::makeNode(Ptr<Node> node) {
    RichElement e;
    e.kind = Kind::Node;
    e.node = std::move(node);
    return e;
}

RichElement RichElement::makeNewLine() {
    RichElement e;
    e.kind = Kind::NewLine;
    return e;
}

namespace {

/// Splits UTF-8 text into pieces a line may break after: a word with its trailing spaces, or
/// one CJK character.
std::vector<std::string> breakPieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::string current;
    std::size_t i = 0;
    while (i < text.size()) {
        // The lead byte gives the length of the UTF-8 sequence; a stray continuation byte is taken
        // as a piece of one byte.
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t len = lead < 0x80    ? 1
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                          : lead >= 0xC0 ? 2
                                         : 1;
        len = std::min(len, text.size() - i);
        std::string ch = text.substr(i, len);
        i += len;
        std::u32string decoded = decodeUtf8(ch);
        char32_t c = decoded.empty() ? U'?' : decoded[0];
        if (isWideBreakable(c)) {
            if (!current.empty()) {
                pieces.push_back(current);
                current.clear();
            }
            pieces.push_back(ch);
            continue;
        }
        if (ch == "\n") {
            if (!current.empty()) {
                pieces.push_back(current);
                current.clear();
            }
            pieces.push_back(ch);
            continue;
        }
        // A space joins the piece before it, and the next other character starts a new one: "ab
        // cd" gives "ab  " and "cd".
        bool space = ch == " ";
        if (!space && !current.empty() && current.back() == ' ') {
            pieces.push_back(current);
            current.clear();
        }
        current += ch;
    }
    if (!current.empty()) {
        pieces.push_back(current);
    }
    return pieces;
}

// A node and the room it takes in its line, which can differ from its content size because of
// scale or trailing spaces.
struct Placed {
    Ptr<Node> node;
    Size box;
};

}  // namespace

void RichText::pushBackElement(RichElement element) {
    m_elements.push_back(std::move(element));
    formatText();
}

void RichText::insertElement(RichElement element, std::size_t index) {
    index = std::min(index, m_elements.size());
    m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(index), std::move(element));
    formatText();
}

void RichText::removeElement(std::size_t index) {
    if (index < m_elements.size()) {
        m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
        formatText();
    }
}

void RichText::setWrapWidth(float width) {
    // A negative width becomes 0, which means no wrapping.
    m_wrapWidth = std::max(0.f, width);
    formatText();
}

void RichText::setLineSpacing(float spacing) {
    m_lineSpacing = spacing;
    formatText();
}

void RichText::formatText() {
    // Detaching comes first: it clears what the last layout showed, including nodes of elements
    // since removed, and leaves this widget's own node elements without a parent, as the check
    // below requires.
    for (const auto& node : m_laidOut) {
        node->removeFromParent(false);  // node elements are laid out again
    }
    m_laidOut.clear();

    std::vector<std::vector<Placed>> lines(1);
    float lineWidth = 0.f;
    auto newLine = [&] {
        lines.emplace_back();
        lineWidth = 0.f;
    };
    auto place = [&](Ptr<Node> node, Size box) {
        // With a wrap width of 100 and 70 already used, a box of 40 goes to a new line. At the
        // start of a line it is placed however wide it is, so no empty line is left above it.
        if (m_wrapWidth > 0.f && lineWidth > 0.f && lineWidth + box.width > m_wrapWidth) {
            newLine();
        }
        lines.back().push_back({std::move(node), box});
        lineWidth += box.width;
    };
    auto makeLabel = [](const RichElement& e, const std::string& text) {
        auto label = Label::createWithTTF(text, e.font, e.fontSize);
        label->setColor(e.color);
        label->setOpacity(e.opacity);
        label->setAnchorPoint({0.f, 0.f});
        return label;
    };
    // A label drops trailing spaces from its size, but between runs they must keep their room.
    auto widthOf = [&makeLabel](const RichElement& e, const std::string& text) {
        if (text.empty() || text.back() != ' ') {
            return makeLabel(e, text)->getContentSize().width;
        }
        // A closing bar makes the spaces count, and its own width is taken off again: if "ab |"
        // measures 36 and "|" measures 6, "ab " takes 30.
        return makeLabel(e, text + "|")->getContentSize().width -
               makeLabel(e, "|")->getContentSize().width;
    };
    auto placeRun = [&](const RichElement& e, const std::string& text) {
        auto label = makeLabel(e, text);
        Size box = label->getContentSize();
        box.width = widthOf(e, text);
        place(label, box);
    };

    for (const auto& e : m_elements) {
        switch (e.kind) {
            case RichElement::Kind::NewLine:
                newLine();
                break;
            case RichElement::Kind::Image: {
                auto sprite = Sprite::create(e.file);
                sprite->setScale(e.scale);
                Size s = sprite->getContentSize();
                // The room taken is the scaled size; the absolute value keeps it positive for a
                // mirrored picture.
                place(sprite, {s.width * std::fabs(e.scale), s.height * std::fabs(e.scale)});
                break;
            }
            case RichElement::Kind::Node: {
                // Nodes from the last layout were detached above, so one that still has a parent
                // belongs elsewhere and is left out.
                if (!e.node || e.node->getParent() != nullptr) {
                    break;
                }
                Size s = e.node->getContentSize();
                place(e.node, {s.width * std::fabs(e.node->getScaleX()),
                               s.height * std::fabs(e.node->getScaleY())});
                break;
            }
            case RichElement::Kind::Text: {
                // Fill the current line piece by piece; a piece that does not fit starts the
                // next line (a piece wider than a whole line stands alone on it).
                std::string run;
                for (const auto& piece : breakPieces(e.text)) {
                    if (piece == "\n") {
                        if (!run.empty()) {
                            placeRun(e, run);
                            run.clear();
                        }
                        newLine();
                        continue;
                    }
                    std::string candidate = run + piece;
                    // lineWidth covers only what is already placed, so the pending run is measured
                    // together with the new piece. With wrap width 100, 60 used and an empty run,
                    // a piece of 50 does not fit: a new line starts and the piece opens the next
                    // run.
                    bool fits =
                        m_wrapWidth <= 0.f || lineWidth + widthOf(e, candidate) <= m_wrapWidth;
                    if (fits || (run.empty() && lineWidth <= 0.f)) {
                        run = candidate;
                        continue;
                    }
                    if (!run.empty()) {
                        placeRun(e, run);
                    }
                    newLine();
                    run = piece;
                }
                if (!run.empty()) {
                    placeRun(e, run);
                }
                break;
            }
        }
    }
    // A break at the very end adds no line of its own: text and one NewLine make one line, text
    // and two make two. Empty content still counts as one line.
    if (lines.back().empty() && lines.size() > 1) {
        lines.pop_back();
    }

    // Lines stack from the top; items in a line share its bottom.
    float width = m_wrapWidth;
    std::vector<float> heights;
    float total = 0.f;
    for (const auto& line : lines) {
        float h = 0.f, w = 0.f;
        for (const auto& p : line) {
            h = std::max(h, p.box.height);
            w += p.box.width;
        }
        heights.push_back(h);
        total += h;
        width = std::max(width, m_wrapWidth > 0.f ? m_wrapWidth : w);
    }
    total += m_lineSpacing * static_cast<float>(lines.size() > 0 ? lines.size() - 1 : 0);
    setContentSize({width, total});
    // y grows upwards. Line heights 20 and 30 with spacing 5 give a total of 55: the first line's
    // bottom is at 35, the second runs from 30 down to 0.
    float top = total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float bottom = top - heights[i];
        float x = 0.f;
        for (auto& p : lines[i]) {
            const Vec2& a = p.node->getAnchorPoint();
            // Adding the anchor's share of the box puts the box's lower left corner at (x, bottom)
            // whatever anchor the node has.
            p.node->setPosition(x + a.x * p.box.width, bottom + a.y * p.box.height);
            x += p.box.width;
            addChild(p.node);
            m_laidOut.push_back(p.node);
        }
        top = bottom - m_lineSpacing;
    }
    m_lineCount = static_cast<int>(lines.size());
}

}  // namespace engine::ui
