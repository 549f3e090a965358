/*
 * Pins down the rules of a Lua-like dynamic value: key types, copying, list length, truth and
 * conversion fallbacks.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

using engine::Value;

TEST(Value, NumberAndStringKeysStayDistinct) {
    Value t = Value::table();
    t.set(1, "one");
    t.set("1", "string one");
    EXPECT_EQ(t[1].asString(), "one");
    EXPECT_EQ(t["1"].asString(), "string one");
    EXPECT_EQ(t.entries().size(), 2u);
}

TEST(Value, CopiesAreDeep) {
    Value a = Value::table();
    a.at("inner").set("x", 1);
    Value b = a;
    b.at("inner").set("x", 2);
    EXPECT_EQ(a["inner"]["x"].asInt(), 1);
    EXPECT_EQ(b["inner"]["x"].asInt(), 2);
    // Assigning a value its own child must not read freed memory.
    a = a["inner"];
    EXPECT_EQ(a["x"].asInt(), 1);
}

TEST(Value, LengthStopsAtFirstHoleAndIgnoresNil) {
    Value t;
    // Pushing to a nil value turns it into a table, with indexes from 1.
    t.push(10);
    t.push(20);
    // Index 3 is absent, so counting stops at 2 although 4 holds a value.
    t.set(4, 40);
    EXPECT_EQ(t.length(), 2);
    t.at(3);  // a nil slot is a hole
    EXPECT_EQ(t.length(), 2);
    t.set(2, Value());
    EXPECT_EQ(t.length(), 1);
}

TEST(Value, TruthAndFallbacks) {
    EXPECT_FALSE(Value().truthy());
    EXPECT_FALSE(Value(false).truthy());
    EXPECT_TRUE(Value(0).truthy());
    EXPECT_TRUE(Value("").truthy());
    // Text that is no number, or a number beyond int, gives the fallback; fractions are cut
    // towards zero.
    EXPECT_EQ(Value("x").asInt(7), 7);
    EXPECT_EQ(Value(1e300).asInt(-1), -1);
    EXPECT_EQ(Value(-2.7).asInt(), -2);
    EXPECT_TRUE(Value()["a"]["b"].isNil());
}
