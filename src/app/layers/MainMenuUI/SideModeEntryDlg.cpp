/*
 * Holds the behaviour common to the side-mode entry pages: attempts display, purchase button and
 * difficulty tabs. Tapping the add button goes to m_ticket, and a completed purchase comes back
 * through the callback given in the constructor, which redraws the count from SideModeRecords. A
 * derived page builds its tabs with CreateModeTabs and can call ChooseMode from its onSelect
 * handler.
 */
#include "app/layers/MainMenuUI/SideModeEntryDlg.h"

#include "app/UserDataManager.h"
#include "app/data/SideModeRecords.h"
#include "app/layers/MainMenuUI/ModeEntryKit.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/widgets/TabButton.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

#include <utility>

SideModeEntryDlg::SideModeEntryDlg(td::UIModule module, const char* name)
    : BaseDlg(255, true), m_module(module), m_ticket(module, [this] { RefreshUI(); }) {
    m_uiId = module;
    setName(name);
    m_myCampLevel = UserDataManager::GetInstance()->GetBaseCampLevel();
}

void SideModeEntryDlg::onExit() {
    m_replies.RemoveAll();
    m_ticket.StopListening();
    BaseDlg::onExit();
}

void SideModeEntryDlg::WireAttempts() {
    if (auto* label =
            dynamic_cast<engine::ui::Text*>(td::FindNode(m_uiRoot.get(), "Text_times_left"))) {
        label->setString(g_LM().getBy("a00188"));
    }
    td::BtnAddTouch(
        engine::ui::LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, "Button_add_chance"),
        [this](engine::ui::Widget*) { OnAddBtnClicked(); });
}

void SideModeEntryDlg::CreateModeTabs(engine::Node& root, int mode,
                                      std::function<std::optional<bool>(int difficulty)> onSelect) {
    td::DifficultyTabsParams params;
    params.root = &root;
    params.autoSelect = mode;
    // Uses the same test and the same stored camp level as ChooseMode, so a tab marked as locked
    // is also one that ChooseMode refuses.
    params.isLocked = [this](int d) { return !td::IsSideModeDifficultyOpen(d, m_myCampLevel); };
    params.onSelect = std::move(onSelect);
    m_tabs = td::CreateDifficultyTabs(params);
}

std::optional<bool> SideModeEntryDlg::ChooseMode(int difficulty) {
    // Tested before the lock, so choosing the current difficulty again raises no toast. m_mode
    // changes only once both tests have passed.
    if (difficulty == m_mode) {
        return std::nullopt;
    }
    if (!td::IsSideModeDifficultyOpen(difficulty, m_myCampLevel)) {
        td::alert(td::SideModeLockText(difficulty));
        return false;
    }
    m_mode = difficulty;
    return true;
}

void SideModeEntryDlg::RefreshUI() {
    td::ShowAttemptsLeft(td::FindNode(m_uiRoot.get(), "Text_times"),
                         SideModeRecords::GetDungeonTime(m_module));
}
