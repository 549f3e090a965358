// The chat line's rich label: markup of colour, size, images and touchable spans, wrapping, the
// space between runs of two colours, the touch delegate, and escaped player text that shows as
// it was typed.
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "native/RichLabel.h"

#include <gtest/gtest.h>

using native::RichElement;
using native::RichLabel;
using Kind = RichElement::Kind;

namespace {

// The Director is shared by the whole process, so it is reset on both sides of a test: no scene,
// listener or touch state left by one test can reach the next.
class RichLabelTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::reset(); }
    void TearDown() override { engine::Director::reset(); }
};

// Builds an expected text element. The fixed 1.f is the image scale, which text leaves at its
// default, and span 0 means the text lies outside any touchable span.
RichElement text(std::string s, engine::Color3B color, float size, int span = 0) {
    return {Kind::Text, std::move(s), color, size, 1.f, span};
}

/// Every label's text in the tree below `node`, in child order.
std::string shownText(const engine::Node& node) {
    std::string out;
    // The walk has to go deeper than the label's direct children, because the text of a touchable
    // span hangs under the span's own node. A label's text is added before that of its children.
    for (const auto& child : node.getChildren()) {
        if (auto* label = dynamic_cast<const engine::Label*>(child.get())) {
            out += label->getString();
        }
        out += shownText(*child);
    }
    return out;
}

}  // namespace

TEST_F(RichLabelTest, MarkupGivesColouredSizedImageAndTouchableElements) {
    const engine::Color3B white = engine::Color3B::WHITE, blue{0x66, 0xee, 0xff};
    // Colour and size hold from their tag onwards and are not undone by the end of a span: "
    // there" is already blue when it turns to size 16, and " ok" after #e# keeps both. Only the
    // span number changes, to 1 for "[Bob]" and back to 0.
    auto elements = RichLabel::Parse(
        "Hi #color[0x66eeff]you#size[16] there#image[UI/face.png, 0.5]#b#[Bob]#e# ok");
    std::vector<RichElement> expected = {
        text("Hi ", white, 20),     text("you", blue, 20),
        text(" there", blue, 16),   {Kind::Image, "UI/face.png", blue, 16, 0.5f, 0},
        text("[Bob]", blue, 16, 1), text(" ok", blue, 16),
    };
    EXPECT_EQ(elements, expected);

    // Broken tags and stray marks show as they stand; "##" is one '#'.
    struct Case {
        const char* markup;
        const char* shown;
    };
    // A broken tag must also join the text after it: "#color[red]x" has to come out as one
    // element, not as a tag piece and an "x".
    for (const Case& c :
         {Case{"#color[red]x", "#color[red]x"}, Case{"#size[", "#size["}, Case{"a ## b", "a # b"},
          Case{"#e# x", "#e# x"}, Case{"#size[-3]y", "#size[-3]y"}}) {
        auto parsed = RichLabel::Parse(c.markup);
        ASSERT_EQ(parsed.size(), 1u) << c.markup;
        EXPECT_EQ(parsed[0].text, c.shown) << c.markup;
    }
    // Without a second argument the image scale is 1.
    auto image = RichLabel::Parse("#image[UI/a.png]");
    ASSERT_EQ(image.size(), 1u);
    EXPECT_EQ(image[0].imageScale, 1.f);
}

TEST_F(RichLabelTest, EscapedPlayerTextShowsLiterally) {
    const std::string typed = "#color[0xff0000]red #b#fake#e# #image[x.png] ## #size[40]";
    auto elements =
        RichLabel::Parse("#color[0x66eeff]Ann: #color[0xffffff]" + RichLabel::Escape(typed));
    // Two elements prove that nothing in the typed text acted as markup: "Ann: " in the name's
    // colour, then the typed text in one piece. Any tag or span taken as real would split it
    // further.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].text, typed);
    EXPECT_EQ(elements[1].span, 0);
    auto label = RichLabel::create(RichLabel::Escape(typed), {0, 0}, 0, 1);
    EXPECT_EQ(shownText(*label), typed);
    // The escaped #b# opened no span, so there is no node for number 1.
    EXPECT_EQ(label->getSpanNode(1), nullptr);
}

TEST_F(RichLabelTest, OneLineOrWrappedToTheWidth) {
    const std::string markup = "one two three four five six seven eight nine ten";
    auto line = RichLabel::create(markup, {0, 0}, 0, 1);
    auto wrapped = RichLabel::create(markup, {120, 0}, 0, 1);
    EXPECT_GT(line->getContentSize().width, 120.f);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 120.f);
    // With lines of equal height, more than 2.5 of them means that the text took at least three
    // lines.
    EXPECT_GT(wrapped->getContentSize().height, 2.5f * line->getContentSize().height);
    for (const auto& child : wrapped->getChildren()) {
        // The right edge of each piece is checked, since the label reports the width it was given
        // and would not show an overrun; 0.01 allows for float rounding.
        EXPECT_LE(child->getBoundingBox().getMaxX(), 120.f + 0.01f);
    }
    EXPECT_EQ(shownText(*wrapped), markup);  // the words stay, only the lines change
    // A newline breaks the line.
    auto two = RichLabel::create("a\nb", {0, 0}, 0, 0);
    EXPECT_GT(two->getContentSize().height,
              1.5f * RichLabel::create("a", {0, 0}, 0, 0)->getContentSize().height);
}

TEST_F(RichLabelTest, TheSpaceBetweenTwoRunsStays) {
    // "Bob took" in two colours: the second run starts a space after the first one's text,
    // as the same words in one colour do.
    auto two = RichLabel::create("#color[0xffffff]Bob #color[0xfff153]took", {0, 0}, 0, 1);
    auto one = RichLabel::create("Bob took", {0, 0}, 0, 1);
    std::vector<const engine::Label*> runs;
    for (const auto& child : two->getChildren()) {
        runs.push_back(dynamic_cast<const engine::Label*>(child.get()));
    }
    ASSERT_EQ(runs.size(), 2u);
    // The distance from the end of the first run's box to the start of the second. Were the space
    // dropped, the two boxes would touch and the gap would be about 0.
    const float gap = runs[1]->getPositionX() -
                      (runs[0]->getPositionX() + runs[0]->getContentSize().width);
    EXPECT_GT(gap, 3.f);
    EXPECT_NEAR(two->getContentSize().width, one->getContentSize().width, 1.5f);
}

TEST_F(RichLabelTest, TapOnASpanReachesTheDelegate) {
    auto label = RichLabel::create("say #b#[Bob]#e# hi #image[UI/face.png, 0.5]", {0, 0}, 0, 1);
    auto scene = engine::Scene::create();
    label->setPosition(100, 100);
    scene->addChild(label);
    auto* director = engine::Director::getInstance();
    director->runWithScene(scene);
    int calls = 0;
    std::string type;
    engine::Node* sender = nullptr;
    label->setTouchDelegat(
        native::RichEventDelegate::create([&](const std::string& t, engine::Node* n) {
            ++calls;
            type = t;
            sender = n;
        }));
    // Spans are numbered from 1 in the markup, as 0 stands for plain text.
    engine::Node* span = label->getSpanNode(1);
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(span->getParent(), label.get());
    ASSERT_EQ(span->getChildrenCount(), 1u);
    const engine::Rect box = span->getChildren()[0]->getBoundingBox();
    // The box is in the span node's coordinates but is converted through the label, which gives
    // the right point as long as the span node sits unscaled at the label's origin.
    const engine::Vec2 inside = label->convertToWorldSpace({box.getMidX(), box.getMidY()});

    auto* events = director->getEventDispatcher();
    events->dispatchTouchBegan(1, {101, 101});  // on "say": not a span
    events->dispatchTouchEnded(1, {101, 101});
    EXPECT_EQ(calls, 0);
    events->dispatchTouchBegan(1, inside);
    events->dispatchTouchEnded(1, inside);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(type, "touchOn");
    EXPECT_EQ(sender, span);
    // An image is a child of the label, scaled.
    bool hasImage = false;
    for (const auto& child : label->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
            // Each sprite overwrites the flag, so the last one decides; the markup has a single
            // image.
            hasImage = sprite->getScale() == 0.5f;
        }
    }
    EXPECT_TRUE(hasImage);
}
