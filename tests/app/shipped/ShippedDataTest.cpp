// What is tested: the unit, skill, buff and growth tables that ship with the game.
// Setup: the managers load res/Config as the game does, after the text table.
// Expected: no warning while loading; every id a row names exists (skills of units, buffs of
// skills and buffs, roles of camps, items of costs, books of hero skills), every text code has
// a text, and every image and skeleton path is one the resources (or their placeholder) accept.
#include "app/info/ActorInfoManager.h"
#include "app/info/BuffInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/CSVLoader.h"
#include "app/utils/LanguageManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// Fixture for the checks on the shipped tables. The data is loaded once for the suite, and the
// tests then only read it through the accessors and the two static members, so they don't depend
// on each other's order. The Expect helpers take an owner text, which goes into their messages so
// that a failure names the row at fault.
class ShippedDataTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The search path has to be added first, since
    // the relative "Config/..." names used from here on are found through it.
    static void SetUpTestSuite() {
        engine::FileUtils::getInstance().addSearchPath((testsupport::sourceDir() / "res").string(),
                                                       true);
        // The capture must exist before the text table and the managers load, or their warnings
        // would be missed. The GetInstance results are dropped on purpose: the calls are made here
        // so that the loading falls within the capture.
        engine::log::Capture capture;
        g_LM().Init();
        ActorInfoManager::GetInstance();
        SkillInfoManager::GetInstance();
        BuffInfoManager::GetInstance();
        StrongInfoManager::GetInstance();
        // Counted before item.csv is read below, so a warning from that extra read is not part of
        // the number LoadsWithoutWarnings checks.
        loadWarnings = capture.count(engine::LogLevel::Warn);
        for (const CSVLoader::Record& row : CSVLoader::loadCSV("Config/item.csv")) {
            itemIds.insert(static_cast<int>(row["id"].asInt()));
        }
    }
    // Static because the suite set-up is static and gtest builds a new fixture object for each
    // test; an ordinary member would lose the value.
    static inline std::size_t loadWarnings = 0;
    static inline std::set<int> itemIds;  ///< ids of "Config/item.csv"

    const ActorInfoManager& actors() { return *ActorInfoManager::GetInstance(); }
    const SkillInfoManager& skills() { return *SkillInfoManager::GetInstance(); }
    const BuffInfoManager& buffs() { return *BuffInfoManager::GetInstance(); }
    const StrongInfoManager& strong() { return *StrongInfoManager::GetInstance(); }

    // Accepts an empty list, and 0 as an entry that names no skill. An entry that is not a number
    // ends this helper, leaving the rest of the list unchecked, but the calling test goes on.
    void ExpectSkills(const td::IdList& ids, const std::string& owner) {
        for (const std::optional<int>& id : ids) {
            ASSERT_TRUE(id) << owner << ": a skill entry is not a number";
            if (*id != 0) {
                EXPECT_TRUE(skills().GetInfo(*id)) << owner << ": skill " << *id;
            }
        }
    }
    void ExpectBuffs(const td::IdList& ids, const std::string& owner) {
        for (const std::optional<int>& id : ids) {
            ASSERT_TRUE(id) << owner << ": a buff entry is not a number";
            // There is no exception for 0 here, unlike in ExpectSkills: a 0 in a buff list is
            // looked up like any other id and fails if no buff has it.
            EXPECT_TRUE(buffs().GetInfo(*id)) << owner << ": buff " << *id;
        }
    }
    // Weapons below 20000, gems above 80000, items in between (checked against the item table
    // once it ships rows).
    void ExpectItems(const std::vector<td::ItemEntry>& items, const std::string& owner,
                     bool lastStar = false) {
        // The id alone decides which table is asked: 19999 is looked up as a weapon, 20000 and
        // 80000 as items, 80001 as a gem.
        for (const td::ItemEntry& item : items) {
            ASSERT_TRUE(item.itemId) << owner << ": an item entry is not a number";
            // Only an absent count is let through, and only for the last star. A count that is
            // present but 0 still fails below, and the entry needs an itemId in either case
            // because that assertion comes first.
            if (lastStar && !item.num) {
                continue;  // "0": the last star
            }
            EXPECT_TRUE(item.num && *item.num > 0) << owner << ": count of " << *item.itemId;
            int id = *item.itemId;
            if (id < 20000) {
                EXPECT_TRUE(strong().GetWeaponInfo(id)) << owner << ": weapon " << id;
            } else if (id > 80000) {
                EXPECT_TRUE(strong().GetGemInfo(id)) << owner << ": gem " << id;
            } else if (!itemIds.empty()) {
                // While item.csv has no rows the set is empty and ids of the middle range pass
                // without a lookup.
                EXPECT_TRUE(itemIds.count(id)) << owner << ": item " << id;
            }
        }
    }
    // Checks the costs of a unit or weapon whose cost list has as many groups as its quality. With
    // quality 3 there must be three groups: those at k = 0 and 1 need a positive count for each
    // item, and the one at k = 2 is checked with lastStar set, so its count may be absent.
    void ExpectStarCost(const td::StarCost& cost, std::optional<int> quality,
                        const std::string& owner) {
        // One group per star rise and the last star marked by a group without a count.
        ASSERT_TRUE(quality) << owner;
        EXPECT_EQ(cost.size(), static_cast<std::size_t>(*quality)) << owner << ": star_cost";
        for (std::size_t k = 0; k < cost.size(); ++k) {
            ExpectItems(cost[k], owner, k + 1 == cost.size());
        }
    }
};

// The engine draws a placeholder for a missing image or skeleton, so a path only has to be a
// plain relative path without extension.
void ExpectAssetPath(const std::string& path, const std::string& owner) {
    EXPECT_FALSE(path.empty()) << owner;
    // Refusing every '.' rules out steps such as "../" as well as an extension; callers that need
    // a file name add the extension themselves.
    EXPECT_EQ(path.find('.'), std::string::npos) << owner << ": " << path;
    EXPECT_EQ(path.find('\\'), std::string::npos) << owner << ": " << path;
    EXPECT_EQ(path.find(' '), std::string::npos) << owner << ": " << path;
    EXPECT_NE(path.front(), '/') << owner << ": " << path;
}

TEST_F(ShippedDataTest, LoadsWithoutWarnings) {
    // Reads the number stored by the suite set-up; nothing is loaded again here.
    EXPECT_EQ(loadWarnings, 0u);
    EXPECT_GE(actors().GetHeroInfos().size(), 5u);
    // An exact number, while heroes and monsters have only lower bounds: adding a hero or monster
    // row keeps this test passing, but a change in the role count needs a change here.
    EXPECT_EQ(actors().GetAllRoleCnt(), 36);
    EXPECT_GE(actors().GetMonsterInfos().size(), 12u);
}

TEST_F(ShippedDataTest, EveryTextCodeHasAText) {
    // Pairs of table and column whose cells hold text codes. The list is kept by hand, so a new
    // column of codes is checked only once it is added here.
    const char* const kTextColumns[][2] = {
        {"Config/hero.csv", "name"},
        {"Config/monster.csv", "name"},
        {"Config/monster.csv", "desc"},
        {"Config/role_detail.csv", "name"},
        {"Config/role_detail.csv", "desc"},
        {"Config/role_detail.csv", "ro_desc"},
        {"Config/role_detail.csv", "profile"},
        {"Config/camp.csv", "name"},
        {"Config/camp.csv", "desc"},
        {"Config/skill.csv", "name"},
        {"Config/skill.csv", "desc"},
        {"Config/weapon.csv", "name"},
        {"Config/weapon.csv", "desc"},
        {"Config/gem.csv", "name"},
        {"Config/gem.csv", "desc"},
    };
    for (const auto& [file, column] : kTextColumns) {
        for (const CSVLoader::Record& row : CSVLoader::loadCSV(file)) {
            const std::string& code = row[column].asString();
            // A result equal to the code is taken as the sign that no text was found. A text
            // spelled exactly like its code would therefore fail too.
            EXPECT_NE(g_LM().getBy(code), code) << file << " " << column << " " << code;
        }
    }
}

// Goes through heroes, monsters, soldiers, camps and towers in turn. A failed ASSERT in this body
// ends the whole test, so the groups after it stay unchecked until that row is mended; failed
// EXPECTs, and ASSERTs inside the helpers, let it continue.
TEST_F(ShippedDataTest, UnitsNameSkillsAndAssetsThatExist) {
    for (const auto& [id, hero] : actors().GetHeroInfos()) {
        std::string owner = "hero " + std::to_string(id);
        ASSERT_EQ(hero.skill.size(), 1u) << owner;
        ExpectSkills(hero.skill, owner);
        ExpectSkills(hero.basic_skill, owner);
        EXPECT_EQ(hero.basic_skill.size(), 5u) << owner;
        for (std::size_t i = 0; i < hero.basic_skill.size(); ++i) {
            int skill = hero.basic_skill[i].value_or(0);
            // Stricter than ExpectSkills above: each preview must also have a hero skill entry, so
            // a 0 that passed there is looked up here as well.
            ASSERT_TRUE(skills().GetHeroSkillInfo(skill)) << owner << ": hero skill " << skill;
            bool active = SkillInfoManager::CheckSkillType(true, skills().GetInfo(skill)->type);
            // The position decides the kind: indexes 0 to 2 must be passive, 3 and 4 active.
            // Reordering basic_skill in the table can break this even when all its ids exist.
            EXPECT_EQ(active, i >= 3) << owner << ": the first three previews are passive";
        }
        ExpectStarCost(hero.star_cost, hero.quality, owner);
        ExpectItems(hero.unlock, owner);
        ExpectAssetPath(hero.image, owner);
        ExpectAssetPath(hero.head, owner);
    }
    for (const auto& [id, monster] : actors().GetMonsterInfos()) {
        std::string owner = "monster " + std::to_string(id);
        ExpectSkills(monster.skill, owner);
        ExpectAssetPath(monster.image, owner);
        EXPECT_TRUE(monster.hp && monster.attack && monster.def && monster.attack_speed)
            << owner << ": the codex reads plain-number stats";
    }
    for (const auto& [id, soldier] : actors().GetSoldierInfos()) {
        std::string owner = "role " + std::to_string(id);
        ExpectSkills(soldier.skill, owner);
        ExpectAssetPath(soldier.image, owner);
        ExpectAssetPath(soldier.head, owner);
        // The soldier and its growth data come from two managers and are joined by the same id, so
        // a new soldier needs a row in both tables.
        const SoldierStrongInfo* growth = strong().GetSoldierStrongInfo(id);
        ASSERT_TRUE(growth) << owner << ": no row in Config/role.csv";
        ExpectStarCost(growth->star_cost, growth->quality, owner);
        // A soldier without an unlock condition is fine. With one, the required soldier must exist
        // (an absent id is looked up as 0) and each item needs a positive count, as no last star
        // is allowed for here.
        if (growth->unlock) {
            EXPECT_TRUE(actors().GetSoldierInfo(growth->unlock->soldierId.value_or(0)))
                << owner << ": unlock soldier";
            ExpectItems(growth->unlock->item, owner);
        }
    }
    for (int camp = 1; camp <= 6; ++camp) {
        std::optional<CampInfo> info = actors().GetCampInfo(camp);
        ASSERT_TRUE(info) << "camp " << camp;
        // All six role slots of a camp must be filled, both branches and both final forms
        // included; an empty slot stops the test.
        for (const std::optional<int>& role :
             {info->level1_role, info->level2_role, info->level3_branch1, info->level3_branch2,
              info->level4_final1, info->level4_final2}) {
            ASSERT_TRUE(role) << "camp " << camp;
            EXPECT_TRUE(actors().GetSoldierInfo(*role)) << "camp " << camp << ": role " << *role;
        }
        for (const std::string& image : info->image) {
            ExpectAssetPath(image, "camp " + std::to_string(camp));
        }
    }
    for (int tower : {8000, 8001}) {
        std::optional<TowerInfo> info = actors().GetTowerInfo(tower);
        ASSERT_TRUE(info) << "tower " << tower;
        ExpectSkills(info->skill, "tower " + std::to_string(tower));
        ExpectAssetPath(info->image, "tower " + std::to_string(tower));
    }
}

TEST_F(ShippedDataTest, SkillsAndBuffsNameBuffsAndTypesThatExist) {
    for (const CSVLoader::Record& row : CSVLoader::loadCSV("Config/skill.csv")) {
        int id = static_cast<int>(row["id"].asInt());
        // The ids come from the raw table and are then asked of the manager, so a row that the
        // manager did not take in is noticed too.
        std::optional<SkillInfo> skill = skills().GetInfo(id);
        ASSERT_TRUE(skill) << id;
        std::string owner = "skill " + std::to_string(id);
        ExpectBuffs(skill->get_buff_id, owner);
        // buff_id is a list of groups, each a list of ids, whereas get_buff_id above is one flat
        // list.
        for (const td::IdList& group : skill->buff_id) {
            ExpectBuffs(group, owner);
        }
        ExpectAssetPath(skill->icon, owner);
    }
    for (const CSVLoader::Record& row : CSVLoader::loadCSV("Config/buff.csv")) {
        const BuffInfo* buff = buffs().GetInfo(static_cast<int>(row["id"].asInt()));
        ASSERT_TRUE(buff);
        std::string owner = "buff " + std::to_string(buff->id);
        ASSERT_TRUE(buff->type) << owner;
        EXPECT_TRUE(buffs().GetTypeInfo(*buff->type)) << owner << ": type " << *buff->type;
        ASSERT_FALSE(buff->value.empty()) << owner;
        ExpectBuffs(buff->custom_data, owner);
        // For this type the second value is the id of a skill, so the size is asserted before
        // value[1] is read. The first value is not checked here.
        if (*buff->type == td::toInt(td::BuffType::AttackCauseSkill)) {
            ASSERT_GE(buff->value.size(), 2u) << owner;
            EXPECT_TRUE(skills().GetInfo(static_cast<int>(buff->value[1].value_or(0)))) << owner;
        }
    }
    // Walks the enum, not the table, so a BuffType member added in code without a buff_type row
    // fails. The loop above covers the other direction, from the buffs to their types.
    for (const auto& member : td::EnumTraits<td::BuffType>::members) {
        const BuffTypeInfo* type = buffs().GetTypeInfo(td::toInt(member.value));
        ASSERT_TRUE(type) << "no buff_type row for " << member.name;
        for (const td::IdList* list : {&type->remove_type, &type->reject_type}) {
            for (const std::optional<int>& other : *list) {
                ASSERT_TRUE(other) << member.name;
                EXPECT_TRUE(buffs().GetTypeInfo(*other)) << member.name << ": type " << *other;
            }
        }
    }
}

TEST_F(ShippedDataTest, HeroSkillsHaveBooksAndOverrides) {
    std::set<int> books;
    for (const auto& [id, heroSkill] : skills().GetHeroSkillInfo()) {
        std::string owner = "hero skill " + std::to_string(id);
        std::optional<SkillInfo> skill = skills().GetInfo(id);
        ASSERT_TRUE(skill) << owner;
        // Two tables state whether a hero skill is active: the skill's own type and the 0 in the
        // hero skill's type. They must agree.
        EXPECT_EQ(SkillInfoManager::CheckSkillType(true, skill->type), heroSkill.type == 0)
            << owner;
        EXPECT_GE(heroSkill.quality.value_or(0), 2) << owner << ": quality 1 has no cost to show";
        ASSERT_TRUE(heroSkill.itemId) << owner;
        // Wrapped as an entry with count 1 to reuse the item lookup. That helper would also accept
        // a weapon or gem id, hence the separate range check that follows.
        ExpectItems({td::ItemEntry{heroSkill.itemId, 1}}, owner + " book");
        EXPECT_TRUE(*heroSkill.itemId >= 20000 && *heroSkill.itemId <= 80000) << owner;
        // insert reports false in second when the id is already in the set, which means an earlier
        // hero skill uses the same book.
        EXPECT_TRUE(books.insert(*heroSkill.itemId).second) << owner << ": book shared";
        // One group fewer than in ExpectStarCost, as there is no closing group for the last star.
        // Quality 4 needs three cost groups, and the loop below then wants overrides for stars 2,
        // 3 and 4.
        EXPECT_EQ(heroSkill.star_cost.size(), static_cast<std::size_t>(*heroSkill.quality - 1))
            << owner;
        for (int star = 2; star <= *heroSkill.quality; ++star) {
            EXPECT_TRUE(heroSkill.property.count(star)) << owner << ": overrides of star " << star;
        }
    }
    for (const CSVLoader::Record& row : CSVLoader::loadCSV("Config/skill_soldier.csv")) {
        EXPECT_TRUE(skills().GetInfo(static_cast<int>(row["id"].asInt()))) << row["id"].asInt();
    }
    for (const auto& [id, weapon] : strong().GetWeaponInfo()) {
        std::string owner = "weapon " + std::to_string(id);
        if (weapon.skill && *weapon.skill != 0) {
            EXPECT_TRUE(skills().GetInfo(*weapon.skill)) << owner;
        }
        // One property entry for each star: a weapon of quality 5 needs five.
        EXPECT_EQ(weapon.property.size(), static_cast<std::size_t>(weapon.quality.value_or(0)))
            << owner;
        EXPECT_TRUE(weapon.type) << owner;
        ExpectStarCost(weapon.star_cost, weapon.quality, owner);
        ExpectAssetPath(weapon.icon, owner);
    }
    for (const auto& [id, gem] : strong().GetGemInfo()) {
        // Keeps gem ids in the range that ExpectItems sends to the gem table; a gem numbered 80000
        // or lower would be looked up as an item or weapon when a cost names it.
        EXPECT_GT(id, 80000);
        EXPECT_FALSE(gem.property.empty()) << "gem " << id;
        EXPECT_TRUE(gem.type) << "gem " << id;
        ExpectAssetPath(gem.icon, "gem " + std::to_string(id));
    }
}

// These ids are written out by hand, so an id newly used in code is guarded only after it is added
// to the matching list.
TEST_F(ShippedDataTest, IdsTheGameNamesExist) {
    // The training hero, the gun heroes and soldiers, the bosses, the summon template, the
    // towers, the skills and buffs that code casts or gives by id.
    for (int hero : {1000, 1100, 1200}) {
        EXPECT_TRUE(actors().GetHeroInfo(hero)) << hero;
    }
    for (int role = 401; role <= 406; ++role) {
        EXPECT_TRUE(actors().GetSoldierInfo(role)) << role;
    }
    for (int monster : {5105, 5107, 6010, 9000, 9001, 9002, 9005, 9009, 9010, 5003, 5004,
                        5007, 5103, 5109, 5110, 5202, 5205, 5301, 6000, 6002, 6007}) {
        EXPECT_TRUE(actors().GetMonsterInfo(monster)) << monster;
    }
    for (int skill : {1, 21, 22, 50, 61, 64, 77, 3053, 3054, 3116, 3118, 4019}) {
        EXPECT_TRUE(skills().GetInfo(skill)) << skill;
    }
    for (int buff : {3, 97, 354, 355, 391, 398, 399, 400, 476}) {
        EXPECT_TRUE(buffs().GetInfo(buff)) << buff;
    }
    // One skill of every type, so that every class table is reached.
    std::set<td::SkillType> types;
    for (const CSVLoader::Record& row : CSVLoader::loadCSV("Config/skill.csv")) {
        types.insert(skills().GetInfo(static_cast<int>(row["id"].asInt()))->type);
    }
    // Compares the number of distinct types with the number of enum members. Several skills of one
    // type count once, and a new SkillType member fails here until skill.csv has a skill of that
    // type.
    EXPECT_EQ(types.size(), td::EnumTraits<td::SkillType>::members.size());
}

}  // namespace
