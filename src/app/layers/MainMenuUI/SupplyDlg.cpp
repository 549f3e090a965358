#include "app/layers/MainMenuUI/SupplyDlg.h"

#include "app/ModuleControl.h"
#include "app/StoreDataManager.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <utility>

engine::Ptr<SupplyDlg> SupplyDlg::create() {
    return engine::make<SupplyDlg>();
}

SupplyDlg::SupplyDlg() : BaseDlg(255, true) {
    m_uiId = td::UIModule::Supply;
    setName("SupplyDlg");
    initUI();
}

void SupplyDlg::initUI() {
    LoadUI("SupplyDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle("Supply");
    const auto [due, kinds] = StoreDataManager::GetInstance()->CheckRP();
    const bool storeDue = due && std::find(kinds.begin(), kinds.end(), 1) != kinds.end();
    td::ShowRP(engine::ui::LayoutLoader::find(*m_uiRoot, "Button_store"), storeDue);
}

void SupplyDlg::AddButtonEvents() {
    const std::pair<const char*, td::UIModule> targets[] = {
        {"Button_store", td::UIModule::Store}, {"Button_topup", td::UIModule::Topup}};
    for (const auto& [name, module] : targets) {
        auto* button = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, name);
        if (!button) {
            continue;
        }
        button->setPressedActionEnabled(true);
        const td::UIModule target = module;
        td::BtnAddTouch(button, [target](engine::ui::Widget*) { g_MC().OpenModule(target); });
    }
}

void SupplyDlg::onEnter() {
    BaseDlg::onEnter();
    AddButtonEvents();
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    CheckGuide();
}

void SupplyDlg::onExit() {
    BaseDlg::onExit();
}
