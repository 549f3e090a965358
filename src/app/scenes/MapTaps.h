// Taps on the battle field, in the battle and in the map editor alike: a touch that ends within
// kTapDistance of where it began (on both axes) is a tap; it reaches the holder of the battle
// input focus with the point where it began.
#pragma once

#include "engine/base/Types.h"

#include <functional>

class GameDataManager;

namespace engine {
class Node;
}

namespace maptap {

constexpr float kTapDistance = 20.f;

using TouchEnd = std::function<void(const engine::Vec2& end, const engine::Vec2& begin)>;

/// Listens for touches on `scene` (scene-graph priority): each one that ends goes to `onEnd`
/// with the points where it ended and began.
void Listen(engine::Node& scene, TouchEnd onEnd);
/// A touch from `begin` to `end`: a tap goes to the focus holder of `battle`, if any; a touch
/// that moved farther does nothing.
void Deliver(const GameDataManager& battle, const engine::Vec2& end, const engine::Vec2& begin);

}  // namespace maptap
