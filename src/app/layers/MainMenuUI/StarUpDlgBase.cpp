/*
 * Runs the flow that star-up dialogs share: a tap is checked, sent by the derived class and
 * answered through EvoSuccess, and PlayGain can end it with an effect and the close. IsBusy ties
 * the steps together, holding back further taps and the outside close while a request or the
 * effect is running.
 */
#include "app/layers/MainMenuUI/StarUpDlgBase.h"

#include "app/layers/MainMenuUI/StarKit.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/widgets/CostRow.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

#include <utility>

using engine::ui::LayoutLoader;

StarUpDlgBase::StarUpDlgBase(const char* name, const char* layout, const char* titleCode,
                             td::RequestID request)
    : BaseDlg(220), m_request(request) {
    setName(name);
    LoadUI(layout);
    SetTitle(g_LM().getBy(titleCode));
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_costPanel = LayoutLoader::find(*m_uiRoot, "Panel_cost");
}

// Calls the virtual CheckCanEvo, so it has to run from the derived class once its data is set. The
// base constructor is too early, as the override cannot be reached from there.
void StarUpDlgBase::InitBtn() {
    m_button = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_evo");
    if (m_button) {
        m_bTitleBright = CheckCanEvo().first;
        td::DressStarUpButton(*m_button, m_bTitleBright, [this] { OnBtnClicked(); });
    }
}

void StarUpDlgBase::onEnter() {
    BaseDlg::onEnter();
    m_guard.Listen(m_request, [this](const google::protobuf::Message&, const engine::Value&) {
        EvoSuccess();
    });
    // While the request is out or the effect plays, an outside tap does not close the dialog:
    // a confirmed star-up always reaches the player model.
    CloseOnOutsideTouch(m_costPanel, 0.1f, [this] { return IsBusy(); });
}

void StarUpDlgBase::onExit() {
    m_guard.StopListening();
    BaseDlg::onExit();
}

void StarUpDlgBase::OnWealthChanged() {
    BaseDlg::OnWealthChanged();
    RefreshNeedItems();
}

void StarUpDlgBase::OnItemUpdate() {
    BaseDlg::OnItemUpdate();
    RefreshNeedItems();
}

void StarUpDlgBase::ShowCosts(const std::vector<td::ItemEntry>& costs, const CostRowStyle& style) {
    if (!m_costPanel || costs.empty()) {
        return;
    }
    // Wealth and item updates can build a new row while one is showing, so the old one must leave
    // the panel first or rows would pile up.
    if (m_costRow) {
        m_costRow->removeFromParent();
    }
    m_costRow = CostRow::create(m_costPanel->getContentSize(), costs, style);
    m_costPanel->addChild(m_costRow, 1);
}

void StarUpDlgBase::OnBtnClicked() {
    if (IsBusy()) {
        return;
    }
    // Checked anew at the tap, since the holdings may have changed after InitBtn chose the title's
    // colour.
    const auto [can, code] = CheckCanEvo();
    if (!can) {
        td::alertErrorMsg(td::toInt(code));
        return;
    }
    if (SendEvo() && m_button) {
        m_button->setEnabled(false);
    }
}

void StarUpDlgBase::PlayGain(std::function<void()> done) {
    m_bAnimating = true;
    engine::Node* next = LayoutLoader::find(*m_uiRoot, "Image_head2");
    td::UIEffectOptions once;
    once.cb = [this, done = std::move(done)] {
        // Cleared before `done` and the close, so IsBusy no longer counts the effect when they
        // run.
        m_bAnimating = false;
        done();
        close();
    };
    td::CreateUIEffect(next ? next : m_uiRoot.get(), kGainEffect, once);
}
