// A flying patrol: it attacks while it flies its path and leaves at its end.
#pragma once

#include "app/actor/Monster.h"

class Patrol : public Monster {
public:
    explicit Patrol(const ActorData& record);
    void InitState() override;
};
