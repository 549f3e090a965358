// Table literals and the number text form: round trips of records through toString and
// toTable, the exact written form, and texts that must be refused.
// Setup: records built as values; literal texts written by hand.
// Expected: round trips keep every number, text and nested record; bad texts give nothing
// and one log line.
#include "app/utils/NumberText.h"
#include "app/utils/TableLiteral.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::Value;

// Doubles are written with at most fourteen significant digits, so 1/3 becomes fourteen threes
// after the point, and whole numbers get no decimal point. The exponent form starts where fixed
// digits no longer fit, at 1e15 (sixteen digits), and below 0.0001.
TEST(NumberText, FourteenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{3, "3"},           {-5, "-5"},         {1000, "1000"},
                          {0.5, "0.5"},       {2.25, "2.25"},     {1e15, "1e+15"},
                          {0.0001, "0.0001"}, {0.00001, "1e-05"}, {1.0 / 3, "0.33333333333333"}};
    for (const Case& c : cases) {
        EXPECT_EQ(td::NumberToText(c.value), c.text);
    }
}

TEST(NumberText, ParseAcceptsOnlyDecimalNumbers) {
    EXPECT_EQ(td::ParseNumber(" 12 "), 12);
    EXPECT_EQ(td::ParseNumber("-1.5e2"), -150);
    EXPECT_EQ(td::ParseNumber("+.5"), 0.5);
    EXPECT_EQ(td::ParseNumber("5."), 5);
    // strtod itself reads hex, "inf" and "nan", and turns 1e400 into infinity, so these rows pin
    // checks the parser must make beyond calling strtod.
    for (const char* bad :
         {"", " ", "abc", "0x10", "inf", "nan", "1e", "1e400", "--1", "1 2", ".", "-"}) {
        EXPECT_FALSE(td::ParseNumber(bad)) << bad;
    }
    // Short plain cells take a quicker road; it must read every one exactly as strtod does.
    for (const char* plain : {"0.1", "-0.3", "123456789012.345", "999999999999999", "0.000001",
                              "7.", ".25", "-0", "1234567890123456"}) {
        // The comparison is exact, not near: 0.1 has no exact binary form, so even a last-bit
        // rounding difference fails here.
        EXPECT_EQ(td::ParseNumber(plain), std::strtod(plain, nullptr)) << plain;
    }
    // The capture starts after the ParseNumber calls, so the one counted line belongs to
    // TextToNumber.
    engine::log::Capture capture;
    EXPECT_FALSE(td::TextToNumber("x", "payload"));
    EXPECT_EQ(capture.count(), 1u);
}

// The exact text is pinned: number keys come before text keys, text keys are sorted whatever the
// order of the set calls ("items" before "type"), and each entry ends with a comma. A boolean is
// written as nil.
TEST(TableLiteral, WrittenForm) {
    EXPECT_EQ(td::toString(Value::table()), "{}");
    Value heartbeat;
    heartbeat.set("type", 3);
    heartbeat.at("items").set(1, 1001);
    EXPECT_EQ(td::toString(heartbeat), "{[\"items\"] = {[1] = 1001,},[\"type\"] = 3,}");
    Value odd;
    odd.set("flag", true);
    odd.set(2, "a\"b\\c\nd\re");
    EXPECT_EQ(td::toString(odd), "{[2] = \"a\\\"b\\\\c\\nd\\re\",[\"flag\"] = nil,}");
}

TEST(TableLiteral, RoundTrips) {
    Value record;
    // The number 1 and the text "1" are two separate keys; a reader or writer that merged them
    // would lose one of these entries.
    record.set(1, "number key");
    record.set("1", "text key");
    record.set("quote", "say \"hi\" \\ back\\slash\nnew line\r\n");
    record.set("neg", -0.25);
    // Twelve digits fit within the fourteen that are written, so this number comes back exactly.
    record.set("big", 123456789012.0);
    record.set("flag", false);  // no literal: comes back absent
    record.at("nested").at("deeper").set(3, 7);
    record.at("nested").set("empty", Value::table());

    std::optional<Value> back = td::toTable(td::toString(record));
    ASSERT_TRUE(back);
    Value expected = record;
    // Giving the key an empty Value makes the expected record match one in which "flag" was
    // written as nil and dropped on reading.
    expected.set("flag", Value());
    EXPECT_EQ(*back, expected);
    EXPECT_EQ((*back)[1], Value("number key"));
    EXPECT_EQ((*back)["1"], Value("text key"));
}

TEST(TableLiteral, ReadsLooseSpacingAndNil) {
    std::optional<Value> t = td::toTable(" {\n [1]=2 , [\"a\"] = nil, [\"b\"]={} } \n");
    ASSERT_TRUE(t);
    EXPECT_EQ((*t)[1], Value(2));
    EXPECT_FALSE(t->has("a"));
    EXPECT_TRUE((*t)["b"].isTable());
    EXPECT_EQ(td::toTable("{[1] = 2}"), td::toTable("{[1] = 2,}"));
}

TEST(TableLiteral, RefusesEverythingElse) {
    const char* bad[] = {"",
                         "{",
                         "}",
                         "{} x",
                         "{[1] = 2,,}",
                         "{[1] 2}",
                         "{a = 1}",
                         "{[1] = true}",
                         "{[1] = os.exit()}",
                         "{[1] = \"open}",
                         "{[1] = \"bad \\t escape\"}",
                         "{[1] = \"raw\nbreak\"}",
                         "{[nil] = 1}",
                         "{[1] = 0x10}",
                         "{[1] = 1 [2] = 2}",
                         "{[{}] = 1}",
                         "return {}"};
    for (const char* text : bad) {
        // A new capture for each text keeps the count of one from including the lines of earlier
        // texts.
        engine::log::Capture capture;
        EXPECT_FALSE(td::toTable(text)) << text;
        EXPECT_EQ(capture.countContaining("malformed"), 1u) << text;
    }
}

TEST(TableLiteral, DepthAndLengthAreLimited) {
    // The depth counts the innermost {} too, which is why both loops start at 1: nested(1) is "{}"
    // and nested(3) is "{[1] = {[1] = {}}}".
    auto nested = [](int depth) {
        std::string text;
        for (int i = 1; i < depth; ++i) {
            text += "{[1] = ";
        }
        text += "{}";
        for (int i = 1; i < depth; ++i) {
            text += "}";
        }
        return text;
    };
    EXPECT_TRUE(td::toTable(nested(td::TABLE_LITERAL_MAX_DEPTH)));
    EXPECT_FALSE(td::toTable(nested(td::TABLE_LITERAL_MAX_DEPTH + 1)));
    EXPECT_FALSE(td::toTable(nested(100000)));  // no stack overflow
    // The x's alone fill the maximum length; the key, quotes and braces around them add ten more
    // characters, so the whole text is over the limit.
    std::string longText = "{[1] = \"" + std::string(td::TABLE_LITERAL_MAX_LENGTH, 'x') + "\"}";
    EXPECT_FALSE(td::toTable(longText));
}

}  // namespace
