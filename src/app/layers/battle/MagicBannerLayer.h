// The banner of a hero skill cast: the banner art slides in from the left, the hero's portrait
// bounces in over it with the skill's name, and 2.9 s after it was made the banner calls its
// end callback once and closes. It dims nothing, takes no touches and listens to no events;
// the battle goes on under it. The caster adds it to the HUD behind the HUD's own controls.
#pragma once

#include "app/layers/BaseDlg.h"

#include <functional>

class MagicBannerLayer : public BaseDlg {
public:
    /// Seconds from its making to the end callback.
    static constexpr float kLifeTime = 2.9f;
    /// The z-order under the HUD's layout root.
    static constexpr int kHudZ = 0;
    static constexpr const char* kLayout = "EmptyLayer";
    static constexpr const char* kArt = "UI_effect/UI_jinengshifang_01";
    static constexpr const char* kArtBurst = "UI_effect/UI_jinengshifang_02";

    static engine::Ptr<MagicBannerLayer> create(int skillId, std::function<void()> endCallback);
    MagicBannerLayer(int skillId, std::function<void()> endCallback);

    /// No listeners of the dialog base: the banner only plays.
    void onEnter() override;

    engine::Node* GetBanner() const { return m_banner.get(); }
    engine::Node* GetPortrait() const { return m_portrait.get(); }
    engine::Label* GetNameLabel() const { return m_name.get(); }

private:
    void _End();

    std::function<void()> m_endCallback;
    bool m_bStarted = false;
    engine::Ptr<engine::Node> m_banner;
    engine::Ptr<engine::Node> m_portrait;
    engine::Ptr<engine::Label> m_name;
};
