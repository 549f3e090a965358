/*
 * Builds the naming dialog in code on an empty layout and runs it in one of two modes, first
 * naming or paid rename, fixed at construction by whether the user already has a nickname. The
 * confirm button checks the text and sends it; the reply arrives through the callback registered
 * in onEnter, which stores the name and closes the dialog. The typed name travels with the request
 * as callback data, because the reply handler reads it from there and not from the reply.
 */
#include "app/layers/NameDlg.h"

#include "app/UserDataManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/net/ReplyState.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/EditBox.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

#include "pb/UserProto.pb.h"

#include <memory>

engine::Ptr<NameDlg> NameDlg::create() {
    return engine::make<NameDlg>();
}

NameDlg::NameDlg() {
    setName("NameDlg");
    m_uiId = td::UIModule::Name;
    // Must be set before InitUI, which picks the prompt by it. It is read once, so the mode stays
    // the same for the dialog's whole life.
    bHaveName = UserDataManager::GetInstance()->GetNickname().second;
    InitUI();
}

void NameDlg::InitUI() {
    LoadUI("EmptyLayer");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    engine::Node* content = td::FindNode(m_uiRoot.get(), "Panel_content");
    if (!content) {
        content = m_uiRoot.get();
    }
    auto box = engine::Scale9Sprite::create("UI/common/frame.png", {20, 20, 24, 24});
    box->setContentSize({kBoxWidth, kBoxHeight});
    box->setName("Image_bg");
    td::AddRelaPos(content, box, 1);
    m_box = box;

    std::vector<td::RichItem> prompt;
    // Appends one text piece to the prompt, so the rename line comes out as text, diamond icon,
    // "x200" and " to rename?" in the order of the calls.
    auto text = [&prompt](const std::string& str) {
        td::RichItem item;
        item.str = str;
        item.size = 22;
        prompt.push_back(std::move(item));
    };
    if (bHaveName) {
        text("Pay ");
        td::RichItem diamond;
        diamond.type = 2;
        diamond.file = std::string(td::DIAMOND_ICON);
        diamond.scale = 0.6f;
        prompt.push_back(std::move(diamond));
        text("x" + std::to_string(RENAME_COST));
        text(" to rename?");
    } else {
        text(g_LM().getBy("a00034"));
    }
    auto line = td::RichText(prompt);
    line->setName("Text_prompt");
    td::AddRelaPos(box.get(), line, 1, {0.5f, 0.78f});

    EditBoxParams params;
    params.size = {340, 50};
    params.fontSize = 20;
    params.maxLength = kMaxNameLength;
    m_editBox = EditBox::create(params);
    m_editBox->setName("EditBox_name");
    td::AddRelaPos(box.get(), m_editBox, 1, {0.5f, 0.52f});

    auto random = engine::ui::Button::create(kDice);
    random->setName("Button_random");
    random->setVisible(false);
    td::AddRelaPos(box.get(), random, 1, {0.93f, 0.52f});
    td::BtnAddTouch(random.get(), [this](engine::ui::Widget*) {
        m_editBox->setText(WardenInfoManager::GetInstance()->GetRandomName());
    });
    m_random = random.get();

    auto confirm = td::CreateBtn(td::BtnType::BlueShort);
    confirm->setName("Button_1");
    td::BtnSetTitle(confirm.get(), g_LM().getBy("a00009"));
    td::AddRelaPos(box.get(), confirm, 1, {0.5f, 0.2f});
    td::BtnAddTouch(
        confirm.get(), [this](engine::ui::Widget*) { SendNameReq(); }, 53,
        td::ButtonEffectType::Short);
    m_confirm = confirm.get();
}

void NameDlg::onEnter() {
    BaseDlg::onEnter();
    AddEvents();
}

void NameDlg::AddEvents() {
    m_callback = TDHttpRequest::getInstance()->registerCallback(
        td::RequestID::ModifyUserDetails,
        [this](const google::protobuf::Message& reply, const engine::Value& cbData) {
            SendNameCallback(reply, cbData);
        });
    // A rename may be abandoned by touching outside the box; the first naming gets no such way
    // out, since the user would be left without a name.
    if (bHaveName) {
        CloseOnOutsideTouch(m_box.get(), 0.1f);
    }
}

void NameDlg::onExit() {
    // The callback captures a bare `this`, so it has to be unregistered before the dialog can go.
    // Passing the handle back names this dialog's own registration under the message id.
    if (m_callback) {
        TDHttpRequest::getInstance()->unregisterCallback(td::RequestID::ModifyUserDetails,
                                                         m_callback);
        m_callback.reset();
    }
    BaseDlg::onExit();
    // Sent on every exit, after a rename as well as after the first naming, and after the base
    // class has finished its own exit.
    td::dispatchEvent(td::CHECK_FIRST_ENTER);
}

void NameDlg::SendNameReq() {
    const std::string text = m_editBox->getText();
    if (text.empty()) {
        td::alert(g_LM().getBy("a00302"));
        return;
    }
    // The first naming skips this check. For a rename, 199 diamonds are refused and 200 are
    // enough; nothing is deducted here.
    if (bHaveName && UserDataManager::GetInstance()->GetDiamond() < RENAME_COST) {
        td::alertErrorMsg(td::toInt(td::ErrorCode::DIAMOND_NOT_ENOUGH));
        close();
        return;
    }
    auto request = std::make_shared<korvat::ModifyUserDetailsRequest>();
    request->set_nickname(text);
    engine::Value cbData = engine::Value::table();
    cbData.set("nickname", text);
    TDHttpRequest::getInstance()->Send(
        MsgRecord{td::RequestID::ModifyUserDetails, request, std::move(cbData)});
}

void NameDlg::SendNameCallback(const google::protobuf::Message& reply,
                               const engine::Value& cbData) {
    // A portrait change shares the message id and carries no name.
    if (!cbData.isTable() || !cbData.get("nickname").isString()) {
        return;
    }
    // On any other reply the dialog stays open with the typed text, so another name can be tried.
    if (td::IsReplySuccess(reply)) {
        UserDataManager::GetInstance()->UpdateNickname(cbData.get("nickname").asString());
        close();
    }
}
