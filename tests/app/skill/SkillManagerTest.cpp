// The skill manager: the class tables, filing order and priorities, the choice of the current
// skill, casting, the staggered passives and what removing skills does.
#include "SkillFixture.h"

#include "app/actor/skill/SkillClassTable.h"
#include "app/actor/skill/normal/NormalSkill.h"

#include <set>
#include <typeinfo>

namespace skilltest {

// Each row pairs a table and an id with the class name expected for it. Classes are shared between
// tables: Soldier 1025 and Hero 2067 both give ImproveSelf, so an id must be looked up together
// with its table.
TEST(SkillClassTable, EachIdGetsTheClassOfItsTable) {
    struct Case {
        SkillTable table;
        int id;
        const char* name;
    };
    const Case cases[] = {
        {SkillTable::Normal, 1013, "FastHit"},
        {SkillTable::Normal, 1020, "FireNormalSkill"},
        {SkillTable::Normal, 1021, "IceNormalSkill"},
        {SkillTable::Normal, 14, "MummyNormalSkill"},
        {SkillTable::Normal, 60, "GunNormalSkill"},
        {SkillTable::Normal, 36, "SnipeNormalSkill"},
        {SkillTable::Normal, 50, "ChainNormal"},
        {SkillTable::Normal, 32, "BounceNormal"},
        {SkillTable::Normal, 21, "HomeSkill"},
        {SkillTable::Normal, 61, "HomeSkill2"},
        {SkillTable::Normal, 1, "NormalSkill"},
        {SkillTable::Soldier, 3109, "BarrageShot"},
        {SkillTable::Soldier, 1025, "ImproveSelf"},
        {SkillTable::Soldier, 3051, "Charm"},
        {SkillTable::Soldier, 3113, "HellDoor"},
        {SkillTable::Soldier, 3115, "Charge"},
        {SkillTable::Soldier, 3121, "Transform"},
        {SkillTable::Soldier, 3116, "SkillBase"},
        {SkillTable::Passive, 2062, "AlongPassive"},
        {SkillTable::Passive, 2088, "DeadCallPassive"},
        {SkillTable::Passive, 2090, "KillPassive"},
        {SkillTable::Passive, 2061, "GetHurtPassive"},
        {SkillTable::Passive, 2099, "HaloPassive"},
        {SkillTable::BuffPassive, 3120, "BuffPassive"},
        {SkillTable::Hero, 2067, "ImproveSelf"},
        {SkillTable::Hero, 2089, "Charm"},
        {SkillTable::Hero, 4022, "HellDoor"},
        {SkillTable::Hero, 4025, "HitBackShort"},
        {SkillTable::Hero, 4018, "ImproveMate"},
        {SkillTable::Hero, 4099, "AreaSkill"},
    };
    for (const Case& c : cases) {
        // The id goes into the failure text because the loop would otherwise not show which row
        // failed.
        EXPECT_EQ(FindSkillClass(c.table, c.id).name, c.name) << c.id;
    }
}

// Ids 99 and 3999 get a general class, while 12345 gives null.
TEST_F(SkillTest, RecordTypeChoosesTheTableAndUnknownIdsGiveNoSkill) {
    setMap(1001);
    auto unit = spawnUnit(tileCentre(5, 3), {});
    SkillManager* skills = unit->GetSkillManager();
    EXPECT_TRUE(dynamic_cast<NormalSkill*>(skills->CreateSkill(99).get()));
    auto soldier = skills->CreateSkill(3999);
    ASSERT_TRUE(soldier);
    // typeid needs a reference to the object to report its dynamic type. The comparison is exact,
    // so a class derived from SkillBase would fail here, whereas the dynamic_cast above also
    // accepts subclasses of NormalSkill.
    const SkillBase& made = *soldier;
    EXPECT_EQ(typeid(made), typeid(SkillBase));
    EXPECT_EQ(skills->CreateSkill(12345), nullptr);
    // Adding an unknown id must leave the list empty, not holding a null entry that later loops
    // over the skills would dereference.
    skills->AddSkill(12345);
    EXPECT_TRUE(skills->GetActiveSkills().empty());
    // An upgraded record replaces the table's.
    SkillInfo stronger = Record(kTenSeconds);
    stronger.damage_ratio = 300;
    EXPECT_EQ(skills->CreateSkill(kTenSeconds, &stronger)->GetSkillRatio(), 300);
}

// Priorities count up from 1 in record order, while the list shows the last added skill first.
// Choosing goes by the lowest number, so kReady wins from the back of the list.
TEST_F(SkillTest, RecordOrderGivesPrioritiesAndTheListStandsReversed) {
    setMap(1001);
    auto unit = spawnUnit(tileCentre(5, 3), {kReady, 3116, kMelee});
    SkillManager* skills = unit->GetSkillManager();
    auto order = [&] {
        std::vector<std::pair<int, int>> list;  // id, priority
        for (const auto& skill : skills->GetActiveSkills()) {
            list.push_back({skill->GetID(), skill->GetPriority()});
        }
        return list;
    };
    EXPECT_EQ(order(), (std::vector<std::pair<int, int>>{{kMelee, 3}, {3116, 2}, {kReady, 1}}));
    skills->SelectPriorSkill();
    EXPECT_EQ(unit->GetCurSkillId(), kReady);

    // An explicit priority of 0 pushes the held ones up by one, here 3, 2, 1 to 4, 3, 2, so the
    // new skill outranks them without a tie.
    skills->AddSkill(kTenSeconds, 0);
    EXPECT_EQ(order(), (std::vector<std::pair<int, int>>{
                           {kTenSeconds, 0}, {kMelee, 4}, {3116, 3}, {kReady, 2}}));
    skills->SelectPriorSkill();
    EXPECT_EQ(unit->GetCurSkillId(), kTenSeconds);

    // A second object of a held id stands in front and is the one reached.
    skills->AddSkill(3116);
    EXPECT_EQ(skills->GetSkill(3116), skills->GetActiveSkills().front().get());
}

// Resetting the check time closes a skill for its check gap, which lets the test decide which of
// the three skills count as triggered at each choice.
TEST_F(SkillTest, TriggeredCurrentSkillIsDisplacedOnlyByALowerNumber) {
    setMap(1001);
    auto unit = spawnUnit(tileCentre(5, 3), {kReady, 3116, kMelee});  // priorities 1, 2, 3
    SkillManager* skills = unit->GetSkillManager();
    SkillBase* first = skills->GetSkill(kReady);
    first->ResetCheckTime();
    skills->SelectPriorSkill();  // melee first (front of the list), then 3116 displaces it
    EXPECT_EQ(unit->GetCurSkillId(), 3116);
    // Melee is still triggered and stands in front, but its 3 is higher than the current 2, so a
    // repeated choice changes nothing.
    skills->SelectPriorSkill();
    EXPECT_EQ(unit->GetCurSkillId(), 3116);

    for (int id : {3116, kMelee}) {
        skills->GetSkill(id)->ResetCheckTime();
    }
    skills->SelectPriorSkill();  // nothing triggered: the current skill stays
    EXPECT_EQ(unit->GetCurSkillId(), 3116);

    // The update carries kReady past its check gap. Its priority 1 is below the current 2, so it
    // takes over.
    first->Update(1);
    skills->SelectPriorSkill();
    EXPECT_EQ(unit->GetCurSkillId(), kReady);
}

TEST_F(SkillTest, MapSkillsAreChosenByThemselvesOnlyOnArenaGuildAndRobberyMaps) {
    struct Case {
        int mission;
        int current;
    };
    const Case cases[] = {{1001, kMelee}, {1004, kMapSkill}, {1005, kMapSkill}, {1008, kMelee}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        setMap(c.mission);
        // Both other skills have lower numbers than melee (1 and 2 against 3). Where melee is
        // chosen, they were therefore passed over and not merely outranked.
        auto unit = spawnUnit(tileCentre(5, 3), {kMapSkill, 4001, kMelee});
        unit->SelectPriorSkill();
        EXPECT_EQ(unit->GetCurSkillId(), c.current);
    }
}

TEST_F(SkillTest, ZombieUsesANormalAttackOrNothing) {
    setMap(1001);
    auto unit = spawnUnit(tileCentre(5, 3), {kReady, kMelee, kCastBomb, kRanged});
    SkillManager* skills = unit->GetSkillManager();
    unit->SetIsZombie(true);
    // Nothingness would favour kCastBomb, which needs no target. Setting both states shows that
    // the zombie rule comes first.
    unit->SetIsNothingnessState(true);
    EXPECT_FALSE(skills->HasSkillNoTarget());
    std::set<int> chosen;
    // The choice varies between calls, so the set collects thirty of them and must hold both
    // normal attacks and nothing else. If both are equally likely, the chance of missing one is
    // about one in 500 million.
    for (int i = 0; i < 30; ++i) {
        skills->SelectPriorSkill();
        chosen.insert(unit->GetCurSkillId());
    }
    EXPECT_EQ(chosen, (std::set<int>{kMelee, kRanged}));

    // Without a normal attack a zombie has no current skill and stands harmless.
    auto bare = spawnUnit(tileCentre(17, 5), {kReady});
    auto enemy = spawnUnit(tileCentre(19, 5), {}, true);
    bare->SelectPriorSkill();
    // A current skill exists before the change, so the null below shows that becoming a zombie
    // clears it.
    EXPECT_EQ(bare->GetCurSkillId(), kReady);
    bare->SetIsZombie(true);
    bare->SelectPriorSkill();
    EXPECT_EQ(bare->GetCurSkill(), nullptr);
    unit->SetIsZombie(false);
    unit->SetIsNothingnessState(false);
    tick(3);
    // The enemy stands two columns from the bare zombie and keeps its full 1000 through three
    // seconds.
    EXPECT_EQ(enemy->GetCurHp(), 1000);
}

TEST_F(SkillTest, NothingnessPrefersAReadySkillWithoutTarget) {
    setMap(1001);
    auto unit = spawnUnit(tileCentre(5, 3), {kMelee, kCastBomb});
    SkillManager* skills = unit->GetSkillManager();
    unit->SetIsNothingnessState(true);
    skills->SelectPriorSkill();
    EXPECT_EQ(unit->GetCurSkillId(), kCastBomb);
    EXPECT_TRUE(SkillManager::IsSkillNoTarget(unit->GetCurSkill()));

    // With the bomb inside its check gap no ready skill without a target is left.
    // SetCurrSkillNoTarget then reports false and the ordinary choice falls back to melee.
    skills->GetSkill(kCastBomb)->ResetCheckTime();
    EXPECT_FALSE(skills->HasSkillNoTarget());
    EXPECT_FALSE(skills->SetCurrSkillNoTarget());
    skills->SelectPriorSkill();
    EXPECT_EQ(unit->GetCurSkillId(), kMelee);
}

TEST_F(SkillTest, SkillCastsOnlyWhatIsHeldAndReady) {
    setMap(1001);
    auto unit = spawnUnit(tileCentre(5, 3), {kTenSeconds});
    SkillManager* skills = unit->GetSkillManager();
    EXPECT_TRUE(skills->Skill(kTenSeconds));
    EXPECT_FALSE(skills->Skill(kTenSeconds));  // cooling down
    EXPECT_FALSE(skills->Skill(kMelee));       // not held
    // The random pick still returns the skill that is cooling down, so it tells what is held and
    // not what can be cast. With nothing held it returns 0.
    EXPECT_EQ(skills->GetRandomSkill(), kTenSeconds);
    skills->EmptySkill();
    EXPECT_EQ(skills->GetRandomSkill(), 0);
}

TEST_F(SkillTest, PassivesStartTwoSecondsApartAndHearKillsAndHurts) {
    setMap(1001);
    auto unit = spawnUnit(tileCentre(5, 3), {});
    SkillManager* skills = unit->GetSkillManager();
    std::vector<std::shared_ptr<ProbeSkill>> passives;
    // The starts fall at 0, 2, 4 and 6 seconds in this order. The last id is the one removed
    // before its turn.
    for (int id : {2016, 2099, 3120, 2001}) {
        passives.push_back(Probe(unit.get(), Record(id)));
        // The probes note their start times from the fixture's clock, so that the gaps can be
        // compared.
        passives.back()->clock = &clock;
        skills->AddSkillObject(passives.back());
    }
    auto active = Probe(unit.get(), Record(kMelee));
    skills->AddSkillObject(active);
    ASSERT_EQ(skills->GetPassiveSkills().size(), 4u);

    skills->OnEnter();
    skills->RemoveSkill(2001);  // dropped before its start: it never starts
    EXPECT_EQ(passives[3]->inactives, 1);
    EXPECT_EQ(passives[3]->exits, 1);
    // This runs past 6 seconds, when the fourth passive would have started. An empty list of
    // starts then proves that the removal cancelled it.
    tick(6.5f);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(passives[i]->actives.size(), 1u) << i;
        EXPECT_NEAR(passives[i]->actives[0], 2 * i, 0.05) << i;
    }
    EXPECT_TRUE(passives[3]->actives.empty());

    skills->OnKillEnemy(77);
    // The attacker may be null, and the passives are still told of the hurt.
    skills->OnGetHurt(nullptr);
    EXPECT_EQ(passives[0]->kills, std::vector<int>{77});
    EXPECT_EQ(passives[2]->hurts, 1);
    EXPECT_TRUE(active->kills.empty());  // actives are not told
    EXPECT_EQ(active->hurts, 0);

    // Stopping makes the passives inactive but keeps them in the list: four added less the one
    // removed leaves three.
    skills->StopPassiveSkill();
    EXPECT_EQ(passives[1]->inactives, 1);
    EXPECT_EQ(skills->GetPassiveSkills().size(), 3u);
}

// The test keeps its own shared pointers to the probes, so their counters can still be read after
// the manager has dropped them.
TEST_F(SkillTest, RemovingAndEmptyingLetTheDroppedSkillsExit) {
    setMap(1001);
    auto unit = spawnUnit(tileCentre(5, 3), {});
    SkillManager* skills = unit->GetSkillManager();
    auto older = Probe(unit.get(), Record(kMelee));
    auto newer = Probe(unit.get(), Record(kMelee));
    auto passive = Probe(unit.get(), Record(2099));
    skills->AddSkillObject(older);
    skills->AddSkillObject(newer);
    skills->AddSkillObject(passive);

    skills->RemoveSkill(kMelee);  // the first of that id: the newer, in front
    EXPECT_EQ(newer->exits, 1);
    // After its exit a skill no longer points at its unit, which matters because others may hold
    // the skill longer than the manager does.
    EXPECT_EQ(newer->GetActor(), nullptr);
    EXPECT_EQ(older->exits, 0);
    EXPECT_EQ(skills->GetSkill(kMelee), older.get());
    skills->RemoveSkill(4242);  // not held: nothing happens

    // Emptying covers both lists. The active skill exits, while the passive is also made inactive.
    skills->EmptySkill();
    EXPECT_EQ(older->exits, 1);
    EXPECT_EQ(passive->inactives, 1);
    EXPECT_EQ(passive->exits, 1);
    EXPECT_TRUE(skills->GetActiveSkills().empty());
    EXPECT_TRUE(skills->GetPassiveSkills().empty());
}

}  // namespace skilltest
