// The gunner's normal attack: an aimed shot "fire_01" to "fire_05", a muzzle flash kept on the
// unit, six bullets a shot entering the map 0, 0.05, 0.15, 0.30, 0.50 and 0.75 s after the
// "shoot" event, the attack sound at most once a second, and the buff checks on every sixth hit.
#pragma once

#include "app/actor/skill/normal/NormalSkill.h"

#include <memory>

class GunNormalSkill : public NormalSkill {
public:
    /// Bullets per shot, and hits between two buff checks.
    static constexpr int SHOOT_COUNT = 6;
    /// Seconds the attack sound stays blocked after it played.
    static constexpr float kSoundGap = 1.f;
    /// The wait before bullet k grows by this many seconds with each bullet.
    static constexpr float kBulletGap = 0.05f;

    GunNormalSkill(ActorBase* owner, int id, SkillInfo record);

    /// Removes the muzzle flash, then lets go as the base does.
    void OnExit() override;
    bool Execute(std::function<void()> endCallback = {}) override;
    /// The gunner keeps its aim after a shot: no "stand".
    void ExecuteOver() override {}
    void Shoot() override;

private:
    void PlayGunSound();

    /// The muzzle flash while it is on the unit; made again when it has gone.
    std::weak_ptr<EffectBase> m_pShootEffect;
    bool m_bIsPlayingSound = false;
};
