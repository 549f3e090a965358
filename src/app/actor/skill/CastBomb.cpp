/*
 * Lobs a bomb at a random point that lies in neither side's base shield. Execute only restarts the
 * cool-down and plays the animation; the bomb is made in Shoot, which asks FindTargetPos for a
 * landing point at that moment. No target or point is stored between the two.
 */
#include "app/actor/skill/CastBomb.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Home.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/effect/attribute/ParabolaAttribute.h"
#include "native/CGameTileMap.h"

#include <algorithm>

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
    // Found before the effect is created, so a failed search leaves nothing to undo; the cool-down
    // restarted in Execute still counts.
    std::optional<engine::Vec2> landing = FindTargetPos();
    if (!landing) {
        return;  // the shield covers every point drawn: no bomb this time
    }
    if (auto bomb = CreateSkillEffect(m_trackEffect, nullptr, GetShootPos())) {
        // The landing point is written before the bomb joins the map. An effect without this
        // attribute is still added, just without a landing point from here.
        if (auto* curve = monsterskill::FirstAttribute<ParabolaAttribute>(*bomb)) {
            curve->m_pos = *landing;
        }
        bomb->AddToMap(map);
    }
}

std::optional<engine::Vec2> CastBomb::FindTargetPos() {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return std::nullopt;
    }
    const engine::Size tiles = map->GetMapSize();
    // At least 1, so the ranges below never turn negative: a width of 0 gives RandomInt(0, 0),
    // column 0.
    const int columns = std::max(1, int(tiles.width));
    const int rows = std::max(1, int(tiles.height));
    ActorManager* registry = ActorManager::GetInstance();
    const Home* own = registry->FindHome(false);
    const Home* enemy = registry->FindHome(true);
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        // One draw per statement: the order of two draws in one call is up to the compiler.
        const int row = RandomInt(0, rows - 1);
        const int column = RandomInt(0, columns - 1);
        const engine::Vec2 tile{float(column), float(row)};
        // The shield test uses this final pixel point and not the drawn tile, since FindValidPos
        // may answer with another tile.
        engine::Vec2 point = map->GetPixelPosFromTilePos(map->FindValidPos(tile));
        if ((!own || !own->IsInEllipse(point)) && (!enemy || !enemy->IsInEllipse(point))) {
            return point;
        }
    }
    return std::nullopt;
}
