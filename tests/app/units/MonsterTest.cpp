// Monsters: strength by mode and wave, the facts they report, what bosses refuse, the sight by
// map type, flights, and the item a bombardment monster drops.
#include "UnitsFixture.h"

#include "app/actor/Monster.h"
#include "app/actor/UnitSupport.h"
#include "app/actor/state/StateManager.h"
#include "native/CGameTileMap.h"

namespace unittest {
namespace {

class MonsterTest : public UnitTest {
protected:
    void TearDown() override {
        // Only the strength test sets bomb data, but the reset runs after each test and before the
        // base teardown, so that its bomb mode does not reach a later test.
        battle()->SetBombData({});
        UnitTest::TearDown();
    }
    // The frame after the spawn brings the monster onto the field, so callers can check its birth
    // fact and stats at once.
    std::shared_ptr<Monster> monsterAt(int id, engine::Vec2 point) {
        auto monster = std::dynamic_pointer_cast<Monster>(spawnMonster(id, point));
        frame();
        return monster;
    }
    // Returns copies in the order they were recorded, so a result stays valid after facts.clear().
    std::vector<TriggerEvent> factsOf(td::ConditionType type) const {
        std::vector<TriggerEvent> found;
        for (const TriggerEvent& fact : facts) {
            if (fact.eType == type) {
                found.push_back(fact);
            }
        }
        return found;
    }
};

TEST_F(MonsterTest, HpAttackAndDefenceGrowWithTheModeAndTheRunningWave) {
    struct Case {
        int mission;
        int bombMode;
        int loop;  // monster plan loop; the plan has 10 waves
        int wave;  // wave within the plan
        double factor;
    };
    // The running wave is (loop - 1) * 10 + wave, so loop 2 with wave 1 is wave 11. Endless gains
    // 0.2 for each group of five waves begun: wave 5 gives 1.2, wave 6 gives 1.4 and wave 11 gives
    // 1.6. The first and last bombardment rows both run wave 11, written as 2/1 and as 1/11, so
    // the gap between 0.7 and 1.3 comes from the bomb mode alone.
    const Case cases[] = {
        {kEndless, 1, 1, 5, 1.2},  {kEndless, 1, 1, 6, 1.4}, {kEndless, 1, 2, 1, 1.6},
        {kBomb, 1, 2, 1, 0.7},     {kBomb, 2, 1, 10, 1.2},   {kBomb, 2, 1, 11, 1.3},
        {kTuiTa, 1, 3, 7, 1.2},  // difficulty 3, whatever the wave
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mission << " wave " << c.loop << "/" << c.wave);
        // Mode, map and wave counters must all be set before monsterAt, because the stats are read
        // from the new monster straight after its spawn.
        battle()->SetBombData({c.bombMode, 0, {}});
        setMap(c.mission);
        battle()->SetMaxMonsterCount(10);
        battle()->SetMonsterWave(c.loop);
        battle()->SetCurMonsterCount(c.wave);
        auto monster = monsterAt(5001, tileCentre(12, 3));
        const PropertyTable& stats = monster->GetData().property;
        // The table row of 5001 has 100 HP, 30 attack, 10 defence and speed 60. A factor of 1.4
        // makes that 140, 42 and 14, while the speed must stay 60 in every case.
        EXPECT_NEAR(stats.at(td::Property::HP).value, 100 * c.factor, 1e-9);
        EXPECT_NEAR(stats.at(td::Property::Atk).value, 30 * c.factor, 1e-9);
        EXPECT_NEAR(stats.at(td::Property::Def).value, 10 * c.factor, 1e-9);
        EXPECT_EQ(stats.at(td::Property::Speed).value, 60);
        EXPECT_NEAR(monster->GetCurHp(), 100 * c.factor, 1e-9);
    }
}

TEST_F(MonsterTest, BirthAndHpAreReportedAndABossAlsoShowsItsBar) {
    struct Case {
        int id;
        bool bossBar;
        bool takesBuffsAndForce;
    };
    // One id per monster_type in the table: 0 ordinary, 1 boss, 2 deputy boss. The deputy refuses
    // buffs and force as the boss does, but has no bar.
    for (const Case& c : {Case{5001, false, true}, Case{9100, true, false},
                          Case{9101, false, false}}) {
        SCOPED_TRACE(c.id);
        setMap(kTuiTa);
        hud.clear();
        facts.clear();
        auto monster = monsterAt(c.id, tileCentre(12, 3));
        ASSERT_EQ(factsOf(td::ConditionType::MonsterBirth).size(), 1u);
        EXPECT_EQ(factsOf(td::ConditionType::MonsterBirth)[0].Get("monsterId").asNumber(), c.id);
        EXPECT_EQ(monster->IsCanBuffed(), c.takesBuffsAndForce);
        EXPECT_EQ(monster->IsCanBeMoved(), c.takesBuffsAndForce);

        facts.clear();
        hud.clear();
        // On this map 5001 has 100 * 1.2 = 120 HP, so a quarter is 30 and 90 remain, a ratio of
        // 0.75. The fact carries the ratio, the bar event the whole percentage 75.
        monster->ChangeHp(-monster->GetMaxHp() / 4, false, nullptr);
        std::vector<TriggerEvent> hp = factsOf(td::ConditionType::MonsterHp);
        ASSERT_EQ(hp.size(), 1u);
        EXPECT_EQ(hp[0].Get("monsterId").asNumber(), c.id);
        EXPECT_NEAR(hp[0].Get("hpRatio").asNumber(), 0.75, 1e-9);
        EXPECT_EQ(hudEvents("UPDATE_BOSS_HP"),
                  c.bossBar ? std::vector<std::string>{"UPDATE_BOSS_HP 75"}
                            : std::vector<std::string>{});
    }
}

TEST_F(MonsterTest, MonstersSeeTheWholeMapOnlyInTrialAndBombardmentBattles) {
    // 300 is the view column of the table row; the two other map types replace it with 10000,
    // whatever the table holds.
    for (auto [mission, view] : {std::pair{kTuiTa, 300.0}, std::pair{kPVP, 300.0},
                                 std::pair{kTrial, 10000.0}, std::pair{kBomb, 10000.0}}) {
        setMap(mission);
        EXPECT_EQ(monsterAt(5001, tileCentre(12, 3))->GetViewRange(), view) << mission;
    }
}

TEST_F(MonsterTest, EachFlightPausesTheMonsterAndReportsItsNumberOnLanding) {
    setMap(kTuiTa);
    auto monster = monsterAt(5001, tileCentre(12, 3));
    int landed = 0;
    for (int flight = 1; flight <= 2; ++flight) {
        facts.clear();
        const engine::Vec2 target = tileCentre(12 + 3 * flight, 5);
        // The flight lasts 0.5 s and is looked at after 0.25 s, still in the air, and after 0.55
        // s, with 0.05 s to spare for the frame steps.
        monster->FlyToPos(target, [&] { ++landed; }, 0.5f);
        step(0.25f);
        EXPECT_TRUE(monster->GetStateManager()->IsPause());
        EXPECT_TRUE(factsOf(td::ConditionType::MonsterFlyEnd).empty());
        step(0.3f);
        EXPECT_FALSE(monster->GetStateManager()->IsPause());
        EXPECT_EQ(monster->getPosition(), target);
        EXPECT_EQ(landed, flight);
        std::vector<TriggerEvent> ends = factsOf(td::ConditionType::MonsterFlyEnd);
        ASSERT_EQ(ends.size(), 1u);
        // "time" is the running number of this monster's flights, 1 and then 2, not a duration.
        EXPECT_EQ(ends[0].Get("time").asNumber(), flight);
        EXPECT_EQ(ends[0].Get("monsterId").asNumber(), 5001);
        // Landing must also move the monster's tile occupancy, not only its position, or a lookup
        // by tile would miss it.
        const std::vector<int>* here = battle()->GetInTileActors(*Actor::TileKeyOf(target));
        ASSERT_NE(here, nullptr);
        EXPECT_EQ(here->front(), monster->getTag());
    }
}

TEST_F(MonsterTest, ABombardmentMonsterDropsItsItemWhenItDies) {
    setMap(kBomb);
    auto monster = monsterAt(5001, tileCentre(12, 3));
    monster->SetCollectionRes(20105);
    EXPECT_EQ(monster->GetCollectionRes(), 20105);
    ASSERT_NE(monster->getChildByTag(ZiYuan_Tag), nullptr);
    native::CGameTileMap* map = battle()->GetGameMap();
    // Counted with the monster already on the map, so the one child more after its death is the
    // dropped item.
    const size_t before = map->getChildren().size();

    monster->ChangeHp(-5000, false, nullptr);
    EXPECT_EQ(monster->getChildByTag(ZiYuan_Tag), nullptr);
    EXPECT_EQ(map->getChildren().size(), before + 1);  // the item jumps out on the map
    step(2.6f);  // jump 1 s, wait 1 s, rise and fade 0.5 s
    EXPECT_EQ(map->getChildren().size(), before);
}

}  // namespace
}  // namespace unittest
