// The one road by which reward and notice popups reach the screen: three first-in-first-out
// queues, each with a showing flag, so that the popups of one family never overlap: the info
// popups (items, weapons and gems received, skills learned, a new honour rank), the be-robbed
// notices and the achievement toasts. Beside the queues it opens, at once, the base-camp
// level-up popup, the power-up and task-complete banners and the chest reveal. The queues and flags survive every manager reset and scene switch.
#pragma once

#include "app/GameControl.h"
#include "app/layers/OpenBoxDlg.h"
#include "app/utils/constants/GameEnums.h"
#include "engine/core/Node.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// The record of a reward or notice popup.
struct ShowInfoData {
    td::ShowInfo type = td::ShowInfo::Item;
    /// Item and Weapon: id to count (weapons below 20000, gems above 80000); Skill: skill ids.
    std::map<int, int> items;
    int id = 0;  ///< Honor: the new honour rank
};

/// A be-robbed notice from the heartbeat: the robber, the income item and, for a finished raid,
/// the count taken and the battle report.
struct BeRobedMsg {
    std::string name;
    int itemId = 0;
    std::optional<int> num;  ///< finished: the count taken
    std::string report;      ///< finished: the raid log
    int type = 0;            ///< 0 a raid has started, 1 it has finished
    bool already = false;    ///< finished: its start came in the same notice
};

class InformationManager
    : public GameControlSingleton<InformationManager, td::GameControlType::SwichScene> {
public:
    static constexpr float kAchieveGap = 3.35f;  ///< seconds between two achievement toasts
    static constexpr int kRewardSound = 64;
    static constexpr int kAchieveSound = 62;

    /// The queues live as long as the process: nothing to reset.
    void ClearValue() override {}
    /// Empties the queues and clears the flags (tests; leaving the application).
    void Reset();

    /// Shows the record or queues it behind the info popup on screen.
    void ShowInfoDlg(ShowInfoData record);
    /// A popup of the family of `kind` (Item, Skill and Honor: info; BeRobed; Achieve) has left
    /// the screen: the next record of that family shows, or the family goes idle.
    void OnShowDone(td::ShowInfo kind);
    /// OnShowDone for a popup that has just left the screen: at once when the player dismissed
    /// it, else (it went with its scene) a frame later, on the scene that follows.
    void OnPopupGone(td::ShowInfo kind, bool dismissed);
    /// Shows the notice through the be-robbed report dialog, or queues it.
    void ShowBeRobed(BeRobedMsg notice);
    /// The be-robbed report dialog registers how it shows a notice; it reports
    /// OnShowDone(BeRobed) when it closes. Notices wait until it is registered.
    void SetBeRobedPresenter(std::function<void(const BeRobedMsg&)> presenter);
    /// Shows the achievement's toast or queues it; toasts follow each other 3.35 s apart.
    void addAchievementText(int id);
    /// The base-camp level-up popup, at once; `cb` runs once when the player dismisses it.
    void ShowLevelUp(std::function<void()> cb = {});

    /// The power-up banner rolling from `oriPower` to `upPower` (not on the login scene); it
    /// waits 1 s while a task-complete banner stands.
    void ShowPowerUp(double oriPower, double upPower);
    /// The task-complete banner; it waits 1.5 s while a power-up banner stands.
    void ShowTaskComplete();
    /// The chest reveal of the list, at once (not queued).
    void ShowOpenBox(std::vector<OpenBoxItem> items);

    bool IsShowingInfo() const { return m_bIsShowingInfo; }
    bool IsShowingBeRob() const { return m_bIsShowingBeRob; }
    bool IsShowingAchieve() const { return m_bIsShowingAchieve; }
    std::size_t GetInfoQueueSize() const { return m_vInfoData.size(); }
    std::size_t GetBeRobQueueSize() const { return m_vBeRobData.size(); }
    std::size_t GetAchieveQueueSize() const { return m_vInfoAchieveData.size(); }

private:
    friend class GameControlSingleton<InformationManager, td::GameControlType::SwichScene>;
    InformationManager() = default;

    /// Builds and shows the popup of the record; false when it cannot be shown.
    bool _ShowInfoDlg(const ShowInfoData& record);
    /// Hands the notice to the report dialog; false while there is none.
    bool _ShowBeRobed(const BeRobedMsg& notice);
    void _addAchievementText(int id);
    engine::Ptr<engine::Node> _createAchieveDlg(int id);
    /// Adds the banner at once, or `delay` later while the banner named `other` stands.
    void addBanner(engine::Scene& scene, const engine::Ptr<engine::Node>& banner,
                   const std::string& other, float delay);

    std::deque<ShowInfoData> m_vInfoData;
    bool m_bIsShowingInfo = false;
    std::deque<BeRobedMsg> m_vBeRobData;
    bool m_bIsShowingBeRob = false;
    std::deque<int> m_vInfoAchieveData;
    bool m_bIsShowingAchieve = false;
    std::function<void(const BeRobedMsg&)> m_beRobedPresenter;
};
