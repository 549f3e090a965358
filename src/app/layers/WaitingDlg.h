// The waiting dialog: a turning icon over a light dimming mask that swallows every touch, shown
// while a request takes longer than a short delay. It removes itself when STOP_WAITING is
// raised (directly, not through the close sequence).
#pragma once

#include "app/layers/BaseDlg.h"

namespace engine {
class Sprite;
}

class WaitingDlg : public BaseDlg {
public:
    static constexpr const char* kIconFile = "UI/common/waiting_icon.png";
    static constexpr float kTurnInterval = 0.2f;  ///< seconds between two turns of the icon
    static constexpr float kTurnDegrees = 15.f;
    static constexpr std::uint8_t kMaskAlpha = 100;

    static engine::Ptr<WaitingDlg> create();
    WaitingDlg();

    /// Starts turning the icon and listens for STOP_WAITING.
    void onEnter() override;

    engine::Node* GetIcon() const;

private:
    engine::Ptr<engine::Sprite> m_sprite;
};
