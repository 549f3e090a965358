// Line breaking with a fixed-width stand-in font (every character 10 wide, no kerning):
// newlines, word wrap, long words cut, CJK broken between characters.
#include "engine/text/TextLayout.h"
#include "engine/text/TtfFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Runs breakLines and turns each [begin, end) range back into readable text. The ranges are
// indexes into the decoded text, so they count characters, not bytes; anything outside ASCII shows
// as "#".
std::vector<std::string> lines(const std::string& utf8, float maxWidth) {
    std::u32string text = decodeUtf8(utf8);
    auto broken = breakLines(
        text, maxWidth, [](char32_t) { return 10.f; }, [](char32_t, char32_t) { return 0.f; });
    std::vector<std::string> out;
    for (const TextLine& l : broken) {
        std::string s;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            char32_t c = text[i];
            s += c < 0x80 ? std::string(1, char(c)) : std::string("#");
        }
        // The width must cover just the characters in the range, so a space dropped at a break may
        // not be counted.
        EXPECT_FLOAT_EQ(l.width, 10.f * float(l.end - l.begin)) << utf8;
        out.push_back(s);
    }
    return out;
}

}  // namespace

TEST(TextLayout, BreaksLines) {
    struct Case {
        std::string text;
        float maxWidth;
        std::vector<std::string> expected;
    };
    // A width of 0 turns wrapping off. The limit is inclusive: "hold the" is 8 characters, 80
    // wide, and fits in 80 but not in 75.
    const Case cases[] = {
        {"", 100, {}},
        {"one line", 0, {"one line"}},
        {"a\nb\n", 0, {"a", "b", ""}},
        {"hold the road", 80, {"hold the", "road"}},
        {"hold the road", 75, {"hold", "the", "road"}},
        {"spaces   between", 80, {"spaces", "between"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"x", 5, {"x"}},  // a character wider than the line still shows
        {"第三波敌人来袭", 30, {"###", "###", "#"}},
        {"wave 第三波", 60, {"wave #", "##"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lines(c.text, c.maxWidth), c.expected) << c.text << " @" << c.maxWidth;
    }
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE4\xB8\xAD"), (std::u32string{U'a', 0xE9, 0x4E2D}));
    // A three-byte sequence cut short gives one replacement character for each of its two bytes.
    EXPECT_EQ(decodeUtf8("\xE4\xB8"), (std::u32string{0xFFFD, 0xFFFD}));
    // The literal is split because a hex escape would otherwise take the "a" as another digit.
    EXPECT_EQ(decodeUtf8("\xFF"
                         "a"),
              (std::u32string{0xFFFD, U'a'}));
}
