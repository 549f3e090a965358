// A defence tower: it shoots the nearest enemy in range with its building attack.
#pragma once

#include "app/actor/ActorBase.h"
#include "app/info/InfoTypes.h"

class FangYuTa : public ActorBase {
public:
    FangYuTa(const TowerInfo& info, bool isEnemy);

    const TowerInfo& GetData() const { return m_pData; }
    bool IsCanBuffed() const override { return false; }
    bool IsCanBeMoved() const override { return false; }

protected:
    TowerInfo m_pData;
    bool m_bIsEnemy;
};
