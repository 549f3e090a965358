// What the entry dialogs of the bombardment and the trial tower share: the full-screen page of
// the mode, the three difficulty tabs locked by the base-camp level (a locked one refuses with
// its toast), the attempts left with the extra-attempt purchase beside them, and the handlers
// that leave with the page.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/layers/MainMenuUI/SideModeTicket.h"
#include "app/net/ReplyHandlers.h"

#include <functional>
#include <memory>
#include <optional>

class TabButton;

class SideModeEntryDlg : public BaseDlg {
public:
    static constexpr const char* kBg = "UI/common/uibg2.png";

    void onExit() override;

    /// The attempts count ("Text_times"), red at 0 or less.
    void RefreshUI();
    void OnAddBtnClicked() { m_ticket.OnAddBtnClicked(); }

    int GetMode() const { return m_mode; }
    TabButton* GetTabs() const { return m_tabs.get(); }
    SideModeTicket& GetTicket() { return m_ticket; }

protected:
    /// The page of `module`, named `name`; the camp level is read once, now.
    SideModeEntryDlg(td::UIModule module, const char* name);

    /// The caption "a00188" of the attempts and "Button_add_chance" on the purchase.
    void WireAttempts();
    /// The difficulty tabs of `root`, `mode` selected on the next frame, each switch asked of
    /// `onSelect`.
    void CreateModeTabs(engine::Node& root, int mode,
                        std::function<std::optional<bool>(int difficulty)> onSelect);
    /// The common part of a switch: nothing for the current difficulty, false (with its toast)
    /// for a locked one, else true and it is the current one.
    std::optional<bool> ChooseMode(int difficulty);

    td::UIModule m_module;
    int m_myCampLevel = 0;
    int m_mode = 0;
    std::shared_ptr<TabButton> m_tabs;
    ReplyHandlers m_replies;
    SideModeTicket m_ticket;
};
