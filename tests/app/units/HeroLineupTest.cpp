// The heroes of a battle: the records of the line-up, the choice of the hero that goes on the
// field, the revive timer and the paid cool-down clear.
#include "UnitsFixture.h"

#include "app/UserDataManager.h"
#include "app/actor/skill/SkillManager.h"

#include <array>

namespace unittest {
namespace {

class HeroLineupTest : public UnitTest {
protected:
    /// Three heroes in the line-up (ids 1001..1003), all alive, hero 1 current.
    void threeHeroes() {
        setMap(kTuiTa);
        std::array<HeroData, 3> heroes = {heroData(1001, 10), heroData(1002, 10),
                                          heroData(1003, 10)};
        battle()->InitHeros({{1, &heroes[0]}, {2, &heroes[1]}, {3, &heroes[2]}});
    }
    /// Gives record `index` the revive time left, by making it current for a moment.
    void setRebornTime(int index, double seconds) {
        battle()->SetChangeHeroIndex(index);
        ASSERT_TRUE(battle()->AutoSelectHero());
        battle()->GetCurHeroData()->rebornTime = seconds;
    }
};

TEST_F(HeroLineupTest, AutoSelectTakesTheFirstLivingRecordAfterTheCurrentElseTheSoonestBack) {
    struct Case {
        std::array<double, 3> rebornTime;  // hero 1 is current
        std::optional<int> request;
        bool chosen;
        int current;
    };
    const Case cases[] = {
        {{20, 5, 0}, {}, true, 3},   // the pass examines 2, 3, 1
        {{20, 5, 5}, {}, false, 3},  // equal times: the later one
        {{20, 5, 4}, {}, false, 3},
        {{20, 5, 6}, {}, false, 2},
        {{0, 0, 0}, {}, true, 2},    // the current record is examined last
        {{20, 0, 0}, 3, true, 3},    // a living request wins over the pass
        {{20, 0, 5}, 3, true, 2},    // a reviving request is dropped
        {{20, 0, 0}, 4, true, 2},    // a position beyond the list is ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rebornTime[0] << " " << c.rebornTime[1] << " "
                                        << c.rebornTime[2] << " request "
                                        << c.request.value_or(0));
        threeHeroes();
        setRebornTime(2, c.rebornTime[1]);
        setRebornTime(3, c.rebornTime[2]);
        setRebornTime(1, c.rebornTime[0]);
        if (c.request) {
            battle()->SetChangeHeroIndex(*c.request);
        }
        EXPECT_EQ(battle()->AutoSelectHero(), c.chosen);
        EXPECT_EQ(battle()->GetCurHeroIndex(), c.current);
        EXPECT_FALSE(battle()->GetChangeHeroIndex());
        if (c.chosen) {
            EXPECT_EQ(battle()->GetCurHero()->GetID(), 1000 + c.current);
        }
    }
}

TEST_F(HeroLineupTest, WithoutRecordsNothingIsChosen) {
    setMap(kTuiTa);
    EXPECT_FALSE(battle()->AutoSelectHero());
    EXPECT_EQ(battle()->GetCurHeroIndex(), 0);
    EXPECT_EQ(battle()->GetCurHero(), nullptr);
}

TEST_F(HeroLineupTest, InitHerosBuildsRecordsUpToTheFirstEmptyPosition) {
    setMap(kTuiTa);
    UserDataManager::GetInstance()->UpdateGuildSkill(1);  // the fixed magic 10 % faster
    HeroData first = heroData(1001, 30, {kFixedMagic, kRandomMagic, kPassive, 9999});
    HeroData third = heroData(1003, 10);
    battle()->InitHeros({{1, &first}, {3, &third}});

    ASSERT_EQ(battle()->GetHeroCount(), 1);
    const BattleHeroData& record = battle()->GetHeros().front();
    EXPECT_EQ(record.hid, 1001);
    EXPECT_EQ(record.rebornCD, 60);
    EXPECT_EQ(record.rebornTime, 0);
    // Only the magic skills cast from the HUD get timers, at cd x (100 - boost) / 100.
    ASSERT_EQ(record.skillCD->size(), 2u);
    EXPECT_DOUBLE_EQ(record.skillCD->at(kFixedMagic).time, 18);
    EXPECT_DOUBLE_EQ(record.skillCD->at(kRandomMagic).time, 30);
    EXPECT_EQ(battle()->GetCurHeroIndex(), 1);
    ASSERT_NE(battle()->GetCurHero(), nullptr);
    EXPECT_EQ(battle()->GetCurHero()->getTag(), ActorManager::KEY_HERO);

    setMap(kTuiTa);
    battle()->InitHeros({{2, &first}});
    EXPECT_EQ(battle()->GetHeroCount(), 0);
    EXPECT_EQ(battle()->GetCurHero(), nullptr);
}

TEST_F(HeroLineupTest, ClearSkillCDMakesTheSkillReadyAndCountsEachClear) {
    setMap(kTuiTa);
    // Without a current record nothing happens.
    battle()->ClearSkillCD(kFixedMagic);
    battle()->OnCurHeroDead();
    EXPECT_EQ(battle()->GetClearCDTime(), 0);

    HeroData hero = heroData(1001, 10, {kFixedMagic});
    battle()->InitHeros({{1, &hero}});
    battle()->GetCurHeroData()->skillCD->at(kFixedMagic).time = 0;  // as after a cast
    Hero* unit = placeCurrentHero();
    frame();
    SkillBase* skill = unit->GetSkillManager()->GetSkill(kFixedMagic);
    ASSERT_NE(skill, nullptr);
    EXPECT_FALSE(skill->IsCDOver());

    battle()->ClearSkillCD(kFixedMagic);
    EXPECT_EQ(battle()->GetHeros().front().skillCD->at(kFixedMagic).time, BattleHeroes::kMaxTimer);
    EXPECT_TRUE(skill->IsCDOver());
    battle()->ClearSkillCD(kFixedMagic);
    battle()->ClearSkillCD(kRandomMagic);  // no timer: not counted
    EXPECT_EQ(battle()->GetClearCDTime(), 2);
    step(1);
    EXPECT_EQ(battle()->GetHeros().front().skillCD->at(kFixedMagic).time, BattleHeroes::kMaxTimer);
}

TEST_F(HeroLineupTest, TheReviveTimerWaitsWhileTheDeadHeroIsOnTheField) {
    setMap(kTuiTa);
    HeroData hero = heroData(1001, 5, {kFixedMagic});  // revives in 10 s
    battle()->InitHeros({{1, &hero}});
    Hero* first = placeCurrentHero();
    frame();
    const BattleHeroData& record = battle()->GetHeros().front();
    double skillTime = record.skillCD->at(kFixedMagic).time;

    first->ChangeHp(-5000, false, nullptr);
    ASSERT_TRUE(first->IsDead());
    EXPECT_EQ(record.rebornTime, 10);
    EXPECT_EQ(battle()->GetInTileActors(*Actor::TileKeyOf(first->getPosition())), nullptr)
        << "the dead hero still stands on its tile";
    step(4);
    EXPECT_EQ(record.rebornTime, 10);  // the body is still on the field
    EXPECT_NEAR(record.skillCD->at(kFixedMagic).time, skillTime + 4, 0.05);

    step(1.2f);  // the body leaves: no other hero can come
    ASSERT_EQ(changeHeroResults, std::vector<bool>{false});
    EXPECT_EQ(battle()->GetCurHero(), nullptr);
    EXPECT_LT(record.rebornTime, 10);

    step(10);
    ASSERT_EQ(changeHeroResults, (std::vector<bool>{false, true}));
    Hero* back = battle()->GetCurHero();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->IsDead());
    EXPECT_EQ(back->GetID(), 1001);
    EXPECT_EQ(back->getPosition(), kBornPoint);
    EXPECT_EQ(record.rebornTime, 0);
}

}  // namespace
}  // namespace unittest
