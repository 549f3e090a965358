// The battle map as the shared formulas see it: the map component behind the formulas'
// TileMapView, so GetValidPos works on the real map.
#pragma once

#include "app/utils/FormulaLinks.h"
#include "engine/base/Value.h"
#include "native/CGameTileMap.h"

#include <vector>

namespace td {

class CGameTileMapView : public TileMapView {
public:
    explicit CGameTileMapView(native::CGameTileMap& map) : m_map(map) {}

    engine::Vec2 GetTilePosFromPixelPos(const engine::Vec2& point) const override {
        return m_map.GetTilePosFromPixelPos(point);
    }
    engine::Vec2 GetPixelPosFromTilePos(const engine::Vec2& tile) const override {
        return m_map.GetPixelPosFromTilePos(tile);
    }
    void AddPassableRoadType(int roadType) override { m_map.AddPassableRoadType(roadType); }
    void RemovePassableRoadType(int roadType) override { m_map.RemovePassableRoadType(roadType); }
    engine::Vec2 FindValidPos(const engine::Vec2& tile) const override {
        return m_map.FindValidPos(tile);
    }

private:
    native::CGameTileMap& m_map;
};

/// GetValidPos on the battle map itself.
engine::Vec2 GetValidPos(native::CGameTileMap& map, const std::vector<engine::Value>& roadTypes,
                         const engine::Vec2& point);

}  // namespace td
