/*
 * Rolls for the animation, where 1 to 20 picks the second, then sounds and casts the attack.
 */
#include "app/actor/skill/normal/MummyNormalSkill.h"

bool MummyNormalSkill::Execute(std::function<void()> endCallback) {
    std::string name = AnimationName(RandomInt(1, 100) <= kOdds ? 1 : 0);
    PlayAttackSound();
    return CastAnimation(name, std::move(endCallback));
}
