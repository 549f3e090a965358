// What is tested: waits (written, drawn from a range, none), sleeps woken by the map-skill
// trigger, new effects at an effect's place with its owner's numbers, switching off another
// attribute, and removing effects by id.
// Setup: effects on the fixture lane, stepped at 0.1 s; a trigger table with the wake-up and
// walk-over actions for the trigger tests.
#include "app/effect/attribute/DelayAttribute.h"
#include "app/effect/attribute/SleepAttribute.h"
#include "app/effect/attribute/WalkAttribute.h"
#include "app/net/NetLinks.h"
#include "app/trigger/TriggerConfig.h"
#include "app/trigger/TriggerManager.h"

#include "AttributeFixture.h"

#include <set>

namespace attrtest {
namespace {

using battletest::tileCentre;

/// Whether the effect `id` has been made (and not yet released).
bool made(EffectManager* manager, int id) {
    // The lookup still finds an effect that is flagged for removal, so this turns false only once
    // the manager has released it.
    return manager->GetEffectById(id) != nullptr;
}

TEST_F(AttributeTest, AWaitReleasesOneStepAfterItsTimeIsReached) {
    // The Animate has a timeNext of 0 and lets the Delay start at once, although it loops and does
    // not end. The Delay alone therefore decides when entry 11 appears.
    useTables(R"([{"id": 10, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1,
        "attrs": [{"type": "Animate", "animation": "animation", "loop": true, "timeNext": 0},
        {"type": "Delay", "timeNext": 0.1}, {"type": "NewEffect", "newID": 11, "timeNext": -1}]},
        {"id": 11, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1, "attrs": []}])");
    onMap(10, {100, 100});
    tick();  // 0.1 s counted
    EXPECT_FALSE(made(effects(), 11));
    tick();
    EXPECT_TRUE(made(effects(), 11));

    struct Case {
        const char* range;
        std::set<double> waits;
    };
    // The lower end is left out of the draw: 1 to 5 gives 2, 3, 4 and 5. The first range moves in
    // whole seconds, the narrow one in hundredths.
    const Case cases[] = {
        {R"({"min": 1, "max": 5})", {2, 3, 4, 5}},
        {R"({"min": 0, "max": 0.05})", {0.01, 0.02, 0.03, 0.04, 0.05}},
        {R"({"min": 2})", {7}},  // an incomplete range: the written wait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        useTables(entry(12, std::string(R"([{"type": "Delay", "timeNext": 7, "range": )") +
                                c.range + "}]"));
        std::set<double> waits;
        // Enough draws to see each value: if five are equally likely, the chance that a given one
        // is missed 200 times is 0.8 to the power of 200, about 4e-20.
        for (int i = 0; i < 200; ++i) {
            // The wait is already fixed at creation, so the effect needs neither a map nor a tick.
            engine::Ptr<EffectBase> effect = effects()->CreateEffect(12);
            // Rounded to hundredths, so that a value held in lower precision compares equal to the
            // literals of the expected set.
            waits.insert(std::round(
                             static_cast<DelayAttribute*>(effect->GetAttributes()[0].get())
                                 ->GetDelayTime() *
                             100) /
                         100);
            effect->SetRemove();
        }
        EXPECT_EQ(waits, c.waits);
    }
}

TEST_F(AttributeTest, AttributesThatNeverEndKeepAnEffectThatGoesWhenAllIsOver) {
    // Each link is followed by a Visible that hides the effect when it starts; the effect
    // removes itself once its whole chain is over.
    struct Case {
        const char* link;
        bool nextStarted;  ///< after 3 s
        bool removed;      ///< after 3 s
    };
    // The slowed Move starts at 100 and loses 100 a second, so it rests after 1 s and 100 * 100 /
    // (2 * 100) = 50 units, half of its way. The same Move without acc covers its 100 units in 1
    // s, well within the 3 s. The first case separates the two results: a timeNext of 0 starts the
    // next link, but the wait itself is not over, and so the effect stays.
    const Case cases[] = {
        // A wait of 0 lets the next start at once but is never over itself.
        {R"({"type": "Delay", "timeNext": 0})", true, false},
        {R"({"type": "Delay", "timeNext": 0.3})", true, true},
        {R"({"type": "Delay", "timeNext": -1})", false, false},
        {R"({"type": "Delay", "timeNext": -2})", false, false},
        // A move without speed, and one slowed to rest short of its point.
        {R"({"type": "Move", "speed": 0, "x": 100, "y": 0, "timeNext": -1})", false, false},
        {R"({"type": "Move", "speed": 100, "acc": -100, "x": 100, "y": 0, "timeNext": -1})", false,
         false},
        {R"({"type": "Move", "speed": 100, "x": 100, "y": 0, "timeNext": -1})", true, true},
        // A turn, or an orbit, with an end and no speed.
        {R"({"type": "Rotate", "angle": 45, "timeNext": -1})", false, false},
        {R"({"type": "Revolve", "angle": 90, "x": 0, "y": 100, "timeNext": -1})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        useTables(entry(10,
                        std::string("[") + c.link +
                            R"(, {"type": "Visible", "visible": false, "timeNext": -1}])",
                        "Skeleton", R"("overRemove": true)"));
        // The pointer keeps the effect readable in the cases where it has removed itself before
        // the checks.
        engine::Ptr<EffectBase> effect = onMap(10, {100, 100});
        ticks(30);
        EXPECT_EQ(!effect->isVisible(), c.nextStarted);
        EXPECT_EQ(effect->IsRemove(), c.removed);
        // Each case uses id 10 again under a new table, so the effect of this one is flagged and
        // released before the next begins.
        effect->SetRemove();
        tick();
    }
}

TEST_F(AttributeTest, NewEffectsComeWithTheOwnersNumbersOfTheFirstEffect) {
    std::shared_ptr<Actor> owner = unit(tileCentre(3, 3));
    std::shared_ptr<Actor> target = unit(tileCentre(12, 3), true);
    useTables(R"([{"id": 10, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1,
        "attrs": [{"type": "Delay", "timeNext": 0.3},
        {"type": "NewEffect", "newID": 11, "count": 2, "inherit": true, "zorder": -3,
         "timeNext": -1}]},
        {"id": 11, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1, "attrs": []}])");
    engine::Ptr<EffectBase> first = effects()->CreateEffect(10, owner.get(), target.get(), {200, 150});
    auto skill = std::make_shared<RecordingSkill>();
    first->SetSkill(skill);
    first->AddToMap(battle()->GetGameMap(), 50);
    // Read while the owner is still there; the new effects are compared with this number after it
    // has gone.
    const double atk = first->GetSelfActorParams()->atk;
    // With the owner out of the registry, its numbers can reach the new effects only through the
    // snapshot that the first effect took at creation.
    registry()->RemoveActor(owner.get());  // gone before the new effects come
    // The wait of 0.3 s lets go one step after it is reached, so five ticks of 0.1 s are enough.
    ticks(5);
    std::vector<EffectBase*> spawned;
    for (const auto& effect : effects()->GetEffects()) {
        if (effect->GetID() == 11) {
            // Borrowed pointers: the manager keeps these effects, and no tick runs between here
            // and the checks.
            spawned.push_back(effect.get());
        }
    }
    ASSERT_EQ(spawned.size(), 2u);
    for (EffectBase* effect : spawned) {
        EXPECT_EQ(effect->getPosition(), engine::Vec2(200, 150));
        EXPECT_EQ(effect->GetSelfActorParams()->atk, atk);
        EXPECT_EQ(effect->GetSkill(), skill);
        EXPECT_EQ(effect->GetTargetActor(), target.get());
        // The written order is added to that of the first effect: 50 + (-3) = 47.
        EXPECT_EQ(effect->getLocalZOrder(), 47);
        EXPECT_EQ(effect->getParent(), first->getParent());
    }

    // Off the map, the new effect goes onto the target.
    owner = unit(tileCentre(3, 3));
    useTables(R"([{"id": 12, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1,
        "attrs": [{"type": "NewEffect", "newID": 13, "timeNext": -1}]},
        {"id": 13, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1, "attrs": []}])");
    engine::Ptr<EffectBase> worn = effects()->CreateEffect(12, owner.get(), target.get());
    // The spawn is the first link of the chain and runs as the effect is attached, so the lookup
    // below needs no tick in between.
    worn->AddToActor(owner.get());
    EffectBase* onTarget = effects()->GetEffectById(13);
    ASSERT_TRUE(onTarget);
    engine::Node* parent = onTarget->getParent();
    // The effect may hang on an inner node of the actor, so the parents are climbed until the
    // target or the top is reached; at the top `parent` is null and the check fails.
    while (parent && parent != target.get()) {
        parent = parent->getParent();
    }
    EXPECT_EQ(parent, target.get());
}

TEST_F(AttributeTest, TwoEffectsThatMakeEachOtherAlternate) {
    // Both entries wait 0.2 s, make the other and are then over, which removes them through
    // overRemove.
    useTables(R"([{"id": 10, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1,
        "overRemove": true, "attrs": [{"type": "Delay", "timeNext": 0.2},
        {"type": "NewEffect", "newID": 11, "timeNext": -1}]},
        {"id": 11, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1,
        "overRemove": true, "attrs": [{"type": "Delay", "timeNext": 0.2},
        {"type": "NewEffect", "newID": 10, "timeNext": -1}]}])");
    onMap(10, {100, 100});
    ticks(20);
    std::vector<int> ended = endedEffects();
    // A lower bound, because the test is about the order of the ends and not about how many fit
    // into 2 s.
    ASSERT_GE(ended.size(), 4u);
    for (std::size_t i = 0; i < ended.size(); ++i) {
        // Entry 10 starts, so the even places are its ends and the odd ones those of 11; two in a
        // row of one id would mean that copies overlap.
        EXPECT_EQ(ended[i], i % 2 == 0 ? 10 : 11);
    }
}

TEST_F(AttributeTest, SwitchingOffAnAttributeStopsItsSteps) {
    std::shared_ptr<Actor> owner = unit(tileCentre(3, 3));
    // Attribute 0 is the Follow, which has no end of its own here. The first RemoveAttri switches
    // it off after the wait of 0.3 s, and the second names a type that the chain does not contain.
    useTables(entry(10, R"([{"type": "Follow", "time": -1, "timeNext": 0},
        {"type": "Delay", "timeNext": 0.3},
        {"type": "RemoveAttri", "attributeType": 17, "timeNext": 0},
        {"type": "RemoveAttri", "attributeType": 5, "timeNext": -1}])"));
    engine::Ptr<EffectBase> effect = onMap(10, {0, 0}, owner.get());
    ticks(5);
    EXPECT_TRUE(effect->GetAttributes()[0]->IsRemove());
    EXPECT_TRUE(effect->GetAttributes()[2]->IsOver());
    EXPECT_FALSE(effect->GetAttributes()[3]->IsOver());  // a type it lacks: nothing, and -1
    // Taken before the owner moves by 50, so an unchanged place after the next tick shows that the
    // Follow is no longer stepped.
    const engine::Vec2 at = effect->getPosition();
    owner->setPosition(owner->getPosition() + engine::Vec2(50, 0));
    tick();
    EXPECT_EQ(effect->getPosition(), at);
}

TEST_F(AttributeTest, RemovingByIdTakesEveryLiveCopy) {
    // The id of -1 in the second RemoveEffect stands for the effect that carries it, which is why
    // 10 appears among the ended ones.
    useTables(R"([{"id": 10, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1,
        "attrs": [{"type": "Delay", "timeNext": 0.2}, {"type": "RemoveEffect", "id": 11,
        "timeNext": 0}, {"type": "RemoveEffect", "id": -1, "timeNext": 0}]},
        {"id": 11, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1, "attrs": []},
        {"id": 12, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1, "attrs": []}])");
    // Two copies of 11 to be removed together, and a 12 that has to survive.
    onMap(11, {100, 100});
    onMap(11, {200, 100});
    onMap(12, {300, 100});
    onMap(10, {400, 100});
    ticks(4);
    // The copies go in the order they were made, then the remover itself.
    EXPECT_EQ(endedEffects(), (std::vector<int>{11, 11, 10}));
    EXPECT_FALSE(made(effects(), 11));
    EXPECT_TRUE(made(effects(), 12));
}

// Adds two triggers to the effect tests, both aimed at effect 10 and told apart by the monster id
// in their condition: 71 for the wake-up, 72 for the end of the walk. SetUp installs the table
// before asking the manager for its map triggers, since they are made from it. The table and the
// scene hook are shared by the whole process, so TearDown clears both before the base cleans up.
class TriggeredTest : public AttributeTest {
protected:
    void SetUp() override {
        AttributeTest::SetUp();
        NetLinks::Get().getRunningSceneType = [] { return td::SceneType::Battle; };
        TriggerTable table = ReadTriggerConfig(R"([
          {"id": 1, "triggerType": 1, "mapType": 0, "className": "MapGunHurtCaidanTrigger",
           "caidanEffectId": 10, "conditions": [{"type": 6, "monsterId": 71}]},
          {"id": 2, "triggerType": 1, "mapType": 0, "className": "WalkOverTrigger",
           "effectIds": [10], "conditions": [{"type": 6, "monsterId": 72}]}])",
                                               "test");
        SetTriggerConfig(std::move(table));
        TriggerManager::GetInstance()->AddTriggerByType(td::TriggerType::MapType, 0);
    }
    void TearDown() override {
        SetTriggerConfig(std::nullopt);
        NetLinks::Get().getRunningSceneType = nullptr;
        AttributeTest::TearDown();
    }
    // Reports the birth of a monster and runs one update of the trigger manager, so that the
    // matching action has taken effect on return. The effects themselves are not stepped here.
    void fire(int monsterId) {
        TriggerManager::GetInstance()->SendEvent(
            TriggerEvent(td::ConditionType::MonsterBirth, {{"monsterId", monsterId}}));
        TriggerManager::GetInstance()->Update(0.1f);
    }
};

TEST_F(TriggeredTest, TheMapSkillsTriggerWakesASleepingProp) {
    useTables(entry(10, R"([{"type": "Sleep", "timeNext": -1},
        {"type": "Animate", "animation": "animation_02", "loop": true, "timeNext": 0}])"));
    engine::Ptr<EffectBase> prop = onMap(10, {100, 100});
    // A full second passes without the Animate starting, so the Sleep does not end by time.
    ticks(10);
    EXPECT_FALSE(prop->GetAttributes()[1]->IsActive());
    fire(71);
    // Waking only clears the sleeping state; the chain moves on with the tick below, when the
    // Sleep is stepped again.
    EXPECT_FALSE(static_cast<SleepAttribute*>(prop->GetAttributes()[0].get())->IsSleep());
    EXPECT_FALSE(prop->GetAttributes()[0]->IsOver());  // over on its next step
    tick();
    EXPECT_TRUE(prop->GetAttributes()[1]->IsActive());
}

TEST_F(TriggeredTest, TheWalkOverTriggerEndsAPropsWalk) {
    // A repeatCnt of -1 sets no number of laps, so the standstill checked below has to come from
    // the trigger.
    useTables(R"([{"id": 10, "type": "Skeleton", "file": "fixture/walker", "scale": 1,
        "attrs": [{"type": "Walk", "posList": [[100, 100], [600, 100]], "repeatCnt": -1,
        "timeNext": -1}]}])");
    engine::Ptr<EffectBase> prop = onMap(10, {100, 100});
    ticks(3);
    fire(72);
    // Taken right after the trigger, with no tick in between, so even one more step of the walk
    // would show.
    const engine::Vec2 at = prop->getPosition();
    ticks(3);
    EXPECT_EQ(prop->getPosition(), at);
    // No lap has been counted: the prop stopped on its way and not at the end of its path.
    EXPECT_EQ(static_cast<WalkAttribute*>(prop->GetAttributes()[0].get())->GetLapCount(), 0);
}

}  // namespace
}  // namespace attrtest
