// Charms and reanimation: who a charm may turn and how many, the corpse raised for the
// caster's side for 10 s, the boss's zombies, and the mark on the strongest opposing unit.
#include "app/actor/skill/Charm.h"
#include "app/actor/skill/DamageTransfer.h"
#include "app/actor/skill/DarkInvade.h"
#include "app/actor/skill/ZombieReborn.h"

#include "HeroSkillFixture.h"

namespace skilltest {

namespace {

constexpr int kHeroCharm = 2089;
constexpr int kMonsterCharm = 3051;
constexpr int kInvade = 3043;
constexpr int kZombie = 3103;
constexpr int kMark = 9301;  // no id of the tables makes a DamageTransfer

}  // namespace

class CharmReanimationTest : public HeroSkillTest {
protected:
    void SetUp() override {
        HeroSkillTest::SetUp();
        setMap(kPlainMission);
        battle()->SetSkillTarget(tileCentre(14, 3));
    }

    /// A corpse: a unit (own side) or a plain monster (enemy side) that has just fallen.
    std::shared_ptr<Actor> corpse(engine::Vec2 point, bool enemy) {
        // The blow takes the full maximum HP, and the 0.1 s tick lets the unit reach its Dead
        // state. A corpse is therefore already 0.1 s old when the caller gets it, which counts in
        // the timing sums of the tests below.
        std::shared_ptr<Actor> unit = enemy ? spawnMonster(5001, point) : spawnUnit(point, {});
        unit->SetCanAttack(false);
        unit->ChangeHp(-unit->GetMaxHp(), false, nullptr);
        tick(0.1f);
        EXPECT_EQ(unit->GetCurStateType(), td::StateType::Dead);
        return unit;
    }
    // Hands back the same pointer, so a spawn call can be wrapped in place. A unit that cannot
    // attack leaves the HP and deaths in a test to the skill under test.
    std::shared_ptr<Actor> still(std::shared_ptr<Actor> unit) {
        unit->SetCanAttack(false);
        return unit;
    }
};

TEST_F(CharmReanimationTest, HeroCharmTurnsUpToItsCountOfPlainSoldiersAndMonsters) {
    struct Case {
        std::string custom;
        std::size_t charmed;
        int mission;  // on an arena map the other side has a hero too
    };
    // An empty custom text charms one unit. "5" allows five, but just two of the units set up
    // below qualify, so two are expected.
    for (const Case& c :
         {Case{"", 1, kPlainMission}, Case{"5", 2, kPlainMission}, Case{"5", 2, kArenaMission}}) {
        SCOPED_TRACE(testing::Message() << c.custom << " on mission " << c.mission);
        setMap(c.mission);
        battle()->SetSkillTarget(tileCentre(14, 3));
        auto hero = still(spawnHero(tileCentre(10, 3)));
        // Never chosen: a hero, a boss, a deputy boss, a patrol, one that cannot be attacked, one
        // charmed already, one out of reach of the skill point.
        std::shared_ptr<Actor> foeHero;
        if (c.mission == kArenaMission) {
            foeHero =
                still(spawnRecord(UnitRecord({}), tileCentre(13, 3), true, td::ActorType::Hero));
        }
        auto boss = still(spawnMonster(9010, tileCentre(14, 3)));
        // The boss stands on (14, 3), the same tile as the battle's skill target, so the units lie
        // at the same distances whichever of the two points the map type uses.
        hero->SetEnemy(boss.get());  // the skill point of arena maps
        auto deputy = still(spawnMonster(9101, tileCentre(13, 4)));
        auto patrol = still(spawnMonster(6000, tileCentre(14, 4)));
        auto hidden = still(spawnMonster(5001, tileCentre(15, 3)));
        hidden->SetCanAttacked(false);
        auto charmed = still(spawnMonster(5001, tileCentre(15, 4)));
        buffs()->AddBuff(charmed.get(), kCharmBuff);
        auto far = still(spawnMonster(5001, tileCentre(14, 3) + engine::Vec2(301, 0)));
        auto monster = still(spawnMonster(5001, tileCentre(16, 3)));
        auto soldier = still(spawnUnit(tileCentre(16, 4), {}, true));

        SkillInfo info = heroRecord(kHeroCharm);
        info.custom_data = c.custom;
        info.buff_id = groups(std::to_string(kCharmBuff));
        give<Charm>(*hero, info)->Execute();
        std::vector<Actor*> turned;
        // The monster charmed beforehand is left out, since IsCharmed holds for it anyway. It
        // still matters with a count of one: a pick spent on it would leave `monster` unturned and
        // the list empty. On the plain map foeHero is null and is skipped.
        for (Actor* unit : {foeHero.get(), boss.get(), deputy.get(), patrol.get(), hidden.get(),
                            far.get(), monster.get(), soldier.get()}) {
            if (unit && unit->IsCharmed()) {
                turned.push_back(unit);
            }
        }
        std::vector<Actor*> expected = {monster.get(), soldier.get()};
        // Cuts the list to the count: with 1 just the monster remains, with 2 the soldier stays as
        // well. The monster is thus expected to turn in every case, which the group check below
        // relies on.
        expected.resize(c.charmed);
        EXPECT_EQ(turned, expected);
        EXPECT_EQ(monster->GetGroupType(), td::GroupType::Self);
    }
}

// Here Charm takes the enemy set on its caster instead of searching around a skill point, so even
// a hero, passed over in the test above, changes sides.
TEST_F(CharmReanimationTest, MonsterCharmsItsEnemyWhateverItIs) {
    auto hero = still(spawnHero(tileCentre(10, 3)));
    auto monster = still(spawnMonster(5001, tileCentre(11, 3)));
    monster->SetEnemy(hero.get());
    SkillInfo info = unitRecord(kMonsterCharm);
    info.buff_id = groups(std::to_string(kCharmBuff));
    give<Charm>(*monster, info)->Execute();
    EXPECT_TRUE(hero->IsCharmed());
    EXPECT_EQ(hero->GetGroupType(), td::GroupType::Enemy);
}

TEST_F(CharmReanimationTest, RaisedCorpseFightsForTheCastersSideForTenSeconds) {
    struct Case {
        const char* name;
        bool charmedEnemyCaster;
    };
    for (const Case& c : {Case{"hero", false}, Case{"charmed monster", true}}) {
        SCOPED_TRACE(c.name);
        setMap(kPlainMission);
        std::shared_ptr<Actor> caster = c.charmedEnemyCaster
                                            ? still(spawnMonster(5003, tileCentre(10, 3)))
                                            : still(spawnHero(tileCentre(10, 3)));
        // The charm puts the monster on the hero's side for now. Both cases can then expect a
        // raised unit whose real group is Self: the caster's present side counts, not the one it
        // was spawned on.
        if (c.charmedEnemyCaster) {
            buffs()->AddBuff(caster.get(), kCharmBuff);
        }
        SkillInfo info = unitRecord(kInvade);
        info.atk_distance = 100;
        info.buff_id = groups("1");
        auto skill = give<DarkInvade>(*caster, info);
        auto outOfReach = corpse(tileCentre(14, 3), true);
        EXPECT_FALSE(skill->IsTriggered());
        tick(1);  // the failed search closed the skill for the check gap
        auto fallen = corpse(tileCentre(12, 3), true);
        tick(3.9f);  // the corpse would leave 5 s after its fall
        ASSERT_TRUE(skill->IsTriggered());
        EXPECT_TRUE(fallen->IsDead());  // asking raised nothing
        EXPECT_TRUE(skill->Execute());
        // The corpse is 4 s old at the cast. At 4.4 s it still lies there, and at 5.1 s it must be
        // alive, so the revival has to cancel the removal due at 5 s.
        tick(0.4f);
        EXPECT_TRUE(fallen->IsDead());
        tick(0.7f);  // past its old removal time
        ASSERT_FALSE(fallen->IsRemove());
        EXPECT_FALSE(fallen->IsDead());
        EXPECT_EQ(fallen->GetCurHp(), fallen->GetMaxHp());
        EXPECT_EQ(fallen->GetRealGroupType(), td::GroupType::Self);
        EXPECT_EQ(held(fallen.get()), std::vector<int>{kAtkBuff});
        EXPECT_EQ(skill->GetInvader(), fallen.get());
        EXPECT_TRUE(outOfReach->IsDead());
        // The revival comes 0.5 s after Execute. 0.4 + 0.7 + 9.3 s make 10.4 s since the cast, or
        // 9.9 s of new life; the next 0.4 s cross the limit of 10 s.
        tick(9.3f);  // 9.9 s after its revival
        EXPECT_FALSE(fallen->IsDead());
        tick(0.4f);
        EXPECT_TRUE(fallen->IsDead());
        tick(0.1f);
        EXPECT_EQ(skill->GetInvader(), nullptr);
    }
}

TEST_F(CharmReanimationTest, NextRaisingEndsTheUnitRaisedBeforeAtTheSkillsUpdate) {
    auto hero = still(spawnHero(tileCentre(10, 3)));
    SkillInfo info = unitRecord(kInvade);
    auto skill = give<DarkInvade>(*hero, info);
    auto first = corpse(tileCentre(12, 3), true);
    ASSERT_TRUE(skill->IsTriggered());
    skill->Execute();
    tick(0.6f);
    ASSERT_EQ(skill->GetInvader(), first.get());
    auto second = corpse(tileCentre(12, 4), true);
    ASSERT_TRUE(skill->IsTriggered());
    EXPECT_FALSE(first->IsDead());
    // Execute leaves the first unit standing; the following tick ends it. The second corpse needs
    // its own half second to rise, so GetInvader is read 0.6 s after this cast.
    skill->Execute();
    EXPECT_FALSE(first->IsDead());
    tick(0.1f);
    EXPECT_TRUE(first->IsDead());
    tick(0.5f);
    EXPECT_EQ(skill->GetInvader(), second.get());
}

TEST_F(CharmReanimationTest, BossRaisesTheOwnSidesCorpsesFirstForTheEnemyForGood) {
    auto boss = still(spawnMonster(9010, tileCentre(10, 3)));
    SkillInfo info = unitRecord(kZombie);
    info.atk_distance = 200;
    auto skill = give<ZombieReborn>(*boss, info);
    auto monster = corpse(tileCentre(11, 3), true);
    auto zombie = corpse(tileCentre(11, 4), false);
    // The flag rules this corpse out although it is nearer than the soldier and on the same side.
    // The monster's corpse is nearer too, but has to wait behind the soldier's.
    zombie->SetIsZombie(true);
    auto soldier = corpse(tileCentre(12, 3), false);
    ASSERT_TRUE(skill->IsTriggered());
    EXPECT_TRUE(skill->Execute());
    tick(0.6f);
    EXPECT_FALSE(soldier->IsDead());
    EXPECT_EQ(soldier->GetRealGroupType(), td::GroupType::Enemy);
    EXPECT_TRUE(monster->IsDead());
    EXPECT_TRUE(zombie->IsDead());
    // Well past the 10 s after which a unit raised by DarkInvade falls again.
    tick(15);
    EXPECT_FALSE(soldier->IsDead());
}

TEST_F(CharmReanimationTest, ReanimationWithoutACorpseEndsItsCastAtOnce) {
    auto boss = still(spawnMonster(9010, tileCentre(10, 3)));
    auto skill = give<ZombieReborn>(*boss, unitRecord(kZombie));
    EXPECT_FALSE(skill->IsTriggered());
    tick(0.5f);
    auto soldier = corpse(tileCentre(11, 3), false);
    EXPECT_FALSE(skill->IsTriggered());  // the check gap is still closed
    int ends = 0;
    // The last IsTriggered did not search, so no corpse was picked, although one now lies in
    // reach. Execute then returns false and calls the end callback once, before any tick, and the
    // cooldown stays over. Without that callback the caster would wait for a cast that never ends.
    EXPECT_FALSE(skill->Execute([&] { ++ends; }));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(skill->IsCDOver());
    // The failed search is now 1.2 s old and the gap is open again; at 0.6 s it was still closed.
    tick(0.6f);
    EXPECT_TRUE(skill->IsTriggered());
}

TEST_F(CharmReanimationTest, MarkFallsOnTheStrongestOpposingUnitInReach) {
    auto hero = still(spawnHero(tileCentre(10, 3)));
    SkillInfo info = unitRecord(kMark);
    info.atk_distance = 100;
    info.get_buff_id = {kAtkBuff};
    // Built directly instead of through give, so the test itself calls Update further down.
    auto skill = std::make_shared<DamageTransfer>(hero.get(), kMark, info);
    std::vector<std::shared_ptr<Actor>> foes;
    // The 1000 HP unit in column 14 is the strongest but lies beyond 100 px, so the 900 HP one in
    // column 12 wins over 700 and 500. The first pair names the type that the other braces take.
    for (auto [column, hp] : {std::pair{11, 500.0}, {12, 900.0}, {9, 700.0}, {14, 1000.0}}) {
        foes.push_back(still(spawnUnit(tileCentre(column, 3), {}, true)));
        foes.back()->SetCurHp(hp);
    }
    ASSERT_TRUE(skill->IsTriggered());
    EXPECT_EQ(skill->GetTarget(), foes[1].get());
    EXPECT_TRUE(skill->Execute());
    // The mark also raises the target's HP by a tenth: 900 + 90 = 990.
    EXPECT_DOUBLE_EQ(foes[1]->GetCurHp(), 990);
    EXPECT_EQ(foes[1]->GetSkeleton()->getColor(), (engine::Color3B{0, 0, 255}));
    EXPECT_EQ(held(hero.get()), std::vector<int>{kAtkBuff});

    skill->Update(1);
    ASSERT_TRUE(skill->IsTriggered());
    // The target is lost between the trigger and the cast. Execute has to check it again, refuse,
    // and still end the cast exactly once.
    skill->GetTarget()->SetCanAttacked(false);
    int ends = 0;
    EXPECT_FALSE(skill->Execute([&] { ++ends; }));
    EXPECT_EQ(ends, 1);
}

}  // namespace skilltest
