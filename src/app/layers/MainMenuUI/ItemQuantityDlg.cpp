/*
 * Runs the quantity picker from opening to reply. The constructor loads the layout and the owned
 * count, and the subclass then calls Ready, which draws the first preview. On screen the stepper
 * is given CheckQuantity as its test and ModifyQuantity as its step, and a confirm tap goes
 * through OnConfirm and Confirm to Send. The guard routes the reply to OnSuccess or OnRefused;
 * m_bDone, set on success, locks the dialog for the closing that follows.
 */
#include "app/layers/MainMenuUI/ItemQuantityDlg.h"

#include "app/UserDataManager.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

ItemQuantityDlg::ItemQuantityDlg(td::UIModule module, const std::string& layout, int itemId)
    : m_itemId(itemId) {
    m_uiId = module;
    LoadUI(layout);
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    m_owned = UserDataManager::GetInstance()->GetItemNum(itemId);
}

// Must be called from the subclass constructor, after the fields its preview reads are set:
// ModifyQuantity(0) leaves the quantity at 1 but calls ShowPreview, which is pure virtual at this
// level.
void ItemQuantityDlg::Ready(const std::string& caption) {
    td::SetText(m_uiRoot.get(), "Text_quantity", caption);
    td::BtnSetTitle(GetButton("Button_cancel"), g_LM().getBy("a00116"), 22);
    td::BtnSetTitle(GetButton("Button_confirm"), g_LM().getBy("a00009"), 22);
    if (engine::ui::Button* add = GetButton("Button_add")) {
        td::CreateUIEffect(add, kAddHint);
    }
    ModifyQuantity(0);
}

engine::ui::Button* ItemQuantityDlg::GetButton(const std::string& name) const {
    return dynamic_cast<engine::ui::Button*>(td::FindNode(m_uiRoot.get(), name));
}

engine::Node* ItemQuantityDlg::PutIcon(const std::string& frameName, int itemId) {
    engine::Node* frame = td::FindNode(m_uiRoot.get(), frameName);
    if (!frame) {
        return nullptr;
    }
    auto icon = td::CreateItemIcon(itemId, true);
    icon->setName("icon");
    td::AddRelaPos(frame, icon, 1);
    return icon.get();
}

void ItemQuantityDlg::PutLine(const std::string& name, engine::Ptr<engine::Node> line,
                              engine::Vec2 relative) {
    if (!m_bg) {
        return;
    }
    // The preview is redrawn at each step, so the line with this name is taken away first;
    // otherwise the old text would stay under the new one.
    if (engine::Node* old = m_bg->getChildByName(name)) {
        old->removeFromParent();
    }
    line->setName(name);
    td::AddRelaPos(m_bg, line, 2, relative);
}

void ItemQuantityDlg::onEnter() {
    BaseDlg::onEnter();
    m_stepper.Start([this](int step) { return CheckQuantity(step); },
                    [this](int step) { ModifyQuantity(step); });
    m_stepper.Wire(GetButton("Button_add"), GetButton("Button_minus"));
    m_guard.Listen(
        RequestId(),
        [this](const google::protobuf::Message&, const engine::Value& cbData) {
            // Set before OnSuccess so that cancel, confirm and outside touches are already refused
            // while a closing effect plays.
            m_bDone = true;
            OnSuccess(cbData);
        },
        [this] { OnRefused(); });
    td::BtnAddTouch(GetButton("Button_cancel"), [this](engine::ui::Widget*) {
        if (!m_guard.IsBusy() && !m_bDone) {
            close();
        }
    });
    td::BtnAddTouch(
        GetButton("Button_confirm"), [this](engine::ui::Widget*) { OnConfirm(); }, 53,
        td::ButtonEffectType::Long);
    CloseOnOutsideTouch(m_bg, 0.1f, [this] { return m_guard.IsBusy() || m_bDone; });
}

void ItemQuantityDlg::onExit() {
    m_stepper.Stop();
    m_guard.StopListening();
    BaseDlg::onExit();
}

void ItemQuantityDlg::ModifyQuantity(int variation) {
    m_quantity += variation;
    td::SetText(m_uiRoot.get(), "Text_quantity_num", std::to_string(m_quantity));
    ShowPreview();
}

void ItemQuantityDlg::OnConfirm() {
    if (m_guard.IsBusy() || m_bDone) {
        return;
    }
    Confirm();
}

void ItemQuantityDlg::Send(std::shared_ptr<const google::protobuf::Message> request,
                           engine::Value cbData) {
    m_guard.Send(RequestId(), std::move(request), std::move(cbData));
}

void ItemQuantityDlg::BreakApart(engine::Node* icon, std::function<void()> then) {
    engine::WeakPtr<engine::Node> weak = getPtr();
    td::UIEffectOptions once;
    // The effect may end after the dialog has gone: `then` runs regardless and so must not rely on
    // the dialog, while close needs the weak pointer to lock.
    once.cb = [weak, then = std::move(then)] {
        then();
        if (auto self = std::dynamic_pointer_cast<ItemQuantityDlg>(weak.lock())) {
            self->close();
        }
    };
    td::CreateUIEffect(icon ? icon : m_bg, kBreakEffect, once);
}
