// Damage intake and death: map scaling, invulnerability, reflect and life steal, kill rewards
// and star counters, the side-wiped reports, revival, and the numbers read from the record.
#include "support/BattleFixture.h"

#include "app/utils/FunctionUtils.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/constants/EventNames.h"
#include "engine/event/EventDispatcher.h"

namespace battletest {
namespace {

// Hits units built from table rows or edited records and checks the HP, the returned HpChange and
// the reports that follow. ChangeHp is the centre of nearly every case: its arguments are the
// amount, whether the change is indirect, and the actor that caused it, which may be null. The map
// decides much of the outcome, so each case chooses its mission before it spawns units. Effects
// beyond the unit are read from the battle's counters and from the fixture's events and facts.
class DamageTest : public BattleTest {
protected:
    std::shared_ptr<Actor> unit(int mission, bool enemy = true) {
        // The map is rebuilt only for another mission, so units spawned earlier on the same one
        // stay beside the new unit.
        if (battle()->GetMissionId() != mission) {
            setMap(mission);
        }
        return spawnSoldier(101, {400, 112}, enemy);
    }
};

TEST_F(DamageTest, MapScalingAndInvulnerability) {
    struct Case {
        int mission;
        double delta;
        double change;  // applied to a unit at 50 of 120 HP
    };
    const Case cases[] = {
        {1004, -100, -60},  // arena: every change times 0.6
        {1005, 100, 60},    // rob map: healing too
        {1008, 100, 70},    // trial map: no scaling, up to the maximum
        {1001, -30, -30},
    };
    for (const Case& c : cases) {
        auto target = unit(c.mission);
        target->SetCurHp(50);
        td::HpChange result = target->ChangeHp(c.delta, false, nullptr);
        // The expected loss stops at the 50 HP the unit has. On the arena -100 becomes -60, which
        // is cut to -50 and kills, while healing 100 on the rob map gives 60 and ends at 110 of
        // 120.
        EXPECT_EQ(target->GetCurHp() - 50, std::max(c.change, -50.0)) << c.mission;
        EXPECT_EQ(result.died, target->GetCurHp() <= 0) << c.mission;
    }

    auto hurtless = unit(1001);
    hurtless->SetHurtless(true);
    td::HpChange result = hurtless->ChangeHp(-50, false, nullptr);
    EXPECT_FALSE(result.died);
    // A hurtless unit reports a change of 0, so callers that read the result do not count the 50
    // asked for.
    EXPECT_EQ(result.delta, 0);
    EXPECT_EQ(hurtless->GetCurHp(), 120);
}

TEST_F(DamageTest, TrialMapsReportTheAppliedChange) {
    setMap(1008);
    std::vector<std::string> payloads;
    director->getEventDispatcher()->addCustomEventListener(
        std::string(td::ACTOR_CHANGE_HP),
        [&](engine::EventCustom& event) { payloads.push_back(event.getPayload()); });
    auto target = spawnSoldier(101, {400, 112}, true);
    target->SetCurHp(60);
    target->ChangeHp(100, false, nullptr);
    ASSERT_EQ(payloads.size(), 1u);
    std::optional<engine::Value> table = td::toTable(payloads[0]);
    ASSERT_TRUE(table);
    // The report carries what was applied and not what was asked: from 60 of 120 HP, healing 100
    // adds only 60.
    EXPECT_EQ((*table)["hp"].asNumber(), 60);
    EXPECT_EQ((*table)["group"].asNumber(), int(td::GroupType::Enemy));
}

TEST_F(DamageTest, ReflectAndLifeStealComeBackAsOneIndirectChange) {
    setMap(1001);
    ActorData thief = soldierRecord(101);
    thief.property[td::Property::SuckHp].value = 20;
    ActorData mirror = soldierRecord(101);
    // The raised HP lets the target live through both hits of 100, since a killing blow would
    // bring death handling into the numbers.
    mirror.property[td::Property::HP].value = 500;
    mirror.property[td::Property::Reflect].value = 10;
    auto attacker = spawnRecord(thief, {380, 112});
    auto target = spawnRecord(mirror, {400, 112}, true);
    // Starting at 50 of 120 leaves room to heal, so the maximum cannot hide part of the stolen HP.
    attacker->SetCurHp(50);
    target->ChangeHp(-100, false, attacker.get());
    EXPECT_EQ(target->GetCurHp(), 400);
    EXPECT_EQ(attacker->GetCurHp(), 60);  // -10 reflected, +20 stolen

    // Indirect changes start no reflect.
    target->ChangeHp(-100, true, attacker.get());
    // The indirect hit brings no life steal either, or the attacker would now stand at 80.
    EXPECT_EQ(attacker->GetCurHp(), 60);
}

TEST_F(DamageTest, KillsPayForceAndCountOnceOnly) {
    setMap(1001);
    auto killer = spawnSoldier(101, {380, 112});
    auto victim = spawnMonster(5001, {400, 112});  // resource 15
    // The force is noted before the kill, so the check rests on the reward of 15 and not on the
    // starting amount.
    double force = battle()->GetCurResCount();
    td::HpChange kill = victim->ChangeHp(-1000, false, killer.get());
    EXPECT_TRUE(kill.died);
    EXPECT_FALSE(kill.alreadyDead);
    EXPECT_EQ(battle()->GetCurResCount(), force + 15);
    EXPECT_EQ(battle()->CheckStarCondition(int(td::StarLevel::KILL_ENEMY), 1).current, 1);
    EXPECT_EQ(events, std::vector<std::string>{"ACTOR_DIED " + std::to_string(victim->getTag())});

    td::HpChange again = victim->ChangeHp(-10, false, killer.get());
    // A hit on a dead unit is marked as such, so the caller can tell it from the killing blow.
    // HurtEnemy likewise returns false for it, and neither pays or reports a second time.
    EXPECT_TRUE(again.alreadyDead);
    auto params = td::CreateActorParams(*killer);
    EXPECT_FALSE(td::HurtEnemy(&params, victim.get()));
    EXPECT_EQ(battle()->GetCurResCount(), force + 15);
    EXPECT_EQ(events.size(), 1u);

    setMap(1007);  // bombardment: no reward, no count
    auto bombed = spawnMonster(5001, {400, 112});
    force = battle()->GetCurResCount();
    bombed->ChangeHp(-1000, false, nullptr);
    EXPECT_EQ(battle()->GetCurResCount(), force);
    EXPECT_EQ(battle()->CheckStarCondition(int(td::StarLevel::KILL_ENEMY), 0).current, 0);
}

TEST_F(DamageTest, SideWipedReports) {
    // Monsters also report their birth and HP: only the wipe-out facts count here.
    auto wiped = [this] {
        std::vector<TriggerEvent> found;
        for (const TriggerEvent& fact : facts) {
            if (fact.eType == td::ConditionType::AllSideDead) {
                found.push_back(fact);
            }
        }
        return found;
    };
    // The last enemy before the plan has spawned everything: no report.
    setMap(1001);
    battle()->SetMaxMonsterCount(1);
    // The kill has no attacker, so the wipe-out report cannot depend on who dealt the blow.
    spawnMonster(5001, {400, 112})->ChangeHp(-1000, false, nullptr);
    EXPECT_TRUE(wiped().empty());
    // With this flag set, the next death that empties the enemy side is reported. Without it a gap
    // between two waves would pass for a victory.
    battle()->SetSingleCreateAll(true);
    spawnMonster(5001, {400, 112})->ChangeHp(-1000, false, nullptr);
    ASSERT_EQ(wiped().size(), 1u);
    EXPECT_TRUE(wiped()[0].Get("isEnemy").asBool());
    EXPECT_TRUE(wiped()[0].Get("allSideDead").asBool());

    // The last own unit on any map.
    facts.clear();
    auto last = spawnSoldier(101, {300, 112});
    auto other = spawnSoldier(101, {320, 112});
    last->ChangeHp(-1000, false, nullptr);
    EXPECT_TRUE(wiped().empty());
    other->ChangeHp(-1000, false, nullptr);
    ASSERT_EQ(wiped().size(), 1u);
    // The default of true makes a missing field fail here instead of passing for an own-side
    // report.
    EXPECT_FALSE(wiped()[0].Get("isEnemy").asBool(true));
    EXPECT_EQ(battle()->CheckStarCondition(int(td::StarLevel::UNIT_DEATH), 2).current, 2);
}

TEST_F(DamageTest, RevivalRebuildsThePathAndAZeroMaximumNeverDivides) {
    setMap(1001);
    auto monster = std::dynamic_pointer_cast<Actor>(
        registry()->CreateActor(td::ActorType::Monster, 5001, true));
    registry()->CreateActorPathById(monster.get(), 1, false);
    addToMap(monster);
    frame();
    monster->ChangeHp(-1000, false, nullptr);
    // The frame after the blow lets the unit reach its Dead state and give up its tile before both
    // are checked.
    frame();
    EXPECT_EQ(monster->GetCurStateType(), td::StateType::Dead);
    EXPECT_EQ(monster->GetOccupiedTile(), std::nullopt);

    // Raised for the own side: walks the path the other way.
    monster->Alive(monster->GetMaxHp(), td::GroupType::Self);
    EXPECT_EQ(monster->GetCurStateType(), td::StateType::Idle);
    // The unit has changed sides and must be found under the own side with its old tag, so tag
    // lookups keep working after a revival.
    EXPECT_EQ(registry()->FindActorByTag(monster->getTag(), false), monster.get());
    EXPECT_TRUE(monster->GetInverted());
    EXPECT_EQ(monster->GetCurPathCount(), 22);
    EXPECT_EQ(monster->GetFinalTargetPos(), engine::Vec2(22 * kTile, 3 * kTile));

    // A unit whose path has no points keeps its target.
    auto stray = spawnSoldier(101, {300, 112});
    // Path 99 has no points to turn round, so the revived unit keeps the spot it stood on as its
    // target.
    stray->SetPathId(99);
    frame();
    stray->ChangeHp(-1000, false, nullptr);
    frame();
    stray->Alive(50, td::GroupType::Self);
    EXPECT_EQ(stray->GetFinalTargetPos(), engine::Vec2(300, 112));
    EXPECT_EQ(stray->GetCurHp(), 50);

    ActorData empty = soldierRecord(101);
    // A maximum of 0 would be the divisor of the percentage, so 0 is returned instead.
    empty.property[td::Property::HP].value = 0;
    EXPECT_EQ(spawnRecord(empty, {200, 112})->GetHpPercent(), 0);
}

TEST_F(DamageTest, NumbersFromTheRecord) {
    setMap(1001);
    ActorData record = soldierRecord(101);
    // These values lie outside their ranges on purpose: 1500 is cut to 1000, -20 is raised to 0
    // and 130 is cut to 100. The limits are applied on reading, so bad table rows cannot push a
    // rate out of range.
    record.property[td::Property::Crit].value = 1500;
    record.property[td::Property::Dodge].value = -20;
    record.block_rate = 130;
    auto soldier = spawnRecord(record, {300, 112});
    EXPECT_EQ(soldier->GetCritRate(), 1000);
    EXPECT_EQ(soldier->GetDodgeRate(td::CareerType::Archer), 0);
    EXPECT_EQ(soldier->GetBlockRate(), 100);
    EXPECT_EQ(soldier->GetHitRate(), 100);
    EXPECT_EQ(soldier->GetViewRange(), 300);
    setMap(1009);  // boss maps see everything
    // The same record gave 300 on the other map, so the wide view comes from the mission and not
    // from the unit.
    EXPECT_EQ(spawnRecord(record, {300, 112})->GetViewRange(), 10000);
}

}  // namespace
}  // namespace battletest
