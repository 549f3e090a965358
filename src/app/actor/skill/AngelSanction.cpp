/*
 * Runs the DeadMark test first, reading the actor only after it passes.
 */
#include "app/actor/skill/AngelSanction.h"

#include "app/actor/ActorBase.h"

bool AngelSanction::IsTarget(ActorBase* actor) {
    return DeadMark::IsTarget(actor) && !actor->IsHex() && !actor->IsZombie();
}
