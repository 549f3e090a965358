/*
 * Takes a new account's name and password, checks them locally and sends them to the server. A
 * reply can come as a protobuf message through the callback registered in onEnter or as JSON
 * through the request's own handler, and both routes end in RegistResponseCallback. On success
 * that method has the login scene fetch the servers and drop its login dialog, then removes this
 * one. Replies hold the dialog weakly, so one that arrives after it is gone is ignored.
 */
#include "app/layers/RegisterDlg.h"

#include "app/UserDataManager.h"
#include "app/data/ServerData.h"
#include "app/net/ServletReply.h"
#include "app/net/TDHttpRequest.h"
#include "app/scenes/LoginScene.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LocalDataUtil.h"
#include "app/utils/UIUtils.h"
#include "app/widgets/EditBox.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

engine::Ptr<RegisterDlg> RegisterDlg::create(LoginScene* loginScene) {
    return engine::make<RegisterDlg>(loginScene);
}

RegisterDlg::RegisterDlg(LoginScene* loginScene) {
    setName("RegisterDlg");
    // The scene may be null, and it is locked again before use, so the dialog does not rely on it
    // still being there when the reply comes.
    if (loginScene) {
        m_loginScene = loginScene->getPtr();
    }
    LoadUI("RegisterDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    if (engine::Node* bg = engine::ui::LayoutLoader::find(*m_uiRoot, "Image_bg")) {
        const engine::Size size = bg->getContentSize();
        // One row per input field: `row` is the height as a share of the background, and `slot`
        // points to the member that receives the created box. Without "Image_bg" no box is made
        // and the three members stay null.
        struct Box {
            const char* name;
            const char* placeholder;
            bool password;
            float row;
            EditBox** slot;
        };
        const Box boxes[] = {{"EditBox_account", "a00169", false, 0.72f, &m_username},
                             {"EditBox_password", "a00221", true, 0.55f, &m_passwd},
                             {"EditBox_password_again", "a00221", true, 0.38f, &m_passwdRe}};
        for (const Box& box : boxes) {
            EditBoxParams params;
            params.placeholder = g_LM().getBy(box.placeholder);
            params.maxLength = kMaxChars;
            params.password = box.password;
            auto edit = EditBox::create(params);
            edit->setName(box.name);
            edit->setPosition(size.width / 2, size.height * box.row);
            bg->addChild(edit, 1);
            *box.slot = edit.get();
        }
    }
    if (auto* title = engine::ui::LayoutLoader::find<engine::ui::Text>(*m_uiRoot, "Text_title")) {
        title->setString(g_LM().getBy("a00172"));
    }
    if (auto* close =
            engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_close")) {
        td::BtnSetTitle(close, g_LM().getBy("a00116"));
        setCloseBtn(close);
    }
    m_register = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_register");
    if (m_register) {
        td::BtnSetTitle(m_register, g_LM().getBy("a00172"));
        td::BtnAddTouch(
            m_register, [this](engine::ui::Widget*) { OnRegister(); }, 53,
            td::ButtonEffectType::Long);
    }
}

void RegisterDlg::onEnter() {
    BaseDlg::onEnter();
    // The callback captures this weak pointer instead of `this`, so it can outlast the dialog
    // without keeping it alive.
    engine::WeakPtr<engine::Node> self = getPtr();
    TDHttpRequest::getInstance()->registerCallback(
        td::RequestID::Register_req,
        [self](const google::protobuf::Message& msg, const engine::Value&) {
            auto dialog = std::dynamic_pointer_cast<RegisterDlg>(self.lock());
            if (!dialog) {
                return;
            }
            dialog->RegistResponseCallback(ServletReply::FromMessage(msg));
        });
}

void RegisterDlg::onExit() {
    TDHttpRequest::getInstance()->unregisterCallback(td::RequestID::Register_req);
    BaseDlg::onExit();
}

std::optional<std::string> RegisterDlg::CheckInput(const std::string& username,
                                                   const std::string& passwd,
                                                   const std::string& passwdRe) {
    // The checks run from the most basic to the most specific, and the first failure decides the
    // message. What is returned is a language key, not the text itself; nullopt means the input
    // may be sent.
    if (username.empty() || passwd.empty() || passwdRe.empty()) {
        return "a00194";
    }
    // Both limits are inclusive and count bytes, not characters: in UTF-8 an "é" counts as two.
    // This differs from the edit boxes, whose limit is kMaxChars.
    if (passwd.size() < kMinPasswordBytes || passwd.size() > kMaxPasswordBytes) {
        return "a00221";
    }
    if (passwd != passwdRe) {
        return "a00353";
    }
    return std::nullopt;
}

void RegisterDlg::OnRegister() {
    // A box that was not created counts as empty, so CheckInput refuses it with "a00194" instead
    // of a null pointer being followed.
    const std::string name = m_username ? m_username->getText() : "";
    const std::string pwd = m_passwd ? m_passwd->getText() : "";
    const std::string again = m_passwdRe ? m_passwdRe->getText() : "";
    if (std::optional<std::string> refusal = CheckInput(name, pwd, again)) {
        td::alert(g_LM().getBy(*refusal), true);
        return;
    }
    // Locks the button for a while before sending, so that quick repeated taps do not send the
    // registration again. A refused input returns earlier and leaves the button usable at once.
    td::DisableFor(m_register, kButtonLock);
    SendRegistRequest(name, pwd);
}

void RegisterDlg::SendRegistRequest(const std::string& username, const std::string& passwd) {
    g_LD().SetAccount(username, passwd);
    engine::WeakPtr<engine::Node> self = getPtr();
    TDHttpRequest::getInstance()->SendNoProto(
        "AddUserServlet", FormFields{{"username", username}, {"pwd", passwd}},
        [self](const std::optional<nlohmann::json>& data) {
            if (auto dialog = std::dynamic_pointer_cast<RegisterDlg>(self.lock())) {
                dialog->RegistResponseCallback(data);
            }
        });
}

void RegisterDlg::RegistResponseCallback(const std::optional<nlohmann::json>& data) {
    // If the reply is not accepted, the dialog stays open with its fields as typed, ready for
    // another attempt.
    if (!LoginScene::TakeAccountReply(data)) {
        return;
    }
    // Holds a reference to the dialog until the method ends, since the calls below may release the
    // others while `this` is still in use.
    auto keep = getPtr();
    // If the login scene is already gone, its two steps are skipped and the dialog just removes
    // itself.
    if (auto scene = std::dynamic_pointer_cast<LoginScene>(m_loginScene.lock())) {
        scene->SendGetServersRequest();
        scene->RemoveLoginDlg();
    }
    removeFromParent();
}
