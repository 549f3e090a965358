/*
 * Turns markup into a node tree of text labels and images, and taps on parts of it into delegate
 * calls. Parse reads the markup once from left to right, carrying a running style, and yields a
 * flat list of elements; layout measures these, breaks them into lines and places them as
 * children. The pieces of a touchable span hang under a node of their own kept in m_spans, which
 * links drawing to touch: spanAt searches these nodes for a point. Touches are listened for only
 * once setTouchDelegat has been given a delegate.
 */
#include "native/RichLabel.h"

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/TtfFont.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace native {

namespace {

/// The tag's argument when `text` at `pos` starts with `name` + "[" ... "]"; `pos` moves past.
bool readTag(std::string_view text, std::size_t& pos, std::string_view name, std::string& arg) {
    // The length test comes before the '[' test, so that a name ending the text is not read past.
    if (text.compare(pos, name.size(), name) != 0 || pos + name.size() >= text.size() ||
        text[pos + name.size()] != '[') {
        return false;
    }
    const std::size_t close = text.find(']', pos + name.size() + 1);
    // An unclosed tag leaves `pos` and `arg` as they were, and Parse then shows its '#' as text.
    if (close == std::string_view::npos) {
        return false;
    }
    arg = std::string(text.substr(pos + name.size() + 1, close - pos - name.size() - 1));
    pos = close + 1;
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool parseColor(std::string_view arg, engine::Color3B& color) {
    arg = trim(arg);
    if (arg.size() > 2 && arg[0] == '0' && (arg[1] == 'x' || arg[1] == 'X')) {
        arg.remove_prefix(2);
    }
    unsigned value = 0;
    auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), value, 16);
    // from_chars stops at the first character it cannot use, so the end must be checked as well.
    // Exactly six digits count: "0x66eeff" gives 102, 238, 255, while "fff" is refused.
    if (ec != std::errc() || end != arg.data() + arg.size() || arg.size() != 6) {
        return false;
    }
    color = {uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    return true;
}

bool parseNumber(std::string_view arg, float& number) {
    // from_chars does not skip leading spaces, so the " 0.5" of "#image[file, 0.5]" has to be
    // trimmed first.
    arg = trim(arg);
    auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), number);
    return ec == std::errc() && end == arg.data() + arg.size() && number > 0.f;
}

/// Pieces a text run may break between: a word with the spaces after it, or one character
/// outside ASCII (CJK text breaks anywhere).
std::vector<std::string> breakPieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::string current;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte of a UTF-8 sequence tells its length: 0xE4 means three bytes. The clamp
        // after it keeps a sequence cut off at the end of the text from running past it.
        std::size_t length = c < 0x80 ? 1 : (c >= 0xF0 ? 4 : (c >= 0xE0 ? 3 : 2));
        length = std::min(length, text.size() - i);
        if (length > 1) {
            if (!current.empty())
                pieces.push_back(std::move(current));
            current.clear();
            pieces.push_back(text.substr(i, length));
        } else {
            // A word closes only when the next one begins, so it keeps its spaces: "ab  cd" gives
            // "ab  " and "cd". Leading spaces become a piece of their own.
            if (c != ' ' && !current.empty() && current.back() == ' ') {
                pieces.push_back(std::move(current));
                // A moved-from string has unspecified content, so it must be emptied before it
                // collects the next word.
                current.clear();
            }
            current += char(c);
        }
        i += length;
    }
    if (!current.empty())
        pieces.push_back(std::move(current));
    return pieces;
}

/// How far a label's trailing spaces carry the pen past its measured text (a label's width ends
/// at its last drawn character), so that the next run starts after them.
float trailingSpaceWidth(const std::string& text, float fontSize) {
    std::size_t spaces = 0;
    while (spaces < text.size() && text[text.size() - 1 - spaces] == ' ') {
        ++spaces;
    }
    if (spaces == 0 || spaces == text.size()) {
        return 0.f;
    }
    // "ab  " gains two space advances. The font is looked up at a whole size, 15.5 becoming 16,
    // and without a font nothing is added.
    engine::TtfFont* font = engine::TtfFont::get(RichLabel::kFont, int(std::lround(fontSize)));
    return font ? float(spaces) * float(font->glyph(U' ').advance) : 0.f;
}

}  // namespace

std::shared_ptr<RichEventDelegate> RichEventDelegate::create(Handler handler) {
    return std::make_shared<RichEventDelegate>(std::move(handler));
}

void RichEventDelegate::notify(const std::string& eventType, engine::Node* sender) const {
    // Calling an empty std::function throws, so a delegate made without a handler drops the event.
    if (m_handler) {
        m_handler(eventType, sender);
    }
}

// "#b#x" becomes "##b##x", which Parse reads back as the plain text "#b#x".
std::string RichLabel::Escape(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        escaped += c;
        if (c == '#') {
            escaped += '#';
        }
    }
    return escaped;
}

std::vector<RichElement> RichLabel::Parse(const std::string& markup) {
    std::vector<RichElement> elements;
    RichElement style;
    style.fontSize = kDefaultFontSize;
    int spans = 0;
    auto addText = [&](char c) {
        // A new element starts only when colour, size or span differ from the last one, or when
        // that one is not text. A style tag alone therefore adds no element, and setting the
        // colour already in use does not split the run.
        if (elements.empty() || elements.back().kind != RichElement::Kind::Text ||
            elements.back().color != style.color || elements.back().fontSize != style.fontSize ||
            elements.back().span != style.span) {
            RichElement text = style;
            text.kind = RichElement::Kind::Text;
            elements.push_back(text);
        }
        elements.back().text += c;
    };
    const std::string_view text = markup;
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        if (c == '\n') {
            // The style stays in force after the break, so an open span goes on in the next line.
            RichElement br = style;
            br.kind = RichElement::Kind::LineBreak;
            elements.push_back(br);
            ++pos;
            continue;
        }
        if (c != '#') {
            addText(c);
            ++pos;
            continue;
        }
        // The later tag tests set `next` back to pos + 1, because a color tag with a bad value has
        // already moved it: otherwise "#color[bad]size[16]" would be taken for a size tag. For a
        // '#' ending the markup, `next` equals text.size(), which compare accepts as an empty
        // rest.
        std::size_t next = pos + 1;
        std::string arg;
        engine::Color3B color;
        float number = 0.f;
        if (text.compare(next, 1, "#") == 0) {
            addText('#');
            pos = next + 1;
        } else if (text.compare(next, 2, "b#") == 0 && style.span == 0) {
            // Spans do not nest: a "#b#" inside an open span and an "#e#" outside one fail their
            // tests, and their first '#' shows as text. A span left open runs to the end of the
            // markup.
            style.span = ++spans;
            pos = next + 2;
        } else if (text.compare(next, 2, "e#") == 0 && style.span != 0) {
            style.span = 0;
            pos = next + 2;
        } else if (readTag(text, next, "color", arg) && parseColor(arg, color)) {
            style.color = color;
            pos = next;
        } else if (next = pos + 1; readTag(text, next, "size", arg) && parseNumber(arg, number)) {
            style.fontSize = number;
            pos = next;
        } else if (next = pos + 1; readTag(text, next, "image", arg)) {
            RichElement image = style;
            image.kind = RichElement::Kind::Image;
            std::string_view file = arg, scale;
            // The last comma splits off the scale, so "a,b.png,0.5" is the file "a,b.png" at 0.5.
            if (std::size_t comma = file.rfind(','); comma != std::string_view::npos) {
                scale = file.substr(comma + 1);
                file = file.substr(0, comma);
            }
            image.text = std::string(trim(file));
            if (!scale.empty() && !parseNumber(scale, image.imageScale)) {
                // parseNumber may already have stored the value it refused, such as -2, so the
                // default has to be put back.
                image.imageScale = 1.f;
            }
            elements.push_back(image);
            pos = next;
        } else {
            addText('#');  // not a tag: shown as it stands
            // Only the '#' is consumed and reading goes on right behind it, so a malformed
            // "#color[red]" shows in full.
            ++pos;
        }
    }
    return elements;
}

engine::Ptr<RichLabel> RichLabel::create(const std::string& markup, const engine::Size& size, int a,
                                         int b) {
    auto label = engine::make<RichLabel>(size, a, b);
    // Layout runs once per label: it adds children and m_spans entries without removing earlier
    // ones.
    label->layout(Parse(markup));
    return label;
}

RichLabel::RichLabel(const engine::Size& size, int a, int b)
    : m_size(size), m_centred(a == 1), m_lineGap(float(std::max(b, 0))) {}

// Works in two passes. The first fills `lines` and `widths`, which must grow together, as index i
// means the same line in both. The second places the pieces, which needs the final widths for
// centring and the total height to start from the top.
void RichLabel::layout(const std::vector<RichElement>& elements) {
    struct Piece {
        engine::Ptr<engine::Node> node;
        engine::Size size;  ///< scaled
        int span;
    };
    std::vector<std::vector<Piece>> lines(1);
    std::vector<float> widths(1, 0.f);
    const float wrap = m_size.width;
    auto place = [&](Piece piece) {
        // An empty line takes a piece of whatever width, so one wider than the wrap stands on its
        // own line without an empty line above it.
        if (wrap > 0.f && widths.back() > 0.f && widths.back() + piece.size.width > wrap) {
            lines.emplace_back();
            widths.push_back(0.f);
        }
        widths.back() += piece.size.width;
        lines.back().push_back(std::move(piece));
    };
    for (const RichElement& element : elements) {
        switch (element.kind) {
            case RichElement::Kind::LineBreak:
                lines.emplace_back();
                widths.push_back(0.f);
                break;
            case RichElement::Kind::Image: {
                auto sprite = engine::Sprite::create(element.text);
                sprite->setAnchorPoint({0, 0});
                sprite->setScale(element.imageScale);
                place({sprite, sprite->getContentSize() * element.imageScale, element.span});
                break;
            }
            case RichElement::Kind::Text:
                for (const std::string& word : breakPieces(element.text)) {
                    auto text = engine::Label::createWithTTF(word, kFont, element.fontSize);
                    text->setAnchorPoint({0, 0});
                    text->setTextColor({element.color.r, element.color.g, element.color.b, 255});
                    // A piece's width counts its trailing spaces: the space between two runs
                    // of other colours stays.
                    const auto widthOf = [&](const engine::Label& label) {
                        return engine::Size{label.getContentSize().width +
                                                trailingSpaceWidth(label.getString(), element.fontSize),
                                            label.getContentSize().height};
                    };
                    // Words of one run on one line join into one label.
                    bool joinedIn = false;
                    if (!lines.back().empty()) {
                        Piece& last = lines.back().back();
                        // Null for an image, which text cannot join. One label has a single
                        // parent, size and colour, hence the three comparisons.
                        auto* previous = dynamic_cast<engine::Label*>(last.node.get());
                        if (previous && last.span == element.span &&
                            previous->getFontSize() == element.fontSize &&
                            previous->getTextColor() == text->getTextColor()) {
                            auto joined = engine::Label::createWithTTF(previous->getString() + word,
                                                                       kFont, element.fontSize);
                            // The joined text is measured as a whole. If the last piece is 60
                            // wide, alone on its line, and the joined text 95, `grow` is 35 and
                            // fits a wrap of 100. If it does not fit, the old label stays and
                            // `text` goes to `place`.
                            const float grow = widthOf(*joined).width - last.size.width;
                            if (wrap <= 0.f || widths.back() + grow <= wrap) {
                                joined->setAnchorPoint({0, 0});
                                joined->setTextColor(text->getTextColor());
                                widths.back() += grow;
                                last.size = widthOf(*joined);
                                last.node = joined;
                                joinedIn = true;
                            }
                        }
                    }
                    if (!joinedIn) {
                        place({text, widthOf(*text), element.span});
                    }
                }
                break;
        }
    }

    // With a wrap width the label is at least that wide and lines are centred within it: a line of
    // 120 in 200 starts at 40. A wider piece stretches the label.
    float maxWidth = wrap > 0.f ? wrap : 0.f;
    std::vector<float> heights;
    float total = 0.f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line without pieces, as between two newlines, keeps height 0 and adds only the gap.
        float height = 0.f;
        for (const Piece& piece : lines[i])
            height = std::max(height, piece.size.height);
        heights.push_back(height);
        total += height + (i > 0 ? m_lineGap : 0.f);
        maxWidth = std::max(maxWidth, widths[i]);
    }
    setContentSize({maxWidth, total});
    // Lines from the top; pieces stand on the line's bottom.
    float top = total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Two lines of height 24 with a gap of 4 make a total of 52, and their bottoms lie at 28
        // and 0.
        const float bottom = top - heights[i];
        float x = m_centred ? (maxWidth - widths[i]) / 2 : 0.f;
        for (Piece& piece : lines[i]) {
            piece.node->setPosition(x, bottom);
            x += piece.size.width;
            if (piece.span == 0) {
                addChild(piece.node);
                continue;
            }
            // A span without content, as in "#b##e#", still uses up a number. Creating the nodes
            // up to piece.span gives it an empty node, so that index - 1 stays right for the later
            // ones.
            while (int(m_spans.size()) < piece.span) {
                auto span = engine::Node::create();
                span->setName("span" + std::to_string(m_spans.size() + 1));
                addChild(span);
                m_spans.push_back(span);
            }
            m_spans[piece.span - 1]->addChild(piece.node);
        }
        top = bottom - m_lineGap;
    }
}

engine::Node* RichLabel::getSpanNode(int index) const {
    return index >= 1 && index <= int(m_spans.size()) ? m_spans[index - 1].get() : nullptr;
}

engine::Node* RichLabel::spanAt(const engine::Vec2& worldPoint) const {
    if (!isVisibleInTree()) {
        return nullptr;
    }
    const engine::Vec2 local = convertToNodeSpace(worldPoint);
    for (const auto& span : m_spans) {
        for (const auto& piece : span->getChildren()) {
            // The box is in the span node's space and the point in the label's. The two agree only
            // while span nodes stay unmoved, unscaled and unrotated. A span wrapped over two lines
            // is hit on the pieces of either.
            if (piece->getBoundingBox().containsPoint(local)) {
                return span.get();
            }
        }
    }
    return nullptr;
}

void RichLabel::setTouchDelegat(std::shared_ptr<RichEventDelegate> delegate) {
    m_delegate = std::move(delegate);
    // The listener is made once and reads m_delegate at each touch, so a later call only swaps the
    // delegate. With a null one it stays in place but claims no touch.
    if (m_listener || !m_delegate) {
        return;
    }
    m_listener = engine::EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        m_pressedSpan = m_delegate ? spanAt(touch.getLocation()) : nullptr;
        return m_pressedSpan != nullptr;
    };
    m_listener->onTouchEnded = [this](engine::Touch& touch, engine::EventTouch&) {
        engine::Node* span = m_pressedSpan;
        m_pressedSpan = nullptr;
        // A tap counts only when it ends on the span it began on; sliding off to another span
        // calls nothing.
        if (span && m_delegate && spanAt(touch.getLocation()) == span) {
            auto keep = m_delegate;  // the handler may replace the delegate
            keep->notify(kTouchOn, span);
        }
    };
    m_listener->onTouchCancelled = [this](engine::Touch&, engine::EventTouch&) {
        m_pressedSpan = nullptr;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_listener, this);
}

}  // namespace native
