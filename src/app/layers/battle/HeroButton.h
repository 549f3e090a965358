// The current hero's portrait button in the HUD's hero slot, in the form the HUD needs of it:
// the portrait, a selection ring while the hero holds the map focus, the dead look
// (setEnable(false)) and the revive countdown (PlayCD), which gives the button back when it
// ends. The taps that steer the hero and open the switch menu come with the hero controls.
#pragma once

#include "app/info/InfoTypes.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Label;
}

class HeroButton : public engine::ui::Widget {
public:
    static constexpr float kSize = 96;

    static engine::Ptr<HeroButton> create(const HeroInfo& info);
    explicit HeroButton(const HeroInfo& info);

    void setEnable(bool enable);
    bool isEnable() const { return m_bEnable; }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }
    /// Counts `cur` of `total` seconds down on the portrait (dead look meanwhile); at the end
    /// the button is enabled again.
    void PlayCD(double total, double cur);
    bool IsPlayingCD() const { return m_fCDLeft > 0; }
    /// The countdown's text ("7/10 s"), empty when none runs.
    std::string GetCDText() const;

    void update(float dt) override;

private:
    void _ShowCD();

    bool m_bEnable = true;
    bool m_bSelected = false;
    double m_fCDTotal = 0;
    double m_fCDLeft = 0;
    engine::Ptr<engine::Node> m_ring;
    engine::Ptr<engine::Label> m_cdLabel;
};
