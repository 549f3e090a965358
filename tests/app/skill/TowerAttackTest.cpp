// The attacks of towers and bases: the shell at the tower's interval whatever the cool-down,
// and the bolt with its charge, its stretch to the target's hit point and its impact.
#include "SkillFixture.h"

#include "app/actor/FangYuTa.h"
#include "app/actor/skill/normal/HomeSkill.h"
#include "app/effect/EffectBase.h"
#include "app/utils/MathUtils.h"

namespace skilltest {

// Checks when an attack fires and where its effects land, by counting and reading the effects the
// fixture records. The shell test leaves the tower to attack by itself; the bolt tests silence the
// tower and call Execute, which fixes the moment of the cast. From there a bolt runs in three
// stages, the charge at once, the bolt after about 0.4 s and the impact shortly after, and its end
// callback has come by the time of the impact.
class TowerAttackTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        setMap(1001);
    }

    /// A tower that the test casts for (its states do not).
    std::shared_ptr<FangYuTa> quietTower(int id) {
        auto tower = spawnTower(id, {200, 128});
        tower->SetCanAttack(false);
        return tower;
    }
};

TEST_F(TowerAttackTest, ShellTowerFiresAtItsIntervalWhateverTheCooldown) {
    auto tower = spawnTower(kShellTower, {200, 128});
    ASSERT_TRUE(tower);
    EXPECT_EQ(tower->GetSkillManager()->GetSkill(kShell)->GetCD(), 5);
    auto enemy = spawnDummy({350, 128});
    enemy->SetHurtless(true);
    std::vector<float> shots;
    // One frame at a time, so that each shot is timed to the frame. Eight seconds hold five
    // intervals of 1.5 s, enough for the four shots asked for below.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        int before = madeOf(kShot);
        tick(GameDataManager::kFixedFrameTime);
        if (madeOf(kShot) > before) {
            shots.push_back(clock);
        }
    }
    ASSERT_GE(shots.size(), 4u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_NEAR(shots[i] - shots[i - 1], 1.5, 0.05) << i;
    }
}

TEST_F(TowerAttackTest, BoltWithoutAnAttackableEnemyEndsAtOnce) {
    auto tower = quietTower(kBoltTower);
    SkillBase* bolt = tower->GetSkillManager()->GetSkill(kBolt);
    int ended = 0;
    bolt->Execute([&] { ++ended; });
    auto hidden = spawnDummy({300, 128});
    hidden->SetIsHiding(true);  // cannot be attacked
    tower->SetEnemy(hidden.get());
    bolt->Execute([&] { ++ended; });
    // Both casts have ended before a tick has run; the second that follows shows that no effect
    // was left to come later.
    EXPECT_EQ(ended, 2);
    tick(1);
    EXPECT_EQ(madeOf(3) + madeOf(4) + madeOf(24), 0);
}

TEST_F(TowerAttackTest, BoltReachesWhereTheTargetWasHitAtTheCast) {
    auto tower = quietTower(kBoltTower);
    SkillBase* bolt = tower->GetSkillManager()->GetSkill(kBolt);
    auto enemy = spawnDummy({400, 128});
    tower->SetEnemy(enemy.get());
    // Both ends are read before the target moves, since the bolt must keep to the point fixed at
    // the cast.
    engine::Vec2 aim = enemy->GetBeHitPos();
    engine::Vec2 launch = BuildingShootPos(*tower);
    int ended = 0;
    bolt->Execute([&] { ++ended; });
    EXPECT_EQ(madeOf(3), 1);  // the charge at once
    enemy->setPosition({450, 160});
    tick(0.38f);
    EXPECT_EQ(madeOf(4), 0);
    tick(0.05f);
    ASSERT_EQ(madeOf(4), 1);
    EffectBase* made = seen.back().get();
    ASSERT_EQ(made->GetID(), 4);
    EXPECT_NEAR(made->getRotation(), GetAzimuth(launch, aim), 1e-3);
    EXPECT_EQ(made->GetContentSize().width, 120);  // the fixture's bolt figure
    // The figure has a margin that does not count towards its reach, so the distance is divided by
    // 120 less that margin.
    EXPECT_NEAR(made->getScaleX(), launch.distance(aim) / (120 - HomeSkill::kBoltMargin), 1e-3);
    EXPECT_EQ(ended, 0);
    tick(0.1f);
    EXPECT_EQ(madeOf(24), 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(bolt->GetCDTime(), bolt->GetCD());  // no cool-down restart
}

TEST_F(TowerAttackTest, BoltAfterTheTargetLeftHasNoTarget) {
    auto tower = quietTower(kBoltTower);
    SkillBase* bolt = tower->GetSkillManager()->GetSkill(kBolt);
    auto enemy = spawnDummy({400, 128});
    tower->SetEnemy(enemy.get());
    bolt->Execute();
    // Flagged while the bolt is still charging: bolt and impact are made all the same, but without
    // a target tag.
    enemy->SetRemove(true);
    tick(0.6f);
    ASSERT_EQ(madeOf(4), 1);
    ASSERT_EQ(madeOf(24), 1);
    for (const auto& effect : seen) {
        if (effect->GetID() == 4 || effect->GetID() == 24) {
            EXPECT_EQ(effect->GetTargetActorTag(), std::nullopt) << effect->GetID();
        }
    }
}

TEST_F(TowerAttackTest, BoltWithoutContentIsNotStretched) {
    auto tower = quietTower(kBoltTower);
    auto empty = std::make_shared<HomeSkill>(tower.get(), kEmptyBolt, Record(kEmptyBolt));
    auto enemy = spawnDummy({400, 128});
    tower->SetEnemy(enemy.get());
    empty->Execute();
    tick(0.45f);
    ASSERT_EQ(madeOf(2), 1);  // a particle effect: no content size
    // With a width of 0 the stretch would divide by 0 less the margin; the bounds rule out a
    // negative or a huge scale.
    for (const auto& effect : seen) {
        if (effect->GetID() == 2) {
            EXPECT_GT(effect->getScaleX(), 0);
            EXPECT_LE(effect->getScaleX(), 1.5);
        }
    }
}

}  // namespace skilltest
