// What every deploy control (a barracks slot's button, a conveyor card) shares: the tests it makes
// before it asks the battle scene for a soldier, and the markers it shows while and after it does.
#pragma once

#include "engine/core/Node.h"

#include <optional>
#include <vector>

namespace native {
class CGameTileMap;
}

namespace td {

/// The road type that counts as walkable for a deployment's snap and path search.
inline constexpr int kDeployRoadType = 100;
/// The target marker stays this long, then fades out.
inline constexpr float kDeployMarkerStay = 1.5f;
inline constexpr float kDeployMarkerFade = 0.5f;

/// The error code (ErrorCode) when the force or the population does not allow one more soldier
/// of this cost: the force first; 0 when both allow it.
int DeployCostError(double cost);
/// Whether a map point lies in the own base's shield, where no soldier may be sent.
bool InOwnBaseShield(const engine::Vec2& mapPoint);
/// The pixel centre of the walkable tile nearest to a tile (the deploy road type counts).
engine::Vec2 NearestDeployCentre(native::CGameTileMap& map, const engine::Vec2& tile);
/// Whether a soldier walks from one map point to another (the deploy road type counts).
bool HasDeployPath(native::CGameTileMap& map, const engine::Vec2& from, const engine::Vec2& to);
/// Where a control sends its soldier: the centre of the nearest walkable tile always (a conveyor
/// card), or only when the touched tile is not walkable (a barracks' button).
enum class DeploySnap { Always, OffWalkable };

/// What the map tests of a deployment found.
struct DeployTarget {
    native::CGameTileMap* map = nullptr;
    engine::Vec2 touched;  ///< the map point under the finger
    engine::Vec2 target;   ///< the map point the soldier is sent to
};

/// The map tests of a deployment at a screen point, in this order: a map, the touched point
/// outside the own base's shield, then a way from `from` to the target (no way test without
/// `from`). Nothing, after the toast "a00176", when one fails.
std::optional<DeployTarget> FindDeployTarget(const engine::Vec2& screenPoint, DeploySnap snap,
                                             std::optional<engine::Vec2> from);
/// The target marker at a map point, drawn by depth among the units; it fades and goes.
void ShowDeployTarget(native::CGameTileMap& map, const engine::Vec2& mapPoint);
/// The drag marker under the finger, on `parent`: made at the first move, then moved.
void MoveDragMarker(engine::Ptr<engine::Node>& marker, engine::Node& parent,
                    const engine::Vec2& worldPoint);

}  // namespace td
