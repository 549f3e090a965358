// An armour that absorbs the direct hits on its holder until it breaks, with a bar over the
// holder. A shield whose effect has a break animation plays it, deals its full armour back to
// the attacker that broke it and leaves when the animation completes; any other leaves at once.
#pragma once

#include "app/buff/BuffBase.h"
#include "engine/core/Node.h"

class EffectBase;
namespace engine {
class ProgressTimer;
}

class ShieldBuff : public BuffBase {
public:
    /// Seconds a broken shield waits for its break animation before it leaves anyway.
    static constexpr float kBreakWaitLimit = 5.f;

    /// The armour: value 1 points, or value 1 percent of the holder's max HP at this moment.
    ShieldBuff(ActorBase* actor, const BuffInfo& info, std::function<void()> callBackFunc);

    /// Shows the shield's effect and its bar (no effect reference on the actor).
    void OnEnter() override;
    void Update(float dt) override;
    /// Marks the buff and takes the bar and the effect away at once.
    void SetRemove() override;
    /// Takes the (negative) change of a direct hit and returns the part that gets through.
    double BlockDamage(double delta, ActorBase* attacker) override;
    double GetMaxArmor() const { return m_iMaxArmor; }
    double GetCurArmor() const { return m_iCurArmor; }
    bool IsBroken() const { return bBreak; }
    /// The armour bar, null before entry and once the buff is marked.
    engine::ProgressTimer* GetArmorBar() const { return m_pArmorBar.get(); }

protected:
    void Break(ActorBase* attacker);

    engine::Ptr<EffectBase> m_pEffect;

private:
    bool bBreak = false;
    double m_iMaxArmor = 0;
    double m_iCurArmor = 0;
    engine::Ptr<engine::ProgressTimer> m_pArmorBar;
    float m_fBrokenTime = 0;  ///< seconds since the shield broke
};
