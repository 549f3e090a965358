// What is tested: the vampire boss's phase skills: which phase allows which, the fury charge's
// timeline and its report, the sweep's count and knock-back, and the hex of every soldier.
#include "MonsterSkillFixture.h"

#include "app/actor/Home.h"
#include "app/actor/VampireBoss.h"
#include "app/actor/skill/EvilSweep.h"
#include "app/actor/skill/ForceSource.h"
#include "app/actor/skill/FuryCharge.h"
#include "app/effect/EffectBase.h"
#include "app/effect/attribute/MoveAttribute.h"
#include "app/actor/skill/MonsterSkillSupport.h"

#include <algorithm>

namespace monsterskilltest {

namespace {

using Phase = VampireBoss::BossState;

}  // namespace

class VampireTest : public MonsterSkillTest {
protected:
    /// The boss at `point` once its entry flight is over, held out of the fight.
    std::shared_ptr<VampireBoss> vampireAt(engine::Vec2 point, Phase phase) {
        auto boss = std::dynamic_pointer_cast<VampireBoss>(spawnMonster(kVampire, point));
        boss->SetPathId(1);
        tick(3);
        hold(*boss);
        boss->SetBossState(int(phase));  // a fighting phase puts it back on its path
        boss->setPosition(point);
        boss->SetFinalTargetPos(point);
        return boss;
    }
    /// The MonsterStop events sent so far.
    std::vector<TriggerEvent> stops() const {
        std::vector<TriggerEvent> found;
        std::copy_if(facts.begin(), facts.end(), std::back_inserter(found), [](const auto& f) {
            return f.eType == td::ConditionType::MonsterStop;
        });
        return found;
    }
    /// Where the effects of `id` on the map stand.
    std::vector<engine::Vec2> placesOf(int id) const {
        std::vector<engine::Vec2> places;
        for (EffectBase* effect : liveEffects(id)) {
            places.push_back(effect->getPosition());
        }
        return places;
    }
};

TEST_F(VampireTest, EachPhaseSkillIsCastOnlyInItsPhase) {
    struct Case {
        Phase phase;
        bool fury, sweep, force;
    };
    const Case cases[] = {
        {Phase::Born, false, false, false},   {Phase::Summon1, false, false, false},
        {Phase::Normal1, true, false, false}, {Phase::Summon2, false, false, false},
        {Phase::Normal2, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.phase));
        setMap(kYard);
        auto boss = vampireAt(tileCentre(12, 6), c.phase);
        boss->SetCurHp(200);  // a fifth of its HP
        for (int column : {10, 11, 13}) {
            spawnUnit(tileCentre(column, 6), {});
        }
        EXPECT_EQ(skillOf<FuryCharge>(*boss, 3111)->IsTriggered(), c.fury);
        EXPECT_EQ(skillOf<EvilSweep>(*boss, 3110)->IsTriggered(), c.sweep);
        EXPECT_EQ(skillOf<ForceSource>(*boss, 3112)->IsTriggered(), c.force);
    }
    // The charge comes at a fifth of the HP, not above it.
    setMap(kYard);
    auto boss = vampireAt(tileCentre(12, 6), Phase::Normal1);
    boss->SetCurHp(201);
    EXPECT_FALSE(skillOf<FuryCharge>(*boss, 3111)->IsTriggered());
}

TEST_F(VampireTest, TheBossCastsThePhaseSkillOfItsPhaseBeforeItsNormalAttack) {
    struct Case {
        Phase phase;
        double hp;
        int units;  ///< soldiers of the other side within reach
        int cast;   ///< the phase skill cast first (0: none, the normal attack)
    };
    const Case cases[] = {
        {Phase::Normal1, 200, 3, 3111},
        {Phase::Normal1, 1000, 3, 0},
        {Phase::Normal2, 1000, 3, 3110},
        {Phase::Normal2, 1000, 2, 3112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.phase) << " at " << c.hp << ", " << c.units);
        setMap(kYard);
        const engine::Vec2 point = tileCentre(12, 6);
        auto boss = std::dynamic_pointer_cast<VampireBoss>(spawnMonster(kVampire, point));
        boss->SetPathId(1);
        tick(3);  // its entry flight
        boss->SetBossState(int(c.phase));
        boss->setPosition(point);
        boss->SetFinalTargetPos(point);
        boss->SetCurHp(c.hp);
        for (int column : {11, 13, 10}) {
            if (column == 10 && c.units < 3) {
                break;
            }
            hold(*spawnUnit(tileCentre(column, 6), {}));
        }
        tick(1.5f);  // the first blow waits for the interval (1 s); one cast at most has begun
        int cast = 0;
        for (int id : {3110, 3111, 3112}) {
            if (!boss->GetSkillManager()->GetSkill(id)->IsCDOver()) {
                EXPECT_EQ(cast, 0) << id;
                cast = id;
            }
        }
        EXPECT_EQ(cast, c.cast);
    }
}

TEST_F(VampireTest, TheFuryChargeTravelsFlashesLandsAtThePathEndAndReportsTheStop) {
    setMap(kYard);
    const engine::Vec2 start = tileCentre(12, 6), end = tileCentre(4, 6);
    auto boss = vampireAt(start, Phase::Normal1);
    boss->SetPathId(1);
    boss->SetFinalTargetPos(end);
    boss->SetCurHp(200);
    boss->SetCurSkill(3111, false);
    auto victim = spawnUnit(tileCentre(10, 6), {});
    hold(*victim);
    auto* fury = skillOf<FuryCharge>(*boss, 3111);
    const engine::Vec2 bone = boss->FindBonePos("bone_beiji");
    const auto flashesBefore = placesOf(FuryCharge::kFlashEffect).size();
    facts.clear();  // the walk on its path may have reported its end already

    fury->Execute(this->end);
    EXPECT_EQ(held(*boss), std::vector<int>{kGuard});
    EXPECT_EQ(boss->GetDirType(), td::DirType::Left);
    EXPECT_EQ(boss->GetPlayingName(), "qifei_01");

    tick(0.6f);  // wound up: the effect travels from the start to the path's end
    EXPECT_EQ(boss->GetPlayingName(), "feixing_01");
    engine::Ptr<EffectBase> travel = fury->GetColideEffect();
    ASSERT_TRUE(travel);
    EXPECT_EQ(travel->GetID(), FuryCharge::kColideEffect);
    EXPECT_EQ(travel->GetSkill().get(), fury);
    EXPECT_EQ(monsterskill::FirstAttribute<MoveAttribute>(*travel)->m_pos, end);
    fury->DidCollide({victim.get()}, travel.get());
    EXPECT_EQ(victim->GetCurHp(), 900);

    tick(0.25f);  // the travel time (256 px at 1000 px/s) is over
    EXPECT_TRUE(fury->IsMoveEnd());
    fury->DidCollide({victim.get()}, travel.get());
    EXPECT_EQ(victim->GetCurHp(), 900);
    auto flashes = placesOf(FuryCharge::kFlashEffect);
    EXPECT_EQ(flashes.size(), flashesBefore + 1);
    EXPECT_NE(std::find(flashes.begin(), flashes.end(), start + bone), flashes.end());

    tick(0.55f);
    EXPECT_FALSE(boss->isVisible());
    EXPECT_EQ(boss->getPosition(), start);
    tick(0.5f);
    EXPECT_FALSE(boss->isVisible());
    EXPECT_EQ(boss->getPosition(), end);
    flashes = placesOf(FuryCharge::kFlashEffect);
    EXPECT_NE(std::find(flashes.begin(), flashes.end(), end + bone), flashes.end());

    tick(0.2f);
    EXPECT_TRUE(boss->isVisible());
    EXPECT_EQ(boss->GetPlayingName(), "zhuolu_01");
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(stops().empty());

    tick(0.55f);  // landed
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(held(*boss).empty());
    ASSERT_EQ(stops().size(), 1u);
    EXPECT_EQ(stops()[0].Get("monsterId").asInt(), kVampire);
    EXPECT_EQ(stops()[0].Get("pathId").asInt(), 1);
    EXPECT_FALSE(travel->IsRemove());

    tick(1.0f);  // 1.5 s after the boss showed again
    EXPECT_TRUE(travel->IsRemove() || !travel->getParent());
    EXPECT_FALSE(fury->GetColideEffect());
}

TEST_F(VampireTest, AChargeWhoseBossLeavesTheBattleRunsOnWithoutIt) {
    // The boss leaves during the travel, while hidden, and while landing.
    for (float leaveAt : {0.7f, 1.6f, 2.0f}) {
        SCOPED_TRACE(leaveAt);
        setMap(kYard);
        auto boss = vampireAt(tileCentre(12, 6), Phase::Normal1);
        boss->SetFinalTargetPos(tileCentre(4, 6));
        auto* fury = skillOf<FuryCharge>(*boss, 3111);
        std::shared_ptr<SkillBase> kept = fury->shared_from_this();  // read after the boss goes
        facts.clear();
        ends = 0;
        fury->Execute(end);
        tick(leaveAt);
        registry()->RemoveActor(boss.get());
        boss->removeFromParent();
        boss.reset();
        tick(4);
        EXPECT_EQ(ends, 0);            // nobody waits for the end of a boss that has gone
        EXPECT_TRUE(stops().empty());  // and no stop is reported for it
        EXPECT_FALSE(fury->GetColideEffect());
    }
}

TEST_F(VampireTest, AChargeFromThePathEndFlashesAsSoonAsTheWindUpIsOver) {
    setMap(kYard);
    auto boss = vampireAt(tileCentre(12, 6), Phase::Normal1);
    boss->SetFinalTargetPos(boss->getPosition());
    auto* fury = skillOf<FuryCharge>(*boss, 3111);
    fury->Execute(end);
    tick(0.45f);
    EXPECT_FALSE(fury->IsMoveEnd());
    tick(0.1f);
    EXPECT_TRUE(fury->IsMoveEnd());
}

TEST_F(VampireTest, TheSweepWantsThreeWithinReachAndPushesOnlyWhatCanBeMoved) {
    setMap(kYard);
    auto boss = vampireAt(tileCentre(12, 6), Phase::Normal2);
    auto* sweep = skillOf<EvilSweep>(*boss, 3110);
    spawnUnit(tileCentre(11, 6), {});
    spawnUnit(tileCentre(13, 6), {});
    EXPECT_FALSE(sweep->IsTriggered());
    auto soldier = spawnUnit(tileCentre(10, 6), {});
    EXPECT_FALSE(sweep->IsTriggered());  // the next count waits a second
    tick(1);
    EXPECT_TRUE(sweep->IsTriggered());

    sweep->Execute(end);
    EXPECT_EQ(words, std::vector<std::string>{"sweep " + std::to_string(boss->getTag())});

    auto bigBoss = spawnMonster(kBigBoss, tileCentre(14, 6));
    hold(*bigBoss);
    auto base = ownBase(tileCentre(12, 4));
    for (ActorBase* hit : {static_cast<ActorBase*>(soldier.get()),
                           static_cast<ActorBase*>(bigBoss.get()), static_cast<ActorBase*>(base.get())}) {
        sweep->DidHit(hit);
    }
    const engine::Vec2 basePlace = base->getPosition();
    tick(0.5f);
    EXPECT_NEAR(soldier->getPositionX(), tileCentre(10, 6).x - EvilSweep::HitbackDis, 0.5);
    EXPECT_EQ(bigBoss->getPosition(), tileCentre(14, 6));
    EXPECT_EQ(base->getPosition(), basePlace);
}

TEST_F(VampireTest, TheHexFallsOnEverySoldierOfTheOtherSideWhereverItStands) {
    setMap(kYard);
    auto boss = vampireAt(tileCentre(12, 6), Phase::Normal2);
    auto near = spawnUnit(tileCentre(11, 6), {});
    auto far = spawnUnit(tileCentre(1, 2), {});
    auto dead = spawnUnit(tileCentre(13, 6), {});
    dead->SetCurHp(0);
    auto monster = ownMonster(kPlain, tileCentre(11, 5));
    auto ally = spawnUnit(tileCentre(12, 5), {}, true);
    auto* force = skillOf<ForceSource>(*boss, 3112);

    force->Execute(end);
    EXPECT_EQ(boss->GetPlayingName(), "bianxing_02");
    EXPECT_TRUE(held(*near).empty());
    tick(0.55f);
    EXPECT_EQ(boss->GetPlayingName(), "win");
    EXPECT_EQ(held(*near), std::vector<int>{kHex});
    EXPECT_EQ(held(*far), std::vector<int>{kHex});
    for (Actor* spared : {dead.get(), monster.get(), ally.get(), static_cast<Actor*>(boss.get())}) {
        EXPECT_TRUE(held(*spared).empty()) << spared->getTag();
    }
    EXPECT_EQ(ends, 0);
    tick(0.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(words.empty());
}

}  // namespace monsterskilltest
