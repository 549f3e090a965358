// The normal attacks of the shipped skill table: every projectile they launch reaches its
// target and hits, the bounce's projectile can be given a new chain, and each class finds the
// numbers it reads in `custom_data`.
#include "app/actor/skill/SkillClassTable.h"
#include "app/config/EffectConfig.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace skilltest {

namespace {

// The shipped rows (read from the source tree: the test binary's fixture replaces the table
// the game reads) as column -> cell, without the two header lines.
std::vector<std::map<std::string, std::string>> shippedSkillRows() {
    std::ifstream file(testsupport::sourceDir() / "res/Config/skill.csv");
    std::string line;
    std::getline(file, line);
    std::vector<std::string> columns = td::SplitText(line, ",");
    std::getline(file, line);  // the column types
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(file, line)) {
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> cells = td::SplitText(line, ",");
        std::map<std::string, std::string>& row = rows.emplace_back();
        for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
            row[columns[i]] = cells[i];
        }
    }
    return rows;
}

bool hits(const EffectInfo& entry) {
    return std::any_of(entry.attrs.begin(), entry.attrs.end(), [](const AttributeInfo& a) {
        return a.type == int(td::AttributeType::Attack) ||
               a.type == int(td::AttributeType::RangeAttack);
    });
}

}  // namespace

TEST(ShippedNormalSkills, ShotsHitAndEachClassReadsItsNumbers) {
    std::vector<std::map<std::string, std::string>> rows = shippedSkillRows();
    ASSERT_FALSE(rows.empty());
    std::set<std::string_view> classes;
    for (auto& row : rows) {
        if (row["type"] != "0") {
            continue;
        }
        int id = std::stoi(row["id"]);
        std::string_view name = FindSkillClass(SkillTable::Normal, id).name;
        classes.insert(name);
        SCOPED_TRACE(testing::Message() << "skill " << id << " (" << name << ")");
        int track = row["track_effect"].empty() ? 0 : std::stoi(row["track_effect"]);
        if (track != 0) {
            std::optional<EffectInfo> entry = GetEffectConfig(track);
            ASSERT_TRUE(entry);
            EXPECT_TRUE(hits(*entry)) << "shot " << track << " never hits";
            if (name == "BounceNormal") {
                EXPECT_EQ(entry->type, td::EffectType::Skeleton);
            }
        }
        std::vector<std::optional<double>> numbers = td::ParseNumberFields(row["custom_data"]);
        if (name == "FastHit" || name == "BounceNormal") {
            ASSERT_FALSE(numbers.empty());
            EXPECT_TRUE(numbers[0] && *numbers[0] >= 1) << row["custom_data"];
        }
    }
    for (const char* name : {"NormalSkill", "FastHit", "FireNormalSkill", "IceNormalSkill",
                             "MummyNormalSkill", "GunNormalSkill", "SnipeNormalSkill",
                             "ChainNormal", "BounceNormal", "HomeSkill", "HomeSkill2"}) {
        EXPECT_TRUE(classes.count(name)) << "no shipped row of " << name;
    }
}

}  // namespace skilltest
