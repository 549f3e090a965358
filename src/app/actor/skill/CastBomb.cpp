#include "app/actor/skill/CastBomb.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Home.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/effect/attribute/ParabolaAttribute.h"
#include "native/CGameTileMap.h"

#include <algorithm>
#include <limits>

namespace {

/// How deep a point lies in the base's shield: below 1 inside (0 at the centre), 1 or more on
/// the edge and outside; no shield reads as outside.
double shieldDepth(const Home* home, const engine::Vec2& point) {
    if (!home || !home->IsInEllipse(point)) {
        return std::numeric_limits<double>::infinity();
    }
    engine::Vec2 centre = home->GetCenterPos();
    engine::Size size = home->GetEllipseSize();
    double dx = (point.x - centre.x) / (size.width / 2);
    double dy = (point.y - centre.y) / (size.height / 2);
    return dx * dx + dy * dy;
}

}  // namespace

bool CastBomb::Execute(std::function<void()> endCallback) {
    m_fStartTime = 0;
    PlayCastAnimation(monsterskill::NameAt(m_pData.skill_name, "#", 0), std::move(endCallback));
    return true;
}

void CastBomb::Shoot() {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!GetActor() || !map || m_trackEffect == 0) {
        return;
    }
    if (auto bomb = CreateSkillEffect(m_trackEffect, nullptr, GetShootPos())) {
        if (auto* curve = monsterskill::FirstAttribute<ParabolaAttribute>(*bomb)) {
            curve->m_pos = FindTargetPos();
        }
        bomb->AddToMap(map);
    }
}

engine::Vec2 CastBomb::FindTargetPos() {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return GetShootPos();
    }
    const engine::Size tiles = map->GetMapSize();
    const int columns = std::max(1, int(tiles.width));
    const int rows = std::max(1, int(tiles.height));
    ActorManager* registry = ActorManager::GetInstance();
    const Home* own = registry->FindHome(false);
    const Home* enemy = registry->FindHome(true);
    engine::Vec2 best;
    double bestDepth = -1;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        engine::Vec2 tile(float(RandomInt(0, columns - 1)), float(RandomInt(0, rows - 1)));
        engine::Vec2 point = map->GetPixelPosFromTilePos(map->FindValidPos(tile));
        double depth = std::min(shieldDepth(own, point), shieldDepth(enemy, point));
        if (depth == std::numeric_limits<double>::infinity()) {
            return point;
        }
        if (depth > bestDepth) {
            best = point;
            bestDepth = depth;
        }
    }
    return best;
}
