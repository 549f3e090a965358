/*
 * Owns the state objects of one actor and routes frame time to the one that is current. AddStates
 * looks a set up in StateConfig and AddState builds each object into the map, after which
 * ChangeState can move between them and Update drives the current one. The current state is a
 * plain pointer into that map, so code that replaces or erases an entry has to clear the pointer
 * first. Until a first ChangeState is accepted there is no current state and Update does nothing.
 */
#include "app/actor/state/StateManager.h"

#include "app/actor/ActorBase.h"
#include "app/actor/state/AttackState.h"
#include "app/actor/state/BuildingAttackState.h"
#include "app/actor/state/BuildingIdleState.h"
#include "app/actor/state/DeadState.h"
#include "app/actor/state/GuardState.h"
#include "app/actor/state/HexState.h"
#include "app/actor/state/IdleState.h"
#include "app/actor/state/MagicState.h"
#include "app/actor/state/MoveAttackState.h"
#include "app/actor/state/MoveState.h"
#include "app/actor/state/MoveToHoleState.h"
#include "app/actor/state/TrackState.h"
#include "app/actor/state/TransferState.h"
#include "app/actor/state/TrappedState.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/base/Prefetch.h"

using td::StateType;

// The table is built on the first call and shared by all managers. A type absent from a set is a
// change its units can't make: Boss has no Hex, so ChangeState(Hex) returns false for it.
const std::map<td::StatesType, std::vector<StateType>>& StateManager::StateConfig() {
    static const std::map<td::StatesType, std::vector<StateType>> config = {
        {td::StatesType::Hero,
         {StateType::Idle, StateType::Move, StateType::Track, StateType::Attack, StateType::Dead,
          StateType::Magic, StateType::Trapped, StateType::MoveToHole, StateType::Hex}},
        {td::StatesType::Soldier,
         {StateType::Idle, StateType::Move, StateType::Track, StateType::Attack, StateType::Dead,
          StateType::Transfer, StateType::Trapped, StateType::MoveToHole, StateType::Hex,
          StateType::Guard}},
        {td::StatesType::ResSoldier,
         {StateType::Idle, StateType::Move, StateType::Track, StateType::Attack, StateType::Dead,
          StateType::Transfer, StateType::Trapped, StateType::Hex}},
        {td::StatesType::Monster,
         {StateType::Idle, StateType::Move, StateType::Track, StateType::Attack, StateType::Dead,
          StateType::Transfer, StateType::Trapped, StateType::MoveToHole, StateType::Hex}},
        {td::StatesType::ResMonster,
         {StateType::Idle, StateType::Dead, StateType::Transfer, StateType::MoveAttack}},
        {td::StatesType::Boss,
         {StateType::Idle, StateType::Move, StateType::Track, StateType::Attack, StateType::Dead,
          StateType::Transfer, StateType::Trapped}},
        {td::StatesType::BombMonster,
         {StateType::Idle, StateType::Move, StateType::Dead, StateType::Trapped, StateType::Hex}},
        {td::StatesType::Building, {StateType::BuildingIdle, StateType::BuildingAttack}},
    };
    return config;
}

StateManager::StateManager(ActorBase* actor) : m_pActor(actor) {}

StateManager::~StateManager() = default;

// Adding a type that is already held replaces its object. If that object was current, the manager
// is left without a current state, and neither OnExit nor OnEnter is called.
void StateManager::AddState(StateType type) {
    std::unique_ptr<StateBase> state;
    StateType key = type;
    switch (type) {
        case StateType::Idle:
            state = std::make_unique<IdleState>(this, m_pActor);
            break;
        case StateType::Move:
            state = std::make_unique<MoveState>(this, m_pActor);
            break;
        case StateType::Track:
            state = std::make_unique<TrackState>(this, m_pActor);
            break;
        case StateType::Attack:
            state = std::make_unique<AttackState>(this, m_pActor);
            break;
        case StateType::Dead:
            state = std::make_unique<DeadState>(this, m_pActor);
            break;
        case StateType::Transfer:
            state = std::make_unique<TransferState>(this, m_pActor);
            break;
        case StateType::Magic:
            state = std::make_unique<MagicState>(this, m_pActor);
            break;
        case StateType::Trapped:
            state = std::make_unique<TrappedState>(this, m_pActor);
            break;
        case StateType::MoveToHole:
            state = std::make_unique<MoveToHoleState>(this, m_pActor);
            break;
        case StateType::MoveAttack:
            state = std::make_unique<MoveAttackState>(this, m_pActor);
            // Filed under Move, so callers that ask for Move get this state without knowing the
            // difference. The ResMonster set lists MoveAttack and no Move, so the two don't
            // compete for the key.
            key = StateType::Move;
            break;
        case StateType::Hex:
            state = std::make_unique<HexState>(this, m_pActor);
            break;
        case StateType::Guard:
            state = std::make_unique<GuardState>(this, m_pActor);
            break;
        case StateType::BuildingIdle:
            state = std::make_unique<BuildingIdleState>(this, m_pActor);
            break;
        case StateType::BuildingAttack:
            state = std::make_unique<BuildingAttackState>(this, m_pActor);
            break;
    }
    // A type without a case above builds nothing and leaves the map as it was.
    if (!state) {
        return;
    }
    // Must come before the assignment below, which destroys the old object and would leave
    // m_pCurState dangling.
    if (m_StateMap.count(key) && m_StateMap[key].get() == m_pCurState) {
        m_pCurState = nullptr;
    }
    m_StateMap[key] = std::move(state);
}

// Erasing the current state drops it without OnExit; the unit then has no current state until the
// next accepted change.
void StateManager::DelState(StateType type) {
    auto found = m_StateMap.find(type);
    if (found == m_StateMap.end()) {
        return;
    }
    if (found->second.get() == m_pCurState) {
        m_pCurState = nullptr;
    }
    m_StateMap.erase(found);
}

// A set that is missing from the table adds nothing and reports nothing.
void StateManager::AddStates(td::StatesType set) {
    auto found = StateConfig().find(set);
    if (found == StateConfig().end()) {
        return;
    }
    for (StateType type : found->second) {
        AddState(type);
    }
}

// The target is looked up before anything is touched, so a refused change leaves the current state
// running with no OnExit. Changing to the state that is already current is accepted and runs its
// OnExit and OnEnter again.
bool StateManager::ChangeState(StateType type) {
    auto found = m_StateMap.find(type);
    if (found == m_StateMap.end()) {
        return false;
    }
    if (m_pCurState) {
        // Both halves are needed: Dead holds the unit only while the actor still counts as dead,
        // so a revived one may leave. The Hex test below works the same way.
        if (m_pCurState->GetType() == StateType::Dead && m_pActor->IsDead()) {
            return false;
        }
        if (m_pCurState->GetType() == StateType::Hex && m_pActor->IsHex()) {
            return false;
        }
        m_pCurState->OnExit();
    }
    // Taken before the pointer moves on, and both are set before OnEnter, so the entering state
    // already finds itself current and can read which type was left.
    m_eLeftType = m_pCurState ? std::optional(m_pCurState->GetType()) : std::nullopt;
    m_pCurState = found->second.get();
    m_pCurState->OnEnter();
    if (td::Debug_Tag) {
        m_vHistory.push_back(type);
    }
    return true;
}

void StateManager::Update(float dt) {
    // Pausing stops only the frame update; ChangeState still works during a pause.
    if (!m_pCurState || m_bPause) {
        return;
    }
    m_pCurState->Update(dt);
}

// Step 1 reads m_pCurState out of this object, which is what step 0 has brought into the cache, so
// the steps are meant to run in that order.
void StateManager::PrefetchForUpdate(int step) const {
    if (step == 0) {
        engine::prefetchLines(this, sizeof(*this));
    } else if (step == 1 && m_pCurState) {
        engine::prefetchLines(m_pCurState, 128);
    }
}

StateBase* StateManager::GetState(StateType type) const {
    auto found = m_StateMap.find(type);
    return found == m_StateMap.end() ? nullptr : found->second.get();
}

// The pointer is cleared before the map destroys the states it points into. Afterwards ChangeState
// returns false until states are added again.
void StateManager::onCleanup() {
    m_pCurState = nullptr;
    m_eLeftType.reset();
    m_StateMap.clear();
}
