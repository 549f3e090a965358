// What is tested: the binding of BandageTwine (the kill, the monsters raised around the place,
// a target that survives or leaves), the thresholds and the cut-off entry of BlockLong, and
// the transfer of the two drains frame by frame and their ends.
#include "MonsterSkillFixture.h"

#include "app/actor/Home.h"
#include "app/actor/skill/BandageTwine.h"
#include "app/actor/skill/BlockLong.h"
#include "app/actor/skill/LifeDrawing.h"
#include "app/actor/skill/LifeDrawingSuper.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/effect/EffectBase.h"
#include "app/info/SkillInfoManager.h"
#include "native/CGameTileMap.h"

#include <cmath>
#include <numbers>

namespace monsterskilltest {

namespace {

constexpr float kFrame = GameDataManager::kFixedFrameTime;

}  // namespace

// Builds its BandageTwine straight from a SkillInfo and not through the skill manager, so a test
// can pass a record whose custom_data differs from the table row. The pointers stay empty until
// SetUpBinder has run.
class BindingTest : public MonsterSkillTest {
protected:
    /// A binder of the enemy side on its road (path 1, third point, walking left) and its
    /// enemy, a soldier of the own side, both held.
    void SetUpBinder(const SkillInfo& record) {
        // The exact counts expected from raised() hold only if nothing of an earlier pass is left,
        // so the yard is set anew before the units are spawned.
        setMap(kYard);
        binder = spawnUnit(tileCentre(6, 4), {}, true);
        // Road, index and final target are set by hand because the raised monsters must take over
        // precisely these values. Index 3 would expose a monster that starts its road from the
        // beginning.
        binder->SetPathId(1, false);
        binder->SetPath(std::vector<engine::Vec2>{tileCentre(18, 6), tileCentre(1, 6)});
        binder->SetCurPathCount(3);
        binder->SetFinalTargetPos(tileCentre(1, 6));
        binder->SetDirType(td::DirType::Left);
        // The wall in column 8 lies between the two (columns 6 and 10 on row 4), so a binding
        // needs no clear line, unlike a charge.
        target = spawnUnit(tileCentre(10, 4), {});
        hold(*binder);
        hold(*target);
        binder->SetEnemy(target.get());
        twine = std::make_shared<BandageTwine>(binder.get(), record.id, record);
    }
    /// The monsters of the enemy side other than the binder, in tag order.
    std::vector<Actor*> raised() const {
        // The type filter is what leaves the binder out: it is on the enemy side too, yet the
        // tests find this list empty while it stands there.
        std::vector<Actor*> found;
        for (const auto& [tag, actor] : registry()->GetEnemyVec()) {
            if (actor->GetType() == td::ActorType::Monster) {
                found.push_back(static_cast<Actor*>(actor.get()));
            }
        }
        return found;
    }

    std::shared_ptr<Actor> binder, target;
    std::shared_ptr<BandageTwine> twine;
};

// In custom_data the monster id comes before the # and the count after it, and each half falls
// back by itself: ghoul#2 still raises two, but of the default monster, while 5001#99999999999
// keeps 5001 and raises one.
TEST_F(BindingTest, ABindingKillsItsTargetAndRaisesMonstersAroundItsPlaceOnTheBindersRoad) {
    struct Case {
        const char* custom;
        int monster;
        // Degrees from -90 upwards in steps of 360 / count: three monsters give -90, 30 and 150,
        // two give -90 and 90. The order matters, since angle i is compared with the i-th monster
        // in tag order.
        std::vector<double> angles;
    };
    // A piece that is no whole number an int holds keeps its default (6010, one).
    const Case cases[] = {{"5001#3", kPlain, {-90, 30, 150}},
                          {"", kRaised, {-90}},
                          {"ghoul#2", kRaised, {-90, 90}},
                          {"5001#99999999999", kPlain, {-90}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.custom);
        // A copy, so that the changed custom_data stays within this pass and the shared table
        // keeps its 5001#3.
        SkillInfo record = *SkillInfoManager::GetInstance()->GetInfo(3102);
        record.custom_data = c.custom;
        SetUpBinder(record);
        const engine::Vec2 place = target->getPosition();
        ends = 0;

        EXPECT_TRUE(twine->IsTriggered());
        twine->Execute(end);
        EXPECT_EQ(held(*target), std::vector<int>{kBind});
        EXPECT_EQ(binder->GetPlayingName(), "win");
        ASSERT_EQ(liveEffects(404).size(), 1u);
        EXPECT_EQ(liveEffects(404).front()->GetTargetActor(), target.get());
        // The cool-down has not begun although the skill is cast, unlike Charge, whose test finds
        // it running right after Execute. IsCDOver() therefore does not tell whether a binding is
        // under way.
        EXPECT_TRUE(twine->IsCDOver());

        tick(0.15f);
        EXPECT_FALSE(target->isVisible());
        EXPECT_TRUE(target->IsDead());
        EXPECT_TRUE(raised().empty());
        tick(1.9f);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(twine->IsCDOver());  // restarted only now
        std::vector<Actor*> monsters = raised();
        ASSERT_EQ(monsters.size(), c.angles.size());
        native::CGameTileMap* map = battle()->GetGameMap();
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            Actor& monster = *monsters[i];
            const double a = c.angles[i] * std::numbers::pi / 180;
            // A monster stands in the centre of the tile under a point 30 px away, not on the
            // point. At 30 degrees x grows by 30 * cos 30 = 25.98, more than the 16 px from the
            // middle of a 32-px tile to its edge, so from column 10 it lands in column 11; at 150
            // degrees it lands in column 9.
            const engine::Vec2 around =
                place + engine::Vec2(float(30 * std::cos(a)), float(30 * std::sin(a)));
            const engine::Vec2 tile = map->GetTilePosFromPixelPos(around);
            EXPECT_EQ(monster.GetID(), c.monster);
            EXPECT_EQ(monster.getPosition(), tileCentre(int(tile.x), int(tile.y)));
            EXPECT_EQ(monster.GetPathId(), 1);
            EXPECT_EQ(monster.GetCurPathCount(), 3);
            EXPECT_EQ(monster.GetFinalTargetPos(), tileCentre(1, 6));
            EXPECT_EQ(monster.GetPath(), binder->GetPath());
            EXPECT_EQ(monster.GetDirType(), td::DirType::Left);
            EXPECT_EQ(monster.getParent(), map);
        }
        tick(2);
        EXPECT_EQ(ends, 1);
    }
}

// What held for the target at the cast may have changed when the kill is due. Both changes are
// made right after Execute, before the first frame, and neither may stop the monsters from being
// raised or the end callback from running.
TEST_F(BindingTest, ATargetThatSurvivesIsShownAgainAndOneThatLeavesIsNotTouched) {
    for (bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "leaves the battle" : "turns invulnerable");
        SetUpBinder(*SkillInfoManager::GetInstance()->GetInfo(3102));
        ends = 0;
        ASSERT_TRUE(twine->IsTriggered());
        ASSERT_TRUE(twine->Execute(end));
        if (leaves) {
            // The fixture's own pointer keeps the unit alive after it leaves registry and map, so
            // its state can still be read below.
            registry()->RemoveActor(target.get());
            target->removeFromParent();
        } else {
            BuffManager::GetInstance()->AddBuff(target.get(), kInvulnerable);
        }
        tick(0.15f);
        EXPECT_TRUE(target->isVisible());
        EXPECT_FALSE(target->IsDead());
        tick(1.9f);
        EXPECT_EQ(raised().size(), 3u);  // raised all the same
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(BindingTest, ABindingWantsALiveMonsterOrSoldierThatCanBeHurt) {
    SetUpBinder(*SkillInfoManager::GetInstance()->GetInfo(3102));
    EXPECT_TRUE(twine->IsTriggered());
    target->SetHurtless(true);
    EXPECT_FALSE(twine->IsTriggered());
    // A refused Execute returns false and still calls the end callback, so a caller waiting for
    // the end is not left hanging.
    EXPECT_FALSE(twine->Execute(end));
    EXPECT_EQ(ends, 1);
    target->SetHurtless(false);
    EXPECT_TRUE(twine->IsTriggered());  // a refused test does not close it for a second
    auto base = ownBase({300, 40});
    binder->SetEnemy(base.get());
    EXPECT_FALSE(twine->IsTriggered());
}

TEST_F(MonsterSkillTest, AShieldPhaseComesAtEachThresholdCountedFromTheLastBlocksEnd) {
    struct Case {
        const char* name;
        double atEnd;  ///< HP ratio when the block ends
        double later;
        bool again;
    };
    const Case cases[] = {
        {"on down to 30 %", 0.45, 0.3, false},
        {"on below 20 %", 0.45, 0.19, true},
        {"healed to 79 % after the block", 0.45, 0.79, false},
        {"healed to 90 % during the block", 0.9, 0.79, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMap(kYard);
        ends = 0;
        auto boss = spawnUnit(tileCentre(10, 6), {3105}, true);
        hold(*boss);
        auto* block = skillOf<BlockLong>(*boss, 3105);
        EXPECT_FALSE(block->IsTriggered());
        boss->SetCurHp(450);  // one blow from full to 45 %: one block
        ASSERT_TRUE(block->IsTriggered());
        block->Execute(end);
        // The two buffs come with the block proper, not with the cast: the entry animation of 0.5
        // s has to end first, hence the tick of 0.55 s.
        EXPECT_TRUE(held(*boss).empty());
        EXPECT_EQ(boss->GetPlayingName(), "zhuolu_01");
        tick(0.55f);
        EXPECT_TRUE(block->IsExecuting());
        EXPECT_EQ(held(*boss), (std::vector<int>{kReflectArcher, kReflectCaster}));
        EXPECT_EQ(boss->GetPlayingName(), "stand_01");
        // Changed in mid-block, because the ratio remembered is the one at the block's end and not
        // the one that set it off.
        boss->SetCurHp(c.atEnd * 1000);
        // 0.55 + 4.9 = 5.45 s is still inside the block and 5.6 s is past it: 0.5 s of entry and 5
        // s of block end near 5.5 s.
        tick(4.9f);
        EXPECT_EQ(ends, 0);
        tick(0.15f);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(block->IsExecuting());
        EXPECT_TRUE(held(*boss).empty());
        EXPECT_DOUBLE_EQ(block->GetLastHp(), c.atEnd);
        EXPECT_TRUE(block->IsCDOver());  // only the thresholds gate it
        boss->SetCurHp(c.later * 1000);
        EXPECT_EQ(block->IsTriggered(), c.again);
    }
}

// Both cut-offs come 0.2 s into the entry animation of 0.5 s. The end of that animation normally
// starts the block, so when it cannot arrive the skill must notice within a frame and call the end
// callback itself.
TEST_F(MonsterSkillTest, AShieldPhaseWhoseEntryIsCutOffEndsAtOnceWithoutABlock) {
    for (bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "the boss dies" : "another animation plays");
        setMap(kYard);
        ends = 0;
        auto boss = spawnUnit(tileCentre(10, 6), {3105}, true);
        hold(*boss);
        auto* block = skillOf<BlockLong>(*boss, 3105);
        boss->SetCurHp(450);
        block->Execute(end);
        tick(0.2f);
        if (dies) {
            boss->SetCurHp(0);
        } else {
            boss->PlayAnimation("stand", true);
        }
        frame();
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(block->IsEntering());
        // A late end of the entry animation starts nothing.
        boss->PlayAnimation("zhuolu_01", false);
        // Long enough for the replayed 0.5 s animation to run out after the skill has given up.
        tick(0.6f);
        EXPECT_FALSE(block->IsExecuting());
        EXPECT_TRUE(held(*boss).empty());
        EXPECT_EQ(ends, 1);
    }
}

// The amount is fixed at the cast and then paid out in equal shares over three seconds. What the
// enemy loses in a frame the caster gains, so the two totals must match at every check.
TEST_F(MonsterSkillTest, ADrainMovesItsAmountFromTheEnemyToTheCasterFrameByFrame) {
    setMap(kYard);
    auto leech = spawnUnit(tileCentre(10, 6), {3036}, true);
    auto enemy = spawnUnit(tileCentre(12, 6), {});
    hold(*leech);
    hold(*enemy);
    leech->SetCurHp(500);
    leech->SetEnemy(enemy.get());
    auto* drain = skillOf<LifeDrawing>(*leech, 3036);
    ASSERT_TRUE(drain->Execute(end));
    EXPECT_DOUBLE_EQ(drain->GetChangeHp(), 100);  // attack 100, no defence, equal careers
    EXPECT_EQ(leech->GetPlayingName(), "win");
    tick(0.25f);
    // The flow starts between 0.25 s and 0.35 s, before the win animation of 0.5 s is over; until
    // then the enemy loses nothing.
    EXPECT_FALSE(drain->IsExecuting());
    EXPECT_EQ(enemy->GetCurHp(), 1000);
    tick(0.1f);
    ASSERT_TRUE(drain->IsExecuting());
    EXPECT_EQ(liveEffects(409).size(), 1u);  // the link
    EXPECT_EQ(liveEffects(410).size(), 2u);  // a mark on each
    const double before = enemy->GetCurHp();
    frame();
    const double part = 100.0 * kFrame / 3;
    EXPECT_NEAR(before - enemy->GetCurHp(), part, 1e-9);
    EXPECT_NEAR(leech->GetCurHp() - 500, 1000 - enemy->GetCurHp(), 1e-9);

    tick(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(drain->IsExecuting());
    EXPECT_TRUE(liveEffects(409).empty());
    EXPECT_TRUE(liveEffects(410).empty());
    // Three seconds of frames, less the one that reaches the end.
    EXPECT_NEAR(1000 - enemy->GetCurHp(), 100 - 100.0 * kFrame / 3, 1e-4);
    EXPECT_NEAR(leech->GetCurHp() - 500, 1000 - enemy->GetCurHp(), 1e-9);
}

// Three of the changes come 0.5 s after the cast, while the drain flows, and a single frame must
// be enough to end it. Hiding counts as much as death, and a new enemy does not inherit the drain.
TEST_F(MonsterSkillTest, ADrainEndsAtOnceWhenItsEnemyDiesHidesOrIsReplacedOrItsCasterDies) {
    enum class Change { EnemyDies, EnemyHides, OtherEnemy, CasterDiesEarly };
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {{"the enemy dies", Change::EnemyDies},
                          {"the enemy hides", Change::EnemyHides},
                          {"another enemy", Change::OtherEnemy},
                          {"the caster dies while winding up", Change::CasterDiesEarly}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMap(kYard);
        ends = 0;
        auto leech = spawnUnit(tileCentre(10, 6), {3036}, true);
        auto enemy = spawnUnit(tileCentre(12, 6), {});
        auto other = spawnUnit(tileCentre(12, 7), {});
        hold(*leech);
        hold(*enemy);
        leech->SetEnemy(enemy.get());
        auto* drain = skillOf<LifeDrawing>(*leech, 3036);
        ASSERT_TRUE(drain->Execute(end));
        if (c.change == Change::CasterDiesEarly) {
            // 0.1 s lies within the wind-up and 0.4 s after the moment the flow would have begun,
            // so the untouched 1000 HP show that a dead caster never starts it.
            tick(0.1f);
            leech->SetCurHp(0);
            tick(0.3f);
            EXPECT_EQ(enemy->GetCurHp(), 1000);
        } else {
            tick(0.5f);
            ASSERT_TRUE(drain->IsExecuting());
            if (c.change == Change::EnemyDies) {
                enemy->SetCurHp(0);
            } else if (c.change == Change::EnemyHides) {
                enemy->SetIsHiding(true);
            } else {
                leech->SetEnemy(other.get());
            }
            frame();
        }
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(drain->IsExecuting());
        EXPECT_TRUE(liveEffects(409).empty());
    }
}

// No SetEnemy is needed here, as the skill picks its targets itself. The set is fixed at the cast:
// it can shrink but takes in no latecomer. Archer, mage and flyer stand as near as the swordsmen,
// so their career alone spares them, while the last unit, eight columns off, is beyond the reach
// of 150 px.
TEST_F(MonsterSkillTest, TheGreatDrainTakesFromEverySwordsmanInReachAndGivesTheCasterNothing) {
    setMap(kYard);
    auto caster = spawnUnit(tileCentre(10, 6), {3119}, true, td::CareerType::Caster);
    hold(*caster);
    caster->SetCurHp(500);
    auto left = spawnUnit(tileCentre(9, 6), {});
    auto right = spawnUnit(tileCentre(12, 6), {});
    auto archer = spawnUnit(tileCentre(10, 7), {}, false, td::CareerType::Archer);
    auto mage = spawnUnit(tileCentre(11, 6), {}, false, td::CareerType::Caster);
    auto flyer = spawnUnit(tileCentre(11, 7), {}, false, td::CareerType::Fly);
    auto away = spawnUnit(tileCentre(18, 2), {});
    for (Actor* unit : {left.get(), right.get(), archer.get(), mage.get(), flyer.get(), away.get()}) {
        hold(*unit);
    }
    auto* drain = skillOf<LifeDrawingSuper>(*caster, 3119);
    ASSERT_TRUE(drain->IsTriggered());
    ASSERT_TRUE(drain->Execute(end));
    EXPECT_EQ(drain->GetTags(), (std::vector<int>{left->getTag(), right->getTag()}));
    tick(0.35f);
    ASSERT_TRUE(drain->IsExecuting());
    // Caster against swordsman: 100 by one and a half.
    EXPECT_DOUBLE_EQ(drain->GetChangeHp(left->getTag()), 150);
    EXPECT_EQ(liveEffects(409).size(), 2u);
    // One mark on each target and none on the caster, where the small drain marks both ends.
    EXPECT_EQ(liveEffects(410).size(), 2u);
    EXPECT_EQ(liveEffects(409).front()->GetTargetActor(), caster.get());  // unit to caster
    auto late = spawnUnit(tileCentre(9, 7), {});  // comes into reach during the drain
    hold(*late);

    const double before = left->GetCurHp();
    frame();
    EXPECT_NEAR(before - left->GetCurHp(), 150.0 * kFrame / 3, 1e-9);
    right->SetCurHp(0);  // one of them dies: its link and mark go, the other drains on
    frame();
    EXPECT_EQ(drain->GetTags(), std::vector<int>{left->getTag()});
    EXPECT_EQ(liveEffects(409).size(), 1u);
    tick(3);
    EXPECT_EQ(ends, 1);
    // The allowance is one frame's share, since the frame that reaches the end may pay nothing.
    EXPECT_NEAR(1000 - left->GetCurHp(), 150, 150.0 * kFrame / 3 + 1e-6);
    EXPECT_EQ(caster->GetCurHp(), 500);
    for (Actor* spared : {archer.get(), mage.get(), flyer.get(), away.get(), late.get()}) {
        EXPECT_EQ(spared->GetCurHp(), 1000) << spared->getTag();
    }
    EXPECT_TRUE(liveEffects(409).empty());
}

}  // namespace monsterskilltest
