// Small pieces the unit classes share: the battle map as the shared position search sees it,
// the unit detail panel event, and the aim animations of the gun units.
#pragma once

#include "app/utils/FormulaLinks.h"
#include "engine/base/Types.h"

#include <functional>
#include <string_view>

class Actor;
namespace native {
class CGameTileMap;
}

/// Node tag of the load or item icon a unit carries.
inline constexpr int ZiYuan_Tag = 1000;

/// The battle's tile map behind td::GetValidPos.
class BattleMapView : public td::TileMapView {
public:
    explicit BattleMapView(native::CGameTileMap& map) : m_map(map) {}
    engine::Vec2 GetTilePosFromPixelPos(const engine::Vec2& point) const override;
    engine::Vec2 GetPixelPosFromTilePos(const engine::Vec2& tile) const override;
    void AddPassableRoadType(int roadType) override;
    void RemovePassableRoadType(int roadType) override;
    engine::Vec2 FindValidPos(const engine::Vec2& tile) const override;

private:
    native::CGameTileMap& m_map;
};

/// Opens the unit detail panel of the HUD for `tag`; -1 closes it.
void ShowActorDetail(int tag);

/// Plays `prefix` followed by the unit's stored enemy azimuth digit once and calls `callback`
/// when it completes (at once when the unit has no figure or no such animation).
void PlayAimAnimation(Actor& unit, std::string_view prefix, std::function<void()> callback);
