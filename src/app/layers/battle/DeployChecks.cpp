/*
 * Screens a deployment before a soldier is requested and draws the markers that go with it. The
 * cost check stands alone, while the map check turns a screen point into a map point, tests it
 * against the base shield, picks a target and then looks for a way there. The snap and the path
 * search each open the deploy road type on the shared map and close it again before returning.
 */
#include "app/layers/battle/DeployChecks.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Home.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/action/Actions.h"
#include "engine/skeleton/SkeletonNode.h"
#include "native/CGameTileMap.h"

#include <cmath>

namespace td {

namespace {

constexpr const char* kMarker = "UI_effect/EFT_biaoji_01";

}  // namespace

int DeployCostError(double cost) {
    GameDataManager* battle = GameDataManager::GetInstance();
    // A cost equal to the force passes: 50 against 50 goes on to the population test, 51 is
    // refused.
    if (cost > battle->GetCurResCount()) {
        return toInt(ErrorCode::FORCE_NOT_ENOUGH);
    }
    if (battle->GetCurPopulation() >= battle->GetMaxPopulation()) {
        return toInt(ErrorCode::POPU_MAX);
    }
    return 0;
}

bool InOwnBaseShield(const engine::Vec2& mapPoint) {
    Home* home = ActorManager::GetInstance()->FindHome(false);
    // Without an own base no point counts as shielded.
    return home && home->IsInEllipse(mapPoint);
}

engine::Vec2 NearestDeployCentre(native::CGameTileMap& map, const engine::Vec2& tile) {
    // Add and remove must stay paired around the search; a return between them would leave this
    // road type passable for other users of the map.
    map.AddPassableRoadType(kDeployRoadType);
    const engine::Vec2 valid = map.FindValidPos(tile);
    map.RemovePassableRoadType(kDeployRoadType);
    // Floor plus a half gives the middle of the tile: a valid position of (7, 3) becomes (7.5,
    // 3.5) before the conversion to pixels.
    return map.GetPixelPosFromTilePos({std::floor(valid.x) + 0.5f, std::floor(valid.y) + 0.5f});
}

bool HasDeployPath(native::CGameTileMap& map, const engine::Vec2& from, const engine::Vec2& to) {
    map.AddPassableRoadType(kDeployRoadType);
    const bool found = !map.FindPath(from, to).empty();
    map.RemovePassableRoadType(kDeployRoadType);
    return found;
}

std::optional<DeployTarget> FindDeployTarget(const engine::Vec2& screenPoint, DeploySnap snap,
                                             std::optional<engine::Vec2> from) {
    auto refuse = [] {
        alert(g_LM().getBy("a00176"), true);
        return std::nullopt;
    };
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return refuse();
    }
    DeployTarget found{map, map->GetMapPosFromWorldPos(screenPoint), {}};
    if (InOwnBaseShield(found.touched)) {
        return refuse();
    }
    const engine::Vec2 tile = map->GetTilePosFromPixelPos(found.touched);
    // With OffWalkable a touch on walkable ground keeps its exact point, so the soldier isn't
    // pulled to a tile centre.
    found.target = snap == DeploySnap::Always || !map->IsWalkable(tile)
                       ? NearestDeployCentre(*map, tile)
                       : found.touched;
    if (from && !HasDeployPath(*map, *from, found.target)) {
        return refuse();
    }
    return found;
}

void ShowDeployTarget(native::CGameTileMap& map, const engine::Vec2& mapPoint) {
    auto marker = CreateSpine(kMarker);
    if (!marker) {
        return;
    }
    marker->setScale(0.7f);
    marker->setPosition(mapPoint);
    marker->playAnimation("animation01", false);
    // A smaller y gives a higher z-order: on a map 1000 high, y 200 yields 800 and y 700 yields
    // 300, so the lower marker is drawn in front.
    map.GetTileMap()->addChild(marker, int(map.GetPiexlSize().height - mapPoint.y));
    marker->runAction(engine::Sequence::create(engine::DelayTime::create(kDeployMarkerStay),
                                               engine::FadeOut::create(kDeployMarkerFade),
                                               engine::RemoveSelf::create()));
}

void MoveDragMarker(engine::Ptr<engine::Node>& marker, engine::Node& parent,
                    const engine::Vec2& worldPoint) {
    const engine::Vec2 at = parent.convertToNodeSpace(worldPoint);
    // The caller keeps the pointer between moves. If creation yields null, the next move tries
    // again.
    if (!marker) {
        UIEffectOptions options;
        options.pos = at;
        options.zorder = 10;
        options.scale = 0.5f;
        options.loop = true;
        marker = CreateUIEffect(&parent, kMarker, options);
    }
    if (marker) {
        marker->setPosition(at);
    }
}

}  // namespace td
