// TTF and bitmap-font labels: measured content size, wrapping inside dimensions, outline and
// alignment, Chinese through the fallback font, the glyph cache, and bitmap digits.
// Setup: the shipped fonts under res/fonts; a bitmap font built into a TempDir.
#include "engine/platform/Log.h"
#include "engine/render/FrameCapture.h"
#include "engine/text/BMFont.h"
#include "engine/text/BMFontWriter.h"
#include "engine/text/Label.h"
#include "engine/text/TtfFont.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

const char* kFont = "fonts/DejaVuSans.ttf";

/// Columns of a rendered label that hold any lit pixel: [first, last].
std::pair<int, int> litColumns(const Image& img) {
    // Starts past both ends, so a blank image gives {width, -1}. For a 120 wide frame that is
    // {120, -1}, which fails the tests' upper bounds on the first column, and a label that draws
    // nothing cannot pass.
    int first = img.width(), last = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // Red alone decides, which suits white and yellow text; pure blue text would count as
            // unlit. The threshold of 60 leaves out faint blended edges.
            if (img.pixelAt(x, y).r > 60) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

}  // namespace

TEST(Label, MeasuresItsText) {
    auto label = Label::createWithTTF("Wave 3", kFont, 20);
    Size one = label->getContentSize();
    // The width gets a loose range because it depends on the glyphs; the height can be exact,
    // since one line is one line height of the same font and size.
    EXPECT_GT(one.width, 40);
    EXPECT_LT(one.width, 90);
    EXPECT_EQ(one.height, float(TtfFont::get(kFont, 20)->lineHeight()));
    EXPECT_EQ(label->getStringNumLines(), 1);

    label->setString("Wave 3\nWave 4 of 10");
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getContentSize().height, 2 * one.height);
    EXPECT_GT(label->getContentSize().width, one.width);

    label->enableOutline(Color4B::BLACK, 3);  // the outline adds its width on every side
    // The outline pads the whole block once and not each line: 3 above and 3 below make 6, even
    // with two lines.
    EXPECT_EQ(label->getContentSize().height, 2 * one.height + 6);

    label->setString("");
    // No text means no lines and no width, but the padding of the outline set above stays: 3 + 3
    // each way.
    EXPECT_EQ(label->getContentSize(), (Size{6, 6}));
}

TEST(Label, WrapsInsideItsDimensions) {
    // A height of 0 leaves the height open, so it follows the number of wrapped lines; only the
    // width of 120 is fixed.
    auto label = Label::createWithTTF("Build barracks on the marked spots and hold the road", kFont,
                                      16, {120, 0});
    EXPECT_EQ(label->getContentSize().width, 120);
    EXPECT_GE(label->getStringNumLines(), 4);
    EXPECT_EQ(label->getContentSize().height,
              label->getStringNumLines() * float(TtfFont::get(kFont, 16)->lineHeight()));

    label->setDimensions(120, 200);  // a fixed box keeps its height
    EXPECT_EQ(label->getContentSize(), (Size{120, 200}));

    // Chinese wraps between characters and draws through the fallback font.
    auto chinese = Label::createWithTTF("第三波敌人来袭第三波敌人来袭", kFont, 20, {100, 0});
    // The 14 characters hold no space, so a second line can only come from a break between two
    // characters.
    EXPECT_GE(chinese->getStringNumLines(), 2);
    auto scene = Scene::create();
    // Puts the label's lower-left corner on the frame's corner, so lit columns can be read as x
    // positions inside the label.
    chinese->setAnchorPoint({0, 0});
    scene->addChild(chinese);
    auto [first, last] = litColumns(renderNodeToImage(*scene, 120, 120));
    EXPECT_LE(first, 5);
    EXPECT_GT(last, 60);
    // The frame is 20 wider than the label, so a line running past the wrap width would light
    // columns above 100 and be caught here.
    EXPECT_LE(last, 100);
}

TEST(Label, AlignsLinesInsideItsWidth) {
    struct Case {
        TextHAlignment alignment;
        int minFirst, maxFirst;  // lit columns of "ab" in a 200 wide label
    };
    // The three ranges do not overlap, so an ignored alignment fails at least two cases. If "ab"
    // were 24 wide, it would start near 0, at (200 - 24) / 2 = 88 and at 200 - 24 = 176.
    for (Case c : {Case{TextHAlignment::Left, 0, 4}, Case{TextHAlignment::Center, 80, 100},
                   Case{TextHAlignment::Right, 160, 190}}) {
        auto label =
            Label::createWithTTF("ab", kFont, 20, {200, 40}, c.alignment, TextVAlignment::Center);
        label->setAnchorPoint({0, 0});
        auto scene = Scene::create();
        scene->addChild(label);
        auto [first, last] = litColumns(renderNodeToImage(*scene, 200, 40));
        EXPECT_GE(first, c.minFirst) << int(c.alignment);
        EXPECT_LE(first, c.maxFirst) << int(c.alignment);
        EXPECT_LT(last, 200);
    }
}

TEST(Label, AlignsTextVerticallyInsideItsHeight) {
    struct Case {
        TextVAlignment alignment;
        int minTop, maxTop;  // first lit row of "Ab" in a 100 high label
    };
    // Rows count from the top of the image, so Top has the smallest range and Bottom the largest.
    // Here too the ranges are disjoint.
    for (Case c : {Case{TextVAlignment::Top, 0, 8}, Case{TextVAlignment::Center, 35, 48},
                   Case{TextVAlignment::Bottom, 70, 90}}) {
        auto label =
            Label::createWithTTF("Ab", kFont, 20, {100, 100}, TextHAlignment::Left, c.alignment);
        label->setAnchorPoint({0, 0});
        auto scene = Scene::create();
        scene->addChild(label);
        Image img = renderNodeToImage(*scene, 100, 100);
        // -1 means nothing found yet and keeps both loops running; the first lit pixel in row
        // order ends them. A blank frame leaves -1, which is below every minTop.
        int top = -1;
        for (int y = 0; y < 100 && top < 0; ++y) {
            for (int x = 0; x < 100 && top < 0; ++x) {
                top = img.pixelAt(x, y).r > 60 ? y : -1;
            }
        }
        EXPECT_GE(top, c.minTop) << int(c.alignment);
        EXPECT_LE(top, c.maxTop) << int(c.alignment);
    }
}

TEST(Label, ShadowFallsAtItsOffsetBehindTheText) {
    auto label = Label::createWithTTF("I", kFont, 40);
    // The offset is in y-up space: 6 right and 6 down. Image rows grow downwards, so the same step
    // is (x + 6, y + 6) in the pixel checks below.
    label->enableShadow({255, 0, 0, 255}, {6, -6});
    label->setAnchorPoint({0, 0});
    auto scene = Scene::create();
    scene->addChild(label);
    Image img = renderNodeToImage(*scene, 60, 60);
    int white = 0, red = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            Color4B p = img.pixelAt(x, y);
            // Each comparison adds 0 or 1. White needs red and green high, shadow needs red high
            // and green low, so blended edge pixels count as neither.
            white += p.r > 200 && p.g > 200;
            red += p.r > 200 && p.g < 40;
            if (p.r > 200 && p.g > 200) {  // text covers the shadow where both fall
                // A text pixel moved by the offset lands on shadow or on more text, never on bare
                // background.
                EXPECT_NE(img.pixelAt(x + 6, y + 6), Color4B::BLACK) << x << "," << y;
            }
        }
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(red, 20);
}

TEST(Label, OutlineDrawsAroundTheGlyphsInItsColour) {
    auto label = Label::createWithTTF("I", kFont, 40);
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline({0, 0, 255, 255}, 3);
    label->setAnchorPoint({0, 0});
    auto scene = Scene::create();
    scene->addChild(label);
    Image img = renderNodeToImage(*scene, 60, 60);
    // Along a row through the middle of the stem: blue, then white, then blue again.
    int y = 60 - int(label->getContentSize().height / 2);
    std::string runs;
    for (int x = 0; x < 60; ++x) {
        Color4B p = img.pixelAt(x, y);
        char k = p.r > 200 && p.b > 200 ? 'w' : p.b > 200 && p.r < 60 ? 'b' : '.';
        if (k != '.' && (runs.empty() || runs.back() != k)) {
            runs += k;
        }
    }
    EXPECT_EQ(runs, "bwb");
}

TEST(Label, ChangingDigitsEveryFrameReusesCachedGlyphs) {
    auto label = Label::createWithTTF("0", kFont, 22);
    // Same path and size as the label, so this has to be the font object whose glyph count the
    // label's text drives.
    TtfFont* font = TtfFont::get(kFont, 22);
    // i runs past 59, so each digit has been shown before the count is taken. Seconds are not
    // padded ("00:7"), but the characters are still just ten digits and the colon.
    for (int i = 0; i < 100; ++i) {
        label->setString("00:" + std::to_string(i % 60));
    }
    int afterWarmUp = font->renderedGlyphCount();
    for (int i = 0; i < 1000; ++i) {
        label->setString("00:" + std::to_string(i % 60));
    }
    EXPECT_EQ(font->renderedGlyphCount(), afterWarmUp);
    // Eleven different characters are shown, so 12 leaves room for one more glyph; a font
    // rendering anew for each string would be far above it.
    EXPECT_LE(afterWarmUp, 12);
}

TEST(Label, MissingFontDrawsNothingAndSaysSoOnce) {
    // Once per process and font: a name of its own for every run of the test.
    static int run = 0;
    const std::string font = "fonts/none" + std::to_string(++run) + ".ttf";
    // Has to exist before the first label is made, or the one line about the font would be missed.
    log::Capture capture;
    auto a = Label::createWithTTF("x", font, 20);
    auto b = Label::createWithTTF("y", font, 20);
    EXPECT_EQ(a->getContentSize(), (Size{}));
    // Two labels ask for the same missing font, yet only the first request may log.
    EXPECT_EQ(capture.countContaining(font), 1u);
}

TEST(BMFontLabel, LaysOutDigitsByTheirAdvances) {
    testsupport::TempDir dir;
    // A path without extension: the writer takes it as it is, and the descriptor is then read from
    // base + ".fnt".
    std::string base = (dir.path() / "digits").string();
    BitmapFontStyle style;
    style.size = 24;
    style.color = {255, 200, 0, 255};
    ASSERT_TRUE(writeBitmapFont("fonts/DejaVuSans-Bold.ttf", "0123456789:", style, base));
    auto font = BMFont::get(base + ".fnt");
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->find(U'7'), nullptr);
    EXPECT_NE(font->page(0), nullptr);

    auto label = Label::createWithBMFont(base + ".fnt", "1:07");
    // The sum of the four plain advances, so the label must match it without any kerning. Each
    // character is in the written set, which is why find() is used unchecked.
    float expected = 0;
    for (char32_t c : std::u32string(U"1:07")) {
        expected += float(font->find(c)->xAdvance);
    }
    EXPECT_EQ(label->getContentSize(), (Size{expected, float(font->data().lineHeight)}));
    label->setAnchorPoint({0, 0});
    auto scene = Scene::create();
    scene->addChild(label);
    Image img = renderNodeToImage(*scene, 80, 40);
    auto [first, last] = litColumns(img);
    EXPECT_LE(first, 6);
    // The last digit's ink ends before its advance does, so up to 12 columns at the right may stay
    // dark.
    EXPECT_GT(last, int(expected) - 12);
    bool yellow = false;
    for (int x = 0; x < 80 && !yellow; ++x) {
        for (int y = 0; y < 40 && !yellow; ++y) {
            // Exact equality needs a fully covered pixel, so this shows that the style's colour
            // reaches the screen unchanged.
            yellow = img.pixelAt(x, y) == Color4B{255, 200, 0, 255};
        }
    }
    EXPECT_TRUE(yellow);
}

TEST(BMFontLabel, ParsesTheTextFormat) {
    // The input mixes what real files vary in: a CRLF line end, a quoted name with a space, extra
    // spaces between fields, and a negative size that is read as 32.
    auto data = parseBMFont(
        "info face=\"Digits\" size=-32 bold=0\r\n"
        "common lineHeight=36 base=29 scaleW=128 scaleH=64 pages=1\n"
        "page id=0 file=\"digits 0.png\"\n"
        "chars count=2\n"
        "char id=48 x=2 y=3 width=18 height=26 xoffset=1 yoffset=4 xadvance=20 page=0\n"
        "char id=49   x=22 y=3 width=10 height=26 xoffset=-1 yoffset=4 xadvance=12 page=0\n"
        "kerning first=49 second=48 amount=-2\n");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size, 32);
    EXPECT_EQ(data->lineHeight, 36);
    EXPECT_EQ(data->pages.at(0), "digits 0.png");
    ASSERT_EQ(data->chars.size(), 2u);
    EXPECT_EQ(data->chars.at(U'1').xOffset, -1);
    EXPECT_EQ(data->chars.at(U'0').xAdvance, 20);
    // The key is the pair (first, second) in that order: 49 is '1' and 48 is '0'. The extra
    // parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ((data->kernings.at({U'1', U'0'})), -2);
    EXPECT_FALSE(parseBMFont("char id=48 x=1\n"));  // no common line
    EXPECT_FALSE(parseBMFont(""));
}
