// The two information dialogs of the battle's top panel: the new-enemy dialog, one page per
// monster of the battle the player's codex does not hold yet, which halts the whole game while
// it is open, and the counter chart, which pauses the battle through the scene's counter.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/layers/battle/DirectorPause.h"

#include <string>
#include <vector>

struct MonsterInfo;
namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class EnemyDescDlg : public BaseDlg {
public:
    static constexpr const char* kTitleFont = "Fonts/BlackWhite26.fnt";
    /// The panel the page stands on (the message box's skin), and its size.
    static constexpr const char* kPanel = "UI/scale9/yijitankuang2.png";
    static constexpr float kPanelWidth = 760;
    static constexpr float kPanelHeight = 520;

    static engine::Ptr<EnemyDescDlg> create();
    EnemyDescDlg();

    /// Adds the dialog to the running scene at ZORDER Pause; with nothing queued it shows
    /// nothing.
    void Show();
    /// Pauses the whole engine (touches still arrive) and sets the own-pause flag.
    void onEnter() override;
    /// Resumes the engine, clears the flag and tells the triggers the tip has closed.
    void onExit() override;

    /// Fills the page of the current monster.
    void UpdateShowMonster();
    /// The names of the monster's skills whose type is not 0, joined by ","; "none" without.
    static std::string GetSkillStr(const MonsterInfo& monster);
    /// The next page, or on the last one: the queue emptied and the dialog removed.
    void OnButton();

    const std::vector<int>& GetPages() const { return m_pages; }
    int GetPage() const { return m_page; }
    std::string GetButtonTitle() const;
    std::string GetSkillLine() const;

private:
    void InitUI();

    std::vector<int> m_pages;
    int m_page = 1;
    DirectorPause m_pause;
    bool m_bRemoved = false;
    engine::Node* m_content = nullptr;
    engine::ui::Button* m_button = nullptr;
    engine::Ptr<engine::Node> m_picture;
    engine::Ptr<engine::Node> m_nameLine;
    engine::Ptr<engine::Label> m_desc;
    std::vector<engine::Ptr<engine::Node>> m_grades;
    engine::Ptr<engine::Label> m_skills;
};

class RestrainDlg : public BaseDlg {
public:
    static constexpr const char* kChart = "UI/tips/kezhiguanxi_bg.png";

    static engine::Ptr<RestrainDlg> create();
    RestrainDlg();

    /// Raises the scene's pause counter and grows the chart; the touches count once it has grown.
    void onEnter() override;
    /// Lowers the counter again; on map 1001 the guide waiting there goes on.
    void onExit() override;
    /// The chart shrinks, then the dialog goes (once).
    void close() override;
    /// The chart is its own animation: no entry bounce.
    void enterAnim() override {}

    engine::Sprite* GetChart() const { return m_chart.get(); }
    bool IsTouchReady() const { return m_bTouchReady; }

private:
    engine::Ptr<engine::Sprite> m_chart;
    engine::WeakPtr<engine::Node> m_pausedScene;
    bool m_bPausedScene = false;
    bool m_bTouchReady = false;
    bool m_bClosing = false;
};

/// Puts the two dialogs behind the battle HUD's new-enemy and counter buttons.
void RegisterBattleTipDialogs();
