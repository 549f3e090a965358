// Packed cells and small text helpers: item lists with hero cards, number lists, splitting
// and the last separator of a path.
// Setup: cells as they appear in the tables and server fields.
// Expected: entries in text order; empty or bad fields are absent.
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(PackedCell, ItemListsWithHeroCards) {
    auto items = td::ParserItemStr("1#105|20003#5");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].itemId, 105);
    EXPECT_EQ(items[0].num, 1);
    EXPECT_EQ(items[1].itemId, 20003);
    EXPECT_EQ(items[1].num, 5);

    auto comma = td::ParserItemStr("20001#100,50000#2", ",");
    ASSERT_EQ(comma.size(), 2u);
    EXPECT_EQ(comma[1].itemId, 50000);

    auto empty = td::ParserItemStr("");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_FALSE(empty[0].itemId);
    EXPECT_FALSE(empty[0].num);

    auto bad = td::ParserItemStr("abc#2||20001#x#9|2.5#1");
    ASSERT_EQ(bad.size(), 4u);
    EXPECT_FALSE(bad[0].itemId);
    EXPECT_EQ(bad[0].num, 2);
    EXPECT_FALSE(bad[1].itemId);
    EXPECT_EQ(bad[2].itemId, 20001);
    EXPECT_FALSE(bad[2].num);
    EXPECT_FALSE(bad[3].itemId);
}

TEST(PackedCell, NumberTables) {
    auto table = td::ParseNumberTable("1#2;3", ";");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0], (std::vector<std::optional<double>>{1, 2}));
    EXPECT_EQ(table[1], (std::vector<std::optional<double>>{3}));
    EXPECT_EQ(td::ParseNumberFields("4,,x", ","),
              (std::vector<std::optional<double>>{4, std::nullopt, std::nullopt}));
}

TEST(TextUtils, SplitAndFindLast) {
    EXPECT_EQ(td::SplitText("a||b", "|"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(td::SplitText("a::b", "::"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(td::SplitText("", ","), std::vector<std::string>{""});
    EXPECT_EQ(td::findLast("a/b/c", "/"), 4u);
    EXPECT_EQ(td::findLast("spine/hero/h1001", "/"), 11u);
    EXPECT_EQ(td::findLast("a::b::c", "::"), 6u);
    EXPECT_FALSE(td::findLast("abc", "/"));
    EXPECT_FALSE(td::findLast("abc", ""));
}

}  // namespace
