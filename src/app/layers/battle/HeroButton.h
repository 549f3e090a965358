// The portrait of the hero on the field, in the HUD's hero slot ("Button_hero"). A tap gives the
// hero the battle input focus (the next map taps move it) or takes it away again; the glow shows
// while the hero holds it. A dead hero's portrait is greyed with the dead mark, and its revive
// countdown runs as a black radial shade that empties on the UI clock (PlayCD).
//
// The button never holds the focus itself: it hands it to the hero actor.
#pragma once

#include "app/info/InfoTypes.h"
#include "engine/event/Event.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class ProgressTimer;
}

class HeroButton : public engine::Sprite {
public:
    static constexpr const char* kGlow = "UI/battle/xuanzhongfaguangkuang.png";
    static constexpr const char* kDeadMark = "UI/battle/zhenwang_icon.png";
    static constexpr const char* kBorderPrefix = "UI/battle/yingxiongkuang_";

    static engine::Ptr<HeroButton> create(const HeroInfo& heroInfo);
    explicit HeroButton(const HeroInfo& heroInfo);

    void onEnter() override;
    void onExit() override;

    /// Shows or hides the selection glow.
    void SetSelected(bool selected);
    bool IsSelected() const;
    /// Enabled: untinted, no dead mark. Disabled: grey with the dead mark. The same value
    /// again does nothing.
    void setEnable(bool enabled);
    bool isEnable() const { return m_bEnable; }
    /// The revive countdown: disables the button and empties the shade from cur / total over
    /// `cur` seconds, then enables the button.
    void PlayCD(double total, double cur);
    bool IsPlayingCD() const;

    // ---- what tests and tools look at -------------------------------------------------------
    engine::ProgressTimer* GetShade() const { return m_shade.get(); }
    engine::Node* GetDeadMark() const { return m_deadMark.get(); }
    engine::Node* GetGlow() const { return m_glow.get(); }

private:
    /// The tap: the hero takes the focus, or loses it when it holds it.
    void _OnTap();

    bool m_bEnable = true;
    engine::Ptr<engine::Node> m_border;
    engine::Ptr<engine::Node> m_glow;
    engine::Ptr<engine::Node> m_deadMark;
    engine::Ptr<engine::ProgressTimer> m_shade;
    engine::Ptr<engine::EventListenerTouchOneByOne> m_listener;
};
