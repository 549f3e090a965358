// The state machine: state sets, the refusals that protect death and hex, restarts.
#include "support/BattleFixture.h"

#include "app/actor/state/StateManager.h"

namespace battletest {
namespace {

using td::StateType;

class StateMachineTest : public BattleTest {};

TEST_F(StateMachineTest, SetsAndRefusals) {
    setMap(1001);
    auto soldier = spawnSoldier(101, tileCentre(5, 3));
    auto patrol = spawnMonster(6000, tileCentre(20, 5));
    frame();
    StateManager* machine = soldier->GetStateManager();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(soldier->GetCurStateType(), StateType::Idle);
    EXPECT_FALSE(machine->ChangeState(StateType::Magic));  // not a soldier's state
    EXPECT_EQ(soldier->GetCurStateType(), StateType::Idle);

    EXPECT_FALSE(patrol->GetStateManager()->ChangeState(StateType::MoveAttack));
    EXPECT_TRUE(patrol->GetStateManager()->ChangeState(StateType::Move));
    EXPECT_EQ(patrol->GetCurStateType(), StateType::MoveAttack);

    // Hexed in Hex: every change is refused, Dead included, until the flag is cleared.
    soldier->SetIsHex(true);
    EXPECT_TRUE(machine->ChangeState(StateType::Hex));
    soldier->SetCurHp(0);
    EXPECT_FALSE(machine->ChangeState(StateType::Dead));
    soldier->SetIsHex(false);
    EXPECT_TRUE(machine->ChangeState(StateType::Dead));
    // Dead and dead: refused until the hit points come back.
    EXPECT_FALSE(machine->ChangeState(StateType::Idle));
    soldier->SetCurHp(10);
    EXPECT_TRUE(machine->ChangeState(StateType::Idle));

    // A paused machine accepts changes but does not update.
    machine->SetPause(true);
    EXPECT_TRUE(machine->ChangeState(StateType::Idle));
    float before = machine->GetCurState()->GetStartTime();
    step(1);
    EXPECT_EQ(machine->GetCurState()->GetStartTime(), before);
}

TEST_F(StateMachineTest, TheSetsOfEachKind) {
    const auto& config = StateManager::StateConfig();
    EXPECT_EQ(config.at(td::StatesType::ResMonster),
              (std::vector<StateType>{StateType::Idle, StateType::Dead, StateType::Transfer,
                                      StateType::MoveAttack}));
    EXPECT_EQ(config.at(td::StatesType::Building).size(), 2u);
    for (const auto& [set, states] : config) {
        bool magic = std::find(states.begin(), states.end(), StateType::Magic) != states.end();
        EXPECT_EQ(magic, set == td::StatesType::Hero) << int(set);
    }
}

}  // namespace
}  // namespace battletest
