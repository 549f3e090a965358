// What is tested: the army queries on the shipped tables (idle gems and weapons, gems to spend,
// the robbery-defence line-up), the guild-skill raise, and the total charge with its VIP rise.
#include "app/utils/constants/GameConstants.h"
#include "engine/storage/UserDefault.h"

#include "PlayerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ArmyTest = playertest::PlayerFixture;

// Loads gems, weapons and heroes by delivering three load replies after a join, so the tests query
// tables the model built from replies and not data set by hand. An item with hero id 0 is unworn;
// hero id 9 marks a worn one.
class ArmyWithStarterArmy : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        join(int64_t(clock.now() * 1000), korvat::UserDetail());
        korvat::GetGemsResponse gems;
        // Three unworn gems of type 80001, one worn; one unworn of 80002.
        for (auto [id, type, hero] : {std::tuple{1, 80001, 0},
                                      {2, 80001, 0},
                                      {3, 80001, 0},
                                      {4, 80001, 9},
                                      {5, 80002, 0}}) {
            auto* gem = gems.add_gemstone();
            gem->set_id(id);
            gem->set_gemstoneid(type);
            gem->set_hero_id(hero);
        }
        deliver(td::RequestID::GetGems, gems);
        korvat::GetWeaponsResponse weapons;
        // Weapons 11 and 13 share weapon id 1001 but 13 is worn, so an idle count of 2 shows that
        // idleness is judged by the single weapon and not by its type.
        for (auto [id, weaponId, hero] : {std::tuple{11, 1001, 0}, {12, 1002, 0}, {13, 1001, 9}}) {
            auto* weapon = weapons.add_weaponproto();
            weapon->set_id(id);
            weapon->set_weaponid(weaponId);
            weapon->set_hero_id(hero);
        }
        deliver(td::RequestID::GetWeapons_req, weapons);
        korvat::GetHerosResponse heroes;
        for (auto [id, hid] : {std::pair{1, 1000}, {2, 1100}, {3, 1200}}) {
            auto* hero = heroes.add_heroprotos();
            hero->set_id(id);
            hero->set_hid(hid);
            // Each hero starts with a non-zero place, so a hero left out of a new line-up must be
            // reset to 0 and cannot pass by never having had one.
            hero->set_plunder_battle(3);
        }
        deliver(td::RequestID::GetHeros_req, heroes);
    }
};

TEST_F(ArmyWithStarterArmy, IdleGemsAndGemsToSpend) {
    auto idle = model->GetIdleGems(std::nullopt);
    auto type80001 = std::find_if(idle.begin(), idle.end(),
                                  [](const IdleGemEntry& e) { return e.itemId == 80001; });
    // The assertion ends the test here if the type is missing; the lines below would otherwise
    // dereference the end iterator.
    ASSERT_NE(type80001, idle.end());
    EXPECT_EQ(type80001->num, 3);
    EXPECT_EQ(type80001->quality, 2);
    // Idle gems are grouped by type: four unworn gems give two entries, 80001 with 3 and 80002
    // with 1.
    EXPECT_EQ(idle.size(), 2u);
    EXPECT_EQ(model->GetItemNum(80001), 3);
    EXPECT_EQ(model->GetCostGemUid(80001, 2).size(), 2u);
    // Asking for more gems than are idle returns those there are: five wanted, one unworn, so just
    // uid 5 comes back.
    EXPECT_EQ(model->GetCostGemUid(80002, 5), (std::vector<int64_t>{5}));

    // A gem reload replaces the whole table.
    korvat::GetGemsResponse one;
    auto* gem = one.add_gemstone();
    gem->set_id(7);
    gem->set_gemstoneid(80002);
    // The reply holds one gem against the five loaded in SetUp; merging by id would leave six,
    // replacing leaves one.
    deliver(td::RequestID::GetGems, one);
    EXPECT_EQ(model->GetGemData().size(), 1u);
}

TEST_F(ArmyWithStarterArmy, IdleWeaponsWithAndWithoutFilters) {
    EXPECT_EQ(model->GetIdleWeapons(std::nullopt, std::nullopt).size(), 2u);
    const WeaponData* first = model->GetWeaponData(11);
    ASSERT_NE(first, nullptr);
    // The career is read from weapon 11 itself, so the filter test does not depend on which career
    // the shipped table gives it.
    const auto sameCareer = model->GetIdleWeapons(first->weaponInfo.career, std::nullopt);
    EXPECT_TRUE(std::all_of(sameCareer.begin(), sameCareer.end(), [&](const WeaponData* w) {
        return w->weaponInfo.career == first->weaponInfo.career && w->hero_id == 0;
    }));
}

TEST_F(ArmyWithStarterArmy, RobberyDefenceLineUpByHeroType) {
    // The list holds hero types, while GetHeroData takes hero ids. A type's position, counted from
    // 1, becomes the place: 1200 is hero 3 and gets 1, 1100 is hero 2 and gets 2, and the unnamed
    // 1000, hero 1, drops to 0.
    model->UpdatePlunderHero({1200, 1100});
    EXPECT_EQ(model->GetHeroData(3)->plunder_battle, 1);
    EXPECT_EQ(model->GetHeroData(2)->plunder_battle, 2);
    EXPECT_EQ(model->GetHeroData(1)->plunder_battle, 0);
}

TEST_F(ArmyTest, GuildSkillRaiseRebuildsTheBoost) {
    join(int64_t(clock.now() * 1000), korvat::UserDetail());
    // Shipped guild skill 1 boosts soldier kind 1, property 2, by 2 a level.
    model->UpdateGuildSkill(1);
    model->UpdateGuildSkill(1);
    EXPECT_EQ(model->GetGuildSkillLevel(1), 2);
    EXPECT_EQ(model->GetBoostValue(td::BoostType::Soldier, 1, 2), 4);
    // Level 3 times 2 gives 6. The boost is computed anew from the level; adding each level's
    // total to the last would give 2 + 4 + 6 = 12.
    model->UpdateGuildSkill(1);
    EXPECT_EQ(model->GetBoostValue(td::BoostType::Soldier, 1, 2), 6);
    EXPECT_EQ(model->GetBoostValue(td::BoostType::Soldier, 2, 2), 0);
}

TEST_F(ArmyTest, TotalChargeSwitchesAdvertsOffAndAVipRiseRefillsTheCounters) {
    korvat::UserDetail detail;
    korvat::VipProto* vip = detail.mutable_vipproto();
    vip->set_diamond(200);
    vip->set_level(1);
    vip->set_gold_change_num(0);  // used up today
    vip->set_vice1(0);
    join(int64_t(clock.now() * 1000), detail);
    td::ShowAds = true;

    model->UpdateTotalCharge(60);  // 260: still VIP 1 (VIP 2 needs 300)
    EXPECT_FALSE(td::ShowAds);
    // The default passed is true, so false can only come from a stored value: the switch is saved
    // as well as set in memory.
    EXPECT_FALSE(engine::UserDefault::getInstance().getBool("ad", true));
    EXPECT_EQ(model->GetVipLevel(), 1);
    // A charge that does not raise the VIP level leaves the day's used-up counter at 0; the refill
    // comes with the level.
    EXPECT_EQ(model->GetBuyGoldTimes(), 0);

    // 260 + 40 lands exactly on the threshold, which shows that reaching 300 is enough. The rise
    // then lifts the gold exchanges from 0 to 4 and vice1 from 0 to 5.
    model->UpdateTotalCharge(40);  // 300: VIP 2
    EXPECT_EQ(model->GetVipLevel(), 2);
    EXPECT_EQ(model->GetTotalCharge(), 300);
    EXPECT_EQ(model->GetBuyGoldTimes(), 4);
    EXPECT_EQ(model->GetBuyStamTimes(), 4);
    EXPECT_EQ(model->GetResignTime(), 2);
    EXPECT_EQ(model->GetVIPData().vice1(), 5);
    EXPECT_EQ(model->GetVIPData().vice_num5(), 2);
}

}  // namespace
