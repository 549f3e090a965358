/*
 * Wraps the battle map in a temporary view and runs the shared GetValidPos on it.
 */
#include "app/utils/MapView.h"

#include "app/utils/FunctionUtils.h"

namespace td {

engine::Vec2 GetValidPos(native::CGameTileMap& map, const std::vector<engine::Value>& roadTypes,
                         const engine::Vec2& point) {
    CGameTileMapView view(map);
    // The view's type selects the TileMapView overload, so this does not recurse.
    return GetValidPos(view, roadTypes, point);
}

}  // namespace td
