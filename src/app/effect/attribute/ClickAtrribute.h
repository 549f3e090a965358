// Makes a map prop tappable: a number of taps (or any), each answered by a short pulse and, on a
// skeletal prop, a touch animation after which its default animation loops again. Taps during a
// tap's pulse or animation are not counted. With `overRemove` the prop goes once the taps are
// used up; with `isSwallow` off the map behind it gets the tap too.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"

#include <optional>
#include <string>

class ClickAtrribute : public AttributeBase {
public:
    static constexpr float kPulseStep = 0.1f;

    ClickAtrribute(EffectBase* effect, double timeNext, const AttributeInfo& entry);
    void Active() override;
    void Update(float dt) override;

    /// Binds the tap listener to the effect node.
    void AddTouch();
    /// Makes the touch animation the effect's click callback.
    void AddClickCallback();
    /// One accepted tap.
    void DidClick();
    /// The end of a tap's animation (or pulse).
    void ClickAnimEnd();

    int GetClickCount() const { return m_clicked; }
    bool IsBusy() const { return m_bBusy; }

protected:
    bool TapsRemain() const { return m_click == -1 || m_clicked < m_click; }
    bool HasTouchAnimation() const;

    int m_click;    ///< taps allowed; -1 any number
    int m_clicked = 0;
    bool m_bBusy = false;
    std::optional<std::string> m_touchAnim;
    std::optional<std::string> m_defAnim;
    bool m_bScaleAnim;
    bool m_bLoop;
    bool m_bOverRemove;
    bool m_bSwallow;
    bool m_bRemoved = false;
};
