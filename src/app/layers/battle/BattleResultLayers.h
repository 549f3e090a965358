// The result layers of a battle, in their least form: a title over a dimmed screen; a tap once
// they have shown leaves the battle for the home scene and the dialog module of the mode.
#pragma once

#include "app/layers/battle/CampaignResults.h"
#include "app/layers/battle/PVPResults.h"
#include "app/layers/battle/RobFightOverDlg.h"
#include "app/layers/battle/SideModeResults.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/base/Value.h"
#include "engine/core/Node.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

class BattleResultLayer : public engine::Layer {
public:
    /// Seconds before a tap leaves.
    static constexpr float kShowTime = 0.5f;

    BattleResultLayer(std::string title, std::optional<td::UIModule> leaveTo);

    void onEnter() override;
    /// Leaves the battle; nothing before the layer has shown.
    void Leave();

    const std::string& GetTitle() const { return m_title; }
    std::optional<td::UIModule> GetLeaveModule() const { return m_leaveTo; }
    bool IsShown() const { return m_bShown; }

private:
    std::string m_title;
    std::optional<td::UIModule> m_leaveTo;
    bool m_bShown = false;
    bool m_bLeft = false;
};

/// The end of a trial floor; after a loss its retry sets the same floor up again and plays it
/// in a new trial scene, without the loading scene.
class TrialOverLayer : public BattleResultLayer {
public:
    static engine::Ptr<TrialOverLayer> create(bool win);
    explicit TrialOverLayer(bool win);
    bool IsWin() const { return m_bWin; }
    /// False (doing nothing) after a win, or when the floor cannot be set up again.
    bool Retry();

private:
    bool m_bWin;
};

/// The trial floor's information: the floor, its enemies and the force stock; its start
/// button runs the callback once and closes the dialog.
class TrialInfoDlg : public engine::Layer {
public:
    static engine::Ptr<TrialInfoDlg> create();
    TrialInfoDlg();
    void SetCallback(std::function<void()> fn) { m_callback = std::move(fn); }
    void PressStart();

private:
    std::function<void()> m_callback;
    bool m_bStarted = false;
};
