// What is tested: the shipped rows of the monster and boss skills (read from the source tree:
// this binary's fixture replaces the tables the game reads) give each id its class and name
// only effects, buffs and monsters that the shipped tables hold, with the motion and damage
// the classes count on; the shipped bosses carry these skills.
#include "app/actor/skill/SkillClassTable.h"
#include "app/config/EffectConfig.h"
#include "app/utils/CSVLoader.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"
#include "app/utils/constants/ScriptEnums.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace monsterskilltest {

namespace {

std::vector<CSVLoader::Record> shippedTable(const char* name) {
    std::optional<std::string> text =
        CSVLoader::readFile((testsupport::sourceDir() / "res/Config" / name).string());
    EXPECT_TRUE(text) << name;
    return CSVLoader::parseCSV(text.value_or(""));
}

std::map<int, CSVLoader::Record> byId(const std::vector<CSVLoader::Record>& rows) {
    std::map<int, CSVLoader::Record> found;
    for (const CSVLoader::Record& row : rows) {
        found.emplace(int(row["id"].asInt()), row);
    }
    return found;
}

struct ShippedEffects {
    EffectConfig::Table first;
    EffectConfig::Table second;

    ShippedEffects() {
        std::vector<std::string> errors;
        auto read = [&](const char* name, bool isSecond) {
            std::optional<std::string> text =
                CSVLoader::readFile((testsupport::sourceDir() / "res" / name).string());
            return EffectConfig::Read(text.value_or(""), name, isSecond, errors);
        };
        first = read(EffectConfig::kFile, false);
        second = read(EffectConfig::kFile2, true);
        EffectConfig::Validate(first, second, errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    const EffectInfo* find(int id) const {
        const EffectConfig::Table& table = id > EffectConfig::kLastOfFirstTable ? second : first;
        auto found = table.find(id);
        return found == table.end() ? nullptr : &found->second;
    }
};

constexpr int kGuildBoss = 9010;

// The skills of these classes and the class each id makes.
const std::map<int, const char*> kClasses = {
    {3027, "Charge"},           {3115, "Charge"},      {3046, "BlinkStrike"},
    {3108, "CrossChop"},        {3110, "EvilSweep"},   {3111, "FuryCharge"},
    {3112, "ForceSource"},      {3039, "BloodFog"},    {3045, "FireworkShot"},
    {3107, "CastBomb"},         {3117, "PoisonRain"},  {3102, "BandageTwine"},
    {3105, "BlockLong"},        {3036, "LifeDrawing"}, {3037, "LifeDrawing"},
    {3119, "LifeDrawingSuper"},
};

bool has(const EffectInfo& entry, td::AttributeType type) {
    return std::any_of(entry.attrs.begin(), entry.attrs.end(),
                       [type](const AttributeInfo& a) { return a.type == int(type); });
}

const AttributeInfo* first(const EffectInfo& entry, td::AttributeType type) {
    for (const AttributeInfo& a : entry.attrs) {
        if (a.type == int(type)) {
            return &a;
        }
    }
    return nullptr;
}

std::vector<int> ids(const std::string& cell) {
    std::vector<int> found;
    for (const auto& group : td::ParseNumberTable(cell, ";", "#")) {
        for (const std::optional<double>& id : group) {
            if (id && *id != 0) {
                found.push_back(int(*id));
            }
        }
    }
    return found;
}

}  // namespace

TEST(ShippedMonsterSkills, EachRowMakesItsClassAndNamesWhatTheTablesHold) {
    const std::map<int, CSVLoader::Record> skills = byId(shippedTable("skill.csv"));
    const std::map<int, CSVLoader::Record> buffs = byId(shippedTable("buff.csv"));
    const std::map<int, CSVLoader::Record> monsters = byId(shippedTable("monster.csv"));
    const ShippedEffects effects;

    for (const auto& [id, name] : kClasses) {
        SCOPED_TRACE(testing::Message() << "skill " << id << " (" << name << ")");
        auto row = skills.find(id);
        ASSERT_NE(row, skills.end());
        const SkillClassRow& made = FindSkillClass(SkillTable::Soldier, id);
        EXPECT_EQ(made.name, name);
        EXPECT_TRUE(made.make);
        for (const char* column : {"atk_effect", "track_effect", "hurt_effect"}) {
            int effect = int(row->second[column].asInt());
            EXPECT_TRUE(effect == 0 || effects.find(effect)) << column << " " << effect;
        }
        for (const char* column : {"get_buff_id", "buff_id"}) {
            for (int buff : ids(row->second[column].asString())) {
                EXPECT_TRUE(buffs.count(buff)) << column << " " << buff;
            }
        }
    }

    // What the classes count on in the effects their rows name.
    auto entry = [&](int skill, const char* column) -> const EffectInfo* {
        return effects.find(int(skills.at(skill)[column].asInt()));
    };
    for (int shot : {3045, 3107, 3117}) {
        SCOPED_TRACE(shot);
        const EffectInfo* projectile = entry(shot, "track_effect");
        ASSERT_TRUE(projectile);
        EXPECT_TRUE(has(*projectile, td::AttributeType::Attack) ||
                    has(*projectile, td::AttributeType::RangeAttack));
    }
    // The firework's curve is relative to its start, the bomb's aims at a map point.
    const AttributeInfo* firework =
        first(*entry(3045, "track_effect"), td::AttributeType::Parabola);
    const AttributeInfo* bomb = first(*entry(3107, "track_effect"), td::AttributeType::Parabola);
    ASSERT_TRUE(firework && bomb);
    EXPECT_EQ(firework->Number("moveType"), 1);
    EXPECT_EQ(bomb->Number("moveType"), 0);
    ASSERT_TRUE(entry(3039, "atk_effect"));
    EXPECT_TRUE(has(*entry(3039, "atk_effect"), td::AttributeType::Collide));
    ASSERT_TRUE(entry(3108, "atk_effect"));
    EXPECT_TRUE(has(*entry(3108, "atk_effect"), td::AttributeType::RangeAttack));

    // The ids the classes name themselves: the charge's travelling collision and flash, the
    // raised monsters' entry, the charge's guard and the monster a binding raises.
    ASSERT_TRUE(effects.find(164));
    EXPECT_TRUE(has(*effects.find(164), td::AttributeType::Move));
    EXPECT_TRUE(has(*effects.find(164), td::AttributeType::Collide));
    EXPECT_TRUE(effects.find(2008));
    EXPECT_TRUE(effects.find(17));
    EXPECT_TRUE(buffs.count(391));
    std::vector<std::optional<double>> raised =
        td::ParseNumberFields(skills.at(3102)["custom_data"].asString());
    ASSERT_FALSE(raised.empty());
    EXPECT_TRUE(monsters.count(int(raised[0].value_or(6010))));

    // Names the casts split: the charge's three, the hex's and the block's two.
    EXPECT_EQ(td::SplitText(skills.at(3111)["skill_name"].asString(), ";").size(), 3u);
    EXPECT_EQ(td::SplitText(skills.at(3112)["skill_name"].asString(), ";").size(), 2u);
    EXPECT_EQ(td::SplitText(skills.at(3105)["skill_name"].asString(), ";").size(), 2u);
}

// A unit prefers the skills listed first, and its normal attack is always ready: a skill listed
// after it would never be cast.
TEST(ShippedMonsterSkills, MonstersListTheseSkillsBeforeTheirNormalAttack) {
    const std::map<int, CSVLoader::Record> skills = byId(shippedTable("skill.csv"));
    const std::map<int, CSVLoader::Record> monsters = byId(shippedTable("monster.csv"));
    for (const auto& [id, monster] : monsters) {
        if (id == kGuildBoss) {
            continue;  // its record joins its three forms, each of which lists its own skills
        }
        SCOPED_TRACE(testing::Message() << "monster " << id);
        bool normalMet = false;
        for (const std::optional<int>& skill : td::ParseIdListStr(monster["skill"].asString())) {
            auto row = skill ? skills.find(*skill) : skills.end();
            if (row != skills.end() && row->second["type"].asInt() == 0) {
                normalMet = true;
            } else if (skill && kClasses.count(*skill)) {
                EXPECT_FALSE(normalMet) << "skill " << *skill << " after the normal attack";
            }
        }
    }
    // The vampire carries its phase skills.
    td::IdList vampire = td::ParseIdListStr(monsters.at(9005)["skill"].asString());
    for (int phaseSkill : {3110, 3111, 3112}) {
        EXPECT_NE(std::find(vampire.begin(), vampire.end(), phaseSkill), vampire.end())
            << phaseSkill;
    }
}

}  // namespace monsterskilltest
