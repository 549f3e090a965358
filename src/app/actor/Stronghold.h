// A capture point: own units that hold it alone for the capture time take it; it then yields a
// fixed amount of oil, crystal or ammo to the battle every second while they keep holding it
// alone, until its total is spent. Enemy units inside stop a capture; heroes take no part.
#pragma once

#include "app/actor/ShadeHole.h"

namespace engine {
class ProgressTimer;
}

class Stronghold : public ShadeHole {
public:
    Stronghold();

    void Init() override;
    void Update(float dt) override;
    /// True when a unit of the list that is neither removed, dead nor a hero is inside.
    bool IsActorInRange(const ActorManager::ActorMap& units) const;
    /// The point's bounding box: its content size from its position.
    bool IsInArea(const engine::Vec2& point) const override;

    double GetCurNum() const { return m_iCurNum; }
    bool IsStart() const { return m_bIsStart; }
    bool IsOccupying() const { return m_bIsOccupying; }
    bool IsFinished() const { return m_bIsFinished; }
    double GetHeldTime() const { return m_fTime; }
    double GetYieldTimer() const { return m_fCaptureSpaceTime; }
    engine::ProgressTimer* GetCaptureRing() const { return m_pProgress1.get(); }
    engine::ProgressTimer* GetYieldRing() const { return m_pProgress2.get(); }
    EffectBase* GetOccupyEffect() const { return m_pOccupyEffect.get(); }

protected:
    void ShowTip() override;

private:
    /// The battle resource a yield of this point adds to.
    td::ResourceType _YieldType() const;
    /// Adds one of the effects that mark a capture and the end of the point at its centre.
    void _AddMarkEffect(int effectId);
    void _PlayOccupyAnimation(const std::string& name);
    /// A capture stops: no own unit holds the point alone any more.
    void _StopCapture();

    double m_iCurNum = 0;
    bool m_bIsStart = false;
    bool m_bIsOccupying = false;
    bool m_bIsFinished = false;
    double m_fTime = 0;
    engine::Ptr<engine::ProgressTimer> m_pProgress1;
    engine::Ptr<engine::ProgressTimer> m_pProgress2;
    engine::Ptr<EffectBase> m_pOccupyEffect;
};
