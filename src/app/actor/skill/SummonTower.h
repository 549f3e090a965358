// A hero builds a defence tower at the skill point, for its side; it stands until destroyed.
#pragma once

#include "app/actor/skill/Summon.h"

class SummonTower : public Summon {
public:
    static constexpr int kTowerId = 8000;

    using Summon::Summon;

    void DoSummon() override;
};
