// Buffs renewed on the unit every cool-down (their own time ends them; a buff of the same id
// replaces the one still held).
#pragma once

#include "app/actor/skill/passive/CDPassive.h"

class CDBuffPassive : public CDPassive {
public:
    using CDPassive::CDPassive;

    void OnWork() override;
};
