// What is tested: the override index of soldier and hero skills, the override keys, the
// library records made from the server's skill records, idle skills, and the buff tables.
// Setup: the fixture tables of InfoFixture and a fake player model.
// Expected: the overrides and records the game's rules give for each case.
#include "app/info/BuffInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "engine/platform/Log.h"

#include "InfoFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

// Records are written with designated initializers; the fields left out keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

korvat::SkillProto Proto(int skillId, int star, const char* items) {
    korvat::SkillProto proto;
    proto.set_id(1);
    proto.set_skill_id(skillId);
    proto.set_star(star);
    proto.set_items(items);
    return proto;
}

class SkillInfoManagerTest : public ::testing::Test {
protected:
    void SetUp() override { UseInfoFixture(); }
    SkillInfoManager& skills() { return *SkillInfoManager::GetInstance(); }
};

TEST_F(SkillInfoManagerTest, OverrideIndexBySkillLevelAndStar) {
    struct Case {
        int skill;
        int level;
        td::ActorType actor;
        double ratio;
    };
    using td::ActorType;
    for (const Case& c : {
             Case{1000, 1, ActorType::Soldier, 100},  // the first soldier group is never applied
             Case{1000, 2, ActorType::Soldier, 120}, Case{1000, 3, ActorType::Soldier, 130},
             Case{1000, 4, ActorType::Soldier, 100},  // no group for level 4: nothing to apply
             Case{4001, 1, ActorType::Hero, 100},
             Case{4001, 2, ActorType::Hero, 120},  // the first hero group belongs to star 2
             Case{4001, 3, ActorType::Hero, 150},
             Case{4001, 3, ActorType::Soldier, 100},  // a hero skill has no soldier overrides
         }) {
        std::optional<SkillInfo> skill = skills().GetFinalSkillInfo(c.skill, c.level, c.actor);
        ASSERT_TRUE(skill);
        EXPECT_EQ(skill->damage_ratio, c.ratio) << c.skill << " at " << c.level;
    }
    EXPECT_FALSE(skills().GetFinalSkillInfo(9999, 2, td::ActorType::Hero));
}

TEST_F(SkillInfoManagerTest, OverrideKeysReplaceTheirFields) {
    SkillInfo star2 = *skills().GetFinalSkillInfo(4001, 2, td::ActorType::Hero);
    ASSERT_EQ(star2.buff_id.size(), 2u);  // key 4: freshly parsed groups
    EXPECT_EQ(star2.buff_id[0], (td::IdList{404, 405}));
    EXPECT_EQ(star2.buff_id[1], (td::IdList{406}));
    SkillInfo star3 = *skills().GetFinalSkillInfo(4001, 3, td::ActorType::Hero);
    EXPECT_EQ(star3.custom_data, "x*y");  // key 6: the text after the first "*", unchanged
    EXPECT_FALSE(star3.cd);               // key 2 with a value that is no number
    SkillInfo level3 = *skills().GetFinalSkillInfo(1000, 3, td::ActorType::Soldier);
    EXPECT_EQ(level3.get_buff_id, (td::IdList{7, 8}));  // key 3
    EXPECT_EQ(level3.custom_data, "a");                 // untouched
    // The table's record is not changed by any of this.
    EXPECT_EQ(skills().GetInfo(4001)->buff_id.size(), 2u);
    EXPECT_EQ(skills().GetInfo(4001)->buff_id[1], (td::IdList{403}));
}

TEST_F(SkillInfoManagerTest, MakeSkillDataSteps) {
    struct Case {
        const char* what;
        korvat::SkillProto proto;
        bool notSelf;
        int star;
        std::optional<int> itemNeed;
        std::optional<int> curNeed;
        int state;
    };
    for (const Case& c : {
             Case{"books put in reach the need", Proto(4002, 2, "22002#5"), false, 2, 22002, 5, 2},
             Case{"not own: books not read", Proto(4002, 2, "22002#5"), true, 2, 22002, 0, 1},
             Case{"last pair of the book counts", Proto(4002, 2, "22002#5,20001#9,22002#1"), false,
                  2, 22002, 1, 1},
             Case{"at the top star: the last step", Proto(4002, 4, ""), false, 4, 22002, 9, 1},
             Case{"above the top star: lowered", Proto(4002, 6, ""), false, 4, 22002, 9, 1},
             Case{"star 0: no step", Proto(4002, 0, ""), false, 0, std::nullopt, std::nullopt, 1},
             Case{"quality 1 has no step to show", Proto(4003, 1, ""), false, 1, std::nullopt,
                  std::nullopt, 1},
         }) {
        std::optional<SkillData> data = skills().MakeSkillData(c.proto, c.notSelf, nullptr);
        ASSERT_TRUE(data) << c.what;
        EXPECT_EQ(data->star, c.star) << c.what;
        EXPECT_EQ(data->itemNeed, c.itemNeed) << c.what;
        EXPECT_EQ(data->curNeed, c.curNeed) << c.what;
        EXPECT_EQ(data->state, c.state) << c.what;
    }
    // The star's overrides and the guild cooldown boost (percent off).
    EXPECT_EQ(skills().MakeSkillData(Proto(4002, 2, ""), true, nullptr)->skillInfo.cd, 15);
    BoostData boost;
    boost.SetValue(td::BoostType::Skill, 4001, 0, 20);
    EXPECT_EQ(skills().MakeSkillData(Proto(4001, 1, ""), false, &boost)->skillInfo.cd, 8);

    engine::log::Capture capture;
    EXPECT_FALSE(skills().MakeSkillData(Proto(1000, 1, ""), false, nullptr));  // no hero row
    EXPECT_EQ(capture.countContaining("技能id不存在:1000"), 1u);
}

TEST_F(SkillInfoManagerTest, BooksAndSkillKinds) {
    ASSERT_TRUE(skills().GetItemSkillInfo(22004));
    EXPECT_EQ(skills().GetItemSkillInfo(22004)->skill_id, 2001);
    EXPECT_EQ(skills().GetItemSkillInfo(22004)->type, 1);
    EXPECT_FALSE(skills().GetItemSkillInfo(20001));

    FakePlayer player;
    player.skillLib[11] = SkillData{.id = 11, .skill_id = 4001};
    player.skillLib[12] = SkillData{.id = 12, .skill_id = 4002};
    player.skillLib[13] = SkillData{.id = 13, .skill_id = 2001};
    player.heroes[1].activeSkill = {11, 0};
    auto ids = [](std::vector<SkillData> list) {
        std::vector<int> out;
        for (const SkillData& s : list) {
            out.push_back(s.id);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(ids(skills().GetIdleHeroSkill(true)), std::vector<int>{12});
    EXPECT_EQ(ids(skills().GetIdleHeroSkill(false)), std::vector<int>{13});
    EXPECT_EQ(ids(skills().GetIdleHeroSkill(std::nullopt)), (std::vector<int>{12, 13}));
    EXPECT_EQ(ids(skills().GetLearnSkills(true)), (std::vector<int>{11, 12}));
    EXPECT_EQ(skills().GetNotLearnSkills(true), std::vector<int>{4003});
}

TEST(BuffInfoManagerTest, BuffAndTypeRecords) {
    UseInfoFixture();
    const BuffInfoManager& buffs = *BuffInfoManager::GetInstance();
    ASSERT_TRUE(buffs.GetInfo(401));
    EXPECT_EQ(buffs.GetInfo(401)->value, (std::vector<std::optional<double>>{30, 50}));
    EXPECT_EQ(buffs.GetInfo(420)->custom_data, (td::IdList{401, 402}));
    EXPECT_EQ(buffs.GetInfo(420)->time, -1);
    ASSERT_TRUE(buffs.GetTypeInfo(40));
    EXPECT_EQ(buffs.GetTypeInfo(40)->remove_type, (td::IdList{2, 4}));
    EXPECT_TRUE(buffs.GetTypeInfo(1)->reject_type.empty());
    EXPECT_FALSE(buffs.GetInfo(3));
    EXPECT_FALSE(buffs.GetTypeInfo(2));
}

}  // namespace
