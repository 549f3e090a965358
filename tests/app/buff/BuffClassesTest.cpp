// The buff classes: shields, hit points over time, max-HP buffs, halos, bound buffs (meat
// shield, taunt), charm, the flag buffs that overlap, hiding, the reflection words, the chance
// buffs, hex and zombie.
#include "BuffFixture.h"

#include "app/buff/HaloBuff.h"
#include "app/buff/ShieldBuff.h"
#include "app/effect/EffectBase.h"
#include "app/info/BuffInfoManager.h"
#include "native/SkeletonUnit.h"
#include "app/utils/FunctionUtils.h"
#include "engine/nodes/ProgressTimer.h"

namespace bufftest {
namespace {

using td::BuffType;

// Loads one map for each test and not for each case. Table cases therefore add new units beside
// those of earlier cases, and their checks look only at their own.
class BuffClassesTest : public BuffTest {
protected:
    void SetUp() override {
        BuffTest::SetUp();
        setMap(1001);
    }
};

// BlockDamage takes a negative hit and returns the part the shield did not absorb, also negative
// or zero. Each case breaks the shield with its last hit.
TEST_F(BuffClassesTest, ShieldAbsorbsUntilItBreaks) {
    struct Case {
        const char* name;
        int id;
        std::vector<double> hits;
        std::vector<double> passed;
        float barAfterFirst;
    };
    // With 100 points, -30 leaves 70 and the bar at 70 %; -80 then uses up those 70 and passes
    // -10. With 100 points, -60 and -40 use up exactly everything, which breaks the shield though
    // nothing passes. With 20 % of 1000, the armour is 200: -150 leaves 50, a bar of 25 %, and
    // -100 passes -50.
    const Case cases[] = {
        {"100 points: -30 then -80", 18, {-30, -80}, {0, -10}, 70},
        {"a hit of exactly what is left", 18, {-60, -40}, {0, 0}, 40},
        {"20 % of a max HP of 1000", 19, {-150, -100}, {0, -50}, 25},
    };
    for (const Case& c : cases) {
        auto u = spawnUnit(tileCentre(3, 3));
        auto attacker = spawnUnit(tileCentre(5, 3), true);
        auto buff = std::dynamic_pointer_cast<ShieldBuff>(add(u.get(), c.id));
        ASSERT_TRUE(buff) << c.name;
        ASSERT_TRUE(buff->GetArmorBar()) << c.name;
        EXPECT_EQ(buff->GetArmorBar()->getParent(), u.get());
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            EXPECT_DOUBLE_EQ(buff->BlockDamage(c.hits[i], attacker.get()), c.passed[i])
                << c.name << " hit " << i;
            // The bar can be read only after the first hit. The last one breaks the shield and
            // takes the bar away, so the pointer would be null.
            if (i == 0) {
                EXPECT_FLOAT_EQ(buff->GetArmorBar()->getPercentage(), c.barAfterFirst) << c.name;
            }
        }
        // Broken without a break animation: marked at once, bar gone; later hits pass whole.
        EXPECT_TRUE(buff->IsBroken()) << c.name;
        EXPECT_TRUE(buff->IsRemove()) << c.name;
        EXPECT_FALSE(buff->GetArmorBar()) << c.name;
        EXPECT_DOUBLE_EQ(buff->BlockDamage(-5, attacker.get()), -5) << c.name;
        // The attacker was handed to each call and still has all its HP: without a break animation
        // the shield does not strike back.
        EXPECT_DOUBLE_EQ(attacker->GetCurHp(), 1000) << c.name << ": no break damage";
    }
}

// A shield whose effect has a break animation, as the effect data gives shields.
class ShieldWithBreak : public ShieldBuff {
public:
    using ShieldBuff::ShieldBuff;
    // The base entry runs first, so the armour is set up as usual; only then is the effect put in
    // place. BlockDamage finds this effect when the shield breaks.
    void OnEnter() override {
        ShieldBuff::OnEnter();
        // An effect built in code around a skeleton fixture, so the test needs no effect record
        // for it.
        struct Ring : EffectBase {
            Ring() : EffectBase(9100, td::EffectType::Skeleton) {
                m_pContentNode = native::SkeletonUnit::create("fixture/shieldfx");
                addChild(m_pContentNode);
            }
        };
        m_pEffect = engine::make<Ring>();
        m_pEffect->AddToActor(GetActor());
    }
};

TEST_F(BuffClassesTest, ShieldBreakPlaysItsAnimationAndHitsBack) {
    auto u = spawnUnit(tileCentre(3, 3));
    auto attacker = spawnUnit(tileCentre(5, 3), true);
    // Built by hand, since adding buff 18 in the usual way would create a plain ShieldBuff. The
    // test must therefore call OnEnter itself and keep the pointer, as the buff manager was never
    // given this shield.
    auto shield = std::make_shared<ShieldWithBreak>(
        u.get(), *BuffInfoManager::GetInstance()->GetInfo(18), nullptr);
    shield->OnEnter();
    // The armour is 100, so of 150 points 50 pass. From here the shield is broken but not yet
    // marked for removal, a state in which it must neither absorb nor strike back again.
    EXPECT_DOUBLE_EQ(shield->BlockDamage(-150, attacker.get()), -50);
    EXPECT_TRUE(shield->IsBroken());
    EXPECT_FALSE(shield->IsRemove()) << "held while the break plays";
    // The attacker loses 100, the size of the armour, and not the 150 it dealt. The next hit
    // passes whole and leaves it at 900.
    EXPECT_DOUBLE_EQ(attacker->GetCurHp(), 900) << "the whole armour, once";
    EXPECT_DOUBLE_EQ(shield->BlockDamage(-30, attacker.get()), -30);
    EXPECT_DOUBLE_EQ(attacker->GetCurHp(), 900);
    // Time has to pass for the break animation to end. Only then is the shield marked and its bar
    // dropped.
    step(0.5f);
    EXPECT_TRUE(shield->IsRemove());
    EXPECT_FALSE(shield->GetArmorBar());
}

TEST_F(BuffClassesTest, ShieldOfAShareKeepsTheArmourItWasMadeWith) {
    auto u = spawnUnit(tileCentre(3, 3));
    // The share is taken on entry: 20 % of 1000 gives 200. Were it worked out again after the max
    // HP rises to 1200, it would be 240.
    auto shield = std::dynamic_pointer_cast<ShieldBuff>(add(u.get(), 19));
    add(u.get(), 21);  // max HP +20 %
    EXPECT_DOUBLE_EQ(shield->GetMaxArmor(), 200);
    // Through the damage intake: a direct hit is absorbed, an indirect one is not.
    auto attacker = spawnUnit(tileCentre(5, 3), true);
    // Read after the max-HP buff has entered, because that buff changes the current HP as well.
    double hp = u->GetCurHp();
    u->ChangeHp(-120, false, attacker.get());
    EXPECT_DOUBLE_EQ(u->GetCurHp(), hp);
    // The indirect hit costs the unit its 120 HP while the armour stays at the 200 - 120 = 80 that
    // the direct hit left.
    u->ChangeHp(-120, true, nullptr);
    EXPECT_DOUBLE_EQ(u->GetCurHp(), hp - 120);
    EXPECT_DOUBLE_EQ(shield->GetCurArmor(), 80);
}

// The first change comes with the entry itself, not a second later. A buff of 3.5 s thus acts four
// times, at 0, 1, 2 and 3 s, and the last half second brings nothing.
TEST_F(BuffClassesTest, HpOverTimeChangesAtEntryAndEachFullSecond) {
    auto u = spawnUnit(tileCentre(3, 3));
    std::vector<double> hp = {u->GetCurHp()};
    add(u.get(), 20);  // -50 a second for 3.5 s
    hp.push_back(u->GetCurHp());
    for (int i = 0; i < 5 * 60; ++i) {
        frame();
        // Keeps a value only when it differs from the last one, so the list has one entry for each
        // change however many frames lie between.
        if (u->GetCurHp() != hp.back()) {
            hp.push_back(u->GetCurHp());
        }
    }
    EXPECT_EQ(hp, (std::vector<double>{1000, 950, 900, 850, 800}));
    EXPECT_EQ(heldCount(u.get()), 0);
    // A dead unit gets no change.
    auto dead = spawnUnit(tileCentre(6, 3));
    add(dead.get(), 20);
    // The unit dies after the entry change but before the first full second, and 1.5 s covers that
    // second. Without the check for death its HP would leave 0 here.
    dead->SetCurHp(0);
    step(1.5f);
    EXPECT_DOUBLE_EQ(dead->GetCurHp(), 0);
}

// On entry the current HP keeps its share of the maximum. On exit it is only limited to the old
// maximum and not scaled back.
TEST_F(BuffClassesTest, MaxHpBuffsKeepTheCurrentHpInStep) {
    struct Case {
        const char* name;
        int id;
        double max, hpAfterEntry;
        double hpBeforeExit, hpAfterExit;
    };
    // From 500 of 1000, a raise to 1200 gives 600 and a cut to 800 gives 400. At exit 1100 is
    // limited to 1000, while 700 and 400 fit under 1000 and stay. A unit that took the cut thus
    // ends with 400 of 1000, not its former 500.
    const Case cases[] = {
        {"a raise, HP above the old max at exit", 21, 1200, 600, 1100, 1000},
        {"a raise, HP below the old max at exit", 21, 1200, 600, 700, 700},
        {"a cut, HP not raised back", 22, 800, 400, 400, 400},
    };
    for (const Case& c : cases) {
        auto u = spawnUnit(tileCentre(3, 3));
        u->SetCurHp(500);
        ASSERT_TRUE(add(u.get(), c.id)) << c.name;
        EXPECT_DOUBLE_EQ(u->GetMaxHp(), c.max) << c.name;
        EXPECT_DOUBLE_EQ(u->GetCurHp(), c.hpAfterEntry) << c.name;
        u->SetCurHp(c.hpBeforeExit);
        // Outlasts both buffs, so the exit comes from time running out and not from a removal by
        // hand.
        step(2.1f);
        EXPECT_DOUBLE_EQ(u->GetMaxHp(), 1000) << c.name;
        EXPECT_DOUBLE_EQ(u->GetCurHp(), c.hpAfterExit) << c.name;
    }
}

// The test calls DidCollide itself with the full list of actors inside. The halo works out who
// came and who left by comparing that list with its own entries.
TEST_F(BuffClassesTest, HaloGivesOnEntryTakesOnLeavingAndGivesAgain) {
    auto holder = spawnUnit(tileCentre(3, 3));
    auto walker = spawnUnit(tileCentre(4, 3));
    auto boss = spawnMonster(9004, tileCentre(5, 3));
    auto halo = std::dynamic_pointer_cast<HaloBuff>(add(holder.get(), 23));
    auto harmful = std::dynamic_pointer_cast<HaloBuff>(add(holder.get(), 24));
    ASSERT_TRUE(halo && harmful);
    EXPECT_EQ(halo->GetDamageRange(), (std::pair<double, double>{150, 100}));

    halo->DidCollide({holder.get(), walker.get()});
    EXPECT_EQ(held(walker.get(), BuffType::AtkAdd), std::vector<int>{1});
    EXPECT_EQ(held(holder.get(), BuffType::AtkAdd), std::vector<int>{1}) << "the holder too";
    halo->DidCollide({holder.get(), walker.get()});  // staying inside gives nothing new
    EXPECT_EQ(held(walker.get(), BuffType::AtkAdd).size(), 1u);

    // Leaving is expressed by absence: the walker is simply not in the list. Its buff needs a
    // frame before it is gone from the held ones.
    halo->DidCollide({holder.get()});  // the walker left
    frame();
    EXPECT_TRUE(held(walker.get(), BuffType::AtkAdd).empty());
    halo->DidCollide({holder.get(), walker.get()});  // and came back
    // Exactly one buff again, so the old entry was really dropped and the return counts as a new
    // arrival.
    EXPECT_EQ(held(walker.get(), BuffType::AtkAdd), std::vector<int>{1});

    // A boss refuses the harmful halo at every check and never gets an entry.
    for (int check = 0; check < 3; ++check) {
        harmful->DidCollide({boss.get(), walker.get()});
    }
    EXPECT_TRUE(held(boss.get(), BuffType::AtkReduce).empty());
    // The walker stands in the same list and does get the buff, so it is the boss that refuses and
    // not the halo that fails.
    EXPECT_FALSE(harmful->GetTerrainBuffs().count(boss->getTag()));
    EXPECT_EQ(held(walker.get(), BuffType::AtkReduce), std::vector<int>{3});

    // Ending the halo ends what it gave.
    buffs()->RemoveActorBuff(holder.get(), 23);
    // The entries go at once, while the buffs they stood for are gone only after the next frame.
    EXPECT_TRUE(halo->GetTerrainBuffs().empty());
    frame();
    EXPECT_TRUE(held(walker.get(), BuffType::AtkAdd).empty());
    // Ending one halo must not touch what another from the same holder gave.
    EXPECT_EQ(held(walker.get(), BuffType::AtkReduce), std::vector<int>{3});
}

TEST_F(BuffClassesTest, BoundBuffsEndWithTheirBoundActor) {
    auto u = spawnUnit(tileCentre(3, 3));
    auto guard = spawnUnit(tileCentre(4, 3));
    auto taunter = spawnUnit(tileCentre(8, 3), true);
    auto other = spawnUnit(tileCentre(9, 3), true);
    // The third argument is the tag of the actor the buff is bound to: the guard who takes the
    // blows, and below it the taunter who draws the attacks.
    auto shield = add(u.get(), 27, guard->getTag());
    auto taunt = add(u.get(), 25, taunter->getTag());
    // The whole blow of 30 moves to the guard: the unit stays at 1000 and the guard drops to 970.
    u->ChangeHp(-30, false, other.get());
    EXPECT_DOUBLE_EQ(u->GetCurHp(), 1000);
    EXPECT_DOUBLE_EQ(guard->GetCurHp(), 970);
    // The order to attack another unit gives way to the taunt, and the taunter becomes the enemy.
    u->SetEnemy(other.get());
    EXPECT_EQ(u->GetEnemy(), taunter.get());

    taunter->SetCurHp(0);
    guard->SetCurHp(0);
    // Ending takes two frames. In the first both buffs notice that their actor is dead and are
    // marked, but are still held; the second sweeps them out. Code that counts held buffs has to
    // allow for that frame.
    frame();
    EXPECT_TRUE(taunt->IsRemove() && shield->IsRemove());
    EXPECT_EQ(heldCount(u.get()), 2);
    frame();
    EXPECT_EQ(heldCount(u.get()), 0);
    EXPECT_FALSE(u->IsTaunted());
    // A bound buff without a bound actor is marked at its first update.
    auto loose = add(u.get(), 27);
    EXPECT_EQ(loose->GetObject(), nullptr);
    frame();
    EXPECT_TRUE(loose->IsRemove());
}

// Both buffs change whom a unit fights, so leaving them must not leave it attacking its own side.
TEST_F(BuffClassesTest, TauntAndCharmExitsDropTheRightEnemies) {
    struct Case {
        const char* name;
        bool taunterIsAlly;
        bool enemyKept;
    };
    const Case cases[] = {
        {"taunted by an enemy: it stays the enemy", false, true},
        {"taunted by one of its own side: dropped", true, false},
    };
    for (const Case& c : cases) {
        auto u = spawnUnit(tileCentre(3, 3));
        auto taunter = spawnUnit(tileCentre(6, 3), !c.taunterIsAlly);
        add(u.get(), 25, taunter->getTag());
        // Tries to clear the enemy while the taunt is on. In the first case the taunter is the
        // enemy even after the buff ends, so whatever the exit drops depends on the taunter's
        // side.
        u->SetEnemy(nullptr);
        buffs()->RemoveActorBuff(u.get(), 25);
        frame();
        EXPECT_EQ(u->GetEnemy() == taunter.get(), c.enemyKept) << c.name;
    }

    auto u = spawnUnit(tileCentre(3, 5));
    auto foe = spawnUnit(tileCentre(6, 5), true);
    // The foe is set before the charm and again during it. The charm swaps the unit's side on
    // entry and back on exit, and each swap drops the enemy, since it was chosen from the other
    // side.
    u->SetEnemy(foe.get());
    add(u.get(), 26);  // charmed 2 s
    EXPECT_EQ(u->GetEnemy(), nullptr);
    EXPECT_EQ(u->GetGroupType(), td::GroupType::Enemy);
    u->SetEnemy(foe.get());
    step(2.1f);
    EXPECT_EQ(u->GetEnemy(), nullptr);
    EXPECT_EQ(u->GetGroupType(), td::GroupType::Self);
}

// Two different buffs raise the same flag, and the one added first is taken off first. A plain
// switch cleared by each exit would go off too early here.
TEST_F(BuffClassesTest, AFlagStaysOnWhileAnyOfItsBuffsIsHeld) {
    struct Case {
        const char* name;
        int first, second;
        // Reads the flag from the unit, so one loop can serve all five.
        std::function<bool(const Actor&)> flag;
    };
    const Case cases[] = {
        {"hurtless", 5, 41, [](const Actor& a) { return a.IsHurtless(); }},
        {"charmed", 26, 34, [](const Actor& a) { return a.IsCharmed(); }},
        {"hexed", 8, 9, [](const Actor& a) { return a.IsHex(); }},
        {"trapped", 6, 7, [](const Actor& a) { return a.IsTrapped(); }},
        {"hidden", 29, 30, [](const Actor& a) { return a.IsHiding(); }},
    };
    for (const Case& c : cases) {
        auto u = spawnUnit(tileCentre(3, 3));
        ASSERT_TRUE(add(u.get(), c.first)) << c.name;
        ASSERT_TRUE(add(u.get(), c.second)) << c.name;
        buffs()->RemoveActorBuff(u.get(), c.first);
        frame();
        EXPECT_TRUE(c.flag(*u)) << c.name << ": one holder left";
        buffs()->RemoveActorBuff(u.get(), c.second);
        frame();
        EXPECT_FALSE(c.flag(*u)) << c.name << ": none left";
    }
}

TEST_F(BuffClassesTest, HidingFadesUnlessItsValueIsZero) {
    auto plain = spawnUnit(tileCentre(3, 3));
    auto faded = spawnUnit(tileCentre(5, 3));
    add(plain.get(), 29);
    add(faded.get(), 30);
    // Long enough for the fade to finish. An opacity of 102 is 40 % of 255; the unit whose buff
    // has the value zero is hidden as well but stays fully opaque.
    step(0.3f);
    EXPECT_EQ(plain->GetSkeleton()->getOpacity(), 255);
    EXPECT_EQ(faded->GetSkeleton()->getOpacity(), 102);
    EXPECT_FALSE(faded->IsCanAttacked());
    buffs()->RemoveBuffByTag(faded->getTag());
    // Fading back needs time too, so both the opacity and being attackable are checked only after
    // this step.
    step(1.1f);
    EXPECT_EQ(faded->GetSkeleton()->getOpacity(), 255);
    EXPECT_TRUE(faded->IsCanAttacked());
}

TEST_F(BuffClassesTest, ReflectionAndDamageTakenWords) {
    auto u = spawnUnit(tileCentre(3, 3));
    add(u.get(), 31);  // 10 % reflected
    std::vector<std::shared_ptr<Actor>> attackers;
    for (int i = 0; i < 3; ++i) {
        // A new attacker for each blow, so each must lose exactly 10 % of its 100 points and go
        // from 1000 to 990.
        attackers.push_back(spawnUnit(tileCentre(6, 2 + i), true));
        u->ChangeHp(-100, false, attackers.back().get());
        EXPECT_DOUBLE_EQ(attackers.back()->GetCurHp(), 990);
    }
    const std::string ref = "ref " + std::to_string(u->getTag());
    // The words must match as a whole list: one for each blow, and no others in between.
    EXPECT_EQ(words, std::vector<std::string>(3, ref));

    struct Case {
        int id;
        td::CareerType attacker;
        bool block;
    };
    // A cut in damage shows the word and a rise does not. Buff 12 appears twice because it works
    // against one career and not the other: a Saber is blocked, an Archer is not.
    const Case cases[] = {
        {11, td::CareerType::Saber, false},  // +10 %
        {12, td::CareerType::Saber, true},   // -10 %
        {42, td::CareerType::Caster, true},  // with a work effect that has no definition
        {12, td::CareerType::Archer, false},
    };
    for (const Case& c : cases) {
        auto target = spawnUnit(tileCentre(3, 5));
        auto attacker = spawnUnit(tileCentre(6, 5), true, c.attacker);
        add(target.get(), c.id);
        // Drops words from earlier cases, since the comparison below demands that the block word
        // is the only one.
        words.clear();
        // The returned damage is ignored on purpose; this case looks only at the words the formula
        // shows.
        td::AttackFormula(td::CreateActorParams(*attacker), *target);
        bool blocked = words == std::vector<std::string>{"block " + std::to_string(target->getTag())};
        EXPECT_EQ(blocked, c.block) << c.id << " against career " << int(c.attacker);
    }
}

TEST_F(BuffClassesTest, ChanceBuffsTriggerByTheirValue) {
    auto u = spawnUnit(tileCentre(3, 3));
    auto attacker = spawnUnit(tileCentre(5, 3), true);
    auto never = add(u.get(), 39);
    auto always = add(u.get(), 40);
    // Buffs 39 and 40 lie at the two ends of the chance, so the result does not depend on luck and
    // fifty rolls cannot make the test unsteady.
    for (int roll = 0; roll < 50; ++roll) {
        EXPECT_FALSE(never->IsTriggered());
        EXPECT_TRUE(always->IsTriggered());
    }
    EXPECT_EQ(always->GetTriggerSkillId(), 2);
    // At 30 % HP or less a direct hit hands out buff 1.
    add(u.get(), 38);
    u->ChangeHp(-10, false, attacker.get());
    EXPECT_TRUE(held(u.get(), BuffType::AtkAdd).empty());
    // At 310 of 1000 the blow is judged at 31 % and hands out nothing, though it leaves 300. The
    // next one is judged at exactly 30 %, which is enough.
    u->SetCurHp(310);
    u->ChangeHp(-10, false, attacker.get());
    EXPECT_TRUE(held(u.get(), BuffType::AtkAdd).empty()) << "the test is made before the blow";
    u->ChangeHp(-10, false, attacker.get());
    EXPECT_EQ(held(u.get(), BuffType::AtkAdd), std::vector<int>{1});
}

TEST_F(BuffClassesTest, HexEndsWithDeathAndZombieStays) {
    auto u = spawnUnit(tileCentre(3, 3));
    auto hex = add(u.get(), 9);  // for ever
    auto zombie = add(u.get(), 28);  // 1 s
    u->SetCurHp(0);
    // Death marks the hex in this frame, but the unit counts as hexed until the buff is swept out
    // in the next one.
    frame();
    EXPECT_TRUE(hex->IsRemove());
    EXPECT_TRUE(u->IsHex());
    frame();
    EXPECT_FALSE(u->IsHex());
    // By now the zombie buff has run out and is gone, yet the unit remains a zombie. Unlike the
    // hex, this state does not follow its buff.
    step(1.1f);
    EXPECT_TRUE(held(u.get(), BuffType::Zombie).empty());
    EXPECT_TRUE(u->IsZombie());
}

}  // namespace
}  // namespace bufftest
