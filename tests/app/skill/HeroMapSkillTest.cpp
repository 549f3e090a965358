// Hero map skills: the ratio by map type, the impact reports, the fields and their buffs, the
// freezing throw, the strikes of the fury, the airship and the mates' buffing.
#include "app/actor/FangYuTa.h"
#include "app/actor/skill/AreaSkill.h"
#include "app/actor/skill/ExtremeCold.h"
#include "app/actor/skill/ImproveMate.h"
#include "app/actor/skill/JusticeTrial.h"
#include "app/actor/skill/OriginalFury.h"
#include "app/actor/skill/SteelySky.h"
#include "app/effect/AirshipEffect.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/effect/attribute/DelayAttribute.h"
#include "app/effect/attribute/PlaceAttribute.h"

#include "HeroSkillFixture.h"

#include <cmath>

namespace skilltest {

namespace {

constexpr int kArea = 4001;
constexpr int kCold = 4012;
constexpr int kJustice = 4014;
constexpr int kFury = 2055;
constexpr int kAirship = 4010;
constexpr int kMates = 4016;
constexpr int kLoopingField = 129;  // a shipped effect that stays until it is removed
constexpr int kBlast = 22;
constexpr int kFireStrike = 301;    // waits, comes from 240 px left of its point, strikes
constexpr int kBurningField = 303;  // strikes, then gives its buffs to foes inside for 5 s
constexpr int kAirshipEffect = 83;
constexpr int kBomb = 84;

using Actors = std::vector<ActorBase*>;

}  // namespace

class HeroMapSkillTest : public HeroSkillTest {
protected:
    /// A hero at (10, 3) on the plain lane with a map skill of `info`, the skill point at
    /// (14, 3).
    template <class T>
    std::shared_ptr<T> castable(SkillInfo info, int mission = kPlainMission) {
        // The map comes first, so that the hero is spawned on the map of this case. Tests that
        // loop over cases call this once per round and get a new hero and skill each time.
        setMap(mission);
        hero = spawnHero(tileCentre(10, 3));
        hero->SetCanAttack(false);  // it casts when the test says
        // Four columns to the right of the hero. A test that wants another point sets it after
        // this call and before Execute.
        battle()->SetSkillTarget(tileCentre(14, 3));
        return give<T>(*hero, info);
    }

    // Holds the caster for as long as the test uses the skill; the next castable call replaces it.
    std::shared_ptr<Hero> hero;
};

TEST_F(HeroMapSkillTest, RatioIsHalvedOnArenaAndGuildWarMapsOnly) {
    struct Case {
        int mission;
        double factor;
    };
    const Case maps[] = {
        {kPlainMission, 1}, {kArenaMission, 0.5}, {kGuildWarMission, 0.5}, {kRobMission, 1}};
    for (const Case& map : maps) {
        // With a ratio of 120 the arena and guild war maps give 60 and the other two keep 120. The
        // mates' skill stays at 120 on all four. Asking for the SkillBase type lets one loop cover
        // the different skill classes.
        for (int id : {kArea, kCold, kJustice, kFury, kAirship, kMates}) {
            SCOPED_TRACE(testing::Message() << "mission " << map.mission << ", skill " << id);
            SkillInfo info = heroRecord(id);
            info.damage_ratio = 120;
            auto skill = castable<SkillBase>(info, map.mission);
            EXPECT_DOUBLE_EQ(skill->GetSkillRatio(), id == kMates ? 120 : 120 * map.factor);
        }
    }
}

TEST_F(HeroMapSkillTest, FieldRatioTakesTheCastersChangeOfTheCast) {
    for (int id : {kArea, kFury}) {
        SCOPED_TRACE(id);
        auto skill = castable<AreaSkill>(heroRecord(id));
        hero->SetSkillRatioVary(50);
        EXPECT_DOUBLE_EQ(skill->GetSkillRatio(), 100);  // copied at the cast, not before
        skill->Execute();
        hero->SetSkillRatioVary(-50);  // later changes wait for the next cast
        // The field skill keeps the 50 it copied at Execute: 100 becomes 150, where reading the
        // hero's present value of -50 would give 50. The fury does not take the change at all and
        // stays at 100.
        EXPECT_DOUBLE_EQ(skill->GetSkillRatio(), id == kArea ? 150 : 100);
    }
}

TEST_F(HeroMapSkillTest, EachImpactReportsWhereItLandedOnce) {
    for (int id : {kArea, kCold, kFury}) {
        SCOPED_TRACE(id);
        auto skill = castable<AreaSkill>(heroRecord(id));
        auto target = spawnDummy(tileCentre(14, 3));
        // The Ptr holds the effect while its raw pointer goes into both DidHit calls. The reported
        // position has to be the one given here, (300, 120).
        engine::Ptr<EffectBase> blast =
            EffectManager::GetInstance()->CreateEffect(kBlast, hero.get(), nullptr, {300, 120});
        facts.clear();
        // A null target stands for the impact itself and makes the report. The hit on the dummy
        // that follows must not add a second one, or a blast over five foes would count as several
        // impacts.
        skill->DidHit(nullptr, blast.get());  // the impact, before its hits
        skill->DidHit(target.get(), blast.get());
        // Has to stop the test on failure, since back() on an empty list is undefined.
        ASSERT_EQ(factsOf(td::ConditionType::MapGunFire), 1);
        const TriggerEvent& fact = facts.back();
        EXPECT_EQ(fact.Get("pos").get("x").asNumber(), 300);
        EXPECT_EQ(fact.Get("pos").get("y").asNumber(), 120);
        EXPECT_EQ(fact.Get("size").get("width").asNumber(), 200);
        EXPECT_EQ(fact.Get("size").get("height").asNumber(), 100);
    }
}

TEST_F(HeroMapSkillTest, FieldBuffsWhoStandsInItAndEachFieldTakesBackOnlyItsOwn) {
    SkillInfo info = heroRecord(kArea);
    info.atk_effect = kLoopingField;
    // The field's buffs sit in the second group, after the semicolon; the first group is left
    // empty.
    info.buff_id = groups(";1");
    auto skill = castable<AreaSkill>(info);
    auto first = spawnDummy(tileCentre(14, 3));
    auto second = spawnDummy(tileCentre(15, 3));
    auto tower = spawnTower(kShellTower, tileCentre(14, 4));

    skill->Execute();
    EffectBase* field = skill->GetTerrainEffect();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPosition(), tileCentre(14, 3));
    // Each report carries the full list of those inside. Whoever is new to the list gets the
    // buffs, and whoever is missing from it loses them, so leaving is never reported separately.
    skill->DidCollide(Actors{first.get(), second.get(), tower.get()}, field);
    EXPECT_EQ(held(first.get()), std::vector<int>{kAtkBuff});
    EXPECT_EQ(held(second.get()), std::vector<int>{kAtkBuff});
    skill->DidCollide(Actors{first.get()}, field);  // the second one stepped out
    EXPECT_TRUE(held(second.get()).empty());
    skill->DidCollide(Actors{first.get(), second.get()}, field);
    EXPECT_EQ(held(second.get()), std::vector<int>{kAtkBuff});

    // A recast: the new field buffs before the old one has left the map; the old one takes
    // back its own buffs only, and what it still reports counts no more.
    skill->Execute();
    // Between the recast and the next tick both fields exist. The old one is marked for removal
    // but can still report, so its raw pointer is used here and not after the tick.
    EffectBase* next = skill->GetTerrainEffect();
    ASSERT_NE(next, field);
    EXPECT_TRUE(field->IsRemove());
    skill->DidCollide(Actors{first.get()}, next);
    skill->DidCollide(Actors{}, field);
    tick(0.1f);
    // The first dummy had a buff from each field and keeps the one from the new field. Had the old
    // field's empty report counted for the new one, this buff would be gone too. The second dummy
    // was in the old field only and ends with none.
    EXPECT_EQ(held(first.get()), std::vector<int>{kAtkBuff});
    EXPECT_TRUE(held(second.get()).empty());
    EXPECT_EQ(skill->GetTerrainEffect(), next);

    // A field that leaves the map takes its buffs along.
    next->SetRemove();
    tick(0.1f);
    // The skill must drop its pointer along with the field, or a later call would reach an effect
    // that is gone.
    EXPECT_EQ(skill->GetTerrainEffect(), nullptr);
    EXPECT_TRUE(held(first.get()).empty());
}

TEST_F(HeroMapSkillTest, JudgingFieldBuffsFriendsAndFoesOncePerStay) {
    SkillInfo info = heroRecord(kJustice);
    info.atk_effect = kLoopingField;
    // Friends get this list, one lasting and one timed buff, while foes get the second group of
    // buff_id.
    info.get_buff_id = {kAtkBuff, kTimedAtkBuff};
    info.buff_id = groups(";2");
    auto skill = castable<JusticeTrial>(info);
    auto ally = spawnUnit(tileCentre(14, 3));
    auto foe = spawnDummy(tileCentre(15, 3));
    skill->Execute();
    EffectBase* field = skill->GetTerrainEffect();

    skill->DidCollide(Actors{ally.get(), foe.get()}, field);
    EXPECT_EQ(held(ally.get()), (std::vector<int>{kAtkBuff, kTimedAtkBuff}));
    EXPECT_EQ(held(foe.get()), std::vector<int>{kDefBuff});
    // Both buffs of the ally are of the AtkAdd type, and the timed one was added last, so back()
    // is that one. Comparing the buff object itself shows that a second report neither adds a buff
    // nor replaces the running one, which would restart its time.
    auto timed = buffs()->GetBuffByTag(ally->getTag()).at(td::BuffType::AtkAdd).back();
    skill->DidCollide(Actors{ally.get(), foe.get()}, field);  // still inside: nothing new
    EXPECT_EQ(buffs()->GetBuffByTag(ally->getTag()).at(td::BuffType::AtkAdd).back(), timed);

    skill->DidCollide(Actors{}, field);  // both left: the lasting buffs end, the timed one runs on
    EXPECT_EQ(held(ally.get()), std::vector<int>{kTimedAtkBuff});
    EXPECT_TRUE(held(foe.get()).empty());
}

TEST_F(HeroMapSkillTest, FreezingBlastThrowsMovableActorsAwayFromTheSkillPoint) {
    struct Case {
        const char* name;
        engine::Vec2 at;
        td::DirType casterFacing;
        bool boss;
        engine::Vec2 way;  // the unit direction of the throw (0, 0: not thrown)
        std::vector<float> lengths;
    };
    const engine::Vec2 point = tileCentre(14, 3);
    // The way runs from the skill point to the target: column 14 to 16 gives (1, 0). A target on
    // the point itself has no such direction, so the caster's facing decides, here left. The throw
    // takes one of three lengths, hence the list; next to the rock it ends after 10 px whichever
    // was drawn.
    const Case cases[] = {
        {"beside the point", tileCentre(16, 3), td::DirType::Right, false, {1, 0}, {20, 50, 80}},
        {"on the point", point, td::DirType::Left, false, {-1, 0}, {20, 50, 80}},
        {"against the rock", tileCentre(14, 1), td::DirType::Right, false, {0, -1}, {10}},
        {"a boss", tileCentre(16, 3), td::DirType::Right, true, {0, 0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto skill = castable<ExtremeCold>(heroRecord(kCold));
        hero->SetDirType(c.casterFacing);
        skill->Execute();
        std::shared_ptr<Actor> target = c.boss ? spawnMonster(9010, c.at) : spawnDummy(c.at);
        target->SetCanAttack(false);
        skill->DidHit(target.get(), nullptr);
        // The throw moves the target without putting it into the hitback state.
        EXPECT_FALSE(target->IsBeingHitback());
        tick(0.3f);
        engine::Vec2 moved = target->getPosition() - c.at;
        float length = std::hypot(moved.x, moved.y);
        EXPECT_TRUE(std::any_of(c.lengths.begin(), c.lengths.end(), [&](float l) {
            return std::fabs(l - length) < 0.01f;
        })) << length;
        // The boss does not move, and dividing by its length of 0 would give no direction to
        // compare.
        if (length > 0) {
            EXPECT_NEAR(moved.x / length, c.way.x, 1e-4);
            EXPECT_NEAR(moved.y / length, c.way.y, 1e-4);
        }
    }
}

TEST_F(HeroMapSkillTest, MatesWithinReachAreBuffedHalfASecondIntoTheCast) {
    SkillInfo info = heroRecord(kMates);
    info.range_long = 200;
    info.range_high = 100;  // reach: the square root of 20000, about 141 px
    info.buff_id = groups("1");
    auto skill = castable<ImproveMate>(info);
    const engine::Vec2 at = hero->getPosition();
    // 100 px along both axes is exactly the square root of 20000, so the limit itself counts as
    // within reach. The next unit, at 142 px, is just past it. The foe is near enough, but on the
    // other side.
    auto near = spawnUnit(at + engine::Vec2(100, 100));
    auto far = spawnUnit(at + engine::Vec2(142, 0));
    auto foe = spawnDummy(at + engine::Vec2(50, 0));
    skill->Execute();
    // Nothing yet at 0.4 s; at 0.6 s the caster itself is buffed along with its mates.
    tick(0.4f);
    EXPECT_TRUE(held(hero.get()).empty());
    tick(0.2f);
    EXPECT_EQ(held(hero.get()), std::vector<int>{kAtkBuff});
    EXPECT_EQ(held(near.get()), std::vector<int>{kAtkBuff});
    EXPECT_TRUE(held(far.get()).empty());
    EXPECT_TRUE(held(foe.get()).empty());
}

TEST_F(HeroMapSkillTest, FuryStrikesFifteenTimesATenthOfASecondApart) {
    struct Case {
        const char* name;
        engine::Vec2 point;
        double width, height;
        float placeX;  // where each strike comes from, from its point
    };
    const Case cases[] = {
        {"right of the caster", tileCentre(14, 3), 400, 200, -240},
        {"left of the caster", tileCentre(6, 3), 400, 200, 240},
        {"an area without width", tileCentre(14, 3), 0, 200, -240},
        {"an area without height", tileCentre(14, 3), 400, 0, -240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillInfo info = heroRecord(kFury);
        info.atk_effect = kFireStrike;
        info.range_long = c.width;
        info.range_high = c.height;
        auto skill = castable<OriginalFury>(info);
        // Replaces the point that castable has set; Execute reads it at the cast.
        battle()->SetSkillTarget(c.point);
        facts.clear();
        skill->Execute();
        std::vector<EffectBase*> strikes = effectsOf(kFireStrike);
        ASSERT_EQ(strikes.size(), std::size_t(OriginalFury::kStrikes));
        // The first strike lands exactly on the point; the others may land anywhere within half
        // the width and half the height of it. With a width or height of 0 that offset has to be
        // 0, and the cast must still work.
        EXPECT_EQ(strikes.front()->getPosition(), c.point);
        for (std::size_t i = 0; i < strikes.size(); ++i) {
            SCOPED_TRACE(i);
            engine::Vec2 offset = strikes[i]->getPosition() - c.point;
            EXPECT_LE(std::fabs(offset.x), c.width / 2);
            EXPECT_LE(std::fabs(offset.y), c.height / 2);
            for (const auto& attribute : strikes[i]->GetAttributes()) {
                if (auto* delay = dynamic_cast<DelayAttribute*>(attribute.get())) {
                    // The strikes are all created at the cast and differ in their delay: 0.1 s for
                    // the first, 1.5 s for the fifteenth.
                    EXPECT_NEAR(delay->GetDelayTime(), 0.1 * double(i + 1), 1e-9);
                }
                if (auto* place = dynamic_cast<PlaceAttribute*>(attribute.get())) {
                    // The start lies on the caster's side of the point: 240 px to its left when
                    // the point is right of the caster, and to its right otherwise.
                    EXPECT_EQ(place->m_pos->x, c.placeX);
                }
            }
        }
        // The fury leaves no lasting field, so there is none for the skill to follow.
        EXPECT_EQ(skill->GetTerrainEffect(), nullptr);
        // Twice the longest delay of 1.5 s, enough for the last strike to land and its effect to
        // go. One impact report per strike is expected, counted from the clear before the cast.
        tick(3);
        EXPECT_EQ(factsOf(td::ConditionType::MapGunFire), OriginalFury::kStrikes);
        EXPECT_TRUE(effectsOf(kFireStrike).empty());
    }
}

TEST_F(HeroMapSkillTest, BurningFieldStrikesOnceAndBuffsTheFoesStandingInIt) {
    SkillInfo info = heroRecord(kArea);
    info.atk_effect = kBurningField;
    info.buff_id = groups(";1");
    auto skill = castable<AreaSkill>(info);
    auto foe = spawnDummy(tileCentre(14, 3));
    auto ally = spawnUnit(tileCentre(14, 4));
    // With the ally unable to attack, the foe's loss of HP below can come from the field's strike
    // alone.
    ally->SetCanAttack(false);
    skill->Execute();
    // From here the effect itself makes the hit and the collision reports, where the tests above
    // call DidHit and DidCollide by hand.
    tick(0.1f);
    EXPECT_LT(foe->GetCurHp(), foe->GetMaxHp());
    EXPECT_EQ(factsOf(td::ConditionType::MapGunFire), 1);
    tick(0.5f);
    EXPECT_EQ(held(foe.get()), std::vector<int>{kAtkBuff});
    EXPECT_TRUE(held(ally.get()).empty());
    // Moving the foe does not end the buff by itself; the field's next look at who is inside does,
    // so each move is followed by half a second.
    foe->setPosition(tileCentre(20, 3));
    tick(0.5f);
    EXPECT_TRUE(held(foe.get()).empty());
    foe->setPosition(tileCentre(14, 3));
    tick(0.5f);
    EXPECT_EQ(held(foe.get()), std::vector<int>{kAtkBuff});
    // 1.6 s have passed since the cast, so this ends at 6.6 s. The foe still stands inside, and
    // its buff has to go with the field.
    tick(5);  // the field's watch ends at 5 s and it fades away
    EXPECT_EQ(skill->GetTerrainEffect(), nullptr);
    EXPECT_TRUE(held(foe.get()).empty());
}

TEST_F(HeroMapSkillTest, AirshipFacesFromTheCasterToThePointAndBombsWithTheSkill) {
    // The hero stands in column 10, so the two columns put the point four to its right (direction
    // 1) and four to its left (direction -1).
    for (int column : {14, 6}) {
        SCOPED_TRACE(column);
        SkillInfo info = heroRecord(kAirship);
        info.atk_effect = kAirshipEffect;
        auto skill = castable<SteelySky>(info);
        battle()->SetSkillTarget(tileCentre(column, 3));
        skill->Execute();
        std::vector<EffectBase*> ships = effectsOf(kAirshipEffect);
        ASSERT_EQ(ships.size(), 1u);
        auto* ship = dynamic_cast<AirshipEffect*>(ships.front());
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->getPosition(), tileCentre(column, 3));
        EXPECT_EQ(ship->GetDir(), column > 10 ? 1 : -1);
        EXPECT_EQ(ship->GetSkill(), skill);
        tick(1.5f);
        std::vector<EffectBase*> bombs = effectsOf(kBomb);
        ASSERT_FALSE(bombs.empty());
        // The bombs are effects of their own, created later by the ship. They have to carry the
        // ship's skill on, or their hits would not count as this skill's.
        EXPECT_EQ(bombs.front()->GetSkill(), skill);
    }
}

}  // namespace skilltest
