// The shipped rows of the hero map skills, summons, charms, reanimation, the volley and the
// change of form: each class is built and has rows, and what a row names exists and does what
// its class needs (fields that give buffs, strikes that wait their turn, the airship, gates
// that hurt, summoned monsters and towers that the tables hold).
#include "app/actor/skill/SkillClassTable.h"
#include "app/config/EffectConfig.h"
#include "app/utils/CSVLoader.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"
#include "app/utils/constants/ScriptEnums.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace skilltest {

namespace {

// The shipped table (the test binary's fixture replaces what the game reads).
std::vector<CSVLoader::Record> shipped(const std::string& table) {
    std::optional<std::string> text =
        CSVLoader::readFile((testsupport::sourceDir() / "res/Config" / table).string());
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void. A file
    // that cannot be read is reported here and then treated as empty text.
    EXPECT_TRUE(text) << table;
    return CSVLoader::parseCSV(text.value_or(""));
}

std::set<int> idsOf(const std::string& table) {
    std::set<int> ids;
    for (const CSVLoader::Record& row : shipped(table)) {
        ids.insert(int(row.get("id").asNumber()));
    }
    return ids;
}

int number(const CSVLoader::Record& row, const char* column) {
    // An empty or textual cell gives 0, which the checks below read as "no effect" or as a missing
    // size.
    const engine::Value& cell = row.get(column);
    return cell.isNumber() ? int(cell.asNumber()) : 0;
}

bool has(const EffectInfo& entry, td::AttributeType type) {
    return std::any_of(entry.attrs.begin(), entry.attrs.end(),
                       [type](const AttributeInfo& a) { return a.type == int(type); });
}

// Class lookup needs the table as well as the id. Both kinds of magic share the hero table, and a
// type not named here is looked up among the passives.
SkillTable tableOf(int type) {
    switch (td::SkillType(type)) {
        case td::SkillType::Normal:
            return SkillTable::Normal;
        case td::SkillType::Soldier:
            return SkillTable::Soldier;
        case td::SkillType::FixedMagic:
        case td::SkillType::RandomMagic:
            return SkillTable::Hero;
        case td::SkillType::BuffPassive:
            return SkillTable::BuffPassive;
        default:
            return SkillTable::Passive;
    }
}

// Serves twice: it picks the rows to check, and at the end each name must have been met. A
// misspelt name would match no row and so be reported there.
const std::set<std::string_view> kFamily = {
    "AreaSkill",  "ExtremeCold",  "JusticeTrial", "OriginalFury", "SteelySky", "ImproveMate",
    "Summon",     "SummonShadow", "SummonSprite", "SummonTower",  "HellDoor",  "Charm",
    "DarkInvade", "ZombieReborn", "HitBackShort", "Transform"};

}  // namespace

TEST(ShippedHeroSkills, EveryClassIsBuiltAndWhatItsRowsNameExists) {
    const std::set<int> buffs = idsOf("buff.csv");
    const std::set<int> monsters = idsOf("monster.csv");
    const std::set<int> towers = idsOf("tower.csv");
    std::set<std::string_view> classes;
    for (const CSVLoader::Record& row : shipped("skill.csv")) {
        const int id = number(row, "id");
        const SkillClassRow& found = FindSkillClass(tableOf(number(row, "type")), id);
        if (!kFamily.count(found.name)) {
            continue;
        }
        classes.insert(found.name);
        const std::string name(found.name);
        SCOPED_TRACE(testing::Message() << "skill " << id << " (" << name << ")");
        EXPECT_NE(found.make, nullptr);
        for (const std::optional<int>& buff :
             td::ParseIdListStr(row.get("get_buff_id").asString())) {
            // An entry passes if it holds no number, is 0, or is the id of a shipped buff; only a
            // real id that the buff table lacks fails.
            EXPECT_TRUE(!buff || *buff == 0 || buffs.count(*buff)) << "buff " << buff.value_or(0);
        }
        for (const td::IdList& group : td::ParseBuffGroupStr(row.get("buff_id").asString())) {
            for (const std::optional<int>& buff : group) {
                EXPECT_TRUE(!buff || *buff == 0 || buffs.count(*buff))
                    << "buff " << buff.value_or(0);
            }
        }
        const std::string custom = row.get("custom_data").asString();
        std::vector<std::optional<double>> numbers = td::ParseNumberFields(custom);
        if (name == "Summon") {
            // ASSERT, since the next line reads the first element; a failure ends the whole test,
            // so later rows are then not checked.
            ASSERT_FALSE(numbers.empty());
            EXPECT_TRUE(numbers[0] && monsters.count(int(*numbers[0]))) << custom;
        }
        if (name == "SummonSprite") {
            // Only the part before the first semicolon lists monsters; what follows it is not
            // examined here.
            for (const std::optional<int>& monster :
                 td::ParseIdListStr(td::SplitText(custom, ";").front())) {
                EXPECT_TRUE(monster && monsters.count(*monster)) << custom;
            }
        }
        if (name == "SummonShadow") {
            EXPECT_TRUE(!numbers.empty() && numbers[0] && *numbers[0] > 0) << "life " << custom;
        }
        if (name == "SummonTower") {
            // The id is fixed here and not read from the row, so the check is the same for every
            // row of this class.
            EXPECT_TRUE(towers.count(8000));
        }
        const int effect = number(row, "atk_effect");
        std::optional<EffectInfo> entry = effect != 0 ? GetEffectConfig(effect) : std::nullopt;
        if (name == "SteelySky") {
            // This class is tied to one effect id, and the skip leaves out the general effect
            // checks below.
            EXPECT_EQ(effect, 83);  // the airship
            continue;
        }
        if (name == "AreaSkill" || name == "ExtremeCold" || name == "JusticeTrial" ||
            name == "OriginalFury" || name == "HellDoor") {
            // Stops before the entry is dereferenced, here and in the checks for single classes
            // further down.
            ASSERT_TRUE(entry) << "effect " << effect;
            EXPECT_TRUE(has(*entry, td::AttributeType::RangeAttack) ||
                        has(*entry, td::AttributeType::Collide))
                << "effect " << effect << " neither hurts nor watches";
        }
        if (name == "OriginalFury") {
            EXPECT_TRUE(has(*entry, td::AttributeType::Delay)) << "strikes all at once";
        }
        if (name == "HellDoor") {
            // If either size is 0, or its cell holds no number, the product is 0 and the check
            // fails.
            EXPECT_GT(number(row, "range_long") * number(row, "range_high"), 0);
        }
        // For the family's other classes an effect is optional, but one that is named must exist.
        if (effect != 0) {
            EXPECT_TRUE(entry) << "effect " << effect;
        }
    }
    for (std::string_view name : kFamily) {
        EXPECT_TRUE(classes.count(name)) << "no shipped row of " << name;
    }
}

}  // namespace skilltest
