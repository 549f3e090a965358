// The sheep of the mark skills: like DeadMark, but never chooses a unit that is already hexed
// or a zombie.
#pragma once

#include "app/actor/skill/DeadMark.h"

class AngelSanction : public DeadMark {
public:
    using DeadMark::DeadMark;

    /// A mark target that is neither hexed nor a zombie.
    bool IsTarget(ActorBase* actor) override;
};
