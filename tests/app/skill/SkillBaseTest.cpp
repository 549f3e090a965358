// The skill base: cool-down with the owner's change, the check gap, the cast and its floating
// name, the blow and its debuffs, the knock-back against walls, the skill point, and what a
// skill lets go of.
#include "SkillFixture.h"

#include "app/effect/EffectManager.h"

#include <cmath>
#include <map>
#include <set>

namespace skilltest {

namespace {

// Seconds of 0.1-s updates until the skill is ready (at most 40 s).
double secondsUntilReady(SkillBase& skill) {
    // Counts in whole steps of 0.1 s and gives 0 for a skill that is ready already. The 40-s cap
    // ends the loop for a skill that never gets ready, so the caller's check fails instead of the
    // test hanging.
    double seconds = 0;
    while (!skill.IsCDOver() && seconds < 40) {
        skill.Update(0.1f);
        seconds += 0.1;
    }
    return seconds;
}

}  // namespace

TEST_F(SkillTest, CooldownFollowsTheOwnersChange) {
    struct Case {
        // Percent added to the record's 10 s: 50 gives 15 s, -50 gives 5 s, and -100 or less gives
        // 0, not a negative time.
        double vary;
        // A new skill starts with at most 10 s on its counter, so only the lengthened cool-down of
        // 15 s leaves a wait, of 5 s.
        double readyAtStart;  // seconds until a new skill is ready
        double readyAfterCast;
    };
    const Case cases[] = {{0, 0, 10}, {50, 5, 15}, {-50, 0, 5}, {-100, 0, 0}, {-150, 0, 0}};
    setMap(1001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vary);
        auto unit = spawnUnit(tileCentre(5, 3));
        unit->SetSkillCDVary(c.vary);
        // The change is set on the unit before the skill is made, because the starting counter is
        // checked before any update runs.
        auto skill = std::make_shared<SkillBase>(unit.get(), kTenSeconds, Record(kTenSeconds));
        EXPECT_EQ(skill->GetCDTime(), std::min(10.0, skill->GetCD()));
        EXPECT_NEAR(secondsUntilReady(*skill), c.readyAtStart, 0.05);

        EXPECT_TRUE(skill->Execute());
        EXPECT_EQ(skill->GetCDTime(), 0);
        EXPECT_NEAR(secondsUntilReady(*skill), c.readyAfterCast, 0.05);
        // Ten more seconds after the skill is ready; a counter without a stop would end well above
        // GetCD().
        for (int i = 0; i < 100; ++i) {
            skill->Update(0.1f);
        }
        EXPECT_EQ(skill->GetCDTime(), skill->GetCD());  // stops growing at the cool-down
    }
}

// The cool-down here is 10 s plus 50 percent, so 1000 is cut to 15. After OnExit there is no owner
// to take the change from, and GetCD falls back to the record's 10.
TEST_F(SkillTest, SetCdTimeMakesReadyAndTheRecordCooldownOutlivesTheOwner) {
    setMap(1001);
    auto unit = spawnUnit(tileCentre(5, 3));
    unit->SetSkillCDVary(50);
    auto skill = std::make_shared<SkillBase>(unit.get(), kTenSeconds, Record(kTenSeconds));
    skill->Execute();
    skill->SetCDTime(1000);
    EXPECT_TRUE(skill->IsCDOver());
    EXPECT_EQ(skill->GetCDTime(), 15);
    skill->OnExit();
    EXPECT_EQ(skill->GetActor(), nullptr);
    EXPECT_EQ(skill->GetCD(), 10);
}

TEST_F(SkillTest, CheckGapClosesTheSkillForOneSecond) {
    setMap(1001);
    auto unit = spawnUnit(tileCentre(5, 3));
    auto skill = std::make_shared<SkillBase>(unit.get(), kTenSeconds, Record(kTenSeconds));
    EXPECT_TRUE(skill->IsTriggered());
    // Starts the gap without touching the cool-down: IsCDOver stays true while IsTriggered turns
    // false, so IsTriggered needs both.
    skill->ResetCheckTime();
    EXPECT_TRUE(skill->IsCDOver());
    EXPECT_FALSE(skill->IsTriggered());
    skill->Update(0.5f);
    EXPECT_FALSE(skill->IsTriggered());
    skill->Update(0.5f);
    EXPECT_TRUE(skill->IsTriggered());
    skill->Execute();
    // Five seconds are more than the one-second gap but only half of the cool-down the cast has
    // restarted.
    skill->Update(5);
    EXPECT_FALSE(skill->IsTriggered());  // the gap is open, the cool-down is not
}

TEST_F(SkillTest, CastPlaysOneOfItsAnimationsAndFloatsTheNameWhenAsked) {
    setMap(1001);
    auto unit = spawnUnit(tileCentre(5, 3));
    std::map<std::string, int> played;
    auto three = std::make_shared<SkillBase>(unit.get(), kThreeNames, Record(kThreeNames));
    // An even pick plays each name about 30 times in 90 casts; the bound of 15 leaves room for
    // chance but still catches a name that is rarely or never picked.
    for (int i = 0; i < 90; ++i) {
        three->Execute();
        ++played[unit->GetPlayingName()];
    }
    // Must come before the loop below, since played[name] inserts a missing name and would hide it
    // from the size check. A fourth name would fail here too.
    EXPECT_EQ(played.size(), 3u);
    for (const char* name : {"a1", "a2", "a3"}) {
        EXPECT_GE(played[name], 15) << name;
    }

    const std::string tag = std::to_string(unit->getTag());
    // Only the word "1" floats the name, so three casts leave a single entry, made of the kind and
    // the unit's tag.
    for (int id : {kNamed, kMelee, 9}) {  // words "1", "0" and ""
        std::make_shared<SkillBase>(unit.get(), id, Record(id))->Execute();
    }
    EXPECT_EQ(words, std::vector<std::string>{"named " + tag});
}

TEST_F(SkillTest, CastEndsWithStandAndTheEndCallback) {
    setMap(1001);
    auto unit = spawnUnit(tileCentre(5, 3));
    auto skill = std::make_shared<SkillBase>(unit.get(), kTenSeconds, Record(kTenSeconds));
    int ended = 0;
    skill->Execute([&] { ++ended; });
    EXPECT_EQ(unit->GetPlayingName(), "attack");
    // The fixture's "attack" lasts 0.6 s, so 0.7 s is just past its end, when the callback has run
    // once and the figure stands again.
    tick(0.7f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(unit->GetPlayingName(), "stand");

    // Without an owner the cast is over at once.
    skill->OnExit();
    EXPECT_TRUE(skill->Execute([&] { ++ended; }));
    EXPECT_EQ(ended, 2);
}

TEST_F(SkillTest, MustHitBlowNeverMissesAndItsDebuffsNeedALiveBuffableTarget) {
    setMap(1001);
    auto owner = spawnUnit(tileCentre(5, 3));
    auto dodger = spawnUnit(tileCentre(6, 3), {}, true, 100);
    auto skill = std::make_shared<SkillBase>(owner.get(), kBuffing, Record(kBuffing));
    owner->SetEnemy(dodger.get());
    // Attack 100 at ratio 100 against defence 0 takes 100 HP a blow, 1000 to 500 in five, although
    // the target dodges at 100 percent. The defence buff it receives is a percentage of 0 and
    // leaves the damage alone.
    for (int i = 1; i <= 5; ++i) {
        skill->Hit();
        EXPECT_EQ(dodger->GetCurHp(), 1000 - 100 * i);
    }
    // Each buff is listed once after five blows, so a repeated hit does not pile up copies.
    EXPECT_EQ(held(dodger.get()), (std::vector<int>{kAtkBuff, kDefBuff}));
    EXPECT_NE(EffectManager::GetInstance()->GetEffectById(24), nullptr);  // the hit mark

    auto dead = spawnUnit(tileCentre(7, 3), {}, true);
    dead->SetCurHp(0);
    auto gate = registry()->CreateActor(td::ActorType::Door, 0, true);  // takes no buffs
    gate->setPosition(tileCentre(8, 3));
    addToMap(gate);
    // Calls DidHit directly, without a blow before it, so that only its own refusals count: a
    // target with 0 HP, one that takes no buffs, and null, which must not crash.
    skill->DidHit(dead.get());
    skill->DidHit(gate.get());
    skill->DidHit(nullptr);
    EXPECT_TRUE(held(dead.get()).empty());
    EXPECT_TRUE(held(gate.get()).empty());
}

TEST_F(SkillTest, HitBackShortensThePushUntilTheLineIsWalkable) {
    setMap(1001);
    // Row 0 of the lane is rock (y below 32): a push down from y 62 walks 30 pixels at most.
    auto owner = spawnUnit({176, 150});
    auto target = spawnUnit({176, 62});
    auto skill = std::make_shared<SkillBase>(owner.get(), kMelee, Record(kMelee));
    // The full push would end at y -38, inside the rock; the shortened one ends at 32, still
    // walkable. At 500 pixels a second the target is near y 37 after the first 0.05 s.
    skill->HitBack(target.get(), 100);
    EXPECT_TRUE(target->IsBeingHitback());
    tick(0.05f);
    EXPECT_GT(target->getPositionY(), 32.f);  // 30 pixels take 0.06 s
    tick(0.05f);
    EXPECT_FLOAT_EQ(target->getPositionY(), 32.f);
    EXPECT_FALSE(target->IsBeingHitback());

    // Inside the rock no line is walkable: the target stays.
    auto stuck = spawnUnit({300, 16});
    auto above = spawnUnit({300, 100});
    std::make_shared<SkillBase>(above.get(), kMelee, Record(kMelee))->HitBack(stuck.get(), 100);
    tick(0.3f);
    EXPECT_EQ(stuck->getPosition(), engine::Vec2(300, 16));
}

TEST_F(SkillTest, SecondHitBackTakesOverFromWhereTheFirstStands) {
    setMap(1001);
    auto owner = spawnUnit({100, 128});
    auto target = spawnUnit({200, 128});
    auto skill = std::make_shared<SkillBase>(owner.get(), kMelee, Record(kMelee));
    skill->HitBack(target.get(), 100);
    // A tenth of a second covers 50 of the 100 pixels, from 200 to about 250.
    tick(0.1f);
    float halfway = target->getPositionX();
    EXPECT_NEAR(halfway, 250, 5);
    // The new push is measured from where the target stands, so it ends near 350; adding it to the
    // first push's goal would give 400.
    skill->HitBack(target.get(), 100);
    tick(0.3f);
    EXPECT_NEAR(target->getPositionX(), halfway + 100, 0.5);
    EXPECT_FALSE(target->IsBeingHitback());
}

// With both on one spot the difference of their positions is zero and has no direction;
// normalizing it would give NaN. The owner's facing decides instead, its enum value serving as the
// sign of the 100 pixels.
TEST_F(SkillTest, HitBackOfATargetOnTheOwnersSpotGoesTheWayTheOwnerFaces) {
    setMap(1001);
    for (td::DirType facing : {td::DirType::Left, td::DirType::Right}) {
        auto owner = spawnUnit({400, 128});
        auto target = spawnUnit({400, 128});
        owner->SetDirType(facing);
        std::make_shared<SkillBase>(owner.get(), kMelee, Record(kMelee))
            ->HitBack(target.get(), 100);
        tick(0.3f);
        EXPECT_FALSE(std::isnan(target->getPositionX()));
        EXPECT_FLOAT_EQ(target->getPositionX(), 400 + 100 * float(int(facing)));
        // Takes the pair off the map before the next facing puts a new pair on the same spot; the
        // tick lets the removal happen.
        owner->SetRemove(true);
        target->SetRemove(true);
        tick(0.1f);
    }
}

TEST_F(SkillTest, SkillPointIsTheEnemyOnArenaMapsAndTheChosenPointElsewhere) {
    for (int mission : {1001, 1004}) {  // a campaign map, an arena map
        SCOPED_TRACE(mission);
        setMap(mission);
        // The chosen point and the enemy are both set in both rounds, so the result shows which
        // one the map kind prefers, not which one happened to exist.
        battle()->SetSkillTarget({300, 100});
        auto owner = spawnUnit(tileCentre(3, 3));
        auto enemy = spawnUnit(tileCentre(9, 4), {}, true);
        owner->SetEnemy(enemy.get());
        auto skill = std::make_shared<SkillBase>(owner.get(), kMapSkill, Record(kMapSkill));
        EXPECT_EQ(skill->GetSkillPos(),
                  mission == 1004 ? enemy->getPosition() : engine::Vec2(300, 100));
    }
}

TEST_F(SkillTest, SkillLetsGoOfItsOwnerAndTargets) {
    setMap(1001);
    auto unit = spawnUnit(tileCentre(5, 3), {kMelee, kTenSeconds});
    auto other = spawnUnit(tileCentre(6, 3));
    // Weak pointers only watch: a shared one held by the test would keep the skill alive and make
    // the last check fail.
    std::weak_ptr<SkillBase> melee = unit->GetSkillManager()->GetSkill(kMelee)->shared_from_this();
    melee.lock()->SetTargets({other.get()});
    EXPECT_EQ(melee.lock()->GetTargets(), std::vector<ActorBase*>{other.get()});

    std::weak_ptr<ActorBase> gone = other;
    other->SetRemove(true);
    other.reset();
    tick(0.5f);
    // Stops the test here if the target still lives, because an emptied target list would then
    // prove nothing.
    ASSERT_TRUE(gone.expired());
    EXPECT_TRUE(melee.lock()->GetTargets().empty());

    std::weak_ptr<ActorBase> owner = unit;
    unit->SetRemove(true);
    unit.reset();
    tick(0.5f);
    // Owner and skill must both be gone; if they held each other by shared pointers, neither would
    // expire.
    EXPECT_TRUE(owner.expired());
    EXPECT_TRUE(melee.expired());
}

}  // namespace skilltest
