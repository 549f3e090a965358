// The buff tables that ship with the game against the buff types of the constant table: one
// type row per member and no other, the types harmful by a positive first value are the
// damage-taken multipliers, and every buff type (so every buff class) has a shipped buff.
#include "app/utils/CSVLoader.h"
#include "app/utils/constants/BattleEnums.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using td::BuffType;

std::vector<CSVLoader::Record> shipped(const char* table) {
    return CSVLoader::loadCSV((testsupport::sourceDir() / "res" / "Config" / table).string());
}

TEST(ShippedBuffTables, AgreeWithTheBuffTypes) {
    std::map<int, int> isGood;
    for (const CSVLoader::Record& row : shipped("buff_type.csv")) {
        isGood[int(row["id"].asInt())] = int(row["is_good"].asInt());
    }
    std::set<int> members;
    for (const auto& member : td::EnumTraits<BuffType>::members) {
        members.insert(td::toInt(member.value));
        EXPECT_TRUE(isGood.count(td::toInt(member.value))) << member.name << " has no type row";
    }
    for (const auto& [id, good] : isGood) {
        EXPECT_TRUE(members.count(id)) << "type row " << id << " names no buff type";
    }
    for (BuffType harmfulWhenPositive : {BuffType::HurtVary_P, BuffType::SaberHurtVary,
                                         BuffType::ArcherHurtVary, BuffType::CasterHurtVary}) {
        EXPECT_EQ(isGood[td::toInt(harmfulWhenPositive)], 2) << td::toInt(harmfulWhenPositive);
    }

    std::set<int> used;
    for (const CSVLoader::Record& row : shipped("buff.csv")) {
        used.insert(int(row["type"].asInt()));
    }
    for (const auto& member : td::EnumTraits<BuffType>::members) {
        EXPECT_TRUE(used.count(td::toInt(member.value))) << "no shipped buff of " << member.name;
    }
}

}  // namespace
