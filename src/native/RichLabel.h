// A label of mixed text for chat lines: coloured and sized text runs, inline images and
// touchable spans, laid out on one line or wrapped to a width. Its markup:
//   "#color[0x66eeff]"  the colour of the text that follows
//   "#size[16]"         the font size of the text that follows
//   "#image[file, 0.5]" an inline image at a scale (the scale may be left out: 1)
//   "#b#" ... "#e#"     a touchable span; a tap on it reaches the touch delegate
//   "##"                a plain '#'; a newline breaks the line
// Text from players must go through RichLabel::Escape before it is put into markup, so that it
// can never open a tag or a span of its own.
#pragma once

#include "engine/base/Types.h"
#include "engine/core/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
}

namespace native {

/// The touch delegate of RichLabel: fn(eventType, sender) gets "touchOn" and the touched
/// span's node (whose parent is the label).
class RichEventDelegate {
public:
    using Handler = std::function<void(const std::string& eventType, engine::Node* sender)>;
    static std::shared_ptr<RichEventDelegate> create(Handler handler);
    explicit RichEventDelegate(Handler handler) : m_handler(std::move(handler)) {}
    void notify(const std::string& eventType, engine::Node* sender) const;

private:
    Handler m_handler;
};

/// One piece of parsed markup.
struct RichElement {
    enum class Kind { Text, Image, LineBreak };
    Kind kind = Kind::Text;
    std::string text;  ///< the text, or the image's file
    engine::Color3B color = engine::Color3B::WHITE;
    float fontSize = 0.f;
    float imageScale = 1.f;
    int span = 0;  ///< the touchable span it belongs to, counted from 1; 0 for none
    bool operator==(const RichElement&) const = default;
};

class RichLabel : public engine::Node {
public:
    static constexpr const char* kFont = "fonts/DejaVuSans.ttf";
    static constexpr float kDefaultFontSize = 20.f;
    static constexpr const char* kTouchOn = "touchOn";

    /// `size`: a width of 0 keeps every line as long as its text, a larger one wraps to it.
    /// `a` 1 centres each line (0: left-aligned); `b` is the gap between lines in pixels.
    static engine::Ptr<RichLabel> create(const std::string& markup, const engine::Size& size, int a,
                                         int b);
    /// `text` with every '#' doubled, so that it shows literally whatever it holds.
    static std::string Escape(const std::string& text);
    /// The elements of `markup`, in order; text before any tag is white at the default size.
    static std::vector<RichElement> Parse(const std::string& markup);

    RichLabel(const engine::Size& size, int a, int b);

    /// Taps on the label's spans go to `delegate` (null: no more taps).
    void setTouchDelegat(std::shared_ptr<RichEventDelegate> delegate);
    /// The node of span `index` (from 1), or null.
    engine::Node* getSpanNode(int index) const;

private:
    void layout(const std::vector<RichElement>& elements);
    /// The span whose pieces hold the world point, or null.
    engine::Node* spanAt(const engine::Vec2& worldPoint) const;

    engine::Size m_size;
    bool m_centred;
    float m_lineGap;
    std::vector<engine::Ptr<engine::Node>> m_spans;  ///< by span index - 1
    std::shared_ptr<RichEventDelegate> m_delegate;
    engine::Ptr<engine::EventListenerTouchOneByOne> m_listener;
    engine::Node* m_pressedSpan = nullptr;
};

}  // namespace native
