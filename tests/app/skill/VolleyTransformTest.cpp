// The knock-back volley (its thresholds, its reach, its end with its caster), the guild boss's
// change of form and the blast in front of its caster.
#include "app/actor/GHBoss1.h"
#include "app/actor/skill/HitBackShort.h"
#include "app/actor/skill/Transform.h"
#include "app/effect/EffectBase.h"

#include "HeroSkillFixture.h"

namespace skilltest {

namespace {

// Drives the skills by hand: the casters are kept from attacking by themselves, so that what
// happens comes from the skill under test. A volley strikes ten times, 0.5 s apart from the moment
// of the cast, and the volley tests pick their tick lengths around that rhythm. The change of form
// runs its own course, and its test brackets the moment between two checks of the boss's state.
constexpr int kBossVolley = 3106;
constexpr int kHeroVolley = 4025;
constexpr int kChange = 3121;

}  // namespace

class VolleyTransformTest : public HeroSkillTest {
protected:
    void SetUp() override {
        HeroSkillTest::SetUp();
        setMap(kPlainMission);
    }

    // Hands the unit back so that it can wrap a spawn call.
    std::shared_ptr<Actor> still(std::shared_ptr<Actor> unit) {
        unit->SetCanAttack(false);
        return unit;
    }
    /// Whether every kept effect of `id` is flagged for removal (none kept counts).
    bool allGone(int id) const {
        for (EffectBase* effect : effectsOf(id)) {
            if (!effect->IsRemove()) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(VolleyTransformTest, MonsterVolleysOnceForEachThresholdItsHitPointsFallBelow) {
    struct Step {
        double hp;  // fraction of the most hit points
        bool volley;
    };
    // The steps follow one monster and must stay in this order. They place the thresholds between
    // 0.79 and 0.85, 0.40 and 0.79, and 0.19 and 0.25; a threshold once used does not fire again.
    const Step steps[] = {{0.85, false}, {0.79, true}, {0.79, false}, {0.40, true},
                          {0.25, false}, {0.19, true}, {0.05, false}};
    auto monster = still(spawnMonster(5001, tileCentre(10, 3)));
    auto skill = give<HitBackShort>(*monster, unitRecord(kBossVolley));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.hp);
        monster->SetCurHp(monster->GetMaxHp() * step.hp);
        ASSERT_EQ(skill->IsTriggered(), step.volley);
        if (step.volley) {
            int ends = 0;
            EXPECT_TRUE(skill->Execute([&] { ++ends; }));
            tick(4.4f);
            EXPECT_TRUE(skill->IsExecuting());
            tick(0.2f);  // the tenth blow, 4.5 s in, ends it
            EXPECT_FALSE(skill->IsExecuting());
            EXPECT_EQ(ends, 1);
        }
    }
}

TEST_F(VolleyTransformTest, VolleyHitsOnlyWhatStandsLessThanItsReachInFront) {
    struct Case {
        const char* name;
        engine::Vec2 offset;
        bool boss;
        bool hurt, thrown;
    };
    // Both limits are strict: the same x is not in front, and exactly 160 away is out of reach.
    const Case cases[] = {
        {"in front", {100, 0}, false, true, true},
        {"in front, a boss", {100, 0}, true, true, false},
        {"behind", {-50, 0}, false, false, false},
        {"level in x", {0, -64}, false, false, false},
        {"at the reach", {160, 0}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMap(kPlainMission);
        auto hero = still(spawnHero(tileCentre(10, 3)));
        hero->SetDirType(td::DirType::Right);
        SkillInfo info = heroRecord(kHeroVolley);
        info.damage_ratio = 10;
        auto skill = give<HitBackShort>(*hero, info);
        const engine::Vec2 at = hero->getPosition() + c.offset;
        auto target = still(c.boss ? spawnMonster(9005, at) : spawnUnit(at, {}, true));
        const double full = target->GetCurHp();
        skill->Execute();
        // Only the first of the ten blows has fallen, which gives the damage of a single one.
        tick(0.05f);
        EXPECT_EQ(target->GetCurHp() < full, c.hurt);
        const double first = full - target->GetCurHp();
        tick(0.35f);  // a throw lasts its length / 500 s
        // 0.4 s after the cast the second blow is still 0.1 s away, so a thrown target has moved
        // by exactly one throw.
        EXPECT_EQ(target->getPosition() != at, c.thrown);
        if (c.thrown) {
            EXPECT_NEAR(target->getPositionX() - at.x, HitBackShort::HitDis, 0.01);
        }
        tick(5);
        if (c.boss) {
            EXPECT_NEAR(full - target->GetCurHp(), 10 * first, 1e-6);  // ten blows
        }
    }
}

TEST_F(VolleyTransformTest, VolleyEndsWithEverythingItPutOnWhenItsCasterDiesOrLeaves) {
    for (bool dies : {true, false}) {
        SCOPED_TRACE(dies ? "dies" : "leaves");
        setMap(kPlainMission);
        auto hero = still(spawnHero(tileCentre(10, 3)));
        SkillInfo info = heroRecord(kHeroVolley);
        info.get_buff_id = {kAtkBuff};
        auto skill = give<HitBackShort>(*hero, info);
        skill->Execute();
        tick(1);
        // What the volley puts on is confirmed here, one second in, or the checks after its end
        // would also pass on a volley that had put on nothing.
        ASSERT_EQ(held(hero.get()), std::vector<int>{kAtkBuff});
        ASSERT_EQ(loops->looping.size(), 1u);
        ASSERT_FALSE(allGone(HitBackShort::kMuzzleEffect));
        ASSERT_FALSE(allGone(HitBackShort::kSparkEffect));
        if (dies) {
            // A death is given a tick to be noticed, whereas leaving the scene must end the volley
            // inside the call itself. The hero's shared pointer keeps it readable afterwards.
            hero->ChangeHp(-hero->GetMaxHp(), false, nullptr);
            tick(0.05f);
        } else {
            hero->removeFromParent();
        }
        EXPECT_FALSE(skill->IsExecuting());
        EXPECT_TRUE(held(hero.get()).empty());
        EXPECT_TRUE(loops->looping.empty());
        EXPECT_TRUE(allGone(HitBackShort::kMuzzleEffect));
        EXPECT_TRUE(allGone(HitBackShort::kSparkEffect));
    }
}

TEST_F(VolleyTransformTest, GuildBossChangesFormAfterItsCastAndEndsTheCastThen) {
    auto boss = std::dynamic_pointer_cast<GHBoss1>(still(spawnMonster(9010, tileCentre(10, 3))));
    ASSERT_TRUE(boss);
    SkillInfo info = unitRecord(kChange);
    info.cd = 30;
    info.skill_name = "attack#skill";
    auto skill = give<Transform>(*boss, info);
    EXPECT_FALSE(skill->IsCDOver());  // a new change waits one whole cool-down
    int ends = 0;
    skill->Execute([&] { ++ends; });
    tick(1.9f);
    EXPECT_EQ(boss->GetBossState(), GHBoss1::BossState::Saber);
    // The form changes between 1.9 s and 4.4 s; the callback is counted at 9.4 s, which also shows
    // that it does not come twice.
    tick(2.5f);
    EXPECT_EQ(boss->GetBossState(), GHBoss1::BossState::Archor);
    tick(5);
    EXPECT_EQ(ends, 1);
}

}  // namespace skilltest
