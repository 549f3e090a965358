// What the skills of monsters and bosses share: the skill table's record of the moment, one
// animation name of a list, an animation played once before the next step, a step on the battle
// map after a delay, the first attribute of a kind on a new effect, the end of the buffs,
// effects and looping sound a cast holds, and the phase of the vampire boss that owns a skill.
#pragma once

#include "app/actor/VampireBoss.h"
#include "app/effect/EffectBase.h"
#include "app/info/InfoTypes.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Node.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Actor;
class ActorBase;
class BuffBase;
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

/// Runs `step` `seconds` from now on the battle map's node (it runs whatever becomes of the
/// caster; it ends with the map); at once without a map.
void RunOnMapAfter(float seconds, std::function<void()> step);

/// Heroes, soldiers and monsters: the units that fight (not buildings, not summoned units).
bool IsFighter(const ActorBase& actor);

/// Marks each buff still there for removal and empties the list.
void EndBuffs(std::vector<std::weak_ptr<BuffBase>>& buffs);
/// Marks each effect still there for removal and empties the list.
void EndEffects(std::vector<engine::WeakPtr<EffectBase>>& effects);
/// Stops a looping sound (none for kNoAudio) and forgets its handle.
void StopLoop(engine::AudioHandle& handle);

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
