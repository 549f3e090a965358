// The buff manager: refusals, the room a new buff makes, the harmful test, replacement by the
// same id, timing, pause, the order in which marked buffs leave, and the update pass under
// buffs that add and mark others while it runs.
#include "BuffFixture.h"

#include "app/actor/Home.h"
#include "engine/platform/Log.h"

#include <functional>

namespace bufftest {
namespace {

using td::BuffType;

class BuffManagerTest : public BuffTest {
protected:
    void SetUp() override {
        BuffTest::SetUp();
        setMap(1001);
    }
};

TEST_F(BuffManagerTest, RefusalsByRecordStateAndKind) {
    struct Case {
        const char* name;
        std::function<ActorBase*()> actor;
        int id;
        bool ignoreActorType;
        bool added;
    };
    auto unit = [this]() -> ActorBase* {
        return spawnUnit(tileCentre(3, 3)).get();
    };
    auto dead = [this]() -> ActorBase* {
        auto u = spawnUnit(tileCentre(4, 3));
        u->SetCurHp(0);
        return u.get();
    };
    auto boss = [this]() -> ActorBase* {
        return spawnMonster(9004, tileCentre(20, 3)).get();
    };
    auto tower = [this]() -> ActorBase* {
        auto made = engine::make<TestTower>(std::vector<int>{kTowerShot}, 1.0);
        made->setTag(700);
        addToMap(made);
        return made.get();
    };
    auto base = [this]() -> ActorBase* {
        auto made = registry()->CreateActor(td::ActorType::Home, 1, false);
        addToMap(made);
        return made.get();
    };
    const Case cases[] = {
        {"an id without record", unit, 999, false, false},
        {"a type without type record", unit, 32, false, false},
        {"a dead unit", dead, 1, false, false},
        {"a dead unit, kind ignored", dead, 1, true, false},
        {"a tower", tower, 1, false, false},
        {"a tower, kind ignored", tower, 1, true, true},
        {"a base", base, 1, false, false},
        {"a base, kind ignored", base, 1, true, true},
        {"a boss, harmful", boss, 3, false, false},
        {"a boss, helpful", boss, 1, false, true},
        {"a boss, harmful, kind ignored", boss, 3, true, true},
        {"a boss, a type without record", boss, 32, true, false},
    };
    for (const Case& c : cases) {
        ActorBase* target = c.actor();
        EXPECT_EQ(add(target, c.id, {}, c.ignoreActorType) != nullptr, c.added) << c.name;
    }
}

TEST_F(BuffManagerTest, RejectionComesBeforeAnyMarking) {
    auto u = spawnUnit(tileCentre(3, 3));
    ASSERT_TRUE(add(u.get(), 6));  // trapped
    auto hurtless = add(u.get(), 5);
    ASSERT_TRUE(hurtless);
    // The same trap again is refused by the hurtless buff, and the held trap is left alone.
    EXPECT_FALSE(add(u.get(), 6));
    EXPECT_FALSE(buffs()->GetBuffByTag(u->getTag()).at(BuffType::Trapped).front()->IsRemove());
    // A marked hurtless buff is still held but refuses nothing.
    buffs()->RemoveActorBuff(u.get(), 5);
    EXPECT_EQ(held(u.get(), BuffType::Hurtless), std::vector<int>{5});
    EXPECT_TRUE(add(u.get(), 6));
}

TEST_F(BuffManagerTest, RoomMadeByANewBuff) {
    struct Case {
        const char* name;
        std::vector<int> before;  ///< buffs held first
        int id;                   ///< the new buff
        std::vector<int> marked;  ///< ids marked by its addition
    };
    const Case cases[] = {
        {"types listed to end, two of three held", {3, 4, 1}, 5, {3, 4}},
        {"a type that ends its own kind", {16}, 17, {16}},
        {"the same id replaces", {1, 36}, 1, {1}},
        {"another id of a type that does not end itself", {1}, 36, {}},
    };
    for (const Case& c : cases) {
        auto u = spawnUnit(tileCentre(5, 3));
        std::vector<std::shared_ptr<BuffBase>> first;
        for (int id : c.before) {
            first.push_back(add(u.get(), id));
            ASSERT_TRUE(first.back()) << c.name;
        }
        ASSERT_TRUE(add(u.get(), c.id)) << c.name;
        std::vector<int> marked;
        for (const auto& buff : first) {
            if (buff->IsRemove()) {
                marked.push_back(buff->GetID());
            }
        }
        EXPECT_EQ(marked, c.marked) << c.name;
    }
}

TEST_F(BuffManagerTest, HarmfulTestDecidesWhatABossRefuses) {
    struct Case {
        int id;
        const char* what;
        bool harmful;
    };
    const Case cases[] = {
        {3, "a harmful type", true},
        {1, "a helpful type", false},
        {10, "damage taken +10 % (type 27)", true},
        {11, "damage taken from sabers +10 % (type 31)", true},
        {12, "damage taken from sabers -10 % (type 31)", false},
        {13, "dodge -10 (a sign type)", true},
        {14, "dodge +10", false},
        {15, "dodge +0", false},
    };
    for (const Case& c : cases) {
        auto boss = spawnMonster(9004, tileCentre(20, 3));
        EXPECT_EQ(add(boss.get(), c.id) == nullptr, c.harmful) << c.what;
    }
}

TEST_F(BuffManagerTest, SameIdCountsTwiceForOneFrameThenTheOldOneLeaves) {
    auto u = spawnUnit(tileCentre(3, 3));
    std::vector<std::string> log;
    auto old = buffs()->AddBuff(u.get(), 1, [&] { log.push_back("old exits"); });
    auto fresh = buffs()->AddBuff(u.get(), 1, [&] { log.push_back("new exits"); });
    ASSERT_TRUE(old && fresh);
    EXPECT_TRUE(old->IsRemove());
    EXPECT_DOUBLE_EQ(u->GetAttackValue(), 140);  // both counted
    EXPECT_TRUE(log.empty());
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"old exits"});
    EXPECT_EQ(held(u.get(), BuffType::AtkAdd), std::vector<int>{1});
    EXPECT_DOUBLE_EQ(u->GetAttackValue(), 120);

    // A flag held by the new instance stays on when the old one leaves.
    ASSERT_TRUE(add(u.get(), 9));
    ASSERT_TRUE(add(u.get(), 9));
    frame();
    EXPECT_EQ(held(u.get(), BuffType::Hex).size(), 1u);
    EXPECT_TRUE(u->IsHex());
}

TEST_F(BuffManagerTest, TimeZeroPermanentAndTimedBuffs) {
    auto u = spawnUnit(tileCentre(3, 3));
    auto instant = add(u.get(), 2);
    auto forever = add(u.get(), 1);
    auto timed = add(u.get(), 36);  // 3 s
    EXPECT_DOUBLE_EQ(u->GetAttackValue(), 150);  // the instant one did its entry work
    frame();
    EXPECT_TRUE(instant->IsRemove());  // marked at its first update
    EXPECT_EQ(held(u.get(), BuffType::AtkAdd).size(), 3u);
    frame();
    EXPECT_EQ(held(u.get(), BuffType::AtkAdd), (std::vector<int>{1, 36}));
    step(2.9f);
    EXPECT_FALSE(timed->IsRemove());
    step(0.2f);
    EXPECT_EQ(held(u.get(), BuffType::AtkAdd), std::vector<int>{1});
    step(100);
    EXPECT_FALSE(forever->IsRemove());
}

TEST_F(BuffManagerTest, PauseStopsTimeAndLeavingButNotAdding) {
    auto u = spawnUnit(tileCentre(3, 3));
    buffs()->SetPause(true);
    auto timed = add(u.get(), 36);
    ASSERT_TRUE(timed);
    EXPECT_DOUBLE_EQ(u->GetAttackValue(), 110);
    step(5);
    EXPECT_FALSE(timed->IsRemove());
    EXPECT_DOUBLE_EQ(timed->GetStartTime(), 0);
    buffs()->RemoveBuffByTag(u->getTag());
    step(1);
    EXPECT_EQ(held(u.get(), BuffType::AtkAdd), std::vector<int>{36});
    buffs()->SetPause(false);
    frame();
    EXPECT_EQ(heldCount(u.get()), 0);
}

TEST_F(BuffManagerTest, MarkedBuffsLeaveNewestFirst) {
    auto u = spawnUnit(tileCentre(3, 3));
    std::vector<int> exits;
    for (int id : {1, 36, 2}) {
        buffs()->AddBuff(u.get(), id, [&exits, id] { exits.push_back(id); });
    }
    buffs()->RemoveBuffByTag(u->getTag());
    // A buff added after the marking is not marked.
    auto later = add(u.get(), 3);
    frame();
    EXPECT_EQ(exits, (std::vector<int>{2, 36, 1}));
    EXPECT_EQ(held(u.get(), BuffType::AtkReduce), std::vector<int>{3});
    EXPECT_FALSE(later->IsRemove());
}

TEST_F(BuffManagerTest, APassMeetsEveryHeldBuffOnceWhateverItsBuffsDo) {
    auto u = spawnUnit(tileCentre(3, 3));
    auto v = spawnUnit(tileCentre(6, 3));
    ASSERT_LT(u->getTag(), v->getTag());
    std::vector<std::shared_ptr<BuffBase>> added;
    // A buff of u leaves in this pass; its exit adds to the list being walked, to another type
    // of u and to v, and marks a buff of v that the pass has not reached yet.
    auto target = add(v.get(), 36);
    auto leaving = buffs()->AddBuff(u.get(), 2, [&] {
        added.push_back(add(u.get(), 43));
        added.push_back(add(u.get(), 3));
        added.push_back(add(v.get(), 22));
        target->SetRemove();
    });
    std::vector<std::shared_ptr<BuffBase>> kept = {add(u.get(), 36), add(u.get(), 14),
                                                  add(v.get(), 1)};
    frame();  // the time-0 buff marks itself
    ASSERT_TRUE(leaving->IsRemove());
    float before[3];
    for (int i = 0; i < 3; ++i) {
        before[i] = float(kept[i]->GetStartTime());
    }
    frame();  // it leaves, with all its exit does
    ASSERT_EQ(added.size(), 3u);
    for (const auto& buff : added) {
        ASSERT_TRUE(buff);
        EXPECT_DOUBLE_EQ(buff->GetStartTime(), 0) << "walked in the pass that added it";
    }
    EXPECT_EQ(held(v.get(), BuffType::AtkAdd), std::vector<int>{1}) << "marked, gone this pass";
    for (int i = 0; i < 3; ++i) {
        if (kept[i]->IsAutoRemove()) {
            EXPECT_FLOAT_EQ(float(kept[i]->GetStartTime()) - before[i],
                            GameDataManager::kFixedFrameTime);
        }
        EXPECT_FALSE(kept[i]->IsRemove());
    }
    frame();
    EXPECT_FLOAT_EQ(float(added[1]->GetStartTime()), GameDataManager::kFixedFrameTime);
}

TEST_F(BuffManagerTest, RemovalByIdAndLookups) {
    auto u = spawnUnit(tileCentre(3, 3));
    EXPECT_TRUE(buffs()->GetBuffByTag(u->getTag()).empty());
    add(u.get(), 1);
    add(u.get(), 36);
    buffs()->RemoveActorBuff(u.get(), 999);  // no such record: nothing
    buffs()->RemoveActorBuff(u.get(), 36);
    frame();
    EXPECT_EQ(held(u.get(), BuffType::AtkAdd), std::vector<int>{1});
    {
        engine::log::Capture capture;
        buffs()->RemoveActorBuff(nullptr, 1);
        EXPECT_EQ(capture.count(engine::LogLevel::Warn), 1u);
    }
    // A reset forgets every buff without exits.
    bool exited = false;
    buffs()->AddBuff(u.get(), 36, [&] { exited = true; });
    buffs()->ClearValue();
    EXPECT_TRUE(buffs()->GetBuffByTag(u->getTag()).empty());
    frame();
    EXPECT_FALSE(exited);

    add(u.get(), 1);
    u->SetCurHp(0);
    buffs()->RemoveActorBuff(u.get(), 1);  // a dead unit: nothing
    frame();
    EXPECT_EQ(held(u.get(), BuffType::AtkAdd), std::vector<int>{1});
}

}  // namespace
}  // namespace bufftest
