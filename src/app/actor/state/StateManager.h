// A unit's (or tower's) state machine: one object per state of the unit's set, exactly one of
// them current, the frame update passed to it, and changes refused while the unit is dead in
// Dead or hexed in Hex.
#pragma once

#include "app/actor/state/StateBase.h"
#include "app/utils/constants/BattleEnums.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class ActorBase;

class StateManager {
public:
    /// The state types of each state set, in the order they are added.
    static const std::map<td::StatesType, std::vector<td::StateType>>& StateConfig();

    explicit StateManager(ActorBase* actor);
    ~StateManager();
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    /// Creates the state of `type` (MoveAttack is filed under Move).
    void AddState(td::StateType type);
    void DelState(td::StateType type);
    void AddStates(td::StatesType set);
    /// Switches the current state; false when refused.
    bool ChangeState(td::StateType type);
    void Update(float dt);
    /// The memory Update() reads, by steps as ActorBase::PrefetchForUpdate: 0 this manager,
    /// 1 the current state.
    void PrefetchForUpdate(int step) const;
    StateBase* GetCurState() const { return m_pCurState; }
    /// The state the latest accepted change left (none for the first state): a state can tell
    /// on entry whether it is entered again from itself.
    std::optional<td::StateType> GetLeftStateType() const { return m_eLeftType; }
    void SetPause(bool pause) { m_bPause = pause; }
    bool IsPause() const { return m_bPause; }
    StateBase* GetState(td::StateType type) const;
    void onCleanup();
    /// Accepted changes, recorded while the developer switch is on.
    const std::vector<td::StateType>& GetHistory() const { return m_vHistory; }

private:
    StateBase* m_pCurState = nullptr;
    std::optional<td::StateType> m_eLeftType;
    std::map<td::StateType, std::unique_ptr<StateBase>> m_StateMap;
    ActorBase* m_pActor;
    bool m_bPause = false;
    std::vector<td::StateType> m_vHistory;
};
