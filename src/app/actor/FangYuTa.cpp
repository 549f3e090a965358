#include "app/actor/FangYuTa.h"

FangYuTa::FangYuTa(const TowerInfo& info, bool isEnemy)
    : ActorBase(td::ActorType::FangYuTa, info.image), m_pData(info), m_bIsEnemy(isEnemy) {
    InitAnimation();
}
