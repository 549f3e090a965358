/*
 * Lets the player open one of three boxes and shows what the server returns. A tap passes through
 * OnBoxClicked, the opening animation, SendSignRequest and SignInCallback, in that order. m_chosen
 * blocks further taps from the moment a box is picked, and m_done records that a reply has
 * arrived. The reply handler is registered in onEnter and removed in onExit, so replies are
 * handled only while the dialog is on screen.
 */
#include "app/layers/MainMenuUI/SignInBoxDlg.h"

#include "app/InformationManager.h"
#include "app/UserDataManager.h"
#include "app/net/ReplyState.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

#include "pb/ItemProto.pb.h"

engine::Ptr<SignInBoxDlg> SignInBoxDlg::create() {
    return engine::make<SignInBoxDlg>();
}

SignInBoxDlg::SignInBoxDlg() : BaseDlg(200, false) {
    m_uiId = td::UIModule::SignInBox;
    setName("SignInBoxDlg");
    LoadUI("SignInBoxDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    SetTitle("Treasure Box");
    td::SetText(m_uiRoot.get(), "Text_4", g_LM().getBy("a00381"));
    for (int box = 1; box <= kBoxes; ++box) {
        // `box` is captured by value, so each handler keeps its own number from 1 to kBoxes.
        td::BtnAddTouch(engine::ui::LayoutLoader::find<engine::ui::Button>(
                            *m_uiRoot, "Button_box" + std::to_string(box)),
                        [this, box](engine::ui::Widget*) { OnBoxClicked(box); });
    }
}

void SignInBoxDlg::onEnter() {
    BaseDlg::onEnter();
    m_replies.Add(td::RequestID::OpenBox_req,
                  [this](const google::protobuf::Message& reply, const engine::Value&) {
                      SignInCallback(reply);
                  });
    CloseOnOutsideTouch(td::FindNode(m_uiRoot.get(), "Image_bg"), 0.1f);
}

void SignInBoxDlg::onExit() {
    m_replies.RemoveAll();
    BaseDlg::onExit();
    // Sent on leaving whether or not a box was opened, so closing by an outside touch also lets
    // the first-entry checks go on.
    td::dispatchEvent(td::CHECK_FIRST_ENTER);
}

void SignInBoxDlg::OnBoxClicked(int box) {
    if (m_chosen || m_done) {
        return;
    }
    auto* button = engine::ui::LayoutLoader::find<engine::ui::Button>(
        *m_uiRoot, "Button_box" + std::to_string(box));
    // Returns before m_chosen is set, so a box missing from the layout does not use up the choice.
    if (!button) {
        return;
    }
    // Set before the animation starts, since the request follows only at its end and a tap on
    // another box meanwhile would send a second one.
    m_chosen = true;
    button->setEnabled(false);
    td::UIEffectOptions opening;
    opening.scale = 0.5f;
    opening.zorder = 2;
    opening.ani = "animation_01";
    // The effect's callback runs later and must not keep the button alive or use it after it is
    // gone. Without the button the looping open effect is skipped, but the request is still sent.
    engine::WeakPtr<engine::Node> weakButton = button->getPtr();
    opening.cb = [this, weakButton] {
        if (auto held = weakButton.lock()) {
            td::UIEffectOptions open;
            open.scale = 0.5f;
            open.zorder = 2;
            open.ani = "animation_02";
            open.loop = true;
            td::CreateUIEffect(held.get(), kOpenEffect, open)->setName("Effect_open");
        }
        SendSignRequest();
    };
    td::CreateUIEffect(button, kOpenEffect, opening)->setName("Effect_opening");
}

void SignInBoxDlg::SendSignRequest() {
    auto request = std::make_shared<korvat::OpenBoxRequest>();
    // The request names a fixed item and not the tapped box, so it is the same for all three.
    request->set_itemid(kSignInBoxItem);
    TDHttpRequest::getInstance()->Send({td::RequestID::OpenBox_req, request, {}});
}

void SignInBoxDlg::SignInCallback(const google::protobuf::Message& reply) {
    m_done = true;  // whatever the state, no box responds any more
    const auto* opened = dynamic_cast<const korvat::OpenBoxResponse*>(&reply);
    if (!opened || !td::IsReplySuccess(reply)) {
        return;
    }
    std::vector<OpenBoxItem> items;
    for (const korvat::ItemProto& entry : opened->itemproto()) {
        // Entries with a count of zero or less are left out of the reward display.
        if (entry.num() > 0) {
            items.push_back({entry.itemid(), entry.num()});
        }
    }
    // Reached only on success; a refused or unexpected reply leaves the sign-in state as it was.
    UserDataManager::GetInstance()->UpdateSignInTime(false);
    InformationManager::GetInstance()->ShowOpenBox(std::move(items));
}
