// The waiting dialog: a modal mask with a turning icon, shown while a request takes longer than
// a short delay. It removes itself when STOP_WAITING is raised.
#pragma once

#include "engine/core/Node.h"

class WaitingDlg : public engine::Layer {
public:
    static constexpr const char* kIconFile = "UI/common/waiting_icon.png";
    static constexpr float kTurnInterval = 0.2f;  ///< seconds between two turns of the icon
    static constexpr float kTurnDegrees = 15.f;

    static engine::Ptr<WaitingDlg> create();
    WaitingDlg();

    /// Starts turning the icon.
    void onEnter() override;

    engine::Node* GetIcon() const { return m_icon.get(); }

private:
    engine::Ptr<engine::Node> m_icon;
};
