/*
 * Breaks one owned piece down after a confirm. SetData looks up the piece and its yield and
 * RefreshUI draws both; DecomposeRequest sends the id and keeps a copy of the fields, and
 * DecomposeCallback works from that copy when the reply comes. Two flags close off input on the
 * way: the guard's busy state while the request is out, and m_bDone from the reply until the
 * effect has ended and closed the dialog.
 */
#include "app/layers/MainMenuUI/WeaponDecomposeDlg.h"

#include "app/InformationManager.h"
#include "app/UserDataManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"

#include "pb/WeaponProto.pb.h"

engine::Ptr<WeaponDecomposeDlg> WeaponDecomposeDlg::create(const engine::Value& data) {
    return engine::make<WeaponDecomposeDlg>(data);
}

WeaponDecomposeDlg::WeaponDecomposeDlg(const engine::Value& data) {
    setName("WeaponDecomposeDlg");
    m_uiId = td::UIModule::WeaponDecompose;
    // The frame and the confirm button must exist before SetData, which ends in RefreshUI and adds
    // to the one and enables or disables the other.
    InitUI();
    SetData(data.get("id").asInt(0));
}

// Defined here because the header only declares Scale9Sprite, and turning its pointer into a Node
// pointer needs the full type.
engine::Node* WeaponDecomposeDlg::GetFrame() const {
    return m_frame.get();
}

void WeaponDecomposeDlg::InitUI() {
    LoadUI("EmptyLayer");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    engine::Node* content = engine::ui::LayoutLoader::find(*m_uiRoot, "Panel_content");
    if (!content) {
        content = m_uiRoot.get();
    }
    m_frame = engine::Scale9Sprite::create(kFrame, {110, 80, 5, 2});
    m_frame->setName("Image_frame");
    m_frame->setContentSize(kFrameSize);
    td::AddRelaPos(content, m_frame, 1);
    auto title = td::CreateLabel(g_LM().getBy("a00234") + ":", td::BLUE, 20);
    title->setAnchorPoint({1, 0.5f});
    title->setPosition(138, 180);
    m_frame->addChild(title, 1);
    m_cancel = td::CreateBtn(td::BtnType::BlueLong);
    m_cancel->setName("Button_cancel");
    td::BtnSetTitle(m_cancel.get(), g_LM().getBy("a00116"));
    td::AddRelaPos(m_frame.get(), m_cancel, 1, {0.27f, 0.17f});
    m_confirm = td::CreateBtn(td::BtnType::GreenLong);
    m_confirm->setName("Button_confirm");
    td::BtnSetTitle(m_confirm.get(), g_LM().getBy("a00009"));
    td::AddRelaPos(m_frame.get(), m_confirm, 1, {0.73f, 0.17f});
}

void WeaponDecomposeDlg::SetData(std::int64_t id) {
    m_id = id;
    if (const WeaponData* piece = UserDataManager::GetInstance()->GetWeaponData(id)) {
        m_weaponId = piece->weaponId;
        m_star = piece->star;
    }
    m_yield.reset();
    if (const DecomposeInfo* row = ItemInfoManager::GetInstance()->GetDecomposeInfo(m_weaponId)) {
        // Both the id and the count must be present; a row with just one of them counts as no
        // yield. The reset above keeps an earlier piece's yield from staying.
        if (row->gain_id && row->gain_num) {
            m_yield = std::pair{*row->gain_id, static_cast<int>(*row->gain_num)};
        }
    }
    RefreshUI();
}

void WeaponDecomposeDlg::RefreshUI() {
    // The old icon and text are taken off first, so that SetData can be called again for another
    // piece without stacking them.
    if (m_icon) {
        m_icon->removeFromParent();
    }
    m_icon = engine::Ptr<engine::Node>(td::CreateWeaponIcon(m_weaponId, m_star));
    td::AddRelaPos(m_frame.get(), m_icon, 1, {0.5f, 0.76f});
    if (m_yieldText) {
        m_yieldText->removeFromParent();
        m_yieldText.reset();
    }
    std::vector<td::RichItem> elements;
    if (m_yield) {
        td::RichItem icon;
        icon.type = 2;
        icon.file = td::GetItemIcon(m_yield->first).value_or(std::string(td::NOT_FOUND_ICON));
        icon.scale = 0.6f;
        elements.push_back(icon);
        td::RichItem count;
        count.str = "x" + std::to_string(m_yield->second);
        count.color = td::WHITE;
        count.size = 20;
        elements.push_back(count);
    } else {
        // A definition without a break-down row yields nothing; the confirm is refused.
        td::RichItem none;
        none.str = g_LM().getBy("a00415");
        none.color = td::GRAY;
        none.size = 20;
        elements.push_back(none);
    }
    auto text = td::RichText(elements);
    text->setAnchorPoint({0, 0.5f});
    // The title ends at x 138, being anchored on its right, and this text starts at 171 on the
    // same height of 180, so either can grow outward without meeting the other.
    text->setPosition(171, 180);
    m_frame->addChild(text, 1);
    m_yieldText = text;
    td::EnableButton(m_confirm.get(), m_yield.has_value());
}

void WeaponDecomposeDlg::onEnter() {
    BaseDlg::onEnter();
    m_guard.Listen(td::RequestID::Decompose,
                   [this](const google::protobuf::Message&, const engine::Value& cbData) {
                       DecomposeCallback(cbData);
                   });
    AddBtnEvents();
    AddTouch();
}

void WeaponDecomposeDlg::onExit() {
    m_guard.StopListening();
    BaseDlg::onExit();
}

void WeaponDecomposeDlg::AddTouch() {
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        const engine::Vec2 local = m_frame->convertToNodeSpace(touch.getLocation());
        // A touch outside closes nothing while a reply is awaited or after the piece is gone: in
        // the second case the effect's callback does the closing.
        if (!isTouchInNode(*m_frame, local) && !m_guard.IsBusy() && !m_bDone) {
            scheduleOnce([this] { close(); }, 0.1f, "outsideClose");
        }
        // Claiming each touch, inside the frame or not, lets the swallowing listener keep it from
        // listeners behind.
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

void WeaponDecomposeDlg::AddBtnEvents() {
    td::BtnAddTouch(
        m_confirm.get(),
        [this](engine::ui::Widget*) {
            if (!m_guard.IsBusy() && !m_bDone && m_yield) {
                DecomposeRequest(m_id);
            }
        },
        53, td::ButtonEffectType::Long);
    // Leaving while the request is out would lose its reply: the piece would stay on show.
    td::BtnAddTouch(m_cancel.get(), [this](engine::ui::Widget*) {
        if (!m_guard.IsBusy() && !m_bDone) {
            close();
        }
    });
}

void WeaponDecomposeDlg::DecomposeRequest(std::int64_t targetId) {
    auto request = std::make_shared<korvat::DecomposeRequest>();
    request->set_id(targetId);
    request->set_num(1);
    request->set_type(1);
    engine::Value cbData = engine::Value::table();
    cbData.set("id", targetId);
    cbData.set("num", 1);
    // Type 1 marks an equipment piece; it comes back with the reply so that DecomposeCallback can
    // tell this break-down from others under the same request id.
    cbData.set("type", 1);
    m_guard.Send(td::RequestID::Decompose, request, cbData);
}

void WeaponDecomposeDlg::DecomposeCallback(const engine::Value& cbData) {
    if (cbData.get("type").asInt(0) != 1) {
        return;  // another dialog's break-down of a gem or an item
    }
    // Set before the piece is deleted, so that neither a button nor an outside touch acts on it
    // during the effect.
    m_bDone = true;
    UserDataManager::GetInstance()->DeleteWeaponData(cbData.get("id").asInt(0));
    td::UIEffectOptions once;
    // The dialog may be gone when the effect ends, so it is held weakly and the yield is copied:
    // the popup is shown either way, and close() runs only on a living dialog.
    engine::WeakPtr<engine::Node> weak = getPtr();
    const std::optional<std::pair<int, int>> yield = m_yield;
    once.cb = [weak, yield] {
        auto self = std::dynamic_pointer_cast<WeaponDecomposeDlg>(weak.lock());
        if (yield) {
            ShowInfoData popup;
            popup.type = td::ShowInfo::Item;
            popup.items[yield->first] = yield->second;
            InformationManager::GetInstance()->ShowInfoDlg(popup);
        }
        if (self) {
            self->close();
        }
    };
    td::CreateUIEffect(m_icon.get(), kEffect, once);
}
