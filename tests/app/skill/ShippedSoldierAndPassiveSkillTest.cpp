// The shipped rows of the soldier skills and the passive skills: every class has one, and each
// row gives its class what the class relies on (shots that hit, a volley shot with its fan move,
// rings and areas that report who is inside, the numbers of `custom_data`, the buff groups).
#include "app/actor/skill/SkillClassTable.h"
#include "app/config/EffectConfig.h"
#include "app/utils/CSVLoader.h"
#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace skilltest {

namespace {

// A shipped table read from the source tree (the test binary's fixture replaces the tables the
// game reads).
std::vector<CSVLoader::Record> shipped(const char* table) {
    std::ifstream file(testsupport::sourceDir() / "res/Config" / table);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a string.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return CSVLoader::parseCSV(text);
}

// Without `tag` an attribute of the type is enough. With it, one and the same attribute must match
// both, so a move with another tag does not count.
bool has(const EffectInfo& entry, td::AttributeType type, std::optional<int> tag = std::nullopt) {
    return std::any_of(entry.attrs.begin(), entry.attrs.end(), [&](const AttributeInfo& a) {
        return a.type == int(type) && (!tag || a.tag == *tag);
    });
}

bool hits(int effectId) {
    // An id without an entry gives false, so callers can pass a cell's value without checking it
    // first.
    std::optional<EffectInfo> entry = GetEffectConfig(effectId);
    return entry &&
           (has(*entry, td::AttributeType::Attack) || has(*entry, td::AttributeType::RangeAttack));
}

bool watches(int effectId) {
    std::optional<EffectInfo> entry = GetEffectConfig(effectId);
    return entry && has(*entry, td::AttributeType::Collide);
}

}  // namespace

TEST(ShippedSoldierAndPassiveSkills, EachClassHasARowThatGivesItWhatItReads) {
    std::set<int> monsters;
    for (const CSVLoader::Record& row : shipped("monster.csv")) {
        monsters.insert(int(row["id"].asInt()));
    }
    std::set<std::string_view> classes;
    for (const CSVLoader::Record& row : shipped("skill.csv")) {
        auto type = td::SkillType(row["type"].asInt());
        int id = int(row["id"].asInt());
        // Everything that is neither a soldier skill nor a passive falls to the hero table. Normal
        // attacks would land there too, but they are skipped before the lookup.
        SkillTable table = type == td::SkillType::Soldier       ? SkillTable::Soldier
                           : type == td::SkillType::Passive     ? SkillTable::Passive
                           : type == td::SkillType::BuffPassive ? SkillTable::BuffPassive
                                                                : SkillTable::Hero;
        if (type == td::SkillType::Normal) {
            continue;
        }
        std::string_view name = FindSkillClass(table, id).name;
        classes.insert(name);
        SCOPED_TRACE(testing::Message() << "skill " << id << " (" << name << ")");
        int atk = int(row["atk_effect"].asInt());
        int track = int(row["track_effect"].asInt());
        std::vector<td::IdList> groups = td::ParseBuffGroupStr(row["buff_id"].asString());
        std::vector<std::string> animations = td::SplitText(row["skill_name"].asString(), ";");
        const std::string& custom = row["custom_data"].asString();
        // A 0 means that the row names no effect in that column; other ids must exist, whatever
        // the class.
        for (int effect : {atk, track}) {
            if (effect != 0) {
                EXPECT_TRUE(GetEffectConfig(effect)) << "no effect " << effect;
            }
        }
        // Classes without a branch, such as AngelCure or ImproveSelf, need only a row whose
        // effects exist.
        if (name == "SuddenStrike") {
            EXPECT_EQ(animations.size(), 2u) << "rush;strike";
        } else if (name == "BarrageShot") {
            std::optional<EffectInfo> shot = GetEffectConfig(track);
            // Needed before the dereference on the next line.
            ASSERT_TRUE(shot);
            EXPECT_TRUE(has(*shot, td::AttributeType::Move, 1)) << "the fan move";
            EXPECT_TRUE(hits(track));
            // Here the whole cell must be one number, the count of shots, and at least 1.
            std::optional<double> count = td::ParseNumber(custom);
            EXPECT_TRUE(count && *count >= 1) << custom;
        } else if (name == "Flashbomb" || name == "NuclearDetected") {
            EXPECT_TRUE(hits(track)) << "shot " << track;
        } else if (name == "DeadMark" || name == "AngelSanction" || name == "AncientShield" ||
                   name == "Taunt") {
            // The test for no groups comes first, so `groups[0]` is read only if there is one.
            EXPECT_FALSE(groups.empty() || groups[0].empty());
        } else if (name == "HaloPassive") {
            EXPECT_TRUE(watches(atk)) << "ring " << atk;
            EXPECT_GT(row["range_long"].asNumber(), 0);
            EXPECT_GT(row["range_high"].asNumber(), 0);
        } else if (name == "DeadPassive") {
            // For this class the two columns mean other things than for a shot: the first is the
            // blast at death, the second the area that lingers. Each has a buff group of its own,
            // the first for the blast and the second for the area, hence at least two.
            EXPECT_TRUE(hits(atk)) << "blast " << atk;
            EXPECT_TRUE(watches(track)) << "area " << track;
            EXPECT_GE(groups.size(), 2u);
        } else if (name == "DeadCallPassive" || name == "KillPassive") {
            // The call stands before the first semicolon, and its first number says what to bring.
            // The value 1 is accepted without being a monster id; any other must be in the monster
            // table.
            std::vector<std::optional<double>> call =
                td::ParseNumberFields(td::SplitText(custom, ";").front());
            ASSERT_FALSE(call.empty());
            ASSERT_TRUE(call[0]);
            EXPECT_TRUE(*call[0] == 1 || monsters.count(int(*call[0]))) << custom;
        } else if (name == "GetHurtPassive") {
            std::vector<std::optional<double>> numbers = td::ParseNumberFields(custom);
            // Chance and threshold must both be there: "30#50" passes, while a lone "100" fails,
            // since the passive never triggers on such data.
            EXPECT_TRUE(numbers.size() == 2 && numbers[0] && numbers[1]) << custom;
        }
    }
    // The checks above run only for rows that exist, so a class without any row would pass them
    // unnoticed; this loop reports it.
    for (const char* name :
         {"SuddenStrike", "BarrageShot",     "Flashbomb",     "NuclearDetected",
          "DeadMark",     "AngelSanction",   "AncientShield", "Taunt",
          "AngelCure",    "ImproveSelf",     "BuffPassive",   "CDBuffPassive",
          "AlongPassive", "SneakPassive",    "MummyPassive",  "HaloPassive",
          "DeadPassive",  "DeadCallPassive", "KillPassive",   "GetHurtPassive"}) {
        EXPECT_TRUE(classes.count(name)) << "no shipped row of " << name;
    }
}

}  // namespace skilltest
