// The result layers of a battle, in their least form: a title over a dimmed screen; a tap once
// they have shown leaves the battle for the home scene and the dialog module of the mode.
#pragma once

#include "app/utils/constants/UiEnums.h"
#include "engine/base/Value.h"
#include "engine/core/Node.h"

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

/// The win: with {missionId, awards} of a campaign mission it leaves for the campaign map,
/// without data for the home scene.
class FightWinLayer : public BattleResultLayer {
public:
    static engine::Ptr<FightWinLayer> create(const engine::Value& data = {});
    explicit FightWinLayer(const engine::Value& data);
    const engine::Value& GetData() const { return m_data; }

private:
    engine::Value m_data;
};

/// The loss; it leaves for the campaign map.
class FightLoseLayer : public BattleResultLayer {
public:
    static engine::Ptr<FightLoseLayer> create();
    FightLoseLayer();
};

/// The end of an endless battle: the wave reached against the best; it leaves for the endless
/// dialog.
class EndlessFightOverDlg : public BattleResultLayer {
public:
    static engine::Ptr<EndlessFightOverDlg> create();
    EndlessFightOverDlg();
};
