// The passive skills: buffs renewed on a cool-down, the lone unit's buffs, stealth, the mummy
// pair's combined form, the aura ring's buffs per stay, the blast and lingering area at death,
// the risers at death and the zombie copy, the monsters at each kill, and the buffs of a
// wounded unit.
#include "SkillFixture.h"

#include "app/actor/FangYuTa.h"
#include "app/actor/MummyBoss.h"
#include "app/actor/SummonUnit.h"
#include "app/actor/skill/passive/AlongPassive.h"
#include "app/actor/skill/passive/BuffPassive.h"
#include "app/actor/skill/passive/CDBuffPassive.h"
#include "app/actor/skill/passive/DeadCallPassive.h"
#include "app/actor/skill/passive/DeadPassive.h"
#include "app/actor/skill/passive/GetHurtPassive.h"
#include "app/actor/skill/passive/HaloPassive.h"
#include "app/actor/skill/passive/KillPassive.h"
#include "app/actor/skill/passive/MummyPassive.h"
#include "app/actor/skill/passive/SneakPassive.h"
#include "app/actor/state/StateManager.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "native/SkeletonUnit.h"

#include <cmath>
#include <set>

namespace skilltest {

namespace {

constexpr int kRegrowth = 3044;  // buff 1 every 10 s
constexpr int kAlone = 2018;     // buff 1 while no friend is within 100
constexpr int kSneak = 3052;     // buff 1 while stealthy
constexpr int kPair = 3114;      // ring 209, buff 1 while combined
constexpr int kAura = 2030;      // ring 1069, buff 1 inside
constexpr int kBlast = 3038;     // blast 22 with buff 1, area 208 (5 s) with buff 2
constexpr int kRisers = 3040;    // three 6010 at death
constexpr int kCopy = 2088;      // a zombie copy at death, half the HP, 30 s
constexpr int kKill = 3120;      // one 6010 at each kill
// A row of GetHurtPassive; its test overwrites the chance, the word and the buff group in a copy
// of the record.
constexpr int kHurt = 2016;
constexpr int kLifelong = 2001;  // a BuffPassive record: buff 1

}  // namespace

// Adds to SkillTest what these tests share: units that stay out of fights, and a comparison of
// registry tags that finds the units a skill brought. A test takes tagsNow() after placing its own
// units and before the death or kill, then passes that set to newcomers().
class PassiveSkillTest : public SkillTest {
protected:
    /// A unit of the own side or the enemy's that stands and does not fight, with `skills`.
    std::shared_ptr<Actor> stander(engine::Vec2 point, std::vector<int> skills = {},
                                   bool enemy = false) {
        auto unit = spawnUnit(point, std::move(skills), enemy);
        // A stander can be put next to a foe without starting a fight, so HP and buffs change only
        // through the passive under test or a blow that the test deals itself.
        unit->SetCanAttack(false);
        return unit;
    }
    /// Units of the side that a test did not make itself (the ones skills brought).
    std::vector<Actor*> newcomers(bool enemySide, const std::set<int>& known) const {
        // The pointers are borrowed from the registry, so they serve only while the units exist.
        // The cast gives null for a registered object that is no Actor, so this suits skills that
        // bring Actors.
        std::vector<Actor*> found;
        const auto& side = enemySide ? registry()->GetEnemyVec() : registry()->GetSelfVec();
        for (const auto& [tag, actor] : side) {
            if (!known.count(tag)) {
                found.push_back(dynamic_cast<Actor*>(actor.get()));
            }
        }
        return found;
    }
    std::set<int> tagsNow() const {
        // Both sides share one set, so a single snapshot answers for the side that should gain
        // units and for the other one, where the tests expect nobody.
        std::set<int> tags;
        for (const auto* side : {&registry()->GetSelfVec(), &registry()->GetEnemyVec()}) {
            for (const auto& [tag, actor] : *side) {
                tags.insert(tag);
            }
        }
        return tags;
    }
};

// ---- cool-down buffs, the lone unit, stealth ------------------------------------------------

TEST_F(PassiveSkillTest, CooldownBuffWorksAtItsStartThenEveryCooldown) {
    // `vary` changes the cool-down in percent; `works` lists the seconds, rounded, at which the
    // buff must be given.
    struct Case {
        double vary;
        std::vector<float> works;
    };
    // The row's cool-down is 10 s. With -50 it becomes 10 * (1 - 0.5) = 5 s, so five gifts fit
    // into the time watched instead of three. The first comes at 0 in both cases, without a wait.
    const Case cases[] = {{0, {0, 10, 20}}, {-50, {0, 5, 10, 15, 20}}};
    setMap(1001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vary);
        auto unit = stander(tileCentre(4, 3));
        unit->SetSkillCDVary(c.vary);
        unit->GetSkillManager()->AddSkill(kRegrowth);
        unit->GetSkillManager()->OnEnter();
        // The clock restarts together with the skill, so the times below count from the passive's
        // start and not from the start of the test or of the previous case.
        clock = 0;
        std::vector<float> works;
        BuffBase* last = nullptr;
        // Half a second past 20 lets the last expected renewal land a few frames late, while the
        // next one, at 25 or 30 s, stays outside.
        while (clock < 20.5f) {
            tick(GameDataManager::kFixedFrameTime);
            const auto& held = buffs()->GetBuffByTag(unit->getTag());
            auto found = held.find(td::BuffType::AtkAdd);
            BuffBase* now = found == held.end() ? nullptr : found->second.back().get();
            // A renewal shows as another buff object under the same type. Losing the buff counts
            // as a change too, because `now` turns null: a gap between two renewals would add a
            // time to the list and fail the comparison.
            if (now != last) {
                works.push_back(std::round(clock));
                last = now;
            }
        }
        EXPECT_EQ(works, c.works);
        unit->SetRemove(true);
        tick(0.1f);
    }
}

TEST_F(PassiveSkillTest, LoneUnitCountsEveryFriendButBasesEvenTheFallen) {
    struct Case {
        const char* company;
        bool alone;
    };
    // Nearness alone does not end the solitude: the enemy, the base and the tower stand just as
    // close as the friend and are ignored. A friend with no HP left still counts as company.
    const Case cases[] = {{"nobody", true},
                          {"an enemy", true},
                          {"the base", true},
                          {"a tower", true},
                          {"a friend out of range", true},
                          {"a friend", false},
                          {"a fallen friend", false}};
    setMap(1001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company);
        // Words left from the previous case would spoil the count of floating names below.
        words.clear();
        auto unit = stander(tileCentre(4, 3), {kAlone});
        // A std::string makes the comparisons below compare text; two `const char*` would compare
        // addresses.
        std::string company = c.company;
        std::shared_ptr<ActorBase> other;
        engine::Vec2 near = tileCentre(6, 3);  // 64 px: within the skill's 100
        if (company == "an enemy") {
            other = stander(near, {}, true);
        } else if (company == "the base") {
            other = registry()->CreateActor(td::ActorType::Home, 0, false);
            other->setPosition(near);
            addToMap(other);
        } else if (company == "a tower") {
            other = spawnTower(kShellTower, near);
        } else if (company != "nobody") {
            // Tile 9 is five tiles of 32 px from the unit, so 160 px, which is beyond the 100 of
            // the skill.
            auto friendly = stander(company == "a friend out of range" ? tileCentre(9, 3) : near);
            if (company == "a fallen friend") {
                // The friend falls before the first tick, so the passive never sees it alive.
                friendly->SetCurHp(0);
            }
            other = friendly;
        }
        tick(0.1f);
        EXPECT_EQ(held(unit.get()).empty(), !c.alone);
        EXPECT_EQ(words.size(), c.alone ? 1u : 0u);  // the name floats when the buffs come
        if (other) {
            other->SetRemove(true);
        }
        unit->SetRemove(true);
        tick(0.1f);
    }
}

TEST_F(PassiveSkillTest, LoneUnitLosesItsBuffsWhenAFriendComes) {
    setMap(1001);
    auto unit = stander(tileCentre(4, 3), {kAlone});
    tick(0.1f);
    ASSERT_EQ(held(unit.get()), std::vector<int>{kAtkBuff});
    // Eight tiles away, 256 px: a friend on the map but out of range changes nothing.
    auto friendly = stander(tileCentre(12, 3));
    tick(0.1f);
    EXPECT_EQ(held(unit.get()), std::vector<int>{kAtkBuff});
    // One tile away, 32 px. The buffs must go within a tenth of a second and come back as fast, so
    // the passive has to keep testing the distance and not only when it starts.
    friendly->setPosition(tileCentre(5, 3));
    tick(0.1f);
    EXPECT_TRUE(held(unit.get()).empty());
    friendly->setPosition(tileCentre(12, 3));
    tick(0.1f);
    EXPECT_EQ(held(unit.get()), std::vector<int>{kAtkBuff});
    // The unit is alone again at this point, so the buffs can only go because the passive ended.
    unit->GetSkillManager()->StopPassiveSkill();
    tick(0.1f);
    EXPECT_TRUE(held(unit.get()).empty());
}

TEST_F(PassiveSkillTest, SneakerIsStealthyUntilItAttacks) {
    setMap(1001);
    // Not a stander: this unit must be able to attack, which is why it also has a melee skill.
    auto sneaker = spawnUnit(tileCentre(4, 3), {kSneak, kMelee});
    auto* sneak = dynamic_cast<SneakPassive*>(sneaker->GetSkillManager()->GetPassiveSkill(kSneak));
    ASSERT_TRUE(sneak);
    tick(1.1f);
    EXPECT_TRUE(sneak->IsStealthy());
    EXPECT_EQ(held(sneaker.get()), std::vector<int>{kAtkBuff});
    EXPECT_EQ(sneaker->GetSkeleton()->getOpacity(), SneakPassive::kStealthOpacity);

    auto enemy = stander(tileCentre(5, 3), {}, true);
    // The time limit keeps a sneaker that never attacks from looping forever; the assertion after
    // the loop then reports it.
    while (sneaker->GetCurStateType() != td::StateType::Attack && clock < 5) {
        tick(GameDataManager::kFixedFrameTime);
    }
    ASSERT_EQ(sneaker->GetCurStateType(), td::StateType::Attack);
    // Stealth and its buffs must be gone one frame into the attack, while the opacity is given a
    // further second to return to 255.
    tick(GameDataManager::kFixedFrameTime);
    EXPECT_FALSE(sneak->IsStealthy());
    EXPECT_TRUE(held(sneaker.get()).empty());
    tick(1.f);
    EXPECT_EQ(sneaker->GetSkeleton()->getOpacity(), 255);

    sneaker->SetCurHp(0);  // fallen: never stealthy again
    // With the enemy gone there is nothing left to attack, so only the unit's death can keep it
    // out of stealth.
    enemy->SetRemove(true);
    tick(1.f);
    EXPECT_FALSE(sneak->IsStealthy());
}

TEST_F(PassiveSkillTest, LifelongBuffsComeWithThePassiveAndEndWithIt) {
    setMap(1001);
    auto unit = stander(tileCentre(4, 3), {kLifelong});
    ASSERT_TRUE(dynamic_cast<BuffPassive*>(unit->GetSkillManager()->GetPassiveSkill(kLifelong)));
    tick(0.1f);
    EXPECT_EQ(held(unit.get()), std::vector<int>{kAtkBuff});
    unit->GetSkillManager()->StopPassiveSkill();
    tick(0.1f);
    EXPECT_TRUE(held(unit.get()).empty());
}

// ---- the mummy pair -------------------------------------------------------------------------

TEST_F(PassiveSkillTest, MummyPairCombinesWithinTwoHundredPixels) {
    setMap(1001);
    // The limit itself still counts: 200 px combines the pair and 201 px does not. Each pass then
    // moves the queen to the other distance, so the form is seen both to begin and to end.
    for (float apart : {200.f, 201.f}) {
        SCOPED_TRACE(apart);
        engine::Vec2 here = tileCentre(4, 3);
        auto king = std::dynamic_pointer_cast<MummyBoss>(spawnMonster(9000, here));
        auto queen =
            std::dynamic_pointer_cast<MummyBoss>(spawnMonster(9001, here + engine::Vec2(apart, 0)));
        ASSERT_TRUE(king && queen);
        // Paused states keep the mummies from walking, as a single pixel decides the result.
        for (MummyBoss* mummy : {king.get(), queen.get()}) {
            mummy->GetStateManager()->SetPause(true);
        }
        // Each mummy has to know its partner before any distance can matter; without this check a
        // missing companion would look like a correct result in the 201 px pass.
        ASSERT_EQ(king->GetCompanion(), queen.get());
        tick(0.1f);
        bool near = apart <= 200;
        for (MummyBoss* mummy : {king.get(), queen.get()}) {
            auto* pair =
                dynamic_cast<MummyPassive*>(mummy->GetSkillManager()->GetPassiveSkill(kPair));
            ASSERT_TRUE(pair);
            EXPECT_EQ(pair->IsCombined(), near);
            EXPECT_EQ(mummy->IsCombined(), near);
            EXPECT_EQ(held(mummy), near ? std::vector<int>{kAtkBuff} : std::vector<int>{});
        }
        // Drawn apart the form ends; together again it comes back.
        queen->setPosition(here + engine::Vec2(near ? 201.f : 200.f, 0));
        tick(0.1f);
        EXPECT_EQ(king->IsCombined(), !near);
        // `near` still describes the first distance, so it is true here when the pair has just
        // been drawn apart and the buffs must be gone.
        EXPECT_EQ(held(king.get()).empty(), near);
        // Both leave the map and a tick passes, so the next pass starts without the earlier pair.
        king->SetRemove(true);
        queen->SetRemove(true);
        tick(0.1f);
    }
}

TEST_F(PassiveSkillTest, StoppingTheMummyPassiveLeavesNothingOfThePairing) {
    setMap(1001);
    engine::Vec2 here = tileCentre(4, 3);
    auto king = std::dynamic_pointer_cast<MummyBoss>(spawnMonster(9000, here));
    auto queen =
        std::dynamic_pointer_cast<MummyBoss>(spawnMonster(9001, here + engine::Vec2(100, 0)));
    ASSERT_TRUE(king && queen);
    tick(0.1f);
    ASSERT_TRUE(king->IsCombined());
    ASSERT_EQ(EffectManager::GetInstance()->GetEffectById(209) != nullptr, true);  // the rings
    // Each mummy carries a passive of its own, so both are stopped before the form, the buffs and
    // the rings are expected to be gone.
    for (MummyBoss* mummy : {king.get(), queen.get()}) {
        mummy->GetSkillManager()->StopPassiveSkill();
    }
    tick(0.1f);
    EXPECT_FALSE(king->IsCombined());
    EXPECT_FALSE(queen->IsCombined());
    EXPECT_TRUE(held(king.get()).empty());
    EXPECT_EQ(EffectManager::GetInstance()->GetEffectById(209), nullptr);
}

// ---- the aura ring and the blast at death ---------------------------------------------------

TEST_F(PassiveSkillTest, AuraGivesItsBuffsOncePerStay) {
    setMap(1001);
    auto holder = stander(tileCentre(4, 3), {kAura});
    auto* aura = dynamic_cast<HaloPassive*>(holder->GetSkillManager()->GetPassiveSkill(kAura));
    ASSERT_TRUE(aura);
    EffectBase* ring = aura->GetRing();
    ASSERT_TRUE(ring);
    // The ring hands its reports to the skill it points to, so it must point back to this very
    // passive for the buffs to be given.
    EXPECT_EQ(ring->GetSkill().get(), aura);
    EXPECT_FLOAT_EQ(ring->getScaleY(), ring->getScaleX() * 0.5f);

    // The ring (300 x 150 around the holder) reports its side every 0.5 s.
    auto visitor = stander(tileCentre(6, 3));
    auto gate = registry()->CreateActor(td::ActorType::Door, 0, false);  // takes no buffs
    gate->setPosition(tileCentre(5, 3));
    addToMap(gate);
    // Returns the visitor's live attack buff, or null. A buff that has ended may stay in the list
    // until it is swept, so one marked for removal counts as gone. The result shares ownership:
    // `first` keeps the old object alive, so its address cannot be reused and the later comparison
    // of the two is sound.
    auto given = [&] {
        const auto& list = buffs()->GetBuffByTag(visitor->getTag());
        auto found = list.find(td::BuffType::AtkAdd);
        return found == list.end() || found->second.back()->IsRemove() ? nullptr
                                                                       : found->second.back();
    };
    // Slightly more than one report interval, so the ring has reported once.
    tick(0.6f);
    auto first = given();
    ASSERT_TRUE(first);
    EXPECT_EQ(held(holder.get()), std::vector<int>{kAtkBuff});  // its own area counts it too
    EXPECT_TRUE(held(gate.get()).empty());
    // About two more reports arrive with the visitor still inside. The same object must remain,
    // which shows that a repeated report does not give the buff again.
    tick(1.f);
    EXPECT_EQ(given(), first);  // once per stay
    // Sixteen tiles away, 512 px, far outside the ring; the next report no longer names the
    // visitor and the buff is taken back.
    visitor->setPosition(tileCentre(20, 3));
    tick(0.6f);
    EXPECT_EQ(given(), nullptr);
    visitor->setPosition(tileCentre(6, 3));
    tick(0.6f);
    ASSERT_TRUE(given());
    EXPECT_NE(given(), first);  // back again: given anew

    holder->GetSkillManager()->StopPassiveSkill();
    // No tick lies between the stop and this check: the buffs are ended by the stop itself and not
    // by a later report.
    EXPECT_EQ(given(), nullptr);
    EXPECT_TRUE(ring->IsRemove());
    aura->DidCollide({visitor.get()}, ring);  // a late report of the ended ring gives nothing
    tick(0.6f);
    EXPECT_EQ(given(), nullptr);
}

TEST_F(PassiveSkillTest, BlastAtDeathThenTheLingeringAreaHalfASecondLater) {
    setMap(1001);
    auto fallen = stander(tileCentre(4, 3), {kBlast}, true);
    auto* blast = dynamic_cast<DeadPassive*>(fallen->GetSkillManager()->GetPassiveSkill(kBlast));
    ASSERT_TRUE(blast);
    auto victim = stander(tileCentre(5, 3));
    // While its holder lives the passive does nothing, which the empty list after this tick shows.
    tick(0.1f);
    EXPECT_TRUE(effectsOf(22).empty());
    // Far more than the unit's HP, so this one blow is deadly. It needs no attacker, hence the
    // null.
    fallen->ChangeHp(-5000, false, nullptr);
    tick(GameDataManager::kFixedFrameTime);
    ASSERT_EQ(effectsOf(22).size(), 1u);
    EffectBase* explosion = effectsOf(22)[0];
    EXPECT_EQ(explosion->GetSkill().get(), blast);
    EXPECT_EQ(explosion->getPosition(), fallen->getPosition());
    // Together with the frame before, about 0.4 s have passed since death, just short of the half
    // second; the next 0.1 s crosses it.
    tick(0.4f);
    EXPECT_TRUE(effectsOf(208).empty());
    EXPECT_LT(victim->GetCurHp(), 1000);                        // the blast's hit
    EXPECT_EQ(held(victim.get()), std::vector<int>{kAtkBuff});  // and its first group
    tick(0.1f);
    ASSERT_EQ(effectsOf(208).size(), 1u);
    EXPECT_EQ(effectsOf(208)[0]->GetSkill().get(), blast);
    tick(0.6f);
    EXPECT_EQ(held(victim.get()), (std::vector<int>{kAtkBuff, kDefBuff}));  // the area's
    // The area has already stood for about 0.6 s, so 5 s more outlasts its life of 5 s. The
    // blast's buff is not tied to the area and stays.
    tick(5.f);
    EXPECT_TRUE(effectsOf(208).empty());
    EXPECT_EQ(held(victim.get()), std::vector<int>{kAtkBuff});  // gone with the area
    EXPECT_EQ(madeOf(22), 1);                                   // it works once
}

TEST_F(PassiveSkillTest, AuraWithoutBuffsShowsItsRingAndBuffsNobody) {
    setMap(1001);
    auto holder = stander(tileCentre(4, 3));
    auto visitor = stander(tileCentre(6, 3));
    // A copy of the row: clearing its buffs leaves the table that other tests read as it was.
    SkillInfo record = Record(kAura);
    record.buff_id.clear();
    auto aura = std::make_shared<HaloPassive>(holder.get(), kAura, record);
    // This passive is built by hand and never given to the skill manager, so the test has to start
    // and end it itself.
    aura->Active();
    ASSERT_TRUE(aura->GetRing());
    // Long enough for two reports with both units inside, so the empty buff list is handled on
    // each of them.
    tick(1.1f);
    EXPECT_FALSE(aura->GetRing()->IsRemove());
    EXPECT_TRUE(held(holder.get()).empty());
    EXPECT_TRUE(held(visitor.get()).empty());
    aura->Inactive();
}

// ---- risers at death, monsters at kills -----------------------------------------------------

TEST_F(PassiveSkillTest, RisersStandApartOnTheFallenUnitsSide) {
    setMap(1001);
    for (bool enemySide : {true, false}) {
        SCOPED_TRACE(enemySide ? "enemy side" : "own side");
        auto fallen = stander(tileCentre(8, 3), {kRisers}, enemySide);
        // Path, inversion and direction are set explicitly before the death, as the risers are
        // expected to take all three from the fallen unit.
        fallen->SetPathId(1, true);
        fallen->SetDirType(td::DirType::Left);
        // Taken before the blow; afterwards the risers would already be among the known tags.
        std::set<int> known = tagsNow();
        fallen->ChangeHp(-5000, false, nullptr);
        tick(GameDataManager::kFixedFrameTime);
        std::vector<Actor*> risers = newcomers(enemySide, known);
        ASSERT_EQ(risers.size(), 3u);
        EXPECT_TRUE(newcomers(!enemySide, known).empty());
        std::set<std::pair<int, int>> points;
        for (Actor* riser : risers) {
            EXPECT_EQ(riser->GetID(), 6010);
            EXPECT_NEAR(std::hypot(riser->getPositionX() - fallen->getPositionX(),
                                   riser->getPositionY() - fallen->getPositionY()),
                        15, 0.01);
            // Rounded to whole pixels, so that two risers on one spot do not pass as different
            // points through tiny float errors. Equal points merge in the set, and its size then
            // falls below three.
            points.insert(
                {int(std::round(riser->getPositionX())), int(std::round(riser->getPositionY()))});
            EXPECT_EQ(riser->GetPathId(), 1);
            EXPECT_TRUE(riser->GetInverted());
            EXPECT_EQ(riser->GetDirType(), td::DirType::Left);
            EXPECT_TRUE(riser->getParent());
        }
        EXPECT_EQ(points.size(), 3u);  // no two on one point
        tick(1.f);
        EXPECT_EQ(newcomers(enemySide, known).size(), 3u);  // once
        for (Actor* riser : newcomers(enemySide, known)) {
            riser->SetRemove(true);
        }
        fallen->SetRemove(true);
        tick(0.5f);
    }
}

TEST_F(PassiveSkillTest, ZombieCopyHasHalfTheHpItsFirstNormalAttackAndThirtySeconds) {
    setMap(1001);
    // The ten-second skill is listed first, yet the copy must keep only the melee one, the first
    // normal attack. It also lacks the copying passive, so it cannot rise a second time.
    auto fallen = stander(tileCentre(8, 3), {kTenSeconds, kMelee, kRanged, kCopy}, true);
    std::set<int> known = tagsNow();
    fallen->ChangeHp(-5000, false, nullptr);
    tick(GameDataManager::kFixedFrameTime);
    std::vector<Actor*> risen = newcomers(true, known);
    ASSERT_EQ(risen.size(), 1u);
    auto* copy = dynamic_cast<SummonUnit*>(risen[0]);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetID(), fallen->GetID());
    // Half of the fallen unit's 1000.
    EXPECT_EQ(copy->GetMaxHp(), 500);
    EXPECT_EQ(copy->GetData().skill, td::IdList{kMelee});
    EXPECT_TRUE(copy->IsZombie());
    EXPECT_EQ(copy->GetLife(), 30);
    // The tag is kept as a number because the copy may be destroyed during the next tick, which
    // leaves its pointer unusable.
    int tag = copy->getTag();
    tick(30.5f);
    EXPECT_EQ(registry()->FindActorByTag(tag), nullptr);
}

TEST_F(PassiveSkillTest, KillerBringsMonstersOnItsOwnSide) {
    setMap(1001);
    for (bool killerIsEnemy : {false, true}) {
        SCOPED_TRACE(killerIsEnemy ? "enemy killer" : "own killer");
        auto killer = stander(tileCentre(4, 3), {kKill}, killerIsEnemy);
        auto victim = stander(tileCentre(6, 3), {}, !killerIsEnemy);
        // One HP left, so the blow of 100 below is sure to kill.
        victim->SetCurHp(1);
        std::set<int> known = tagsNow();
        td::ActorParams params = td::CreateActorParams(*killer);
        ASSERT_TRUE(td::HurtEnemy(&params, victim.get(), 100, 0, true));
        // Searched without a tick in between: the kill brings the monster within the call itself.
        std::vector<Actor*> brought = newcomers(killerIsEnemy, known);
        ASSERT_EQ(brought.size(), 1u);
        EXPECT_EQ(brought[0]->GetID(), 6010);
        // The monster appears beside the victim. The killer stands 64 px away, so a monster placed
        // at the killer would miss this window by far.
        engine::Vec2 d = brought[0]->getPosition() - victim->getPosition();
        EXPECT_TRUE(d.x >= -9 && d.x <= 10 && d.y >= -9 && d.y <= 10) << d.x << "," << d.y;
        EXPECT_TRUE(newcomers(!killerIsEnemy, known).empty());
        brought[0]->SetRemove(true);
        killer->SetRemove(true);
        victim->SetRemove(true);
        tick(0.5f);
    }
}

// ---- the wounded unit's buffs ---------------------------------------------------------------

TEST_F(PassiveSkillTest, WoundedUnitsChanceComesBelowItsThresholdAndOnlyOnDirectBlows) {
    // One setup of the passive and the range of triggers allowed for it. Where chance decides, the
    // range is wide; otherwise both ends are equal.
    struct Case {
        const char* data;  // chance#threshold
        double hp;
        bool indirect;
        bool hurtless;
        int lowest, highest;  // how many of 200 blows set it off
    };
    // At 30 percent, 200 blows give 60 triggers on average with a deviation of about 6.5, so 35 to
    // 85 leaves nearly four deviations on each side. Of 1000 HP, 600 is above the 50 percent
    // threshold, and 500 lies exactly on it and counts. Data without a threshold never triggers.
    const Case cases[] = {
        {"30#50", 600, false, false, 0, 0},        {"30#50", 500, false, false, 35, 85},
        {"100#100", 1000, false, false, 200, 200}, {"100#100", 1000, true, false, 0, 0},
        {"100#100", 1000, false, true, 0, 0},      {"100", 1000, false, false, 0, 0},
        // The test reads the HP before the blow: at 501 the blow takes it to the threshold.
        {"100#50", 501, false, false, 0, 0},       {"100#50", 500, false, false, 200, 200},
    };
    setMap(1001);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.data << " at " << c.hp << (c.indirect ? " indirect" : "")
                     << (c.hurtless ? " hurtless" : ""));
        words.clear();
        auto unit = stander(tileCentre(4, 3));
        auto attacker = stander(tileCentre(5, 3), {}, true);
        SkillInfo record = Record(kHurt);
        record.custom_data = c.data;
        // The word makes each trigger visible: the loop counts the words that float up instead of
        // the buffs, which do not show how often they were given.
        record.word = "1";
        record.buff_id = {{kDefBuff}};
        unit->GetSkillManager()->AddSkillObject(
            std::make_shared<GetHurtPassive>(unit.get(), kHurt, record));
        unit->SetHurtless(c.hurtless);
        for (int i = 0; i < 200; ++i) {
            // HP is reset before each blow, so the losses do not add up and every blow meets the
            // same share of HP. No tick runs inside the loop either, so all 200 blows fall at one
            // moment of game time.
            unit->SetCurHp(c.hp);
            unit->ChangeHp(-1, c.indirect, attacker.get());
        }
        int worked = int(words.size());
        EXPECT_GE(worked, c.lowest);
        EXPECT_LE(worked, c.highest);
        EXPECT_EQ(held(attacker.get()).empty(), worked == 0);  // the attacker takes the group
        EXPECT_EQ(held(unit.get()).empty(), worked == 0);      // and the unit its own buffs
        unit->SetRemove(true);
        attacker->SetRemove(true);
        tick(0.1f);
    }
}

}  // namespace skilltest
