/*
 * Turns a table of button names and modules, handed over by the derived class, into touch
 * handlers. The derived class has to call LoadHub before the page enters, because onEnter runs
 * AddButtonEvents, which searches the loaded layout.
 */
#include "app/layers/MainMenuUI/HubDlg.h"

#include "app/ModuleControl.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

#include <utility>

HubDlg::HubDlg(td::UIModule module, const char* name, std::vector<Route> routes)
    : BaseDlg(255, true), m_routes(std::move(routes)) {
    m_uiId = module;
    setName(name);
}

void HubDlg::LoadHub(const char* layout, const char* title) {
    LoadUI(layout, td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle(title);
}

void HubDlg::AddButtonEvents() {
    for (const Route& route : m_routes) {
        auto* button = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, route.button);
        // A route whose button is not in the layout is passed over, and the remaining routes still
        // get their handlers.
        if (!button) {
            continue;
        }
        button->setPressedActionEnabled(true);
        // The handler captures the module by value, so it does not depend on the loop's reference.
        const td::UIModule target = route.module;
        td::BtnAddTouch(button, [this, target](engine::ui::Widget*) {
            BeforeRoute();
            g_MC().OpenModule(target);
        });
    }
}

void HubDlg::onEnter() {
    BaseDlg::onEnter();
    AddButtonEvents();
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    CheckGuide();
}
