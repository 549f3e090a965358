// What is tested: the rush of Charge (its walkable line, its one strike and knock-back), the
// blink of BlinkStrike (its timeline, its landing point, its target) and the two kinds of
// CrossChop.
#include "MonsterSkillFixture.h"

#include "app/actor/skill/BlinkStrike.h"
#include "app/actor/skill/Charge.h"
#include "app/actor/skill/CrossChop.h"
#include "app/effect/EffectBase.h"

#include <cmath>

namespace monsterskilltest {

namespace {

double hp(const Actor& unit) {
    return unit.GetCurHp();
}

}  // namespace

// From column 3 to column 12 are nine tiles of 32 px, 288 px in all and within the 300 px of the
// row, so it is the wall in column 8 that refuses the cast.
TEST_F(MonsterSkillTest, ChargeIsNotCastAcrossAWallAndAsksAgainASecondLater) {
    setMap(kYard);
    auto caster = spawnUnit(tileCentre(3, 4), {3027}, true);
    auto enemy = spawnUnit(tileCentre(12, 4), {});
    hold(*caster);
    hold(*enemy);
    caster->SetEnemy(enemy.get());
    auto* charge = skillOf<Charge>(*caster, 3027);
    ASSERT_TRUE(charge);

    EXPECT_FALSE(charge->IsTriggered());
    // Refusal still runs the end callback, once, and leaves the skill idle.
    EXPECT_FALSE(charge->Execute(end));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(charge->IsExecuting());

    enemy->setPosition(tileCentre(6, 4));  // the line is clear now, but the check waits
    EXPECT_FALSE(charge->IsTriggered());
    tick(1);
    EXPECT_TRUE(charge->IsTriggered());
}

// The rush and the push are separate movements: the caster runs on to the point it aimed at, while
// the enemy is driven onwards from there until the push is used up or a wall is near.
TEST_F(MonsterSkillTest, AChargeStrikesOnceOnContactAndKnocksTheEnemyBackShortOfWalls) {
    struct Case {
        const char* name;
        int row;
        float pushedTo;  ///< x where the enemy ends
    };
    // On row 4 the enemy starts at x = 208 and column 8 begins at 256. Four steps of 10 px reach
    // 248; a fifth would end at 258, inside the wall.
    const Case cases[] = {
        {"open ground behind", 6, tileCentre(6, 6).x + 190},
        {"a wall behind", 4, 248},  // the last 10-px step before column 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMap(kYard);
        ends = 0;
        auto caster = spawnUnit(tileCentre(2, c.row), {3027}, true);
        auto enemy = spawnUnit(tileCentre(6, c.row), {});
        hold(*caster);
        hold(*enemy);
        caster->SetEnemy(enemy.get());
        auto* charge = skillOf<Charge>(*caster, 3027);
        // Kept from before the cast, because the enemy is knocked away and its later position no
        // longer tells where the rush was aimed.
        const engine::Vec2 target = enemy->getPosition();

        ASSERT_TRUE(charge->Execute(end));
        EXPECT_TRUE(charge->IsExecuting());
        EXPECT_EQ(caster->GetDirType(), td::DirType::Right);
        EXPECT_EQ(caster->GetPlayingName(), "run");
        // The cool-down runs from the cast and not from the end of the rush.
        EXPECT_FALSE(charge->IsCDOver());
        tick(1.5f);
        EXPECT_EQ(hp(*enemy), 900);  // struck once, though the rush ran on past it
        EXPECT_FALSE(charge->IsExecuting());
        EXPECT_NEAR(enemy->getPositionX(), c.pushedTo, 0.5);
        EXPECT_NEAR(enemy->getPositionY(), target.y, 0.5);
        EXPECT_NEAR(caster->getPositionX(), target.x, 0.5);  // the rush ends where it aimed
        EXPECT_EQ(ends, 1);
    }
}

// HitBack is called directly, without a rush, so nothing but the push could move the two. The boss
// has open ground around it, which leaves its rank as the reason it stays. The other unit stands
// at x = 538 with rock from 544, so a step of 10 px would end at 548.
TEST_F(MonsterSkillTest, AChargeMovesNeitherABossNorAUnitWalledIn) {
    setMap(kYard);
    auto caster = spawnUnit(tileCentre(14, 2), {3027}, true);
    auto* charge = skillOf<Charge>(*caster, 3027);
    auto boss = spawnMonster(kBigBoss, tileCentre(14, 6));
    // At the pocket's east side: even the shortest push would cross into the rock.
    auto walledIn = spawnUnit(tileCentre(16, 2) + engine::Vec2(10, 0), {});
    for (Actor* target : {boss.get(), walledIn.get()}) {
        hold(*target);
        const engine::Vec2 before = target->getPosition();
        charge->HitBack(target, Charge::HitBackDis);
        tick(0.5f);
        EXPECT_EQ(target->getPosition(), before) << target->GetName();
    }
}

// The aim is fixed at the cast: the rush neither follows the enemy to row 2 nor stops early, and
// it ends at the place the enemy has left.
TEST_F(MonsterSkillTest, ARushThatMeetsNobodyStrikesNothingAndStillEnds) {
    setMap(kYard);
    auto caster = spawnUnit(tileCentre(2, 6), {3027}, true);
    auto enemy = spawnUnit(tileCentre(10, 6), {});
    hold(*caster);
    hold(*enemy);
    caster->SetEnemy(enemy.get());
    auto* charge = skillOf<Charge>(*caster, 3027);
    ASSERT_TRUE(charge->Execute(end));
    enemy->setPosition(tileCentre(10, 2));  // steps aside at once
    tick(1.5f);
    EXPECT_EQ(hp(*enemy), 1000);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(caster->getPositionX(), tileCentre(10, 6).x, 0.5);
}

// The checks follow the blink along its time: gone by 0.25 s, landed but still hidden at 0.75 s,
// shown again with the blow struck by 1.05 s.
TEST_F(MonsterSkillTest, ABlinkVanishesLandsBesideTheArcherAndStrikesASecondLater) {
    setMap(kYard);
    auto caster = spawnUnit(tileCentre(10, 6), {3046}, true);
    auto archer = spawnUnit(tileCentre(14, 6), {}, false, td::CareerType::Archer);
    hold(*caster);
    hold(*archer);
    caster->SetEnemy(archer.get());
    auto* blink = skillOf<BlinkStrike>(*caster, 3046);
    // Choosing the target is part of this call: another test reads GetTargetTag() right after it,
    // without a cast. Keep it ahead of Execute.
    ASSERT_TRUE(blink->IsTriggered());
    ASSERT_TRUE(blink->Execute(end));
    EXPECT_EQ(held(*caster), std::vector<int>{kBlinkGuard});
    EXPECT_EQ(liveEffects(408).size(), 1u);  // the flash where it stood

    tick(0.25f);
    EXPECT_FALSE(caster->isVisible());
    tick(0.5f);
    EXPECT_FALSE(caster->isVisible());
    // Effect 408 stays once shown, as its fixture entry has no overRemove, so the first flash is
    // counted again here.
    EXPECT_EQ(liveEffects(408).size(), 2u);  // and where it lands
    const engine::Vec2 offset = caster->getPosition() - archer->getPosition();
    EXPECT_NEAR(offset.length(), 30, 0.01);
    EXPECT_GT(offset.x, 0);  // behind the archer, seen from where the caster came
    EXPECT_EQ(hp(*archer), 1000);
    EXPECT_EQ(ends, 0);

    tick(0.3f);
    EXPECT_TRUE(caster->isVisible());
    EXPECT_EQ(hp(*archer), 850);  // 100, by one and a half against an archer
    // Row 428 carries a time of 3, so the guard has not simply run out after about one second; it
    // goes when the blink ends.
    EXPECT_TRUE(held(*caster).empty());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(blink->GetTargetTag());
}

// The caster's own position decides the side. From the open row 6 the far side can be reached on
// foot; from the pocket at column 16, row 2, no point can, and the search ends on the near side.
TEST_F(MonsterSkillTest, ABlinkLandsOnTheFarSideWhenItCanWalkThereElseOnTheLastPointTried) {
    struct Case {
        const char* name;
        int from;  ///< the caster's column
        int row;
        bool farSide;
    };
    const Case cases[] = {{"reachable", 10, 6, true}, {"walled in", 16, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMap(kYard);
        auto caster = spawnUnit(tileCentre(c.from, c.row), {3046}, true);
        auto* blink = skillOf<BlinkStrike>(*caster, 3046);
        const engine::Vec2 target = tileCentre(19, c.row);
        const engine::Vec2 offset = blink->GetAttackPos(target, 30) - target;
        // The distance holds on either side. With a spread of up to 60 degrees the x part is at
        // least 30 * cos 60 = 15 px, which is why 15 and -15 separate the sides below.
        EXPECT_NEAR(offset.length(), 30, 0.01);
        // Each side spreads up to 60 degrees around its axis.
        EXPECT_EQ(offset.x >= 15, c.farSide) << offset.x;
        EXPECT_EQ(offset.x <= -15, !c.farSide) << offset.x;
    }
}

// Without a taunt the current enemy only has to exist: a swordsman enemy lets the blink look
// around and pick the archer. A taunt narrows the choice to the enemy itself, so a swordsman then
// means no blink at all.
TEST_F(MonsterSkillTest, ABlinkGoesForShootersAndCastersAndATauntedOneOnlyForItsEnemy) {
    struct Case {
        const char* name;
        td::CareerType enemy;
        bool taunted;
        bool triggered;
        bool atArcher;  ///< the target is the archer that stands by, not the enemy
    };
    const Case cases[] = {
        {"a swordsman enemy, an archer by", td::CareerType::Saber, false, true, true},
        {"taunted by a swordsman", td::CareerType::Saber, true, false, false},
        {"taunted by a caster", td::CareerType::Caster, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMap(kYard);
        auto caster = spawnUnit(tileCentre(10, 6), {3046}, true);
        auto enemy = spawnUnit(tileCentre(12, 6), {}, false, c.enemy);
        auto archer = spawnUnit(tileCentre(13, 7), {}, false, td::CareerType::Archer);
        caster->SetEnemy(enemy.get());
        caster->SetIsTaunted(c.taunted);
        auto* blink = skillOf<BlinkStrike>(*caster, 3046);
        EXPECT_EQ(blink->IsTriggered(), c.triggered);
        if (c.triggered) {
            EXPECT_EQ(blink->GetTargetTag(), (c.atArcher ? archer : enemy)->getTag());
        }
    }
    // Without a current enemy it looks for nobody.
    auto lone = spawnUnit(tileCentre(3, 6), {3046}, true);
    auto archer = spawnUnit(tileCentre(4, 6), {}, false, td::CareerType::Archer);
    EXPECT_FALSE(skillOf<BlinkStrike>(*lone, 3046)->IsTriggered());
}

// At 0.3 s the caster is already hidden but has not landed. The rest of the blink must bring it
// back into view where it stood, or it would stay invisible.
TEST_F(MonsterSkillTest, ABlinkWhoseTargetLeavesTouchesNothingAndShowsTheCasterAgain) {
    setMap(kYard);
    auto caster = spawnUnit(tileCentre(10, 6), {3046}, true);
    auto archer = spawnUnit(tileCentre(14, 6), {}, false, td::CareerType::Archer);
    hold(*caster);
    caster->SetEnemy(archer.get());
    auto* blink = skillOf<BlinkStrike>(*caster, 3046);
    ASSERT_TRUE(blink->IsTriggered());
    ASSERT_TRUE(blink->Execute(end));
    tick(0.3f);
    registry()->RemoveActor(archer.get());
    archer->removeFromParent();
    // Gives up the test's own reference as well, so the remaining 0.8 s must pass without the
    // archer.
    archer.reset();
    tick(0.8f);
    EXPECT_TRUE(caster->isVisible());
    EXPECT_EQ(caster->getPosition(), tileCentre(10, 6));
    EXPECT_EQ(ends, 1);
}

// The kind follows from distance. Column 12 is 64 px away and within the reach of 80, so the first
// case chops; columns 14 and 6 are both 128 px away, outside the reach but inside the view of 150,
// so the second case shoots. A base does not count as an opponent.
TEST_F(MonsterSkillTest, CrossChopChopsWhatStandsWithinReachElseShootsTheLastInView) {
    struct Case {
        const char* name;
        std::vector<int> columns;  ///< opponents on row 6; the caster stands at column 10
        bool base;                 ///< the own base stands right beside the caster
        std::optional<CrossChop::AttackType> kind;
        int target;  ///< index of the projectile's target in `columns`
    };
    using Kind = CrossChop::AttackType;
    const Case cases[] = {
        {"one within reach, one in view", {14, 12}, false, Kind::Range, -1},
        {"two in view only", {14, 6}, false, Kind::Seckill, 1},
        {"only the base beside it", {}, true, std::nullopt, -1},
        {"nobody", {}, false, std::nullopt, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMap(kYard);
        auto caster = spawnUnit(tileCentre(10, 6), {3108}, true);
        hold(*caster);
        std::vector<std::shared_ptr<Actor>> opponents;
        for (int column : c.columns) {
            opponents.push_back(spawnUnit(tileCentre(column, 6), {}));
        }
        if (c.base) {
            ownBase(tileCentre(10, 5) - engine::Vec2(60, 50));
        }
        auto* chop = skillOf<CrossChop>(*caster, 3108);
        EXPECT_EQ(chop->IsTriggered(), c.kind.has_value());
        if (!c.kind) {
            continue;
        }
        EXPECT_EQ(chop->GetAttackType(), c.kind);
        // The current enemy is the first opponent in both cases, yet the shot goes to the second:
        // the skill follows its own choice and not the unit's enemy.
        caster->SetEnemy(opponents.front().get());
        caster->SetCurSkill(3108, false);  // the unit hands its "shoot" to its current skill
        ASSERT_TRUE(chop->Execute(end));
        tick(0.3f);  // past the "shoot" event of the animation
        if (*c.kind == Kind::Range) {
            EXPECT_EQ(caster->GetPlayingName(), "fire_03");
            ASSERT_EQ(liveEffects(402).size(), 1u);
            // The chop's effect carries the skill with it, while the shot of the other kind
            // carries none.
            EXPECT_EQ(liveEffects(402).front()->GetSkill().get(), chop);
            EXPECT_TRUE(liveEffects(403).empty());
        } else {
            EXPECT_EQ(caster->GetPlayingName(), "fire_02");
            ASSERT_EQ(liveEffects(403).size(), 1u);
            EffectBase* shot = liveEffects(403).front();
            EXPECT_EQ(shot->GetTargetActor(), opponents[std::size_t(c.target)].get());
            EXPECT_EQ(shot->GetSkill(), nullptr);
            EXPECT_FALSE(chop->GetTargetTag());
        }
        tick(0.3f);
        EXPECT_EQ(ends, 1);
        // Reset at the end of a pass, so every case that casts starts from 0; those that skip with
        // continue never raise the count.
        ends = 0;
    }
}

}  // namespace monsterskilltest
