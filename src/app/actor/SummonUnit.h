// A unit summoned by a skill for a limited life.
#pragma once

#include "app/actor/Actor.h"

class SummonUnit : public Actor {
public:
    explicit SummonUnit(const ActorData& record);
    void InitState() override;
};
