/*
 * Replaces the base shot with one whose track effect depends on a running count of "shoot" events.
 * The cast only plays the animation; the sound comes with each shot.
 */
#include "app/actor/skill/normal/MageNormalSkill.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/effect/EffectBase.h"
#include "native/CGameTileMap.h"

MageNormalSkill::MageNormalSkill(ActorBase* owner, int id, SkillInfo record, int seniorId,
                                 int seniorTrack)
    : NormalSkill(owner, id, std::move(record)),
      m_isSenior(id == seniorId),
      m_seniorTrack(seniorTrack) {}

bool MageNormalSkill::Execute(std::function<void()> endCallback) {
    return CastAnimation(AnimationName(0), std::move(endCallback));
}

void MageNormalSkill::Shoot() {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return;
    }
    int track = m_trackEffect;
    // Counted before the shot is made, so an event without a map or track effect still counts. For
    // a senior skill, shots 1 and 2 are plain, and the third is special and resets the count to 0.
    ++m_executeCount;
    if (m_isSenior && m_executeCount >= 3) {
        track = m_seniorTrack;
        m_executeCount = 0;
        ShowSkillName();
    }
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (track != 0 && map) {
        if (auto shot = CreateSkillEffect(track, owner->GetEnemy(), GetShootPos())) {
            shot->AddToMap(map);
        }
    }
    PlayAttackSound();
}
