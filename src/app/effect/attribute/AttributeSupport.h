// What several effect attributes share: the battle's two random sources, the side an effect's
// owner fights against, bone points of actors, the skeletal content of an effect, and the tap
// listener of the tappable props.
#pragma once

#include "app/actor/ActorManager.h"
#include "app/config/EffectConfig.h"
#include "app/utils/FunctionUtils.h"
#include "engine/base/Types.h"
#include "engine/platform/Random.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class ActorBase;
class EffectBase;
namespace native {
class SkeletonUnit;
}

namespace effectattr {

/// Draws that can change the fight (where a projectile lands, how long a blast waits).
engine::Random& BattleRandom();
/// Draws that only change the look (a prop's idle animations and turns).
engine::Random& CosmeticRandom();
/// A spread of `range`: a whole number 1..range minus range / 2.
double Spread(engine::Random& random, int range);

/// The skeletal node of a skeletal effect, or null.
native::SkeletonUnit* SkeletonOf(const EffectBase& effect);

/// The registry of the side that the snapshot's side fights (the enemy side for the own side
/// and the other way round); null without a snapshot.
const ActorManager::ActorMap* OpposingSide(const std::optional<td::ActorParams>& owner);
/// The living actor of `side` nearest `point` (squared distance, tag order on ties), or null.
ActorBase* NearestLiving(const ActorManager::ActorMap& side, const engine::Vec2& point);
/// The actor's position plus its bone's offset.
engine::Vec2 BonePoint(const ActorBase& actor, const std::string& bone);

/// True only when the key holds the flag false (keys whose default is on).
bool IsFalse(const AttributeInfo& info, std::string_view key);
/// Gives the effect the z-order `z` among its siblings.
void SetDepth(EffectBase& effect, int z);

/// The point `distance` from `from` towards `to`, kept coordinate by coordinate within the
/// rectangle of `start` and `to` (so an overshooting step lands on `to` exactly).
engine::Vec2 StepWithin(const engine::Vec2& from, const engine::Vec2& to, float distance,
                        const engine::Vec2& start);
/// Turns the effect so that content drawn facing +x faces a move from `from` to `to` (no turn
/// when it did not move).
void FaceMove(EffectBase& effect, const engine::Vec2& from, const engine::Vec2& to);

/// One-at-a-time taps on an effect: a touch is claimed when `accepts` says so for its point in
/// the effect's own space (checked against the effect's hit box first); a touch whose single
/// move step is above 5 points is a drag and ends without a tap. Bound to the effect node, so
/// it goes with it; the callbacks reach their attribute weakly.
void AddTapListener(EffectBase& effect, bool swallow, std::function<bool()> accepts,
                    std::function<void()> onTap);

}  // namespace effectattr
