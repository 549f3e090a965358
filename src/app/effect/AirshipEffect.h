// The airship a hero skill sends over the battlefield (effect 83): it grows in (0.7 s), shows
// its ring and for 5 s drops a volley of three bombs (effect 84) every 0.2 s at random points
// of the skill's damage area around it, then flies off 3000 pixels the way it faces and goes.
#pragma once

#include "app/effect/SkeletonEffect.h"
#include "app/utils/constants/BattleEnums.h"

class AirshipEffect : public SkeletonEffect {
public:
    static constexpr float AttackCD = 0.2f;  ///< seconds between volleys
    static constexpr float FlyHeight = 0;    ///< the skeleton's and the bombs' height
    static constexpr float Life = 5;         ///< seconds of bombing
    static constexpr int kRingId = 193;
    static constexpr int kBombId = 84;

    AirshipEffect(std::optional<int> ownerTag, std::optional<int> targetTag,
                  const EffectInfo& entry);

    void onEnter() override;
    void Update(float dt) override;

    /// Left faces left (mirrored); any other way, right. Set before the airship is attached.
    void SetDir(td::DirType dir);
    /// One volley: three bombs 0.1, 0.2 and 0.3 s from now, dropped on the map's clock.
    void Shoot();

    int GetDir() const { return m_iDir; }
    bool IsBombing() const { return !m_bStopShoot; }
    EffectBase* GetRing() const { return m_pCircleEffect.get(); }

private:
    int m_iDir = 1;
    float m_iTimeInterval = AttackCD;  ///< the first volley falls at once
    float m_iTime = 0;
    int m_iCount = 3;
    double m_iRangeWidth = 100;
    double m_iRangeHeight = 100;
    bool m_bStopShoot = true;
    bool m_bStarted = false;
    engine::Ptr<EffectBase> m_pCircleEffect;
};
