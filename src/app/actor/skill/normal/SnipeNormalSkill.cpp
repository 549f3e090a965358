/*
 * Aims at the enemy first, then sounds and casts that animation.
 */
#include "app/actor/skill/normal/SnipeNormalSkill.h"

bool SnipeNormalSkill::Execute(std::function<void()> endCallback) {
    std::string name = AimedAnimation();
    PlayAttackSound();
    return CastAnimation(name, std::move(endCallback));
}
