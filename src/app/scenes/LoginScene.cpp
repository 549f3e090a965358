/*
 * Takes the player from the title picture to the home scene through a chain in which each step
 * starts the next. The title's fade ends in a version check, which leads to a hidden login layer
 * and a platform login or the game's own account box. A valid account leads to the server list and
 * the join, and the join's event sends the initial loads. The events named in REQ are then
 * counted, and the full count opens the notice and reveals the layer with its enter button.
 * Replies can come after the scene has gone, so the request callbacks hold a weak pointer and test
 * it before they touch the scene.
 */
#include "app/scenes/LoginScene.h"

#include "app/ActivityDataManager.h"
#include "app/AppConfig.h"
#include "app/ModuleControl.h"
#include "app/MyApp.h"
#include "app/UserDataManager.h"
#include "app/info/AchievementInfo.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/BaseInfoManager.h"
#include "app/info/BuffInfoManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/info/PokedexInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/info/TaskInfoManager.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/layers/NoticeDlg.h"
#include "app/layers/RegisterDlg.h"
#include "app/layers/UpdateLayer.h"
#include "app/net/ServletReply.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/LocalDataUtil.h"
#include "app/utils/NumberText.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/EditBox.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

#include <algorithm>

namespace {

constexpr const char* kOutdated = "lg00001";      ///< newer version: "A newer version ..."
constexpr const char* kNoServer = "lg00003";      ///< "No server is available"
constexpr const char* kLoadsMissing = "lg00004";  ///< the data did not come
constexpr const char* kUnreachable = "lg00006";   ///< "The game server cannot be reached."
constexpr const char* kUnusable = "lg00007";      ///< "The game server's answer cannot be used."
constexpr const char* kAskAgain = "md00010";      ///< "Retry"
constexpr float kOutdatedBoxWidth = 454;
constexpr float kOutdatedBoxHeight = 300;

}  // namespace

engine::Ptr<LoginScene> LoginScene::create() {
    return engine::make<LoginScene>();
}

// Every name in REQ gets an entry set to false. OnReqFinshed turns entries to true, and the retry
// in OnDataWaitOver looks names up without testing for a miss, so the map has to be filled before
// either runs.
LoginScene::LoginScene() {
    m_eType = td::SceneType::Login;
    for (std::string_view name : REQ) {
        m_arrived.emplace(std::string(name), false);
    }
}

// The callbacks are registered before OnEntered builds anything, so they are in place before the
// first request can go out. Entering a second time registers them again, but InitUI returns early
// and leaves the built screen as it is.
void LoginScene::onEnter() {
    GameSceneBase::onEnter();
    TDHttpRequest* layer = TDHttpRequest::getInstance();
    engine::WeakPtr<engine::Node> self = getPtr();
    // Turns a member function that takes JSON into a callback that takes a protobuf message. The
    // weak pointer is locked for the length of the call, so the scene cannot be destroyed while
    // its handler runs; if it is already gone, the message is dropped.
    auto twin = [self](void (LoginScene::*handler)(const std::optional<nlohmann::json>&)) {
        return [self, handler](const google::protobuf::Message& msg, const engine::Value&) {
            if (auto scene = std::dynamic_pointer_cast<LoginScene>(self.lock())) {
                ((*scene).*handler)(ServletReply::FromMessage(msg));
            }
        };
    };
    layer->registerCallback(td::RequestID::Login, twin(&LoginScene::LoginResponseCallback));
    layer->registerCallback(td::RequestID::GetServerList, twin(&LoginScene::GetServerListCallback));
    layer->registerCallback(td::RequestID::CheckUpdate, twin(&LoginScene::NeedCheckUpdateCallback));
    OnEntered();
}

void LoginScene::OnEntered() {
    InitUI();
}

void LoginScene::onExit() {
    TDHttpRequest* layer = TDHttpRequest::getInstance();
    // This list has to match the ids registered in onEnter. An id added there but not here would
    // keep its callback after the scene has left.
    for (td::RequestID id :
         {td::RequestID::Login, td::RequestID::GetServerList, td::RequestID::CheckUpdate}) {
        layer->unregisterCallback(id);
    }
    GameSceneBase::onExit();
}

// Null until ShowLoginLayer has run, since the root is only set there.
engine::ui::Widget* LoginScene::GetLoginLayer() const {
    return dynamic_cast<engine::ui::Widget*>(m_uiRoot.get());
}

// Null while the account box is not open: before InitUIForgroud and again after RemoveLoginDlg.
engine::ui::Widget* LoginScene::GetLoginDlg() const {
    return m_loginDlg.get();
}

// ---- title and version ------------------------------------------------------------------------

void LoginScene::InitUI() {
    if (m_bBuilt) {
        return;
    }
    // Set before the work starts, so the background, the event listeners and the title timer are
    // made once per scene. A second set of REQ listeners would count each event twice.
    m_bBuilt = true;
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    auto bg = engine::Sprite::create(kBgFile);
    const engine::Size picture = bg->getContentSize();
    // Scales the picture to cover the whole screen while keeping its proportions; what is too long
    // on one axis runs over the edge. A 1000x500 picture on a 1500x1000 screen gives the ratios
    // 0.67 and 0.5; the smaller one makes the scale 2 and the picture 2000x1000. The test also
    // keeps an empty picture from causing a division by zero.
    if (picture.width > 0 && picture.height > 0) {
        bg->setScale(1 / std::min(picture.width / screen.width, picture.height / screen.height));
    }
    bg->setPosition(screen.width / 2, screen.height / 2);
    bg->setName("Image_login_bg");
    addChild(bg, 0);

    AddCustomEvent(td::LOGIN_DATA_INITED,
                   [this](engine::EventCustom& event) { LoginRegisterListener(event); });
    AddCustomEvent(td::REGISTERED_DATA_INITED,
                   [this](engine::EventCustom& event) { LoginRegisterListener(event); });
    // The listeners are in place long before the loads are sent, so no data event of the loads can
    // be missed. An event that comes early is counted too, but does not start the wait timer.
    for (std::string_view name : REQ) {
        AddCustomEvent(name, [this](engine::EventCustom& event) { OnReqFinshed(event); });
    }
    scheduleOnce([this] { ShowTitle(); }, kTitleDelay, "loginTitle");
}

void LoginScene::ShowTitle() {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    auto title = engine::Sprite::create(kTitleFile);
    title->setName("Image_title");
    title->setPosition(screen.width / 2, screen.height * 0.8f);
    title->setScale(td::GetAutoScale());
    title->setOpacity(0);
    addChild(title, 0);
    G_SoundUtil().PlaySound(kTitleSound);
    // The version check hangs on the end of this sequence, so nothing is asked of the server until
    // the title is fully visible.
    title->runAction(engine::Sequence::create(
        engine::FadeIn::create(kTitleFade), engine::CallFunc::create([this] { OnTitleShown(); })));
}

void LoginScene::OnTitleShown() {
    NeedCheckUpdateRequest();
}

// Shows a box whose one button runs `retry`. The retry functions passed in hold a bare `this`, so
// the weak pointer is tested at the moment of the tap and not when the box is made.
void LoginScene::ShowRetry(const char* textCode, std::function<void()> retry) {
    MessageBoxParams box;
    box.content = g_LM().getBy(textCode);
    engine::WeakPtr<engine::Node> self = getPtr();
    box.buttons.push_back({g_LM().getBy(kAskAgain), [self, retry](MessageBoxDlg&) {
                               if (!self.expired()) {
                                   retry();
                               }
                           }});
    MessageBoxDlg::create(std::move(box))->Show();
}

// Builds the end handler for a login-server request. Answered does nothing, because the data
// callback deals with the reply; Failed offers the retry with the unreachable text, and the
// remaining end offers it with the unusable text. The scene is tested here and once more in
// ShowRetry, since time passes between the failure and the tap.
std::function<void(TDHttpRequest::ServletEnd)> LoginScene::OfferRetryOnFailure(
    std::function<void()> retry) {
    engine::WeakPtr<engine::Node> self = getPtr();
    return [self, this, retry = std::move(retry)](TDHttpRequest::ServletEnd end) {
        if (self.expired() || end == TDHttpRequest::ServletEnd::Answered) {
            return;
        }
        // A refusal has shown its error text already; a lost call has shown nothing.
        engine::log::warn("login: a login-server request {}; the player is offered a retry",
                          end == TDHttpRequest::ServletEnd::Failed ? "failed" : "was refused");
        ShowRetry(end == TDHttpRequest::ServletEnd::Failed ? kUnreachable : kUnusable, retry);
    };
}

void LoginScene::NeedCheckUpdateRequest() {
    engine::WeakPtr<engine::Node> self = getPtr();
    // A reply goes to NeedCheckUpdateCallback, while a lost or refused call goes to the end
    // handler, whose retry calls this method again. The chain can therefore repeat as often as the
    // player asks.
    TDHttpRequest::getInstance()->SendNoProto(
        "version.html", std::nullopt,
        [self, this](const std::optional<nlohmann::json>& data) {
            if (!self.expired()) {
                NeedCheckUpdateCallback(data);
            }
        },
        OfferRetryOnFailure([this] { NeedCheckUpdateRequest(); }));
}

std::string LoginScene::OutdatedText() const {
    return g_LM().getBy(kOutdated);
}

void LoginScene::NeedCheckUpdateCallback(const std::optional<nlohmann::json>& data) {
    // Only a JSON number counts as a version. A missing reply, a reply that is no object or a
    // version sent as text such as "12" all leave this empty and lead to the retry box.
    const auto version =
        data && data->is_object() && data->contains("version") && (*data)["version"].is_number()
            ? std::optional((*data)["version"].get<double>())
            : std::nullopt;
    if (!version) {
        engine::log::warn("login: the version reply holds no version");
        ShowRetry(kUnusable, [this] { NeedCheckUpdateRequest(); });
        return;
    }
    // Only a strictly newer version stops the login; an equal or older one passes. The box has no
    // retry and the method returns before the login layer is built, so the chain ends here.
    if (*version > td::APP_VERSION) {
        MessageBoxParams box;
        box.content = OutdatedText();
        box.size = {kOutdatedBoxWidth, kOutdatedBoxHeight};
        box.buttons.push_back({g_LM().getBy("a00009"), nullptr});
        MessageBoxDlg::create(std::move(box))->Show();
        return;
    }
    if (GAME_NEED_UPDATE) {
        engine::WeakPtr<engine::Node> self = getPtr();
        // The update layer takes over the chain: the login layer is built when it calls back and
        // not before.
        addChild(UpdateLayer::create(this,
                                     [self, this] {
                                         if (!self.expired()) {
                                             ShowLoginLayer();
                                         }
                                     }),
                 1);
        return;
    }
    ShowLoginLayer();
}

// ---- the login screen -------------------------------------------------------------------------

void LoginScene::ShowLoginLayer() {
    if (m_uiRoot) {
        return;  // built once
    }
    engine::Ptr<engine::ui::Widget> layer = engine::ui::LayoutLoader::load("LoginLayer");
    if (!layer) {
        engine::log::error("login: the layout LoginLayer cannot be loaded");
        // An empty widget stands in for a missing layout, so the root is set and the login goes
        // on. The lookups below then find no button, which is why the enter button is tested
        // before use.
        layer = engine::ui::Widget::create();
    }
    engine::ui::LayoutLoader::fitToScreen(*layer);
    addChild(layer, 1);
    // The layer is built now but stays hidden until all data has come, when
    // ShowNoticeAndLoginScreen reveals it. That keeps EnterGame out of the player's reach while
    // loads are still on their way.
    layer->setVisible(false);
    m_uiRoot = layer;
    if (engine::Node* content = engine::ui::LayoutLoader::find(*layer, "Panel_content")) {
        td::SetAutoScale(content, td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    }
    if (engine::Node* notice = engine::ui::LayoutLoader::find(*layer, "Panel_notice")) {
        td::SetAutoScale(notice, td::UIPosHorizontal::Right, td::UIPosVertical::Bottom);
    }
    m_enterButton = engine::ui::LayoutLoader::find<engine::ui::Button>(*layer, "Button_enter");
    if (m_enterButton) {
        // Behind the button, so it glows around the button and not over its word.
        td::UIEffectOptions loop;
        loop.loop = true;
        loop.pos = m_enterButton->getPosition();
        loop.zorder = m_enterButton->getLocalZOrder() - 1;
        if (engine::Node* holder = m_enterButton->getParent()) {
            td::CreateUIEffect(holder, kEnterEffect, loop);
        }
        td::BtnAddTouch(m_enterButton, [this](engine::ui::Widget*) { EnterGame(); });
    }
    td::BtnAddTouch(engine::ui::LayoutLoader::find<engine::ui::Widget>(*layer, "Button_rank"),
                    [](engine::ui::Widget*) { g_MC().OpenModule(td::UIModule::Rank); });
    // The notice text is read at the tap, not now. It is still unset at this point, since it comes
    // with the server list after the account is accepted.
    td::BtnAddTouch(
        engine::ui::LayoutLoader::find<engine::ui::Widget>(*layer, "Button_notice"),
        [this](engine::ui::Widget*) { td::popView(NoticeDlg::create(m_noticeStr), true); });

    // Set before the dialog is asked for, so that a touch in the meantime does not ask for a
    // second one through AddTouchRule.
    m_bIsLoginShowing = true;
    engine::WeakPtr<engine::Node> self = getPtr();
    auto scene = [self] { return std::dynamic_pointer_cast<LoginScene>(self.lock()); };
    // The first callback opens the game's own account box; the second brings the account id of a
    // platform login, empty when there is none. Each locks the scene afresh, as the answer may
    // come after it has gone.
    pu().ShowLoginDlg(
        [scene] {
            if (auto s = scene()) {
                s->InitUIForgroud();
            }
        },
        [scene](const std::string& uid) {
            if (auto s = scene()) {
                s->sdkLoginCallback(uid);
            }
        });
    AddTouchRule();
    G_SoundUtil().PlayMusic(kLoginMusic, true);
    InitInfoManager();
}

// Lets a touch bring the login dialog back after a platform login ended without an account.
// sdkLoginCallback clears the showing flag and sets the success flag only for a non-empty id, so
// after a cancel both are false and the next touch asks again. With the game's own account box the
// showing flag stays true, so touches do not open another dialog over it.
void LoginScene::AddTouchRule() {
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch&, engine::EventTouch&) {
        if (!m_bLoginSuccess && !m_bIsLoginShowing) {
            m_bIsLoginShowing = true;
            engine::WeakPtr<engine::Node> self = getPtr();
            pu().ShowLoginDlg(
                [self] {
                    if (auto s = std::dynamic_pointer_cast<LoginScene>(self.lock())) {
                        s->InitUIForgroud();
                    }
                },
                [self](const std::string& uid) {
                    if (auto s = std::dynamic_pointer_cast<LoginScene>(self.lock())) {
                        s->sdkLoginCallback(uid);
                    }
                });
        }
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

// The returned instances are dropped on purpose: the calls are here so that the info managers
// exist before the player's data and the later scenes need them.
void LoginScene::InitInfoManager() {
    ActorInfoManager::GetInstance();
    BaseInfoManager::GetInstance();
    BuffInfoManager::GetInstance();
    MissionInfoManager::GetInstance();
    PokedexInfoManager::GetInstance();
    SkillInfoManager::GetInstance();
    StrongInfoManager::GetInstance();
    AchievementInfo::GetInstance();
    CommonInfoManager::GetInstance();
    TaskInfoManager::GetInstance();
}

// ---- the game's own account box ---------------------------------------------------------------

void LoginScene::InitUIForgroud() {
    // The box may be asked for again while it is open; rebuilding it would lose what the player
    // has typed.
    if (m_loginDlg) {
        return;
    }
    m_loginDlg = engine::ui::LayoutLoader::load("LoginDlg");
    if (!m_loginDlg) {
        engine::log::error("login: the layout LoginDlg cannot be loaded");
        m_loginDlg = engine::ui::Widget::create();
    }
    engine::ui::LayoutLoader::fitToScreen(*m_loginDlg);
    td::SetAutoScale(m_loginDlg.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    // Order 2 puts the box above the login layer and the update layer, which both use 1.
    addChild(m_loginDlg, 2);

    const auto [account, password] = g_LD().GetAccount();
    if (engine::Node* bg = engine::ui::LayoutLoader::find(*m_loginDlg, "Image_bg")) {
        const engine::Size size = bg->getContentSize();
        // The second number is the height of the row as a share of the background, and the edit
        // boxes below use the same shares. On a 500x300 background the account row lies at 198,
        // with its caption at x 100 and its edit box at x 300; the password row lies at 132.
        const std::pair<const char*, float> captions[] = {{kAccountCaption, 0.66f},
                                                          {kPasswordCaption, 0.44f}};
        for (const auto& [file, row] : captions) {
            auto caption = engine::Sprite::create(std::string(td::Word_Path) + file);
            caption->setPosition(size.width * 0.2f, size.height * row);
            bg->addChild(caption, 1);
        }
        struct Box {
            const char* name;
            const char* placeholder;
            bool password;
            const std::string& text;
            float row;
            EditBox** slot;
        };
        // `text` refers to the saved account and password bound above, which live until the method
        // ends. `slot` names the member that receives the edit box, so both rows can share one
        // loop.
        const Box boxes[] = {{"EditBox_account", "a00169", false, account, 0.66f, &m_username},
                             {"EditBox_password", "a00170", true, password, 0.44f, &m_passwd}};
        for (const Box& box : boxes) {
            EditBoxParams params;
            params.placeholder = g_LM().getBy(box.placeholder);
            params.maxLength = kMaxAccountChars;
            params.password = box.password;
            params.text = box.text;
            // The background owns the edit box once it is added; the member keeps a plain pointer
            // for reading the text. RemoveLoginDlg has to clear that pointer when the box goes.
            auto edit = EditBox::create(params);
            edit->setPosition(size.width * 0.6f, size.height * box.row);
            edit->setName(box.name);
            bg->addChild(edit, 1);
            *box.slot = edit.get();
        }
    }
    if (auto* regist =
            engine::ui::LayoutLoader::find<engine::ui::Button>(*m_loginDlg, "Button_regist")) {
        td::BtnSetTitle(regist, g_LM().getBy("a00172"));
        td::BtnAddTouch(
            regist, [this](engine::ui::Widget*) { td::popView(RegisterDlg::create(this), false); },
            53, td::ButtonEffectType::Short);
    }
    if (auto* login =
            engine::ui::LayoutLoader::find<engine::ui::Button>(*m_loginDlg, "Button_login")) {
        td::BtnSetTitle(login, g_LM().getBy("a00171"));
        td::BtnAddTouch(
            login,
            [this, login](engine::ui::Widget*) {
                // The pointers are null when the layout had no Image_bg. The texts then count as
                // empty, and the tap ends in the alert below instead of a crash.
                const std::string name = m_username ? m_username->getText() : "";
                const std::string pwd = m_passwd ? m_passwd->getText() : "";
                if (name.empty() || pwd.empty()) {
                    td::alert(g_LM().getBy("a00194"), true);
                    return;
                }
                // The lock comes after the check for empty fields, so a tap that sends nothing
                // leaves the button usable at once.
                td::DisableFor(login, kButtonLock);
                SendLoginRequest(name, pwd);
            },
            53, td::ButtonEffectType::Short);
    }
}

void LoginScene::RemoveLoginDlg() {
    if (m_loginDlg) {
        m_loginDlg->removeFromParent();
        m_loginDlg.reset();
        // The edit boxes belong to the dialog's tree, so their plain pointers must not outlive it.
        // Clearing m_loginDlg also allows InitUIForgroud to build the box again.
        m_username = nullptr;
        m_passwd = nullptr;
    }
}

void LoginScene::SendLoginRequest(const std::string& username, const std::string& passwd) {
    // Saved before the answer is known, so the next account box is filled with the last attempt
    // even if that attempt was refused or lost.
    g_LD().SetAccount(username, passwd);
    engine::WeakPtr<engine::Node> self = getPtr();
    // A refused login (a wrong password) shows its error and leaves the account box for another
    // try; a call that did not get through is offered again as it was.
    auto ended =
        OfferRetryOnFailure([this, username, passwd] { SendLoginRequest(username, passwd); });
    TDHttpRequest::getInstance()->SendNoProto(
        "UserServlet", FormFields{{"username", username}, {"pwd", passwd}},
        [self, this](const std::optional<nlohmann::json>& data) {
            if (!self.expired()) {
                LoginResponseCallback(data);
            }
        },
        [ended](TDHttpRequest::ServletEnd end) {
            if (end == TDHttpRequest::ServletEnd::Failed) {
                ended(end);
            }
        });
}

// Takes the session and the account id together or not at all. A reply with a session but an empty
// id returns false before the player model is touched, so the model does not end up with half of a
// login.
bool LoginScene::TakeAccountReply(const std::optional<nlohmann::json>& data) {
    const std::optional<std::string> session = data ? JsonText(*data, "sessionId") : std::nullopt;
    const std::optional<std::string> id = data ? JsonText(*data, "id") : std::nullopt;
    if (!session || session->empty() || !id || id->empty()) {
        engine::log::warn("login: the account reply lacks a session or an account id");
        return false;
    }
    UserDataManager* model = UserDataManager::GetInstance();
    model->SetSessionId(*session);
    model->SetUId(*id);
    return true;
}

void LoginScene::LoginResponseCallback(const std::optional<nlohmann::json>& data) {
    if (TakeAccountReply(data)) {
        // The box is closed only once the reply has been accepted. From here on a failure is
        // handled by the retry box of the server list, which does not need the account fields.
        SendGetServersRequest();
        RemoveLoginDlg();
    } else {
        td::alert(g_LM().getBy(kUnusable), true);  // the account box stays for another try
    }
}

// The platform's counterpart of LoginResponseCallback: it sets an account id but no session. An
// empty id only clears the showing flag, which lets the next touch ask for the dialog again.
void LoginScene::sdkLoginCallback(const std::string& uid) {
    m_bIsLoginShowing = false;
    if (uid.empty()) {
        return;
    }
    m_bLoginSuccess = true;
    UserDataManager::GetInstance()->SetUId(uid);
    SendGetServersRequest();
}

// ---- the server and the join ------------------------------------------------------------------

void LoginScene::SendGetServersRequest() {
    engine::WeakPtr<engine::Node> self = getPtr();
    TDHttpRequest::getInstance()->SendNoProto(
        "GetServers", FormFields{{"version", std::to_string(td::APP_VERSION)}},
        [self, this](const std::optional<nlohmann::json>& data) {
            if (!self.expired()) {
                GetServerListCallback(data);
            }
        },
        OfferRetryOnFailure([this] { SendGetServersRequest(); }));
}

void LoginScene::GetServerListCallback(const std::optional<nlohmann::json>& data) {
    if (!data || !data->is_object()) {
        engine::log::warn("login: the server list reply cannot be read");
        ShowRetry(kUnusable, [this] { SendGetServersRequest(); });
        return;
    }
    // Kept in a member because OnServerList points into this list while it chooses.
    m_vServers = ReadServerList(*data);
    OnServerList(*data);
}

void LoginScene::OnServerList(const nlohmann::json& data) {
    const ServerData* chosen = nullptr;
    for (const ServerData& server : m_vServers) {
        if (server.id() == kServerId && IsReachable(server)) {
            // With two reachable entries of id kServerId, the later one in the list wins, since
            // the loop does not stop at the first. Entries with another id or not reachable are
            // passed over.
            chosen = &server;  // the last one counts
        }
    }
    if (!chosen) {
        td::alert(g_LM().getBy(kNoServer), true);
        return;
    }
    // The address has to be set before the join is sent, as UpdateServer is what points the
    // request layer at the chosen server.
    UpdateServer(*chosen);
    m_noticeStr = JsonText(data, "notice").value_or("");
    UserDataManager::GetInstance()->SendJoinGameRequest();
}

void LoginScene::UpdateServer(const ServerData& serverInfo) {
    // A server that does not state `open` leaves the state empty, which keeps "not told" apart
    // from any real value.
    m_serverState = serverInfo.has_open() ? std::optional(serverInfo.open()) : std::nullopt;
    TDHttpRequest::getInstance()->SetServer(serverInfo.ip(), serverInfo.port());
    UserDataManager::GetInstance()->SetServerData(serverInfo);
}

// Serves both the login and the registration event. Only a payload that reads as 1 starts the
// loads; any other number shows the server-full error and the login goes no further.
void LoginScene::LoginRegisterListener(engine::EventCustom& event) {
    if (td::ParseNumber(event.getPayload()) != 1.0) {
        td::alertErrorMsg(td::toInt(td::ErrorCode::SERVER_FULL));
        return;
    }
    SendInitialRequests();
}

void LoginScene::SendInitialRequests() {
    // Set before the send, so that a data event that comes in while the loads are going out
    // already restarts the wait.
    m_bLoadsSent = true;
    UserDataManager::GetInstance()->SendInitialLoads(LoadsGuild());
    ArmDataWait();
}

// ---- the data wait ----------------------------------------------------------------------------

void LoginScene::OnReqFinshed(engine::EventCustom& event) {
    // The count decides when the login is complete, while the map only remembers which names have
    // come, for the retry in OnDataWaitOver. The test for equality lets the final step run once:
    // an event after the full count raises it past the size and matches neither branch.
    ++m_iCompleteCnt;
    if (auto arrived = m_arrived.find(event.getEventName()); arrived != m_arrived.end()) {
        arrived->second = true;
    }
    if (m_iCompleteCnt == static_cast<int>(REQ.size())) {
        unschedule("loginDataWait");
        OnAllReqFinshed();
    } else if (m_bLoadsSent && m_iCompleteCnt < static_cast<int>(REQ.size())) {
        // Each event restarts the wait, so it measures the silence since the last event and not
        // the whole loading time. With a wait of 10 s, an event at second 8 moves the deadline to
        // second 18.
        ArmDataWait();
    }
}

void LoginScene::ArmDataWait() {
    // The old timer is dropped first, so at most one wait runs under this name.
    unschedule("loginDataWait");
    scheduleOnce([this] { OnDataWaitOver(); }, kDataWaitTime, "loginDataWait");
}

void LoginScene::OnDataWaitOver() {
    // The count may have become full before the timer was armed, if the last event came during the
    // send itself. The timer then runs out with nothing left to do.
    if (m_iCompleteCnt >= static_cast<int>(REQ.size())) {
        return;
    }
    // A box the request layer or the player model shows (a resend offer, a failed load) is
    // answered first.
    for (const auto& child : getChildren()) {
        if (dynamic_cast<MessageBoxDlg*>(child.get())) {
            // The wait is armed again instead of being given up, so the check comes back after the
            // open box has been dealt with.
            ArmDataWait();
            return;
        }
    }
    engine::log::warn("login: {} of {} data-ready events after {} s", m_iCompleteCnt, REQ.size(),
                      kDataWaitTime);
    MessageBoxParams box;
    box.content = g_LM().getBy(kLoadsMissing);
    engine::WeakPtr<engine::Node> self = getPtr();
    box.buttons.push_back({g_LM().getBy(kAskAgain), [self, this](MessageBoxDlg&) {
                               if (self.expired()) {
                                   return;
                               }
                               UserDataManager* model = UserDataManager::GetInstance();
                               // Only for names contained in REQ: the entry is used without
                               // testing that it was found, and the constructor creates entries
                               // for those names alone.
                               const auto missing = [this](std::string_view name) {
                                   return !m_arrived.find(name)->second;
                               };
                               if (missing(td::ITEM_UPDATE)) {
                                   model->SendPackRequest();
                               }
                               if (missing(td::MISSION_DATA_INITED)) {
                                   MissionInfoManager::GetInstance()->SendGetCityRequest();
                               }
                               if (missing(td::FRIEND_DATA_INITED)) {
                                   model->SendFriendRequest(td::FriendType::Mine);
                               }
                               if (missing(td::TASK_UPDATE)) {
                                   model->SendTaskRequest(td::TaskType::All);
                               }
                               if (missing(td::SOLDIER_DATA_INITED)) {
                                   model->SendSoldierRequest();
                               }
                               if (missing(td::ACTIVITY_INITED)) {
                                   model->SendGetActivityListRequest();
                               }
                               // The count and the map keep what has already come, so the requests
                               // above only have to fill the gaps. The new wait offers the retry
                               // again if they stay unanswered too.
                               ArmDataWait();
                           }});
    MessageBoxDlg::create(std::move(box))->Show();
}

void LoginScene::OnAllReqFinshed() {
    ShowNoticeAndLoginScreen();
}

void LoginScene::ShowNoticeAndLoginScreen() {
    td::popView(NoticeDlg::create(m_noticeStr), true);
    if (m_uiRoot) {
        m_uiRoot->setVisible(true);
    }
}

// The flag is not cleared again in this scene, so a second tap during the change of scene does
// nothing. The module state is set up before the switch, and the home scene is reached by way of
// ClearScene, which gets its type as an argument.
void LoginScene::EnterGame() {
    if (m_bEntering) {
        return;
    }
    m_bEntering = true;
    g_MC().InitModeState();
    engine::Value args = engine::Value::table();
    args.set("sceneType", td::toInt(td::SceneType::Main));
    MyApp::EnterScene("ClearScene", args);
}
