// The states that buffs, towers, calls for help, deaths and magic orders lead to: the tower's
// shot cadence and re-targeting, removal 5 s after death and the restart on revival, the hex
// (its timing, hops and the scale it leaves), traps, the guard's chase and magic casts.
#include "BuffFixture.h"

#include "app/GameControl.h"
#include "app/actor/Soldier.h"
#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillManager.h"
#include "app/actor/state/HexState.h"
#include "app/actor/state/StateManager.h"
#include "app/effect/EffectBase.h"

#include <cmath>

namespace bufftest {
namespace {

using td::StateType;
constexpr float kFrame = GameDataManager::kFixedFrameTime;

class ControlStatesTest : public BuffTest {
protected:
    void SetUp() override {
        BuffTest::SetUp();
        setMap(1001);
    }
    /// A tower of `skills` with a 1 s interval at tile (10, 3), its states started.
    std::shared_ptr<TestTower> makeTower(std::vector<int> skills) {
        auto tower = engine::make<TestTower>(std::move(skills), 1.0);
        tower->setTag(700);
        tower->SetGroupType(td::GroupType::Self);
        tower->setPosition(tileCentre(10, 3));
        addToMap(tower);
        tower->Start();
        towers.push_back(tower);
        return tower;
    }
    /// A battle frame with the towers' updates.
    void run(float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) {
            frame();
            for (const auto& tower : towers) {
                tower->Update(kFrame);
            }
        }
    }
    /// A monster that stands where it is put (held by a long trap).
    std::shared_ptr<Actor> standingMonster(engine::Vec2 point) {
        auto monster = spawnMonster(5001, point);
        add(monster.get(), 7);
        return monster;
    }
    /// A hero of round numbers with `skills`, brought onto the field (tag 1) at tile (10, 3).
    std::shared_ptr<Actor> fieldHero(td::IdList skills) {
        ActorData record = UnitRecord();
        record.skill = std::move(skills);
        auto hero = spawnRecord(record, tileCentre(10, 3), false, td::ActorType::Hero);
        registry()->SetHero(hero);
        frame();
        return hero;
    }
    std::vector<std::shared_ptr<TestTower>> towers;
};

TEST_F(ControlStatesTest, TowerShootsOneIntervalAfterEachCastEnds) {
    auto tower = makeTower({kTowerShot});
    auto enemy = standingMonster(tileCentre(12, 3));  // 64 px away, range 200
    run(0.45f);
    EXPECT_TRUE(tower->casts.empty()) << "quiet for 0.5 s after entry";
    run(4.6f);
    // A cast lasts 0.5 s; the next comes 1 s after it ended.
    std::vector<float> expected = {0.5f, 2.0f, 3.5f, 5.0f};
    ASSERT_EQ(tower->casts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(tower->casts[i].time, expected[i], 0.05f) << i;
        EXPECT_EQ(tower->casts[i].enemyTag, enemy->getTag());
    }
}

TEST_F(ControlStatesTest, TowerDropsATargetOutOfRangeAndTakesTheNext) {
    struct Case {
        const char* name;
        float leaveAt;  ///< when the first target walks away (the first shot is at 0.5 s)
        float idleAt;   ///< a moment when the tower is back in BuildingIdle without enemy
    };
    const Case cases[] = {
        {"between two shots: dropped at shot time (2 s)", 1.2f, 2.3f},
        {"during a shot: dropped at its end (1 s)", 0.7f, 1.2f},
    };
    for (const Case& c : cases) {
        towers.clear();
        auto tower = makeTower({kTowerShot});
        auto first = standingMonster(tileCentre(12, 3));
        run(c.leaveAt);
        ASSERT_EQ(tower->casts.size(), 1u) << c.name;
        first->setPosition(tileCentre(22, 6));  // 400 px away
        auto second = standingMonster(tileCentre(9, 5));
        run(c.idleAt - c.leaveAt);
        EXPECT_EQ(tower->GetStateManager()->GetCurState()->GetType(), StateType::BuildingIdle)
            << c.name;
        EXPECT_EQ(tower->GetEnemy(), nullptr) << c.name;
        run(1.0f);
        ASSERT_GE(tower->casts.size(), 2u) << c.name;
        EXPECT_EQ(tower->casts[1].enemyTag, second->getTag()) << c.name;
        first->SetRemove(true);
        second->SetRemove(true);
        run(0.5f);
    }
}

TEST_F(ControlStatesTest, TowerKeepsItsTargetAfterAShotOfAnotherKind) {
    auto tower = makeTower({kTowerSpecial});
    auto first = standingMonster(tileCentre(12, 3));
    run(0.6f);
    ASSERT_EQ(tower->casts.size(), 1u);
    first->setPosition(tileCentre(22, 6));  // out of range during the shot
    standingMonster(tileCentre(9, 5));      // another one in range
    run(3);
    EXPECT_EQ(tower->casts.size(), 1u) << "no search while the held enemy can be attacked";
    EXPECT_EQ(tower->GetEnemy(), first.get());
    EXPECT_EQ(tower->GetStateManager()->GetCurState()->GetType(), StateType::BuildingIdle);
    first->setPosition(tileCentre(12, 3));
    run(0.1f);
    EXPECT_EQ(tower->casts.size(), 2u);
    EXPECT_EQ(tower->casts.back().enemyTag, first->getTag());
}

TEST_F(ControlStatesTest, DeadUnitLeavesAfterFiveSecondsUnlessRevived) {
    struct Case {
        const char* name;
        bool revived;
    };
    for (const Case& c : {Case{"left dead", false}, Case{"revived at 3 s", true}}) {
        auto u = spawnUnit(tileCentre(3, 3 + int(c.revived) * 2));
        int tag = u->getTag();
        u->ChangeHp(-5000, true, nullptr);
        frame();
        ASSERT_EQ(u->GetCurStateType(), StateType::Dead) << c.name;
        if (c.revived) {
            step(3);
            u->GetStateManager()->GetCurState()->SetStartTime(0);  // the revival starts
            step(0.5f);
            u->Alive(u->GetMaxHp(), td::GroupType::Self);
            EXPECT_EQ(u->GetCurStateType(), StateType::Idle) << c.name;
            step(1.5f);
        } else {
            step(4.9f);
            EXPECT_EQ(registry()->FindActorByTag(tag), u.get()) << c.name;
            step(0.2f);
        }
        EXPECT_EQ(registry()->FindActorByTag(tag) != nullptr, c.revived) << c.name;
    }
}

TEST_F(ControlStatesTest, RevivalDuringTheCountRestartsIt) {
    auto u = spawnUnit(tileCentre(3, 3));
    int tag = u->getTag();
    u->ChangeHp(-5000, true, nullptr);
    frame();
    step(4);
    u->GetStateManager()->GetCurState()->SetStartTime(0);
    step(4.5f);  // 8.5 s after death, 4.5 s after the restart
    EXPECT_EQ(registry()->FindActorByTag(tag), u.get());
    step(0.6f);
    EXPECT_EQ(registry()->FindActorByTag(tag), nullptr);
}

TEST_F(ControlStatesTest, HexTakesTheSheepSkinAfterADelayAndHopsAroundItsPoint) {
    auto u = spawnUnit(tileCentre(6, 4));
    engine::Vec2 home = u->getPosition();
    add(u.get(), 8);  // hexed 3 s
    frame();
    ASSERT_EQ(u->GetCurStateType(), StateType::Hex);
    step(0.2f);
    EXPECT_FLOAT_EQ(u->getScaleX(), 0.5f) << "own figure for 0.3 s";
    step(0.15f);
    EXPECT_FLOAT_EQ(u->getScaleX(), HexState::kSheepScale);
    bool moved = false;
    for (int i = 0; i < int(2.5f / kFrame); ++i) {
        frame();
        engine::Vec2 p = u->getPosition();
        ASSERT_LE(std::fabs(p.x - home.x), 25.5f);
        ASSERT_LE(std::fabs(p.y - home.y), 30.5f);  // jumps 5 px high
        moved = moved || !(p == home);
    }
    EXPECT_TRUE(moved) << "no hop";
    step(0.3f);
    EXPECT_EQ(u->GetCurStateType(), StateType::Idle);
    EXPECT_FLOAT_EQ(u->getScaleX(), 0.5f);
}

TEST_F(ControlStatesTest, AShortHexNeverShowsTheSheep) {
    auto u = spawnUnit(tileCentre(6, 4));
    add(u.get(), 8);
    frame();
    step(0.1f);
    buffs()->RemoveActorBuff(u.get(), 8);
    step(0.5f);
    EXPECT_EQ(u->GetCurStateType(), StateType::Idle);
    EXPECT_FLOAT_EQ(u->getScaleX(), 0.5f);
}

TEST_F(ControlStatesTest, HexAndTrapsHandOver) {
    struct Case {
        const char* name;
        std::vector<int> buffs;
        std::vector<std::pair<float, StateType>> states;  ///< seconds after the first frame
    };
    const Case cases[] = {
        {"two traps: trapped until both end", {6, 7}, {{1, StateType::Trapped},
                                                       {3, StateType::Trapped},
                                                       {4.1f, StateType::Idle}}},
        {"hexed while trapped: back to the trap", {7, 8}, {{1, StateType::Hex},
                                                            {3.1f, StateType::Trapped},
                                                            {4.1f, StateType::Idle}}},
    };
    for (const Case& c : cases) {
        auto u = spawnUnit(tileCentre(6, 3));
        for (int id : c.buffs) {
            ASSERT_TRUE(add(u.get(), id)) << c.name;
        }
        engine::Vec2 start = u->getPosition();
        frame();
        float t = 0;
        for (auto [at, state] : c.states) {
            step(at - t);
            t = at;
            EXPECT_EQ(u->GetCurStateType(), state) << c.name << " at " << at;
        }
        EXPECT_TRUE(u->getPosition() == start) << c.name << ": a trapped sheep stands";
        u->SetRemove(true);
        frame();
    }
}

TEST_F(ControlStatesTest, ADeadSheepWaitsForItsHexToEnd) {
    auto u = spawnUnit(tileCentre(6, 3));
    add(u.get(), 9);  // hexed for ever
    frame();
    u->SetCurHp(0);
    frame();  // the hex buff marks itself; the state machine still refuses Dead
    EXPECT_EQ(u->GetCurStateType(), StateType::Hex);
    frame();  // the hex leaves
    frame();
    EXPECT_EQ(u->GetCurStateType(), StateType::Dead);
}

// A soldier with buff effects of its own, to see the scale that leaving a hex keeps.
class ScaledSoldier : public Soldier {
public:
    using Soldier::Soldier;
    /// Keeps an effect of actor scale `factor` as a buff effect would; applied unless hexed.
    void Keep(int id, double factor) {
        struct Scaled : EffectBase {
            Scaled(int id, double f) : EffectBase(id, td::EffectType::Skeleton) {
                m_pActorScale = f;
            }
        };
        m_vBuffEffects[id] = BuffEffectEntry{engine::make<Scaled>(id, factor), 1};
        if (!IsHex()) {
            setScale(float(getScaleX() * factor));
        }
    }
};

TEST_F(ControlStatesTest, LeavingAHexKeepsTheScaleOfTheBuffEffectsHeld) {
    auto u = engine::make<ScaledSoldier>(UnitRecord(), false);
    u->setTag(800);
    u->setPosition(tileCentre(6, 3));
    addToMap(u);
    u->Keep(9001, 1.5);  // shown before the hex
    u->SetIsHex(true);
    ASSERT_TRUE(u->GetStateManager()->ChangeState(StateType::Hex));
    u->setScale(HexState::kSheepScale);
    u->Keep(9002, 2);  // came while a sheep: kept, not applied
    u->SetIsHex(false);
    ASSERT_TRUE(u->GetStateManager()->ChangeState(StateType::Idle));
    EXPECT_FLOAT_EQ(u->getScaleX(), 1.5f);
    u->RemoveBuffEffect(9002);
    u->RemoveBuffEffect(9001);
    EXPECT_FLOAT_EQ(u->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(u->GetSkeleton()->GetContentSize().height, 90) << "the model size";
}

TEST_F(ControlStatesTest, GuardChasesItsEnemyBeyondItsViewByPath) {
    struct Case {
        int mission;
        StateType inRange;
    };
    for (const Case& c : {Case{1001, StateType::MoveToHole}, Case{1006, StateType::Attack}}) {
        if (c.mission != 1001) {
            scene->removeAllChildren();
            GameControl::ClearValueForType(td::GameControlType::SwichScene);
            setMap(c.mission);
        }
        auto soldier = spawnUnit(tileCentre(3, 3));
        auto enemy = standingMonster(tileCentre(12, 3));  // 288 px, view 150
        soldier->SetEnemy(enemy.get());
        soldier->SetTempTargetPos(enemy->getPosition());
        ASSERT_TRUE(soldier->GetStateManager()->ChangeState(StateType::Guard));
        std::optional<StateType> left;
        for (int i = 0; i < int(8 / kFrame) && !left; ++i) {
            frame();
            if (soldier->GetCurStateType() != StateType::Guard) {
                left = soldier->GetCurStateType();
            }
        }
        EXPECT_EQ(left, c.inRange) << c.mission;
        EXPECT_LE((soldier->getPosition() - enemy->getPosition()).length(), 50.5f) << c.mission;
    }
}

TEST_F(ControlStatesTest, GuardWhoseEnemyDiesGoesBackToItsPath) {
    auto soldier = spawnUnit(tileCentre(3, 3));
    soldier->SetFinalTargetPos(tileCentre(1, 3));
    auto enemy = standingMonster(tileCentre(12, 3));
    soldier->SetEnemy(enemy.get());
    soldier->SetTempTargetPos(enemy->getPosition());
    soldier->GetStateManager()->ChangeState(StateType::Guard);
    step(0.5f);
    enemy->ChangeHp(-5000, true, nullptr);
    frame();
    EXPECT_EQ(soldier->GetCurStateType(), StateType::Move);
    EXPECT_EQ(soldier->GetEnemy(), nullptr);
}

TEST_F(ControlStatesTest, MagicCastsAReadySkillOnlyAndFacesItsPoint) {
    struct Case {
        const char* name;
        int skill;
        double clock;  ///< seconds since the skill's last use (cool-down 10 s for the aimed one)
        bool cast;
        td::DirType facing;
    };
    const Case cases[] = {
        {"aimed, ready", kAimedMagic, 10, true, td::DirType::Left},
        {"aimed, not ready", kAimedMagic, 5, false, td::DirType::Right},
        {"random targets", kRandomMagic, 0, true, td::DirType::Right},
    };
    for (const Case& c : cases) {
        auto hero = fieldHero({1, kAimedMagic, kRandomMagic});
        battle()->SetSkillTarget(tileCentre(4, 3));
        SkillBase* skill = hero->GetSkillManager()->GetSkill(c.skill);
        ASSERT_TRUE(skill) << c.name;
        skill->SetCDTime(c.clock);
        hero->SetCurSkill(c.skill, false);
        ASSERT_TRUE(hero->GetStateManager()->ChangeState(StateType::Magic)) << c.name;
        EXPECT_EQ(skill->GetCDTime() < 1, c.cast) << c.name << ": cool-down spent";
        EXPECT_EQ(hero->GetDirType(), c.facing) << c.name;
        step(1);
        EXPECT_EQ(hero->GetCurStateType(), c.cast ? StateType::Idle : StateType::Magic) << c.name;
        if (!c.cast) {
            EXPECT_GE(skill->GetCDTime(), 5) << c.name;
        }
        EXPECT_EQ(hero->GetCurSkillId() == c.skill, !c.cast) << c.name;
        registry()->SetHero(nullptr);
        hero->SetRemove(true);
        frame();
    }
}

TEST_F(ControlStatesTest, MagicOrdersDuringACastCastNothingAndTheCastStillEnds) {
    auto hero = fieldHero({1, kAimedMagic, kRandomMagic});
    battle()->SetSkillTarget(tileCentre(4, 3));
    hero->GetSkillManager()->GetSkill(kAimedMagic)->SetCDTime(10);
    hero->SetCurSkill(kAimedMagic, true);  // a cast of 0.8 s
    ASSERT_EQ(hero->GetCurStateType(), StateType::Magic);
    // Two more orders while it runs, one of them of a ready skill: neither casts.
    for (int order : {kRandomMagic, kAimedMagic}) {
        step(0.2f);
        hero->SetCurSkill(order, true);
        EXPECT_EQ(hero->GetCurStateType(), StateType::Magic);
        EXPECT_EQ(hero->GetCurSkillId(), 0);
        EXPECT_EQ(hero->GetPlayingName(), "attack") << "the running cast goes on";
    }
    step(0.3f);
    EXPECT_EQ(hero->GetCurStateType(), StateType::Magic);
    step(0.2f);  // the first cast has ended
    EXPECT_EQ(hero->GetCurStateType(), StateType::Idle);
}

TEST_F(ControlStatesTest, AMagicCastWhoseEndNeverComesIsGivenUp) {
    auto hero = fieldHero({1, kRandomMagic});
    hero->SetCurSkill(kRandomMagic, true);
    ASSERT_EQ(hero->GetCurStateType(), StateType::Magic);
    hero->PlayAnimation("stand", true);  // the cast's animation is cut: its end will not come
    step(Actor::kAnimationWaitLimit - 0.2f);
    EXPECT_EQ(hero->GetCurStateType(), StateType::Magic);
    step(0.3f);
    EXPECT_EQ(hero->GetCurStateType(), StateType::Idle);
}

}  // namespace
}  // namespace bufftest
