// What is tested: the growth rules (soldier growth steps, hero growth, weapon properties), the
// final hero record, the power ratings and their rounding, the confirmed level-ups and
// evolutions, the training army and the line-up request.
// Setup: the fixture tables of InfoFixture, a fake player model and a fake request layer.
// Expected: the numbers the game's rules (and the server) give for each case.
#include "app/info/StrongInfoManager.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/constants/GameConstants.h"

#include "InfoFixture.h"

#include <gtest/gtest.h>

// Records are written with designated initializers; the fields left out keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Every test starts from freshly installed fixture tables and reaches the manager through its
// singleton. The player is not passed in: the manager works on the player model in place at that
// moment, so a test builds its FakePlayer before the calls that need one.
class StrongInfoManagerTest : public ::testing::Test {
protected:
    void SetUp() override { UseInfoFixture(); }
    StrongInfoManager& strong() { return *StrongInfoManager::GetInstance(); }

    // Builds a hero from row 1000 without boosts. Star 0 comes back as star 1. The result is
    // dereferenced at once, so the fixture tables must hold hero row 1000.
    HeroData Hero(int level) {
        HeroData raw;
        raw.id = 7;
        raw.hid = 1000;
        raw.level = level;
        raw.star = 0;
        return *strong().MakeHeroData(raw, BoostData{});
    }
};

// List entries are optional. One without a number becomes -1, so a gap shows in a comparison
// instead of shortening the list.
std::vector<int> Ids(const td::IdList& list) {
    std::vector<int> ids;
    for (const auto& id : list) {
        ids.push_back(id.value_or(-1));
    }
    return ids;
}

// Attack tells how many growth steps a star and level are worth, (atk - 100) / 4: star 1 level 10
// gives 9 steps and 136, star 2 level 1 gives 4 and 116, star 3 level 23 gives 35 and 240. Crit
// does not follow the level; it rises by 5 a star.
TEST_F(StrongInfoManagerTest, SoldierGrowthSteps) {
    struct Case {
        int star;
        int level;
        double atk;  // 100 growing 4 per step
        double crit;
    };
    for (const Case& c : {Case{1, 1, 100, 10}, Case{1, 10, 136, 10}, Case{2, 1, 116, 15},
                          Case{3, 23, 240, 20}, Case{4, 1, 208, 25}, Case{5, 1, 284, 30}}) {
        FakePlayer player;
        SoldierData raw{.role_id = 101, .level = c.level, .star = c.star};
        SoldierData made = *strong().MakeSoldierData(raw, player.boost);
        // operator[] makes a missing entry with value 0, so a property left out by the manager
        // would read as 0 here and fail the comparison instead of throwing.
        PropertyTable& p = made.soldierInfo.property;
        EXPECT_EQ(p[td::Property::Atk].value, c.atk) << c.star << "/" << c.level;
        EXPECT_EQ(p[td::Property::Crit].value, c.crit) << c.star << "/" << c.level;
        EXPECT_EQ(p[td::Property::Dodge].value, c.crit - 5) << c.star << "/" << c.level;
        EXPECT_EQ(made.quality, 4);
    }
}

TEST_F(StrongInfoManagerTest, SoldierBoostRankAndSkills) {
    FakePlayer player;
    player.rankAtk = 7;
    BoostData boost;
    // Both boosts are for soldiers but under different second keys. The one under 1 reaches
    // soldier 101, the one under 2 does not: HP stays at 300 + 15 x 35 = 825, without the 999.
    boost.SetValue(td::BoostType::Soldier, 1, td::toInt(td::Property::Atk), 20);
    boost.SetValue(td::BoostType::Soldier, 2, td::toInt(td::Property::HP), 999);
    SoldierData raw{.role_id = 101, .level = 23, .star = 3, .skill_level = 3};
    SoldierData made = *strong().MakeSoldierData(raw, boost);
    // 240 is the grown attack of star 3 level 23. The boost's 20 and the player's rankAtk of 7 are
    // added flat, giving 267.
    EXPECT_EQ(made.soldierInfo.property[td::Property::Atk].value, 240 + 20 + 7);
    EXPECT_EQ(made.soldierInfo.property[td::Property::HP].value, 300 + 15 * 35);  // not rounded
    ASSERT_EQ(made.soldierInfo.skillInfo.count(1000), 1u);  // has a soldier-skill row
    EXPECT_EQ(made.soldierInfo.skillInfo[1000].damage_ratio, 130);
    EXPECT_EQ(made.soldierInfo.skillInfo.count(2), 0u);
    EXPECT_FALSE(strong().MakeSoldierData(SoldierData{.role_id = 909}, boost));
}

TEST_F(StrongInfoManagerTest, HeroGrowsToItsLevelWithCareerBoost) {
    BoostData boost;
    // Hero boosts are filed by career, then by property. Hero 1000 receives this one, so its
    // attack at level 10 is 95 + 5 = 100.
    boost.SetValue(td::BoostType::Hero, td::toInt(td::CareerType::Saber),
                   td::toInt(td::Property::Atk), 5);
    HeroData raw;
    raw.hid = 1000;
    raw.level = 10;
    raw.star = 0;
    // The first and last gem fields are filled and the two between are not, so the check on gems
    // shows that each keeps its place and an empty one stays 0.
    raw.gemstone1 = 31;
    raw.gemstone4 = 34;
    HeroData hero = *strong().MakeHeroData(raw, boost);
    PropertyTable& p = hero.heroInfo.property;
    EXPECT_EQ(p[td::Property::HP].value, 255);  // floor(120 + 9 x 15)
    EXPECT_EQ(p[td::Property::Atk].value, 95 + 5);
    EXPECT_EQ(p[td::Property::Def].value, 19);
    EXPECT_EQ(p[td::Property::Speed].value, 90);  // only HP, Def and Atk grow
    EXPECT_EQ(hero.star, 1);
    EXPECT_EQ(hero.quality, 5);
    EXPECT_EQ(hero.gems, (std::array<int64_t, 4>{31, 0, 0, 34}));
}

TEST_F(StrongInfoManagerTest, SharedFormulasFindWeaponsAndGems) {
    strong();  // registers itself with the formulas when built
    // The result is a variant whose alternative tells the kind of item. Index 0, the first
    // alternative, is what an id without a row gives.
    td::AwardInfo weapon = td::GetItemInfo(1001);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const WeaponInfo>>(weapon));
    EXPECT_EQ(std::get<std::shared_ptr<const WeaponInfo>>(weapon)->name, "w1");
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<const GemInfo>>(td::GetItemInfo(80003)));
    EXPECT_EQ(td::GetItemInfo(80002).index(), 0u);  // no such gem
}

TEST_F(StrongInfoManagerTest, WeaponPropertiesByStarAndLevel) {
    struct Case {
        int weaponId;
        int star;
        int level;
        td::PropertyAmounts property;
    };
    using td::Property;
    // A star without property maps still yields a record, with no properties in it. An unknown
    // weaponId yields no record at all, as the check after the loop shows.
    for (const Case& c : {
             Case{1001, 1, 1, {{Property::Atk, 40}, {Property::Crit, 2}}},
             Case{1001, 2, 4, {{Property::Atk, 97}, {Property::Crit, 3}}},
             Case{1101, 2, 3, {{Property::HP, 590}, {Property::Def, 30}}},  // no Def growth
             Case{1001, 4, 1, {}},  // no maps for the star: nothing
         }) {
        WeaponData raw{.id = 1, .weaponId = c.weaponId, .level = c.level, .star = c.star};
        WeaponData made = *strong().MakeWeaponData(raw);
        EXPECT_EQ(made.property, c.property) << c.weaponId << " star " << c.star;
    }
    EXPECT_FALSE(strong().MakeWeaponData(WeaponData{.weaponId = 5}));
    EXPECT_FALSE(strong().MakeGemData(GemData{.gemstoneId = 80002}));
    GemData gem = *strong().MakeGemData(GemData{.gemstoneId = 80003});
    EXPECT_EQ(gem.type, td::WeaponType::Armor);
    EXPECT_EQ(gem.quality, 2);
}

TEST_F(StrongInfoManagerTest, FinalInfoSkillOrderAndOpenSlots) {
    std::map<int64_t, WeaponData> weapons = {
        {1, *strong().MakeWeaponData(WeaponData{.id = 1, .weaponId = 1001})},
        {2, *strong().MakeWeaponData(WeaponData{.id = 2, .weaponId = 1101})}};
    // A skill slot may hold a key of this library or a skill id. 21 and 23 are keys and stand for
    // 4001 and 2001; 4003 and 2002 are not, and appear in the result as they are.
    std::map<int64_t, SkillData> lib = {{21, SkillData{.id = 21, .skill_id = 4001}},
                                        {23, SkillData{.id = 23, .skill_id = 2001}}};
    std::map<int64_t, GemData> gems = {{31, GemData{.id = 31, .gemstoneId = 80001}}};
    struct Case {
        int level;
        std::vector<int> skill;
    };
    // Slots: active {lib 4001, raw id 4003}, passive {lib 2001, raw id 2002, lib 2001}.
    for (const Case& c : {
             // Compared with each other, the cases show when slots open: the first passive at 5,
             // the second active and second passive by 15, the third passive by 20. Active skills
             // go in front, the second slot before the first, and passives go to the end.
             // Duplicates stay: at level 20, skill 2001 stands three times.
             Case{4, {4001, 2001, 4002, 1}},
             Case{5, {4001, 2001, 4002, 1, 2001}},
             Case{15, {4003, 4001, 2001, 4002, 1, 2001, 2002}},
             Case{20, {4003, 4001, 2001, 4002, 1, 2001, 2002, 2001}},
         }) {
        HeroData hero = Hero(c.level);
        // These are keys into the weapons map, not weapon ids: 1 leads to weapon 1001 and 2 to
        // weapon 1101.
        hero.attackSite = 1;
        hero.defSite = 2;
        hero.activeSkill = {21, 4003};
        hero.passiveSkill = {23, 2002, 23};
        hero.gems = {31, 0, 0, 0};
        HeroInfo final = strong().GetHeroFinalInfo(hero, weapons, lib, gems);
        EXPECT_EQ(Ids(final.skill), c.skill) << "level " << c.level;
        EXPECT_EQ(final.skillInfo.count(4001), 1u);
        // The hero's own attack is 50 growing 5 a level, so 65 at level 4. Weapon 1001 adds 40 and
        // gem 80001 adds 30, which makes 135.
        double atk = td::CalHeroProperty(td::Property::Atk, c.level, 50, 5);
        EXPECT_EQ(final.property[td::Property::Atk].value, atk + 40 + 30);  // weapon and gem
        EXPECT_EQ(final.property[td::Property::Crit].value, 10 + 2);
    }
}

// Gem 80004 gives 6 Def and also carries a number that names no property. PropertyTable's
// operator[] throws std::out_of_range for such a number, so it must be passed over before amounts
// are added. Equal sizes show that no entry was made for it.
TEST_F(StrongInfoManagerTest, FinalInfoSkipsPropertyNumbersThatNameNoProperty) {
    std::map<int64_t, GemData> gems = {{31, GemData{.id = 31, .gemstoneId = 80004}}};
    HeroData hero = Hero(1);
    hero.gems = {31, 0, 0, 0};
    const PropertyTable bare = strong().GetHeroFinalInfo(hero, {}, {}, {}).property;
    const PropertyTable worn = strong().GetHeroFinalInfo(hero, {}, {}, gems).property;
    EXPECT_EQ(worn.at(td::Property::Def).value, bare.at(td::Property::Def).value + 6);
    EXPECT_EQ(worn.size(), bare.size());
}

TEST_F(StrongInfoManagerTest, PowerRounding) {
    FakePlayer player;
    // HP 255, Atk 95, Def 19, Speed 90, Crit 10, Dodge 5 at level 10.
    const double bare = 0.5 * 255 + 5 * 95 + 10 * 19 + 10 * 90 + 16 * (10 + 5);
    HeroData hero = Hero(10);
    // The parts are 127.5 + 475 + 190 + 900 + 240. Without skills the half survives.
    EXPECT_EQ(strong().CalculateHeroPower(hero), bare);  // 1932.5: not rounded

    player.skillLib[21] = SkillData{.id = 21, .skill_id = 4001, .star = 2};
    player.skillLib[23] = SkillData{.id = 23, .skill_id = 2001, .star = 1};
    hero.activeSkill = {21, 0};
    // The star 2 active skill adds 300 and the sum is now rounded down, 2232.5 to 2232. The star 1
    // passive below adds 150 to that, giving 2382.
    EXPECT_EQ(strong().CalculateHeroPower(hero), std::floor(bare + 300));
    hero.passiveSkill = {0, 0, 23};  // slot 3 opens at level 20, yet it counts
    EXPECT_EQ(strong().CalculateHeroPower(hero), std::floor(std::floor(bare + 300) + 150));

    player.skillLib.clear();
    player.heroes[7] = Hero(10);
    player.soldiers[101] = SoldierData{.role_id = 101, .level = 5, .star = 2, .skill_level = 2};
    player.guildSkills = {{1, 2}, {2, 3}};
    player.detail.camp = 2;
    player.detail.arena_level = 1;
    player.detail.mission_level = 3;
    player.detail.honor = 1;
    // 200 + 120 + 20 + 1932.5 + (50 + 50 + 20 + 50) + 100, rounded up once.
    EXPECT_EQ(strong().CalculationTotalPower(), 2543);
}

TEST_F(StrongInfoManagerTest, SoldierLevelUpAndEvolution) {
    struct Case {
        const char* what;
        int star;
        int level;
        int exp;
        std::optional<int> gained;
        int starAfter;
        int levelAfter;
        int expAfter;
    };
    // Quality 4: a level needs 60, 180, 300, ... experience.
    for (const Case& c : {
             // At the cap (10 for star 1, 20 for star 2) a soldier evolves and the 5000 gained is
             // dropped. Below it, levels are paid one by one: 290 pays 60 and 180 for two levels
             // and leaves 50. Stored 10 plus gained 50 is exactly 60, which is enough.
             Case{"evolution at the cap keeps the level", 2, 20, 0, 5000, 3, 20, 0},
             Case{"two levels and a rest", 1, 1, 0, 290, 1, 3, 50},
             Case{"stored experience counts", 1, 1, 10, 50, 1, 2, 0},
             Case{"experience beyond the cap is dropped", 1, 9, 0, 100000, 1, 10, 0},
             Case{"nothing gained", 1, 3, 7, std::nullopt, 1, 3, 7},
         }) {
        FakePlayer player;
        player.soldiers[101] = SoldierData{
            .role_id = 101, .level = c.level, .exp = c.exp, .star = c.star, .quality = 4};
        strong().UpdateSoldierData(101, c.gained);
        const SoldierData& after = player.soldiers[101];
        EXPECT_EQ(after.star, c.starAfter) << c.what;
        EXPECT_EQ(after.level, c.levelAfter) << c.what;
        EXPECT_EQ(after.exp, c.expAfter) << c.what;
        // The model gets one update per call, whether two levels were gained or nothing changed.
        EXPECT_EQ(player.soldierUpdates, 1) << c.what;
    }
    FakePlayer player;
    strong().UnlockSoldier(102);
    EXPECT_EQ(player.soldiers[102].star, 1);
    EXPECT_EQ(player.soldiers[102].skill_level, 1);
    strong().UpdateSoldierSkill(102);
    EXPECT_EQ(player.soldiers[102].skill_level, 2);
}

TEST_F(StrongInfoManagerTest, WeaponLevelUpAndEvolution) {
    FakePlayer player;
    WeaponData raw{.id = 3, .weaponId = 1001, .level = 9, .star = 2};
    player.weapons[3] = *strong().MakeWeaponData(raw);
    // The weapon can rise by a single level before the cap, and the experience left over is lost,
    // so exp ends at 0.
    strong().UpdateWeaponData(3, 1000000);  // three levels' worth; the cap is 10
    EXPECT_EQ(player.weapons[3].level, 10);
    EXPECT_EQ(player.weapons[3].exp, 0);
    strong().UpdateWeaponData(3, std::nullopt);  // at the cap: evolution
    // Unlike a soldier, which keeps its level, an evolved weapon starts again at level 1. Its
    // properties are worked out anew for star 3.
    EXPECT_EQ(player.weapons[3].star, 3);
    EXPECT_EQ(player.weapons[3].level, 1);
    EXPECT_EQ(player.weapons[3].property,
              (td::PropertyAmounts{{td::Property::Atk, 110}, {td::Property::Crit, 4}}));
}

TEST_F(StrongInfoManagerTest, LineUpRequest) {
    FakeSender sender;
    strong().SendBattleHeroRequest({1300, 1000});
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].msgType, td::RequestID::BattleHero_req);
    EXPECT_FALSE(sender.sent[0].showWaiting);
    const engine::Value& data = sender.sent[0].sendData;
    EXPECT_EQ(data["type"].asInt(), 1);
    ASSERT_EQ(data["heroIds"].length(), 2);
    // Lists in a Value count from 1, so the first hero is at [1]. The heroes are sent in the order
    // given, not sorted by id.
    EXPECT_EQ(data["heroIds"][1].asInt(), 1300);
    EXPECT_EQ(data["heroIds"][2].asInt(), 1000);

    FakePlayer player;
    player.heroes[7] = Hero(3);
    player.heroes[7].battle = 2;
    // This hero has no battle place set, so it must stay out of the line-up. The result is keyed
    // by battle place, 2, not by the hero's key in the model.
    player.heroes[8] = Hero(3);
    std::map<int, const HeroData*> lineUp = strong().GetBattleHeros();
    ASSERT_EQ(lineUp.size(), 1u);
    EXPECT_EQ(lineUp.at(2)->id, 7);
}

TEST_F(StrongInfoManagerTest, TrainingArmy) {
    FakePlayer player;
    // The player is given no heroes or soldiers, so the training army cannot come from what the
    // player owns.
    std::vector<HeroData> heroes = strong().GetGuideHeros();
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0].level, 100);
    EXPECT_EQ(Ids(heroes[0].heroInfo.skill), (std::vector<int>{1, 4019}));
    std::map<int, SoldierData> soldiers = strong().GetGuideSoldiers();
    // Stops the test before operator[] below could make a default soldier for a missing 101.
    ASSERT_EQ(soldiers.count(101), 1u);
    EXPECT_EQ(soldiers[101].star, 4);
    EXPECT_EQ(soldiers[101].level, 20);
}

TEST_F(StrongInfoManagerTest, HeroStrongChecksInOrder) {
    struct Case {
        int level;
        int camp;
        int exp;
        std::pair<bool, td::ErrorCode> result;
    };
    using td::ErrorCode;
    const int need = static_cast<int>(td::CalHeroExp(10));
    // The hero at MaxLevel lacks experience too, yet the level error comes out, so the level is
    // checked before experience. The camp must be above the hero's level: 10 against 10 is
    // refused, 11 passes. Experience equal to the need is enough.
    for (const Case& c : {Case{td::MaxLevel, 99, 0, {false, ErrorCode::LEVEL_MAX}},
                          Case{10, 10, need, {false, ErrorCode::BASE_LEVEL_LOW}},
                          Case{10, 11, need - 1, {false, ErrorCode::EXP_NOT_ENOUGH}},
                          Case{10, 11, need, {true, ErrorCode::SUCCESS}}}) {
        FakePlayer player;
        player.heroes[7] = Hero(c.level);
        player.detail.camp = c.camp;
        player.detail.campExp = c.exp;
        EXPECT_EQ(strong().IsEnableHeroStrong(7), c.result) << c.level << "/" << c.camp;
    }
}

}  // namespace
