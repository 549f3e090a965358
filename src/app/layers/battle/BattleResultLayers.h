// The result layers of every mode, and the plain one a battle shows when its result cannot be
// had (a refused reply): a title over a dimmed screen; a tap once it has shown leaves the battle
// for the home scene and the dialog module of the mode.
#pragma once

#include "app/layers/battle/CampaignResults.h"
#include "app/layers/battle/PVPResults.h"
#include "app/layers/battle/RobFightOverDlg.h"
#include "app/layers/battle/SideModeResults.h"
#include "app/layers/battle/TrialLayers.h"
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
