// The result layers of a battle, in their least form: a title over a dimmed screen; a tap once
// they have shown leaves the battle for the home scene and the dialog module of the mode.
#pragma once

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

/// The end of a bombardment: the items dropped, by item id; it leaves for the bombardment
/// dialog.
class BombFightOverDlg : public BattleResultLayer {
public:
    static engine::Ptr<BombFightOverDlg> create(const std::map<int, int>& awards);
    explicit BombFightOverDlg(const std::map<int, int>& awards);
    const std::map<int, int>& GetAwards() const { return m_awards; }

private:
    std::map<int, int> m_awards;
};

/// The collect result; it leaves for the collect dialog.
class CollectOverDlg : public BattleResultLayer {
public:
    static engine::Ptr<CollectOverDlg> create();
    CollectOverDlg();
};

/// The arena result: best and current rank, tickets won, won or lost; it leaves for the arena
/// dialog.
struct PVPFightOverInfo {
    int maxRank = 0;
    int curRank = 0;
    int ticket = 0;
    bool isWin = false;
};
class PVPFightOverDlg : public BattleResultLayer {
public:
    static engine::Ptr<PVPFightOverDlg> create(const PVPFightOverInfo& info);
    explicit PVPFightOverDlg(const PVPFightOverInfo& info);
    const PVPFightOverInfo& GetInfo() const { return m_info; }

private:
    PVPFightOverInfo m_info;
};

/// The robbery result: on entry it sends the robbery report (amount gathered and the kills of
/// each guarding hero); it leaves for the rob dialog.
class RobFightOverDlg : public BattleResultLayer {
public:
    static engine::Ptr<RobFightOverDlg> create();
    RobFightOverDlg();
    void onEnter() override;
    /// The report's text (see td::RobReport).
    static std::string ReportText();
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
