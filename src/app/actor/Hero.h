// A hero on the battle field.
#pragma once

#include "app/actor/Actor.h"

class Hero : public Actor {
public:
    explicit Hero(const ActorData& record);
    void InitState() override;
};
