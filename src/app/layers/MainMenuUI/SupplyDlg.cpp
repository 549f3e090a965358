/*
 * Builds a two-button hub from a table of node names and modules, then marks the store button.
 * LoadHub has to run before the button is looked up.
 */
#include "app/layers/MainMenuUI/SupplyDlg.h"

#include "app/StoreDataManager.h"
#include "app/utils/UIUtils.h"
#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <utility>

engine::Ptr<SupplyDlg> SupplyDlg::create() {
    return engine::make<SupplyDlg>();
}

SupplyDlg::SupplyDlg()
    : HubDlg(td::UIModule::Supply, "SupplyDlg",
             {{"Button_store", td::UIModule::Store}, {"Button_topup", td::UIModule::Topup}}) {
    initUI();
}

void SupplyDlg::initUI() {
    LoadHub("SupplyDlg", "Supply");
    const auto [due, kinds] = StoreDataManager::GetInstance()->CheckRP();
    // Needs both the flag and kind 1 in the list: due with kinds {2} shows no mark.
    const bool storeDue = due && std::find(kinds.begin(), kinds.end(), 1) != kinds.end();
    td::ShowRP(engine::ui::LayoutLoader::find(*m_uiRoot, "Button_store"), storeDue);
}
