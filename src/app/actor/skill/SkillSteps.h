// Steps that the unit skills and the passive skills share: a cast animation played once with
// completion work of the skill's own, the registry of the owner's own side, the tests of who a
// skill may touch, the cast's sound, and the buffs a skill keeps so that it can end them later.
#pragma once

#include "app/actor/ActorManager.h"
#include "app/utils/PackedCell.h"
#include "engine/base/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Actor;
class ActorBase;
class BuffBase;
class SkillBase;

namespace skillsteps {

/// Plays `name` once on the skill's owner and runs `done` when it completes; at once without an
/// owner, a skeleton or a name (a missing animation completes at once as well).
void PlayOnce(SkillBase& skill, const std::string& name, std::function<void()> done);
/// The first name of the record's "#"-list of cast animations ("" for none).
std::string FirstAnimation(const SkillBase& skill);
/// Plays the first cast animation once; when it completes: `work` (while the skill lives), the
/// end callback, then the owner's return to "stand".
void CastFirstAnimation(SkillBase& skill, std::function<void()> work,
                        std::function<void()> endCallback);
/// The skill's unit while `active` is set, else null; a fallen unit clears `active` (this is
/// the last update that sees it).
Actor* UnitWhileActive(const SkillBase& skill, bool& active);
/// True once: when the skill's owner is found dead while `armed`, which it then clears.
bool TakeDeath(const SkillBase& skill, bool& armed);
/// The registry of the owner's own side (by its effective side; the player's without owner).
const ActorManager::ActorMap& OwnSide(const ActorBase* owner);
/// Whether `actor` stands within `rangeSQ` (a squared distance) of `point`.
bool IsWithin(const ActorBase& actor, const engine::Vec2& point, double rangeSQ);
/// Heroes, soldiers and monsters: the units that fight in the field.
bool IsFighter(const ActorBase& actor);
/// Whether the actor is still registered (an actor that has left the battle is not).
bool IsInBattle(const ActorBase* actor);
/// Plays a sound of the cast once (nothing for an absent id).
void PlayCastSound(std::optional<int> soundId);
/// Puts a unit that a skill brings into the battle at `point`: recorded on that tile, walking
/// the route of `guide` (path, direction, progress, end point) with its facing, and added to
/// the map at the depth of its height.
void PlaceSpawn(Actor& spawn, const engine::Vec2& point, const Actor& guide);

/// Buffs a skill has given and ends itself later (the others end by their own time).
class HeldBuffs {
public:
    /// Adds each buff of `ids` to `actor` and keeps those that took; `ignoreActorType` lets a
    /// boss take buffs counted as harmful.
    void Add(ActorBase* actor, const td::IdList& ids, bool ignoreActorType = false);
    /// Ends every kept buff and forgets them.
    void EndAll();
    bool Empty() const { return m_vBuffs.empty(); }

private:
    std::vector<std::shared_ptr<BuffBase>> m_vBuffs;
};

}  // namespace skillsteps
