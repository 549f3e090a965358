// The unit skills of soldiers and monsters: the rush onto a back-row enemy and its landing
// search, the fanned volley, the flash bomb, the aiming mark, the marks and the sheep, the
// shield for friends, the taunt, the cure and its chain, the self-improvement, and each of them
// cast by a unit in a fight.
#include "SkillFixture.h"

#include "app/actor/Door.h"
#include "app/actor/FangYuTa.h"
#include "app/actor/skill/AncientShield.h"
#include "app/actor/skill/AngelCure.h"
#include "app/actor/skill/AngelSanction.h"
#include "app/actor/skill/BarrageShot.h"
#include "app/actor/skill/DeadMark.h"
#include "app/actor/skill/Flashbomb.h"
#include "app/actor/skill/ImproveSelf.h"
#include "app/actor/skill/NuclearDetected.h"
#include "app/actor/skill/SuddenStrike.h"
#include "app/actor/skill/Taunt.h"
#include "app/actor/state/StateManager.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/effect/attribute/MoveAttribute.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skilltest {

namespace {

// The remarks beside these ids repeat figures from the fixture's records, and the expectations
// below are worked out from them. A change to a record there has to be followed here.
constexpr int kRush = 1012;
constexpr int kVolley = 1004;  // three targets, shots 1016
constexpr int kFan = 1016;     // one target, shot 205 with the fan move
constexpr int kFlash = 1006;   // bomb 1016, debuff 7
constexpr int kAim = 1007;     // mark 1016
constexpr int kMark = 1017;    // two targets, buff 1
constexpr int kSheep = 1023;   // two targets, buff 1
constexpr int kShield = 1002;  // range 100, buff 2
constexpr int kTaunt = 1003;   // taunted 8 on the enemies, buff 2 on the caster
constexpr int kCure = 1010;
constexpr int kSeniorCure = 1022;  // 10 % + 20, range 200
constexpr int kImprove = 1025;     // buff 1 after 0.5 s
constexpr int kTaunted = 8;
constexpr int kMarker = 1016;  // the persistent effect the fixture's shots use

float distance(const engine::Vec2& a, const engine::Vec2& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// The test framework builds a new fixture object for each test, so the count of ended casts starts
// at 0 every time. A loop that runs several cases inside one test has to reset it itself.
class SoldierSkillTest : public SkillTest {
protected:
    /// A unit that stands where it is put and does nothing of itself (its state machine holds,
    /// as a caster's attack state holds while it waits for the cast).
    std::shared_ptr<Actor> dummy(engine::Vec2 point, bool enemy = true,
                                 td::CareerType career = td::CareerType::Saber) {
        auto unit = enemy ? spawnDummy(point) : spawnOwner(point, {});
        unit->GetStateManager()->SetPause(true);
        unit->SetCareerType(career);
        return unit;
    }
    // The skill is built directly and not added to the unit's skill manager here. The tests
    // therefore drive it by hand: Update to pass the check gap, IsTriggered to choose targets,
    // then Execute or Shoot.
    template <class T>
    std::shared_ptr<T> make(ActorBase* owner, int id) {
        return std::make_shared<T>(owner, id, Record(id));
    }
    // Null entries are skipped, so a case can pass a unit that it did not spawn or has already let
    // go. The short tick lets the battle act on the flags before the next case places its own
    // units.
    void removeAll(std::initializer_list<std::shared_ptr<Actor>> units) {
        for (const auto& unit : units) {
            if (unit) {
                unit->SetRemove(true);
            }
        }
        tick(0.1f);
    }
    int ended = 0;
    // The callback holds a pointer to the fixture, and all callbacks count into the same number. A
    // cast that ends twice or not at all therefore shows up as a wrong count.
    std::function<void()> countEnd() {
        return [this] { ++ended; };
    }
};

// ---- the rush -------------------------------------------------------------------------------

TEST_F(SoldierSkillTest, RushTakesABackRowEnemyAnywhereButNeverWhenTauntedAgainstASaber) {
    struct Case {
        const char* name;
        td::CareerType enemyCareer;
        int enemyColumn;  // the caster stands in column 4; range 200 reaches column 10
        bool taunted;
        bool archerNear;
        bool triggered;
        bool takesEnemy;
    };
    // The third and fourth rows differ only in the taunt: with a saber as its enemy the caster
    // turns to the near archer, unless it is taunted. The first row puts the archer in column 16,
    // well past the reach of column 10, and still expects the rush.
    const Case cases[] = {
        {"archer enemy out of range", td::CareerType::Archer, 16, false, false, true, true},
        {"caster enemy", td::CareerType::Caster, 6, false, false, true, true},
        {"saber enemy, an archer near", td::CareerType::Saber, 6, false, true, true, false},
        {"saber enemy, taunted", td::CareerType::Saber, 6, true, true, false, false},
        {"saber enemy alone", td::CareerType::Saber, 6, false, false, false, false},
    };
    setMap(1001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto caster = dummy(tileCentre(4, 3), false);
        auto enemy = dummy(tileCentre(c.enemyColumn, 3), true, c.enemyCareer);
        auto archer =
            c.archerNear ? dummy(tileCentre(7, 5), true, td::CareerType::Archer) : nullptr;
        caster->SetEnemy(enemy.get());
        caster->SetIsTaunted(c.taunted);
        auto rush = make<SuddenStrike>(caster.get(), kRush);
        // IsTriggered also picks the target, which is why GetTarget is read only after it.
        EXPECT_EQ(rush->IsTriggered(), c.triggered);
        if (c.triggered) {
            EXPECT_EQ(rush->GetTarget(), c.takesEnemy ? enemy.get() : archer.get());
        } else {
            EXPECT_FALSE(rush->IsTriggered());  // closed for the check gap
        }
        removeAll({caster, enemy, archer});
    }
    auto caster = dummy(tileCentre(4, 3), false);
    // The returned pointer can be dropped, since the battle keeps the unit while it stands on the
    // map. This archer is in range, yet without an enemy set on the caster the rush stays closed.
    dummy(tileCentre(6, 3), true, td::CareerType::Archer);
    EXPECT_FALSE(make<SuddenStrike>(caster.get(), kRush)->IsTriggered());  // no enemy of its own
}

TEST_F(SoldierSkillTest, RushLandsOnTheFarSideStrikesAndEndsItsOwnBuffs) {
    setMap(1001);
    for (bool targetFalls : {false, true}) {
        SCOPED_TRACE(targetFalls ? "target falls during the rush" : "target stands");
        ended = 0;
        auto caster = dummy(tileCentre(4, 3), false);
        auto archer = dummy(tileCentre(9, 3), true, td::CareerType::Archer);
        caster->SetEnemy(archer.get());
        auto rush = make<SuddenStrike>(caster.get(), kRush);
        // The test has to come before the cast because it stores the target that Execute runs to.
        ASSERT_TRUE(rush->IsTriggered());
        EXPECT_TRUE(rush->Execute(countEnd()));
        EXPECT_EQ(caster->GetPlayingName(), "run");
        EXPECT_EQ(caster->GetDirType(), td::DirType::Right);
        EXPECT_EQ(held(caster.get()), std::vector<int>{kAtkBuff});  // held during the rush
        EXPECT_EQ(effectsOf(1001).size(), 1u);                      // the afterimage of 1012
        if (targetFalls) {
            // The target dies when the rush is already under way. The caster must still arrive,
            // lose its buff and report the end once, or it would be left in its run.
            archer->SetCurHp(0);
        }
        tick(1.f);
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(held(caster.get()).empty());
        EXPECT_TRUE(effectsOf(1001).empty());
        EXPECT_EQ(caster->GetPlayingName(), "stand");
        EXPECT_EQ(rush->GetTarget(), nullptr);
        // The cooldown time counts up from 0, and the skill is ready again once it has reached
        // GetCD. A value of 0 thus means that the cooldown has just begun.
        EXPECT_EQ(rush->GetCDTime(), 0);
        // The landing point lies 30 from the target. The caster came from the left, so a larger x
        // than the archer's means that it ended up behind him.
        EXPECT_NEAR(distance(caster->getPosition(), archer->getPosition()), 30, 0.5);
        EXPECT_GT(caster->getPositionX(), archer->getPositionX());
        if (targetFalls) {
            EXPECT_EQ(archer->GetCurHp(), 0);
            // A fallen target gets neither damage nor the debuff of the strike.
            EXPECT_TRUE(held(archer.get()).empty());
        } else {
            // 150 % of attack 100, with the rush buff (+20 %, ended but counted until the buffs'
            // next pass) and the saber's edge over an archer (x 1.5).
            EXPECT_EQ(archer->GetCurHp(), 1000 - 100 * 1.2 * 1.5 * 1.5);
            // The hit comes to 100 x 1.2 x 1.5 x 1.5 = 270, leaving 730, and a target that
            // survives it also carries the debuff.
            EXPECT_EQ(held(archer.get()), std::vector<int>{kDefBuff});
        }
        removeAll({caster, archer});
    }
}

TEST_F(SoldierSkillTest, LandingSearchSparesThePathSearchWhereItCan) {
    setMap(1001);
    // An enemy inside the top rock row (y 224 and up): no landing point is open, so the rush
    // goes in a straight line to the last point tried, on the second side, with no search.
    engine::Vec2 inRock(304, 250);
    auto caster = dummy(tileCentre(4, 3), false);
    auto archer = dummy(inRock, true, td::CareerType::Archer);
    auto rush = make<SuddenStrike>(caster.get(), kRush);
    // This asks for the landing point without casting, so the point and the number of path
    // searches can be checked before the rush itself repeats the choice.
    engine::Vec2 point = rush->GetAttackPos(inRock, 30);
    EXPECT_NEAR(distance(point, inRock), 30, 0.01);
    // The point is 30 away and more than 14 to the left, so it lies on the caster's side of the
    // enemy and not beyond him.
    EXPECT_LT(point.x, inRock.x - 14);
    EXPECT_EQ(rush->GetPathSearches(), 0);
    caster->SetEnemy(archer.get());
    ASSERT_TRUE(rush->IsTriggered());
    rush->Execute();
    tick(1.f);
    EXPECT_NEAR(distance(caster->getPosition(), inRock), 30, 0.5);
    EXPECT_LT(caster->getPositionX(), inRock.x);

    // A caster standing on rock has no straight walk: the first open point costs one search.
    auto onRock = dummy({144, 16}, false);
    // Each skill object keeps its own count of path searches, so a new object is made for every
    // starting place and its count begins at 0.
    auto far = make<SuddenStrike>(onRock.get(), kRush);
    engine::Vec2 open = tileCentre(9, 3);
    point = far->GetAttackPos(open, 30);
    EXPECT_EQ(far->GetPathSearches(), 1);
    // The open point found is on the far side, so the search did not push the choice over to the
    // second side.
    EXPECT_GT(point.x, open.x);
    // In open ground a straight walk is enough.
    auto inOpen = dummy(tileCentre(4, 4), false);
    auto near = make<SuddenStrike>(inOpen.get(), kRush);
    near->GetAttackPos(open, 30);
    EXPECT_EQ(near->GetPathSearches(), 0);
}

// ---- the volley -----------------------------------------------------------------------------

TEST_F(SoldierSkillTest, VolleyNeedsItsCountInViewAndTakesTheFirstFound) {
    setMap(1001);
    auto caster = dummy(tileCentre(4, 3), false);
    auto hidden = dummy(tileCentre(5, 3));
    // A hidden enemy is not counted. With one more out of view, only two of the three targets
    // needed remain and the volley stays closed.
    hidden->SetIsHiding(true);
    auto first = dummy(tileCentre(6, 3));
    auto second = dummy(tileCentre(7, 3));
    dummy(tileCentre(12, 3));  // out of view (150)
    auto volley = make<BarrageShot>(caster.get(), kVolley);
    EXPECT_FALSE(volley->IsTriggered());

    auto third = dummy(tileCentre(8, 3));
    dummy(tileCentre(4, 5));  // a fourth: not taken
    // The failed test above closed the skill for its check gap. Without this update the next test
    // would refuse even with enough enemies.
    volley->Update(1);
    ASSERT_TRUE(volley->IsTriggered());
    // Shooting directly leaves out the cast and its waiting time. The shots leave at 0, 0.2 and
    // 0.4 seconds, so half a second is enough to see all three.
    volley->Shoot();
    tick(0.5f);
    std::vector<int> aimed;
    for (EffectBase* shot : effectsOf(kMarker)) {
        aimed.push_back(*shot->GetTargetActorTag());
        EXPECT_EQ(shot->GetSkill().get(), volley.get());
    }
    // The tags are compared in order, because the shots must go out in the order in which the
    // targets were found.
    EXPECT_EQ(aimed, (std::vector<int>{first->getTag(), second->getTag(), third->getTag()}));
}

TEST_F(SoldierSkillTest, VolleyWhoseSecondTargetFellStillShootsTheThirdOnTime) {
    setMap(1001);
    for (bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "second target gone from the battle" : "second target fallen");
        auto caster = dummy(tileCentre(4, 3), false);
        auto first = dummy(tileCentre(6, 3));
        auto second = dummy(tileCentre(7, 3));
        auto third = dummy(tileCentre(8, 3));
        auto volley = make<BarrageShot>(caster.get(), kVolley);
        ASSERT_TRUE(volley->IsTriggered());
        // The targets were fixed by the test above, so the volley now has one that can no longer
        // be shot at. It must skip that shot without moving the third one forward.
        second->SetCurHp(0);
        if (gone) {
            // The weak pointer watches the unit without keeping it alive. Once the test's own
            // pointer is reset, it can only expire if the volley does not own its targets either.
            std::weak_ptr<Actor> left = second;
            removeAll({second});
            tick(0.5f);  // faded out and off the map
            second.reset();
            ASSERT_TRUE(left.expired());  // nothing holds it any more
        }
        volley->Shoot();
        EXPECT_EQ(effectsOf(kMarker).size(), 1u);  // the first at once
        tick(0.3f);
        EXPECT_EQ(effectsOf(kMarker).size(), 1u);  // none at 0.2 s
        tick(0.2f);
        ASSERT_EQ(effectsOf(kMarker).size(), 2u);  // the third at 0.4 s
        EXPECT_EQ(*effectsOf(kMarker)[1]->GetTargetActorTag(), third->getTag());
        // Shots from this pass would be counted in the next one, which expects exactly one right
        // after shooting.
        for (EffectBase* effect : effectsOf(kMarker)) {
            effect->SetRemove();
        }
        // In the second pass the pointer to the second target is null here, which removeAll
        // allows.
        removeAll({caster, first, second, third});
    }
}

TEST_F(SoldierSkillTest, VolleyShotsFanOutAheadOfTheCaster) {
    setMap(1001);
    auto caster = dummy(tileCentre(4, 3), false);
    dummy(tileCentre(6, 3));
    auto fan = make<BarrageShot>(caster.get(), kFan);
    for (td::DirType facing : {td::DirType::Right, td::DirType::Left}) {
        caster->SetDirType(facing);
        // The loop tests the same skill twice, so the check gap left by the first pass has to run
        // out first.
        fan->Update(1);
        ASSERT_TRUE(fan->IsTriggered());
        fan->Shoot();
        ASSERT_FALSE(effectsOf(205).empty());
        // The newest shot is taken, since the one from the first facing may still be in flight.
        EffectBase* shot = effectsOf(205).back();
        auto* move =
            dynamic_cast<MoveAttribute*>(shot->GetAttributeByType(td::AttributeType::Move, 1));
        // Both the attribute and its target position may be absent, so they are tested before
        // being dereferenced below.
        ASSERT_TRUE(move && move->m_pos);
        double a = 30 * std::numbers::pi / 180;  // 15 + 15 x 1 degrees
        // At 30 degrees the offset is 300 x cos = 259.8 in x and 300 x sin = 150 in y. The facing
        // only turns the sign of x, so a volley to the left is the mirror image of one to the
        // right.
        engine::Vec2 expected =
            fan->GetShootPos() +
            engine::Vec2(float(int(facing) * 300 * std::cos(a)), float(300 * std::sin(a)));
        EXPECT_NEAR(move->m_pos->x, expected.x, 0.01);
        EXPECT_NEAR(move->m_pos->y, expected.y, 0.01);
        tick(0.1f);
    }
}

TEST_F(SoldierSkillTest, VolleyOfACountThatIsNoNumberNeverTriggers) {
    setMap(1001);
    auto caster = dummy(tileCentre(4, 3), false);
    dummy(tileCentre(6, 3));
    // Only the count is changed in this copy. The same record with the same placing of units
    // triggers in the test before, so a refusal here can only come from the count.
    SkillInfo record = Record(kFan);
    for (const char* count : {"", "x", "0", "1.5"}) {
        record.custom_data = count;
        // Every text gets a new skill object. Reusing one would let the check gap of the first
        // refusal hide a count that was wrongly accepted.
        EXPECT_FALSE(std::make_shared<BarrageShot>(caster.get(), kFan, record)->IsTriggered())
            << count;
    }
}

// ---- the flash bomb and the aiming mark -----------------------------------------------------

TEST_F(SoldierSkillTest, FlashbombFliesAtTheEnemyOfTheMomentItLeaves) {
    setMap(1001);
    auto caster = dummy(tileCentre(4, 3), false);
    auto flash = make<Flashbomb>(caster.get(), kFlash);
    EXPECT_FALSE(flash->IsTriggered());  // no enemy
    auto base = registry()->CreateActor(td::ActorType::Home, 0, true);
    base->setPosition(tileCentre(8, 3));
    addToMap(base);
    caster->SetEnemy(base.get());
    // These refusals must not close the skill for a check gap, as those of the rush do: the loop
    // below tests it again without an update.
    EXPECT_FALSE(flash->IsTriggered());  // a base is no target

    auto first = dummy(tileCentre(6, 3));
    auto second = dummy(tileCentre(6, 5));
    // The list needs one common element type, hence the casts. The two entries are the enemies
    // that the caster has at the moment of the throw, the second being none at all.
    for (ActorBase* atThrow :
         {static_cast<ActorBase*>(second.get()), static_cast<ActorBase*>(nullptr)}) {
        SCOPED_TRACE(atThrow ? "another enemy" : "no enemy");
        ended = 0;
        caster->SetEnemy(first.get());
        ASSERT_TRUE(flash->IsTriggered());
        flash->Execute(countEnd());
        tick(0.3f);
        // The enemy changes 0.3 seconds into the cast, before the bomb leaves. The bomb must carry
        // this later enemy, or none, and not the one that triggered the skill.
        caster->SetEnemy(atThrow);
        EXPECT_TRUE(effectsOf(kMarker).empty());
        tick(0.4f);
        ASSERT_EQ(effectsOf(kMarker).size(), 1u);
        EffectBase* bomb = effectsOf(kMarker)[0];
        EXPECT_EQ(bomb->GetTargetActor(), atThrow);
        EXPECT_EQ(bomb->GetSkill().get(), flash.get());
        EXPECT_EQ(ended, 1);
        EXPECT_NE(caster->GetPlayingName(), "stand");  // only the end callback runs
        bomb->SetRemove();
        // A large value puts the cooldown past its end, so the second pass can cast without
        // waiting.
        flash->SetCDTime(1000);
        tick(0.1f);
    }
    // The hit is reported by hand, which checks the debuff without depending on the bomb's flight.
    flash->DidHit(first.get());
    EXPECT_EQ(held(first.get()), std::vector<int>{kDodgeBuff});
}

TEST_F(SoldierSkillTest, AimingMarkGoesOnTheTargetAndARefusedCastKeepsTheCooldown) {
    setMap(1001);
    auto caster = dummy(tileCentre(4, 3), false);
    auto enemy = dummy(tileCentre(6, 3));
    caster->SetEnemy(enemy.get());
    auto aim = make<NuclearDetected>(caster.get(), kAim);
    ASSERT_TRUE(aim->IsTriggered());
    enemy->SetIsHiding(true);  // hidden between the test and the cast
    // The cast looks at the target again and refuses. It still has to run the end callback,
    // because a caster waiting for the cast in its attack state would otherwise never go on.
    EXPECT_FALSE(aim->Execute(countEnd()));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(aim->GetCDTime(), aim->GetCD());
    EXPECT_TRUE(effectsOf(kMarker).empty());

    enemy->SetIsHiding(false);
    // No update is needed here, since the refused cast used up neither the cooldown nor the check
    // gap.
    ASSERT_TRUE(aim->IsTriggered());
    aim->Execute(countEnd());
    EXPECT_EQ(aim->GetCDTime(), 0);
    ASSERT_EQ(effectsOf(kMarker).size(), 1u);
    EffectBase* mark = effectsOf(kMarker)[0];
    EXPECT_EQ(mark->getLocalZOrder(), 100);
    EXPECT_EQ(mark->getPosition(), engine::Vec2());  // on the target itself, not beside it
    EXPECT_EQ(mark->GetSkill().get(), aim.get());
    bool onTarget = false;
    // The mark need not be a direct child of the enemy, so the test walks up through all its
    // parents. Hanging below the enemy makes the mark move along with him.
    for (engine::Node* node = mark->getParent(); node; node = node->getParent()) {
        onTarget = onTarget || node == enemy.get();
    }
    EXPECT_TRUE(onTarget);
    tick(0.7f);
    // The refused cast already counted once, so two ends in all mean one for each cast.
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(caster->GetPlayingName(), "stand");
    aim->DidHit(enemy.get());
    EXPECT_EQ(held(enemy.get()), std::vector<int>{kDefBuff});
}

// ---- the marks ------------------------------------------------------------------------------

TEST_F(SoldierSkillTest, SeniorMarkTakesTwoOfThreeAndOneOfOne) {
    setMap(1001);
    // Two targets are an upper limit for the mark and not a condition as with the volley, so a
    // single enemy is enough to trigger it.
    for (int enemies : {3, 1}) {
        SCOPED_TRACE(enemies);
        auto caster = dummy(tileCentre(4, 3), false);
        std::vector<std::shared_ptr<Actor>> targets;
        for (int i = 0; i < enemies; ++i) {
            targets.push_back(dummy(tileCentre(6 + i, 3)));
        }
        auto mark = make<DeadMark>(caster.get(), kMark);
        ASSERT_TRUE(mark->IsTriggered());
        mark->Execute();
        EXPECT_EQ(mark->GetCDTime(), mark->GetCD());  // not at the start of the cast
        tick(0.7f);
        int marked = 0;
        for (const auto& target : targets) {
            // The comparison adds 1 for a marked enemy and 0 for the others. Only the number is
            // checked, because which two of the three are taken is not laid down here.
            marked += held(target.get()) == std::vector<int>{kAtkBuff};
        }
        EXPECT_EQ(marked, std::min(enemies, 2));
        // The cooldown starts when the marks land at the end of the cast.
        EXPECT_EQ(mark->GetCDTime(), 0);
        removeAll({caster});
        for (const auto& target : targets) {
            removeAll({target});
        }
    }
}

TEST_F(SoldierSkillTest, MarksChooseHeroesSoldiersAndMonstersButNoBosses) {
    struct Case {
        const char* kind;
        bool mark;
        bool sheep;
    };
    // The mark and the sheep part ways on hexed units and zombies, which only the mark accepts. In
    // every other row they agree.
    const Case cases[] = {
        {"soldier", true, true}, {"hexed", true, false},        {"zombie", true, false},
        {"boss", false, false},  {"deputy boss", false, false}, {"summoned", false, false},
        {"gate", false, false},  {"far", false, false},         {"hidden", false, false},
        {"base", false, false},  {"tower", false, false},
    };
    setMap(1001);
    auto caster = dummy(tileCentre(4, 3), false);
    auto mark = make<DeadMark>(caster.get(), kMark);
    auto sheep = make<AngelSanction>(caster.get(), kSheep);
    // Every kind except the far one is placed here, so distance decides only that row.
    engine::Vec2 near = tileCentre(6, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::string kind = c.kind;
        std::shared_ptr<ActorBase> actor;
        if (kind == "boss" || kind == "deputy boss") {
            actor = spawnMonster(kind == "boss" ? 9100 : 9101, near);
        } else if (kind == "summoned") {
            ActorData record = UnitRecord();
            record.life = 100;
            actor = registry()->CreateActor(td::ActorType::SummonUnit, 900, true, &record);
        } else if (kind == "gate") {
            actor = registry()->CreateActor(td::ActorType::Door, 0, true);
        } else if (kind == "base") {
            actor = registry()->CreateActor(td::ActorType::Home, 0, true);
        } else if (kind == "tower") {
            actor = spawnTower(kShellTower, near);
        } else {
            auto unit = dummy(kind == "far" ? tileCentre(12, 3) : near);
            // Each flag is set from the kind, so a plain soldier has all three cleared and any
            // other unit row differs in one point at most.
            unit->SetIsHex(kind == "hexed");
            unit->SetIsZombie(kind == "zombie");
            unit->SetIsHiding(kind == "hidden");
            actor = unit;
        }
        // The spawn helpers have already put their actors on the map, while those made by the
        // registry have no parent yet. They must be placed and added before the skills can judge
        // them by distance.
        if (!actor->getParent()) {
            actor->setPosition(near);
            addToMap(actor);
        }
        EXPECT_EQ(mark->IsTarget(actor.get()), c.mark);
        EXPECT_EQ(sheep->IsTarget(actor.get()), c.sheep);
        actor->SetRemove(true);
        tick(0.1f);
    }
    EXPECT_FALSE(mark->IsTarget(caster.get()));
}

TEST_F(SoldierSkillTest, MarkWhoseTargetWasHexedMeanwhileLeavesTheSkillReady) {
    setMap(1001);
    auto caster = dummy(tileCentre(4, 3), false);
    auto enemy = dummy(tileCentre(6, 3));
    auto mark = make<DeadMark>(caster.get(), kMark);
    ASSERT_TRUE(mark->IsTriggered());
    mark->Execute(countEnd());
    // The unit is hexed between the start of the cast and the moment the mark would land. IsTarget
    // alone does not rule this out, since the table in the test before accepts a hexed unit for
    // the mark.
    enemy->SetIsHex(true);
    tick(0.7f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(held(enemy.get()).empty());
    // No mark landed, so no cooldown was started, and the skill can be tried again at once.
    EXPECT_EQ(mark->GetCDTime(), mark->GetCD());
}

// ---- the shield and the taunt ---------------------------------------------------------------

TEST_F(SoldierSkillTest, ShieldNeedsAnyEnemyActorInRangeAndCoversTheCasterToo) {
    setMap(1001);
    auto caster = dummy(tileCentre(4, 3), false);
    // A gate is no soldier, hero or monster, and the marks refuse it. For the shield it still
    // counts as an enemy in range.
    auto gate = registry()->CreateActor(td::ActorType::Door, 0, true);
    gate->setPosition(tileCentre(12, 3));
    addToMap(gate);
    auto shield = make<AncientShield>(caster.get(), kShield);
    EXPECT_FALSE(shield->IsTriggered());  // the gate stands out of range (100)

    gate->setPosition(tileCentre(6, 3));
    // The gate was moved into range, but the earlier refusal still holds until the check gap has
    // passed.
    shield->Update(1);
    ASSERT_TRUE(shield->IsTriggered());
    shield->Execute(countEnd());
    // The shield starts its cooldown with the cast, unlike the mark, which waits until it has
    // landed.
    EXPECT_EQ(shield->GetCDTime(), 0);
    tick(0.7f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(held(caster.get()), std::vector<int>{kDefBuff});
}

TEST_F(SoldierSkillTest, TauntOnlyWhenOutnumberedAndEveryCountedEnemyTakesIt) {
    struct Case {
        int enemies;
        bool uncounted;  // a boss, a gate and a summoned unit besides
        bool triggered;
    };
    // The caster and its friend make two. Two enemies are only a draw, while three outnumber them.
    // The last row puts five hostile actors on the field, but the boss, the gate and the summoned
    // unit do not count, so it remains a draw.
    const Case cases[] = {{2, false, false}, {3, false, true}, {2, true, false}};
    setMap(1001);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enemies << (c.uncounted ? " and others" : ""));
        ended = 0;
        auto caster = dummy(tileCentre(4, 3), false);
        auto friendly = dummy(tileCentre(3, 3), false);
        std::vector<std::shared_ptr<ActorBase>> enemies;
        for (int i = 0; i < c.enemies; ++i) {
            enemies.push_back(dummy(tileCentre(6, 2 + i)));
        }
        std::vector<std::shared_ptr<ActorBase>> others;
        if (c.uncounted) {
            others.push_back(spawnMonster(9100, tileCentre(5, 4)));
            others.push_back(registry()->CreateActor(td::ActorType::Door, 0, true));
            ActorData record = UnitRecord();
            record.life = 100;
            others.push_back(
                registry()->CreateActor(td::ActorType::SummonUnit, 900, true, &record));
            // The loop starts at 1 because the boss at index 0 was already placed by its spawn
            // helper. The gate goes to row 3 and the summoned unit to row 4.
            for (std::size_t i = 1; i < others.size(); ++i) {
                others[i]->setPosition(tileCentre(5, 2 + int(i)));
                addToMap(others[i]);
            }
        }
        auto taunt = make<Taunt>(caster.get(), kTaunt);
        ASSERT_EQ(taunt->IsTriggered(), c.triggered);
        if (c.triggered) {
            taunt->Execute(countEnd());
            tick(0.7f);
            EXPECT_EQ(ended, 1);
            for (const auto& enemy : enemies) {
                EXPECT_EQ(held(enemy.get()), std::vector<int>{kTaunted});
                // Besides the debuff, the taunt makes the caster the enemy of every unit it hits.
                EXPECT_EQ(enemy->GetEnemy(), caster.get());
            }
            EXPECT_EQ(held(caster.get()), std::vector<int>{kDefBuff});
        }
        for (const auto& actor : enemies) {
            actor->SetRemove(true);
        }
        for (const auto& actor : others) {
            actor->SetRemove(true);
        }
        removeAll({caster, friendly});
    }
}

// ---- the cure -------------------------------------------------------------------------------

TEST_F(SoldierSkillTest, CureNeedsAFriendAtNinetyPercentOrLess) {
    setMap(1001);
    auto caster = dummy(tileCentre(4, 3), false);
    auto scratched = dummy(tileCentre(5, 3), false);
    // At 950 of 1000 this friend is at 95 percent, too healthy to trigger the cure alone.
    scratched->SetCurHp(950);
    auto cure = make<AngelCure>(caster.get(), kCure);
    EXPECT_FALSE(cure->IsTriggered());
    auto wounded = dummy(tileCentre(6, 3), false);
    wounded->SetCurHp(500);
    cure->Update(1);
    ASSERT_TRUE(cure->IsTriggered());
    // The 90 percent limit decides only whether to cast. Once a worse wounded friend is there, the
    // list also takes the one at 95 percent, with the most wounded first.
    EXPECT_EQ(cure->FindWounded(), (std::vector<ActorBase*>{wounded.get(), scratched.get()}));

    // Healed meanwhile: nothing is cast and the skill stays ready.
    scratched->SetCurHp(1000);
    wounded->SetCurHp(1000);
    // The wounded are looked for again at the cast. With none left it returns false, but the end
    // callback still runs.
    EXPECT_FALSE(cure->Execute(countEnd()));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(cure->GetCDTime(), cure->GetCD());
}

TEST_F(SoldierSkillTest, SeniorCureHealsFourAlongAChain) {
    setMap(1001);
    auto caster = dummy(tileCentre(4, 3), false);
    const double shares[] = {0.6, 0.3, 0.95, 0.5, 0.4, 0.7};
    std::vector<std::shared_ptr<Actor>> friends;
    for (int i = 0; i < 6; ++i) {
        // The friends stand in two rows of three: indices 0 to 2 in row 2 and 3 to 5 in row 4, in
        // columns 3 to 5.
        friends.push_back(dummy(tileCentre(3 + i % 3, 2 + i / 3 * 2), false));
        friends.back()->SetCurHp(1000 * shares[i]);
    }
    auto cure = make<AngelCure>(caster.get(), kSeniorCure);
    ASSERT_TRUE(cure->IsSenior());
    ASSERT_TRUE(cure->IsTriggered());
    cure->Execute(countEnd());
    std::vector<std::vector<double>> hp;  // soon after the end of the cast and every 0.2 s
    // Single frames are ticked so that the health can be read between two links of the chain.
    // Samples fall on frames 40, 52, 64 and 76, one for each of the four heals, and the next would
    // be frame 88, after the loop.
    for (int frame = 1; frame <= 84; ++frame) {
        tick(GameDataManager::kFixedFrameTime);
        if (frame >= 40 && (frame - 40) % 12 == 0) {  // soon after 0.6, 0.8, 1.0 and 1.2 s
            hp.emplace_back();
            for (const auto& unit : friends) {
                hp.back().push_back(unit->GetCurHp());
            }
        }
    }
    EXPECT_EQ(ended, 1);
    const std::vector<std::vector<double>> expected = {
        {600, 420, 950, 500, 400, 700},   // the most wounded, 10 % + 20
        {660, 420, 950, 500, 400, 700},   // then half as much along the chain
        {660, 420, 1000, 500, 400, 700},  // (up to the maximum)
        {660, 420, 1000, 560, 400, 700},
    };
    // The first heal gives 10 percent of 1000 plus 20, so 300 becomes 420. Each link then gives
    // half of that, 60: 600 becomes 660, 950 stops at 1000 and 500 becomes 560. The friend at 400
    // gets nothing, so the chain does not go by who is worst off.
    EXPECT_EQ(hp, expected);
    std::vector<std::pair<int, int>> links;  // owner and target of each link shown
    // The links are read from the fixture's list of effects seen, as they may already have left
    // the map. Four healed friends need three links, each starting where the last one ended.
    for (const auto& effect : seen) {
        if (effect->GetID() == 62) {
            links.emplace_back(*effect->GetSelfActorTag(), *effect->GetTargetActorTag());
        }
    }
    const std::vector<std::pair<int, int>> chain = {{friends[1]->getTag(), friends[0]->getTag()},
                                                    {friends[0]->getTag(), friends[2]->getTag()},
                                                    {friends[2]->getTag(), friends[3]->getTag()}};
    EXPECT_EQ(links, chain);
}

// ---- the self-improvement -------------------------------------------------------------------

TEST_F(SoldierSkillTest, ImproveSelfBuffsTheCasterHalfASecondAfterTheCast) {
    setMap(1001);
    auto caster = dummy(tileCentre(4, 3), false);
    auto improve = make<ImproveSelf>(caster.get(), kImprove);
    // No enemy is on the map, so this skill needs no target to trigger.
    EXPECT_TRUE(improve->IsTriggered());
    EXPECT_TRUE(improve->Execute(countEnd()));
    EXPECT_EQ(improve->GetCDTime(), 0);
    // The buff is due at 0.5 seconds, so it is looked for just before, at 0.4, and just after, at
    // 0.6. The cooldown has been running since the cast.
    tick(0.4f);
    EXPECT_TRUE(held(caster.get()).empty());
    tick(0.2f);
    EXPECT_EQ(held(caster.get()), std::vector<int>{kAtkBuff});
    EXPECT_EQ(ended, 1);
}

// ---- in a fight -----------------------------------------------------------------------------

TEST_F(SoldierSkillTest, EachSkillIsCastByAUnitInAFight) {
    setMap(1001);
    for (int id : {kRush, kVolley, kFlash, kAim, kMark, kSheep, kShield, kTaunt, kCure, kSeniorCure,
                   kImprove}) {
        SCOPED_TRACE(id);
        // Unlike the dummies, this unit runs its own state machine. The skill under test comes
        // first in the record and so has the better priority, with melee to fall back on.
        auto caster = spawnUnit(tileCentre(4, 3), {id, kMelee});
        auto wounded = dummy(tileCentre(3, 3), false);
        // One setting has to satisfy every skill: the friend at 300 gives the cures something to
        // heal, three enemies fill the volley's count and outnumber the caster's side of two for
        // the taunt, and as archers they draw the rush.
        wounded->SetCurHp(300);
        std::vector<std::shared_ptr<Actor>> enemies;
        for (int row : {2, 3, 4}) {
            enemies.push_back(dummy(tileCentre(6, row), true, td::CareerType::Archer));
        }
        SkillBase* skill = caster->GetSkillManager()->GetSkill(id);
        ASSERT_TRUE(skill);
        tick(3);
        // A cooldown that is still short of its full time shows that the unit cast the skill
        // itself. This holds only while the cooldowns outlast the rest of the three seconds.
        EXPECT_LT(skill->GetCDTime(), skill->GetCD());
        removeAll({caster, wounded, enemies[0], enemies[1], enemies[2]});
    }
}

}  // namespace skilltest
