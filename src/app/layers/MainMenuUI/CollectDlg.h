// The entry of the collect mode: three panels, one per collect kind, show the goal items of the
// chosen difficulty with a start button each; the attempts count has the extra-attempt
// purchase. A start hands the collect record to the battle state and loads the kind's map; the
// collect battle spends the attempt when the server takes its result.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/layers/MainMenuUI/SideModeTicket.h"
#include "app/utils/constants/ServerEnums.h"

#include <memory>
#include <optional>
#include <utility>

class TabButton;

class CollectDlg : public BaseDlg {
public:
    static constexpr const char* kBg = "UI/common/uibg2.png";
    static constexpr float kIconGap = 100;
    static constexpr float kIconScale = 0.7f;

    static engine::Ptr<CollectDlg> create();
    CollectDlg();

    void onEnter() override;
    void onExit() override;

    void InitUI();
    /// The three panels at the chosen difficulty, then the attempts count.
    void RefreshUI();
    void StartGame(int type);
    void CreateTabs();
    /// The tab handler: false for a locked difficulty.
    std::optional<bool> UpdatePanels(int index);
    std::pair<bool, td::ErrorCode> _CheckCanStart(int type) const;
    /// Difficulty 2 needs base-camp level 20 and 3 needs 30, read anew at every check.
    bool _CheckUnlock(int mode) const;
    void AddEvents();
    void OnAddBtnClicked();

    /// The centre of goal icon j (from 1) of n in a panel of that width.
    static float IconX(int j, int n, float panelWidth);

    int GetMode() const { return m_mode; }
    engine::Node* GetPanel(int type) const;
    TabButton* GetTabs() const { return m_tabs.get(); }
    SideModeTicket& GetTicket() { return m_ticket; }

private:
    int m_mode = 0;
    std::shared_ptr<TabButton> m_tabs;
    SideModeTicket m_ticket;
};
