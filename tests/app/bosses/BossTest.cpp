// What is tested: paired mummies (shared blows, feigned and real deaths, rebirth, what cancels
// it, pairing), the vampire's phases and sacrifices, the guild boss's forms and reported HP,
// the patrol that nothing targets, and the flights of the machine and the vampire.
#include "app/actor/GHBoss1.h"
#include "app/actor/MonsterMachine.h"
#include "app/actor/MummyBoss.h"
#include "app/actor/Patrol.h"
#include "app/actor/VampireBoss.h"
#include "app/actor/skill/SkillManager.h"
#include "app/buff/BuffManager.h"
#include "app/utils/constants/EventNames.h"
#include "engine/event/EventDispatcher.h"

#include "support/BattleFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using battletest::tileCentre;
using td::ConditionType;

// The map loaded before each test. Tests that run a table of cases load it again for each case, so
// that a mummy, for instance, pairs with the one spawned beside it and not with one from the case
// before.
constexpr int kTuiTa = 1001;

// 9000 and 9001 the mummies, 9002 a machine, 9005 the vampire, 9010 the guild boss (300 HP),
// 6000 a patrol, 5001 a plain monster.
const char* const kMonsters =
    "id,name,desc,hp,attack,def,move_speed,attack_speed,crit_rate,dodge_rate,skill,career,image,"
    "model,view,move_rate,atk_rate,resource,monster_type\n"
    "int,char,char,int,int,int,int,int,int,int,char,int,char,char,int,int,int,int,int\n"
    "5001,m,m,100,30,0,60,1,0,0,1,1,fixture/walker,60#100,300,1,1,15,0\n"
    "9000,m,m,100,30,0,60,1,0,0,1,1,fixture/walker,60#100,300,1,1,10,1\n"
    "9001,m,m,100,30,0,60,1,0,0,1,3,fixture/walker,60#100,300,1,1,10,1\n"
    "9002,m,m,100,30,0,60,1,0,0,1,2,fixture/walker,60#100,300,1,1,10,1\n"
    "9005,m,m,100,30,0,60,1,0,0,1,1,fixture/walker,60#100,300,1,1,10,1\n"
    "9010,m,m,300,30,0,60,1,0,0,3121#3115#3116#1,1,fixture/walker,60#100,300,1,1,10,1\n"
    "6000,m,m,100,30,0,60,1,0,0,1,4,fixture/walker,60#100,300,1,1,10,3\n";

// The normal attacks of the forms and phases (1, 22, 64, 77) and the guild boss's other skills.
const char* const kSkills =
    "id,name,desc,type,cd,damage_ratio,basic_damage,atk_distance,skill_name,word\n"
    "int,char,char,int,int,int,int,int,char,char\n"
    "1,a,d,0,0,100,0,50,attack,0\n"
    "2,a,d,0,0,100,0,200,attack,0\n"
    "22,a,d,0,0,100,0,200,attack,0\n"
    "64,a,d,0,0,100,0,50,attack,0\n"
    "77,a,d,0,0,100,0,200,attack,0\n"
    "3115,a,d,1,10,150,0,50,attack,0\n"
    "3116,a,d,1,6,140,0,50,attack,0\n"
    "3117,a,d,1,14,60,0,200,attack,0\n"
    "3118,a,d,1,6,140,0,200,attack,0\n"
    "3119,a,d,1,12,50,0,200,attack,0\n"
    "3120,a,d,1,10,100,0,200,attack,0\n"
    "3121,a,d,1,30,100,0,-1,attack,0\n";

// The summon buffs and the sacrifice buffs, helpful and permanent.
const char* const kBuffs =
    "id,type,value,custom_data,effect_id,time\n"
    "int,int,char,char,int,int\n"
    "3,1,20,,0,-1\n"
    "354,40,0,,0,-1\n"
    "355,40,0,,0,-1\n"
    "398,1,10,,0,-1\n"
    "399,1,20,,0,-1\n"
    "400,1,30,,0,-1\n";
// Both types are marked good and leave the remove and reject columns empty, so no rule in this
// table makes one type push out or refuse the other.
const char* const kBuffTypes =
    "id,is_good,remove_type,reject_type\n"
    "int,int,char,char\n"
    "1,1,,\n"
    "40,1,,\n";

// Runs the bosses against the small tables above. Besides the events and facts used through the
// base fixture, it records each guild boss HP report as text in guildBossHp.
class BossTest : public battletest::BattleTest {
protected:
    // Pairs each config path with the text to be read under it. The first row of a table names the
    // columns and the second gives their types, so a new column needs an entry in both and in each
    // data row.
    std::vector<testsupport::FixtureTable> ExtraTables() const override {
        return {{"Config/monster.csv", kMonsters},
                {"Config/skill.csv", kSkills},
                {"Config/buff.csv", kBuffs},
                {"Config/buff_type.csv", kBuffTypes}};
    }
    void SetUp() override {
        // The base set-up has to come first, since the director used below belongs to it. The
        // listener is added before the map loads, so reports sent from then on are recorded.
        BattleTest::SetUp();
        director->getEventDispatcher()->addCustomEventListener(
            std::string(td::GUILD_BOSS_HP),
            [this](engine::EventCustom& event) { guildBossHp.push_back(event.getPayload()); });
        setMap(kTuiTa);
    }
    template <typename T>
    std::shared_ptr<T> spawn(int id, engine::Vec2 point) {
        // The cast yields null when the monster row leads to another class than T. The ASSERT_TRUE
        // checks on spawned bosses therefore also test that id and career select the right class.
        return std::dynamic_pointer_cast<T>(spawnMonster(id, point));
    }
    // Matches by prefix, so an event counts whatever details follow its name.
    std::size_t count(const std::string& prefix) const {
        return std::count_if(events.begin(), events.end(),
                             [&](const std::string& e) { return e.starts_with(prefix); });
    }
    std::size_t factsOf(ConditionType type) const {
        return std::count_if(facts.begin(), facts.end(),
                             [&](const TriggerEvent& f) { return f.eType == type; });
    }
    /// The ids of the buffs the actor holds, oldest first within each type.
    std::vector<int> buffIds(ActorBase& actor) const {
        std::vector<int> ids;
        for (const auto& [type, list] : BuffManager::GetInstance()->GetBuffByTag(actor.getTag())) {
            for (const auto& buff : list) {
                // A buff that has ended stays in the list, only marked, until it is swept out.
                // Skipping marked ones gives the buffs that are in force now.
                if (!buff->IsRemove()) {
                    ids.push_back(buff->GetID());
                }
            }
        }
        // The final order is ascending by id across all types, so expected lists have to be
        // written in that order.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    std::vector<std::string> guildBossHp;
};

// The same lethal blow is struck at two distances. At 300 px both mummies feign death and rise
// with full HP; at 150 px both die for good. The blow hits only the king, so whatever happens to
// the queen comes through the pairing.
TEST_F(BossTest, MummiesFallTogetherAndRiseOnlyWhenApart) {
    struct Case {
        const char* name;
        float apart;
        bool real;  ///< the lethal blow kills both for real
    };
    for (const Case& c : {Case{"300 px apart", 300, false}, Case{"150 px apart", 150, true}}) {
        SCOPED_TRACE(c.name);
        setMap(kTuiTa);
        battle()->SetSingleCreateAll(true);  // a wiped-out side would win the battle
        // Clears the records of the previous case and of loading the map, so the counts below
        // belong to this pair alone.
        facts.clear();
        events.clear();
        auto king = spawn<MummyBoss>(9000, tileCentre(3, 3));
        auto queen = spawn<MummyBoss>(9001, tileCentre(3, 3) + engine::Vec2(c.apart, 0));
        ASSERT_TRUE(king && queen);
        // Spawning the second mummy is enough to link the two, and the link must hold in both
        // directions before a shared blow means anything.
        ASSERT_EQ(king->GetCompanion(), queen.get());
        ASSERT_EQ(queen->GetCompanion(), king.get());
        frame();

        // Takes exactly the HP the king has left. The result reports a death only when it is real:
        // a feigned one also leaves 0 HP, but died stays false.
        td::HpChange hit = king->ChangeHp(-king->GetCurHp(), false, nullptr);
        EXPECT_EQ(hit.died, c.real);
        // HP 0 alone does not tell the two outcomes apart. IsDead and IsFakingDead do, and exactly
        // one of them holds. Neither a corpse nor a feigning mummy can be attacked.
        for (MummyBoss* mummy : {king.get(), queen.get()}) {
            EXPECT_EQ(mummy->GetCurHp(), 0);
            EXPECT_EQ(mummy->IsDead(), c.real);
            EXPECT_EQ(mummy->IsFakingDead(), !c.real);
            EXPECT_FALSE(mummy->IsCanAttacked());
        }
        // A real end raises one death event for each mummy but a single AllSideDead fact for the
        // pair. A feigned one raises neither, so nothing that waits for the side to fall is set
        // off.
        EXPECT_EQ(count("ACTOR_DIED"), c.real ? 2u : 0u);
        EXPECT_EQ(factsOf(ConditionType::AllSideDead), c.real ? 1u : 0u);
        // The two steps bracket the 11 s mark: at 10.9 s the pair still lies down, at 11.1 s it
        // has risen.
        step(10.9f);
        EXPECT_EQ(king->IsFakingDead(), !c.real);  // 1 s to the effect, 10 s more to rise
        step(0.2f);
        for (MummyBoss* mummy : {king.get(), queen.get()}) {
            EXPECT_EQ(mummy->GetCurHp(), c.real ? 0 : mummy->GetMaxHp());
            EXPECT_FALSE(mummy->IsFakingDead());
        }
        // Checked a second time to show that neither the rise nor the long wait reports the side
        // as dead again.
        EXPECT_EQ(factsOf(ConditionType::AllSideDead), c.real ? 1u : 0u);
    }
}

// Each blow takes 30 of 100 HP, so nobody falls and the distance rule for real deaths stays out of
// play.
TEST_F(BossTest, OnlyDirectBlowsReachTheCompanion) {
    struct Case {
        const char* name;
        bool invulnerable;
        bool indirect;
        double delta;
        // Both losses are positive amounts of missing HP, while delta is negative for damage.
        double ownLoss, companionLoss;
    };
    const Case cases[] = {
        {"a direct blow", false, false, -30, 30, 30},
        {"on an invulnerable mummy", true, false, -30, 0, 30},
        {"damage over time", false, true, -30, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMap(kTuiTa);
        auto king = spawn<MummyBoss>(9000, tileCentre(3, 3));
        auto queen = spawn<MummyBoss>(9001, tileCentre(15, 3));
        // Only the king is made invulnerable. He loses nothing, yet the queen still loses the full
        // 30, so the blow is passed on as struck and not as the king felt it.
        king->SetHurtless(c.invulnerable);
        king->ChangeHp(c.delta, c.indirect, nullptr);
        EXPECT_EQ(king->GetMaxHp() - king->GetCurHp(), c.ownLoss);
        EXPECT_EQ(queen->GetMaxHp() - queen->GetCurHp(), c.companionLoss);
    }
}

// Covers three ways to lose the rebirth: a blow while feigning with the companion near, removal
// while feigning, and having no companion at all.
TEST_F(BossTest, NothingBringsBackAMummyThatDiedForRealOrLeft) {
    enum class Then { HitWithCompanionNear, Removed, AloneFromTheStart };
    for (Then then : {Then::HitWithCompanionNear, Then::Removed, Then::AloneFromTheStart}) {
        SCOPED_TRACE(int(then));
        setMap(kTuiTa);
        events.clear();
        auto king = spawn<MummyBoss>(9000, tileCentre(3, 3));
        std::shared_ptr<MummyBoss> queen;
        // The first two cases begin with a feigned death, for which the queen stands twelve tiles
        // away. The third leaves queen null, so its branch must not touch her.
        if (then != Then::AloneFromTheStart) {
            queen = spawn<MummyBoss>(9001, tileCentre(15, 3));
            king->ChangeHp(-king->GetCurHp(), false, nullptr);
            ASSERT_TRUE(king->IsFakingDead());
        }
        switch (then) {
            case Then::HitWithCompanionNear:
                // Brings the queen from twelve tiles away to three. The king already has 0 HP, so
                // the blow of 10 takes no HP that matters; it only makes the feigned death be
                // judged again, now as real for both.
                queen->setPosition(tileCentre(6, 3));
                king->ChangeHp(-10, false, nullptr);
                EXPECT_TRUE(king->IsDead());
                EXPECT_TRUE(queen->IsDead());  // its companion no longer lives
                break;
            case Then::Removed:
                // The king is taken away in the middle of feigning, with his rise still pending.
                king->SetRemove(true);
                break;
            case Then::AloneFromTheStart:
                // Without a companion the first lethal blow is an ordinary death, with one death
                // event and no feigning.
                king->ChangeHp(-king->GetCurHp(), false, nullptr);
                EXPECT_TRUE(king->IsDead());
                EXPECT_EQ(count("ACTOR_DIED"), 1u);
                break;
        }
        // A feigning mummy rises after 11 s, so 12 s would show a rebirth that had not been
        // cancelled.
        step(12);
        EXPECT_EQ(king->GetCurHp(), 0);  // never reborn
    }
}

TEST_F(BossTest, AMummyPairsOnceAndOnlyWithAnotherMummy) {
    // The guild boss is placed first, so another boss is already present when the king enters. He
    // must stay unpaired until a mummy comes.
    auto guildBoss = spawn<GHBoss1>(9010, tileCentre(10, 3));
    auto king = spawn<MummyBoss>(9000, tileCentre(3, 3));
    EXPECT_EQ(king->GetCompanion(), nullptr);
    EXPECT_FALSE(king->MakeCompanions(guildBoss.get()));
    auto queen = spawn<MummyBoss>(9001, tileCentre(15, 3));
    EXPECT_EQ(king->GetCompanion(), queen.get());
    EXPECT_EQ(queen->GetCompanion(), king.get());
    // The last two refusals have different grounds: the king is already paired with the queen, and
    // a mummy cannot be its own companion.
    EXPECT_FALSE(king->MakeCompanions(queen.get()));
    EXPECT_FALSE(king->MakeCompanions(king.get()));
}

// Each case plays a list of sacrifices and phase changes on a new vampire, then checks the final
// phase, the buffs held, the nothingness state and which normal attack it has.
TEST_F(BossTest, TheVampiresPhasesGiveTheirBuffsAndSkills) {
    using State = VampireBoss::BossState;
    // Zero is free to mark a sacrifice because the phase numbers in the table start at 2.
    constexpr int S = 0;  // a step that sacrifices a monster; the others are phase numbers
    struct Case {
        const char* name;
        // Played from left to right. The last entry must be a phase, since it is also the value
        // expected from GetBossState at the end.
        std::vector<int> steps;
        std::vector<int> buffs;
        bool nothingness;
    };
    // The buffs are permanent, so one that disappears was taken off by a phase change and did not
    // run out: phase 2 gives 3, 354 and 355, and phase 3 leaves none of them. Two sacrifices lead
    // to 399 and four to no buff. In the last case 398 and 399 are held together at the end, so a
    // later normal phase adds its buff without dropping the earlier one.
    const std::vector<Case> cases = {
        {"summoning", {2}, {3, 354, 355}, true},
        {"normal without sacrifice", {2, 3}, {}, false},
        {"normal after two sacrifices", {S, S, 2, 3}, {399}, false},
        {"normal after four sacrifices", {S, S, S, S, 3}, {}, false},
        {"a sacrifice during a normal phase", {S, 3, S, 4, 5}, {398, 399}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMap(kTuiTa);
        auto vampire = spawn<VampireBoss>(9005, tileCentre(12, 3));
        vampire->SetPathId(1);
        for (int step : c.steps) {
            if (step == S) {
                // A new victim is needed each time, because the sacrifice kills it.
                auto victim = spawnMonster(5001, tileCentre(10, 3));
                vampire->Sacrify(*victim);
                EXPECT_TRUE(victim->IsDead());
            } else {
                vampire->SetBossState(step);
            }
        }
        frame();
        EXPECT_EQ(int(vampire->GetBossState()), c.steps.back());
        EXPECT_EQ(buffIds(*vampire), c.buffs);
        EXPECT_EQ(vampire->IsNothingnessState(), c.nothingness);
        // The vampire has one normal attack at a time: skill 64 in Normal2, skill 1 in the other
        // phases tested. Checking both ids catches a switch that adds the new one but keeps the
        // old.
        const bool second = vampire->GetBossState() == State::Normal2;
        EXPECT_EQ(vampire->GetSkillManager()->GetSkill(1) != nullptr, !second);
        EXPECT_EQ(vampire->GetSkillManager()->GetSkill(64) != nullptr, second);
    }

    // The phase it is in already adds nothing again.
    auto vampire = spawn<VampireBoss>(9005, tileCentre(12, 3));
    vampire->SetBossState(int(State::Summon1));
    const auto& held = BuffManager::GetInstance()->GetBuffByTag(vampire->getTag());
    // Remembers the buff objects and not their ids. Taking the buffs off and giving the same ids
    // again would look the same by id but not by address.
    std::vector<BuffBase*> first;
    for (const auto& [type, list] : held) {
        for (const auto& buff : list) {
            first.push_back(buff.get());
        }
    }
    vampire->SetBossState(int(State::Summon1));
    std::vector<BuffBase*> again;
    for (const auto& [type, list] : held) {
        for (const auto& buff : list) {
            // A buff that was merely marked would still be in the list, so comparing the lists is
            // not enough and the mark is checked too.
            EXPECT_FALSE(buff->IsRemove());
            again.push_back(buff.get());
        }
    }
    EXPECT_EQ(again, first);
}

// The first half walks the full cycle from Saber through Archor and Caster back to Saber. The
// second shows that blows are reported as events while the boss keeps its HP.
TEST_F(BossTest, TheGuildBossCyclesItsFormsAndOnlyReportsItsHp) {
    auto boss = spawn<GHBoss1>(9010, tileCentre(12, 3));
    ASSERT_TRUE(boss);
    using State = GHBoss1::BossState;
    EXPECT_EQ(boss->GetBossState(), State::Saber);
    struct Form {
        State state;
        int normalAttack;
        td::CareerType career;
    };
    // Listed in the order the boss takes them. The loop never sets a form itself, so moving a row
    // breaks the test.
    const Form forms[] = {{State::Archor, 22, td::CareerType::Archer},
                          {State::Caster, 77, td::CareerType::Caster},
                          {State::Saber, 1, td::CareerType::Saber}};
    for (const Form& form : forms) {
        int done = 0;
        const State before = boss->GetBossState();
        boss->Transform([&] { ++done; });
        // The form changes between 1.9 s and 2.1 s after the call; until then the old one stays in
        // force.
        step(1.9f);
        EXPECT_EQ(boss->GetBossState(), before);
        step(0.2f);
        EXPECT_EQ(boss->GetBossState(), form.state);
        step(3);  // "bianxing_02" ends
        // The callback belongs to the end of the whole transformation and must come once for each
        // call, which is why done is local to the loop.
        EXPECT_EQ(done, 1);
        EXPECT_EQ(boss->GetCareerType(), form.career);
        // Exactly one of the three normal attacks may be present. A form that kept its
        // predecessor's attack would fail here.
        for (int attack : {1, 22, 77}) {
            EXPECT_EQ(boss->GetSkillManager()->GetSkill(attack) != nullptr,
                      attack == form.normalAttack);
        }
        EXPECT_NE(boss->GetSkillManager()->GetSkill(3121), nullptr);  // it keeps transforming
    }

    ASSERT_EQ(boss->GetMaxHp(), 300);
    // The blow is larger than the 300 HP. The result still carries the full -500 and no death.
    td::HpChange hit = boss->ChangeHp(-500, false, nullptr);
    EXPECT_FALSE(hit.died);
    EXPECT_EQ(hit.delta, -500);
    boss->ChangeHp(100, false, nullptr);
    // Two calls give two reports. The blow of 500 is reported as -300, limited to the HP the boss
    // has, and the healing of 100 as 0, since it is already full.
    EXPECT_EQ(guildBossHp, (std::vector<std::string>{"-300", "0"}));
    EXPECT_EQ(boss->GetCurHp(), 300);
}

TEST_F(BossTest, APatrolIsNeverTargetedAndKeepsItsPath) {
    // The patrol stands one tile from the soldier and the monster three. A search that merely took
    // the nearest unit would pick the patrol, so finding the monster shows that it is passed over.
    auto patrol = spawn<Patrol>(6000, tileCentre(8, 3));
    ASSERT_TRUE(patrol);
    auto soldier = spawnSoldier(101, tileCentre(7, 3));
    frame();
    EXPECT_EQ(soldier->FindEnemy(), nullptr);
    auto monster = spawnMonster(5001, tileCentre(10, 3));
    EXPECT_EQ(soldier->FindEnemy(), monster.get());

    const std::vector<engine::Vec2> path = {tileCentre(12, 3), tileCentre(20, 6)};
    patrol->SetPathList(path, {});
    // Stopping would normally be expected to empty the path; a patrol keeps both points.
    patrol->StopMove();
    EXPECT_EQ(patrol->GetPathList(), path);
    // The route is just the target itself, with no tiles in between.
    EXPECT_EQ(patrol->FindPath(tileCentre(20, 0)), std::vector<engine::Vec2>{tileCentre(20, 0)});
    EXPECT_FALSE(patrol->IsCanBuffed());
    EXPECT_FALSE(patrol->IsCanBeMoved());
    // The qualified call skips the patrol's own version and gives the bone position on the ground.
    // The difference is the flying height, scaled with the unit.
    EXPECT_FLOAT_EQ(patrol->FindBonePos("root").y - patrol->Monster::FindBonePos("root").y,
                    Patrol::FlyHeight * patrol->getScaleY());
}

// The facts are not cleared between the machine's flights, so the expected count of MonsterFlyEnd
// grows from 1 to 2.
TEST_F(BossTest, FlightsLandWhereTheyAimAndReportOnce) {
    const engine::Vec2 placed = tileCentre(10, 3);
    auto machine = spawn<MonsterMachine>(9002, placed);
    ASSERT_TRUE(machine);
    EXPECT_TRUE(machine->isVisible());  // shown as it drops in
    // Read before any time passes: the machine starts above its place and comes down to it during
    // the following step.
    EXPECT_GT(machine->getPositionY(), placed.y);
    step(3);
    EXPECT_EQ(machine->getPosition(), placed);
    EXPECT_EQ(factsOf(ConditionType::MonsterFlyEnd), 1u);
    // Flying out ends with the machine marked for removal, but its end is still reported.
    machine->FlyOut();
    step(3);
    EXPECT_TRUE(machine->IsRemove());
    EXPECT_EQ(factsOf(ConditionType::MonsterFlyEnd), 2u);

    // The vampire teleports to its final target on entry.
    auto vampire = spawn<VampireBoss>(9005, tileCentre(4, 3));
    step(3);
    // The entry already counts as a flight, so the one ordered below brings the number to 2.
    EXPECT_EQ(vampire->GetFlyTime(), 1);
    // Ten tiles to the right of where it was placed, which is why it must face right after
    // landing.
    const engine::Vec2 target = tileCentre(14, 3);
    vampire->SetFinalTargetPos(target);
    vampire->FlyToPos(target);
    // It vanishes at 0.32 + 0.5 = 0.82 s and is shown again at 1.52 s, so 1 s falls inside the
    // unseen part. A change to any of these times may move the check out of it.
    step(1);  // 0.32 s for the distance, 0.5 s to the flash, then 0.7 s unseen
    EXPECT_FALSE(vampire->isVisible());
    step(3);
    EXPECT_EQ(vampire->getPosition(), target);
    EXPECT_TRUE(vampire->isVisible());
    EXPECT_EQ(vampire->GetDirType(), td::DirType::Right);
    EXPECT_EQ(vampire->GetFlyTime(), 2);
}

}  // namespace
