#include "app/actor/Soldier.h"

#include "app/actor/state/StateManager.h"
#include "native/CGameTileMap.h"

Soldier::Soldier(const ActorData& record, bool isEnemy)
    : Actor(td::ActorType::Soldier, record), m_bIsEnemy(isEnemy) {}

void Soldier::InitState() {
    // Collecting soldiers run the shuttle set, which has neither attack slots nor guarding.
    StartStates(GetBehaveType() == td::BehaveType::Collect ? td::StatesType::ResSoldier
                                                           : td::StatesType::Soldier,
                td::StateType::Idle);
}

bool Soldier::PickupCollectionRes(td::ResourceType type, double amount) {
    if (GetBehaveType() != td::BehaveType::Collect) {
        return false;
    }
    SetCollectionRes(type, amount);
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (map && m_vPath && !m_vPath->empty()) {
        SetFinalTargetPos(map->GetPixelPosFromTilePos(m_vPath->front()));
    }
    SetInverted(true);
    if (m_pStateManager && m_pStateManager->GetCurState()) {
        m_pStateManager->GetCurState()->MoveOver();
    }
    return true;
}
