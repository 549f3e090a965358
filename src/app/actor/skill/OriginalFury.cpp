/*
 * Creates all the strikes in one call and spreads them in time by giving each its own delay,
 * instead of scheduling them one by one. Place and delay are changed on each strike's attributes
 * before it is added to the map.
 */
#include "app/actor/skill/OriginalFury.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/effect/EffectBase.h"
#include "app/effect/attribute/DelayAttribute.h"
#include "app/effect/attribute/PlaceAttribute.h"

namespace {

/// A whole number from 1 to `size`, minus half of it; 0 for an area without that side.
double spread(double size) {
    if (size < 1) {
        return 0;
    }
    // For a size of 300 this draws 1 to 300 and takes off 150, giving -149 to 150.
    return SkillBase::RandomInt(1, int(size)) - size / 2;
}

}  // namespace

bool OriginalFury::Execute(std::function<void()> endCallback) {
    engine::Ptr<ActorBase> owner = BeginStrike(std::move(endCallback));
    if (!owner) {
        return true;
    }
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    const bool mirrored = m_skillPos->x < owner->getPositionX();
    for (int i = 1; i <= kStrikes; ++i) {
        engine::Vec2 offset;
        if (i > 1) {
            offset = engine::Vec2(float(spread(m_iDamageRangeW)), float(spread(m_iDamageRangeH)));
        }
        engine::Ptr<EffectBase> strike =
            CreateSkillEffect(m_atkEffect, nullptr, *m_skillPos + offset);
        // Each strike uses the same effect id, so the first failure ends the whole rain.
        if (!strike) {
            return true;
        }
        for (const auto& attribute : strike->GetAttributes()) {
            if (auto* place = dynamic_cast<PlaceAttribute*>(attribute.get());
                place && mirrored && place->m_pos) {
                place->m_pos->x = -place->m_pos->x;
            } else if (auto* delay = dynamic_cast<DelayAttribute*>(attribute.get())) {
                // The first strike waits 0.1 s and the fifteenth 1.5 s.
                delay->SetDelayTime(kStrikeGap * i);
            }
        }
        strike->AddToMap(map);
    }
    return true;
}
