/*
 * Opens the strike through BeginStrike, then sends an airship effect to the skill point and leaves
 * the rest to that effect.
 */
#include "app/actor/skill/SteelySky.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/effect/AirshipEffect.h"

bool SteelySky::Execute(std::function<void()> endCallback) {
    engine::Ptr<ActorBase> owner = BeginStrike(std::move(endCallback));
    // The end callback was already moved into BeginStrike, so this function cannot call it on
    // either early return.
    if (!owner) {
        return true;
    }
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    engine::Ptr<EffectBase> airship = CreateSkillEffect(m_atkEffect, nullptr, *m_skillPos);
    if (!airship) {
        return true;
    }
    // Only the airship turns; the facing is read when it enters the map.
    if (auto* ship = dynamic_cast<AirshipEffect*>(airship.get())) {
        ship->SetDir(m_skillPos->x > owner->getPositionX() ? td::DirType::Right
                                                           : td::DirType::Left);
    }
    airship->AddToMap(map);
    return true;
}
