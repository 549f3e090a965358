// What is tested: the packed-cell forms of the unit, skill and growth tables.
// Setup: cell texts as the tables write them, including empty and malformed ones.
// Expected: the parsed structures; empty cells give empty lists (or no condition), pieces that
// are not numbers give absent entries, nothing crashes.
#include "app/utils/PackedCell.h"

#include <gtest/gtest.h>

namespace {

TEST(PackedCellForms, ListsAndGroups) {
    EXPECT_TRUE(td::ParseIdListStr("").empty());
    EXPECT_EQ(td::ParseIdListStr("3#x#0"), (td::IdList{3, std::nullopt, 0}));
    EXPECT_TRUE(td::ParseBuffGroupStr("").empty());
    EXPECT_EQ(td::ParseBuffGroupStr(";409"), (std::vector<td::IdList>{{}, {409}}));
    EXPECT_EQ(td::ParseSkillVariableStr("1#2;;x"),
              (std::vector<std::vector<std::string>>{{"1", "2"}, {""}, {"x"}}));
    std::vector<td::SkillOverride> overrides = td::ParseSkillLevelPropertyStr("1*5|x*2|7:6*a*b");
    ASSERT_EQ(overrides.size(), 2u);
    EXPECT_EQ(overrides[0], (td::SkillOverride{{1, "5"}}));  // no key, no "*": left out
    EXPECT_EQ(overrides[1], (td::SkillOverride{{6, "a*b"}}));
}

TEST(PackedCellForms, CostsAndConditions) {
    td::StarCost cost = td::ParseStarCostStr("20001#100|21001#2;0");
    ASSERT_EQ(cost.size(), 2u);
    EXPECT_EQ(cost[0][1].itemId, 21001);
    EXPECT_EQ(cost[0][1].num, 2);
    EXPECT_EQ(cost[1][0].itemId, 0);
    EXPECT_FALSE(cost[1][0].num);  // the last star
    EXPECT_TRUE(td::ParseStarCostStr("").empty());
    // Plain pairs: no hero-card rule for a first field of 1.
    std::vector<td::ItemEntry> items = td::ParseItemList("1#105");
    EXPECT_EQ(items[0].itemId, 1);
    EXPECT_EQ(items[0].num, 105);

    EXPECT_FALSE(td::ParseRoleUnlockStr(""));
    std::optional<td::RoleUnlock> unlock = td::ParseRoleUnlockStr("101#5|21001#3");
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->soldierId, 101);
    EXPECT_EQ(unlock->level, 5);
    ASSERT_EQ(unlock->item.size(), 1u);
    EXPECT_EQ(unlock->item[0].num, 3);
}

TEST(PackedCellForms, StatsPropertiesAndHighlights) {
    std::optional<td::ValueRatio> stat = td::ParseValueRatioStr("120#15");
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->value, 120);
    EXPECT_EQ(stat->ratio, 15);
    EXPECT_FALSE(td::ParseValueRatioStr("120"));
    EXPECT_FALSE(td::ParseValueRatioStr("120#x"));

    std::vector<td::PropertyAmounts> stars = td::ParseStarPropertyStr("2#40|6#2;1#300|x#1");
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0], (td::PropertyAmounts{{td::Property::Atk, 40}, {td::Property::Crit, 2}}));
    EXPECT_EQ(stars[1], (td::PropertyAmounts{{td::Property::HP, 300}}));

    std::vector<td::HighlightPiece> pieces = td::ParseHighlightText("Deals #120%# damage");
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1].text, "120%");
    EXPECT_TRUE(pieces[1].highlight);
    EXPECT_FALSE(pieces[2].highlight);
}

}  // namespace
