// What the skills of monsters and bosses share: the skill table's record of the moment, one
// animation name of a list, an animation played once before the next step, the first attribute
// of a kind on a new effect, and the phase of the vampire boss that owns a skill.
#pragma once

#include "app/actor/VampireBoss.h"
#include "app/effect/EffectBase.h"
#include "app/info/InfoTypes.h"

#include <cstddef>
#include <functional>
#include <string>

class Actor;
class SkillBase;

namespace monsterskill {

/// The skill table's record of the skill's id as it stands now, else the record the skill was
/// made with (they differ only for a skill made with a levelled record).
SkillInfo TableRecord(const SkillBase& skill);

/// Piece `index` of `names` split at `separator` (empty pieces keep their place); "" when the
/// list is shorter.
std::string NameAt(const std::string& names, const char* separator, std::size_t index);

/// Plays `name` once on `unit` and calls `then` once when it completes: at once for an empty
/// name, a missing animation or a unit without a figure.
void PlayThen(Actor& unit, const std::string& name, std::function<void()> then);

/// The first attribute of the effect's chain that is an `A`, or null.
template <typename A>
A* FirstAttribute(const EffectBase& effect) {
    for (const auto& attribute : effect.GetAttributes()) {
        if (auto* found = dynamic_cast<A*>(attribute.get())) {
            return found;
        }
    }
    return nullptr;
}

/// Whether the skill's owner is a vampire boss in `phase` (false for any other owner).
bool IsBossInPhase(const SkillBase& skill, VampireBoss::BossState phase);

/// Current HP over maximum HP of a unit (0 for a unit without maximum).
double HpRatio(const Actor& unit);

}  // namespace monsterskill
