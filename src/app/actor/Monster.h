// A monster of the enemy waves (bosses derive from it).
#pragma once

#include "app/actor/Actor.h"

class Monster : public Actor {
public:
    explicit Monster(const ActorData& record);
    void InitState() override;
    td::MonsterType GetMonsterType() const { return m_pData.monster_type; }
};
