/*
 * Fills in the steps the base login scene leaves open. OnEntered either builds the scene at once
 * or schedules a video, whose end leads to the same InitUI through OnVideoEvent. OnServerList
 * takes the server and the notice text before it shows the login screen, and the join request
 * waits for EnterGame. OnAllReqFinshed then replaces this scene with the home scene.
 */
#include "app/scenes/LoginScene1.h"

#include "app/AppConfig.h"
#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/MyApp.h"
#include "app/UserDataManager.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LocalDataUtil.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Button.h"

namespace {
constexpr const char* kOutdatedChannel = "lg00002";  ///< "游戏已更新，老版本将不能进行游戏..."
constexpr const char* kNoServer = "lg00003";
constexpr const char* kNoTestAccount = "lg00005";
constexpr const char* kMaintenance = "a00363";
}  // namespace

engine::Ptr<LoginScene1> LoginScene1::create() {
    return engine::make<LoginScene1>();
}

void LoginScene1::OnEntered() {
    const bool seen = engine::UserDefault::getInstance().getBool(kMovieKey, false);
    if (seen || !engine::VideoPlayer::get()) {
        InitUI();
        return;
    }
    scheduleOnce(
        [this] {
            // Set before the video starts, so a video broken off is not shown again.
            engine::UserDefault::getInstance().setBool(kMovieKey, true);
            CreateVideo();
        },
        kVideoDelay, "introVideo");
}

// The player is asked for again because this runs kVideoDelay after the check in OnEntered. If
// there is none by now, the scene is built at once, so the start never hangs on a missing video.
void LoginScene1::CreateVideo() {
    engine::VideoPlayer* player = engine::VideoPlayer::get();
    if (!player) {
        InitUI();
        return;
    }
    // The callback can outlive the scene, so it holds a weak pointer; once the scene is gone,
    // lock() gives null and the event is dropped.
    engine::WeakPtr<engine::Node> self = getPtr();
    player->play(kVideoFile, [self](engine::VideoPlayer::Event) {
        if (auto scene = std::dynamic_pointer_cast<LoginScene1>(self.lock())) {
            scene->OnVideoEvent();
        }
    });
}

void LoginScene1::OnVideoEvent() {
    if (m_bVideoDone) {
        return;  // a completion after a stop, or the other way round
    }
    // Set before hide(), so an event raised by hiding the player stops at the check above and
    // InitUI is not called twice.
    m_bVideoDone = true;
    if (engine::VideoPlayer* player = engine::VideoPlayer::get()) {
        player->hide();
    }
    InitUI();
}

std::string LoginScene1::OutdatedText() const {
    return g_LM().getBy(kOutdatedChannel);
}

void LoginScene1::OnTitleShown() {
    NeedCheckUpdateRequest();
    pu().ShowInterAd("home");
}

void LoginScene1::InitUIForgroud() {
    const config::Settings& settings = config::GetSettings();
    if (settings.testAccountName.empty() || settings.testAccountPassword.empty()) {
        engine::log::warn("login: no developer test account is set; no login is sent");
        td::alert(g_LM().getBy(kNoTestAccount), true);
        return;
    }
    SendLoginRequest(settings.testAccountName, settings.testAccountPassword);
}

void LoginScene1::OnServerList(const nlohmann::json& data) {
    // The empty test must come first, since front() needs an element. Only the first entry counts:
    // if it is unreachable, a reachable second one is not tried.
    if (m_vServers.empty() || !IsReachable(m_vServers.front())) {
        td::alert(g_LM().getBy(kNoServer), true);
        return;
    }
    UpdateServer(m_vServers.front());
    m_noticeStr = JsonText(data, "notice").value_or("");
    ShowNoticeAndLoginScreen();
}

void LoginScene1::EnterGame() {
    // An m_serverState without a value equals neither number, so a state that has not arrived is
    // refused just like a closed server.
    const bool open = m_serverState == static_cast<int>(ServerState::Normal) ||
                      m_serverState == static_cast<int>(ServerState::Hot);
    if (!open) {
        td::alert(g_LM().getBy(kMaintenance), true);
        return;
    }
    td::DisableFor(GetEnterButton(), kButtonLock);
    UserDataManager* model = UserDataManager::GetInstance();
    model->SendJoinGameRequest();
    if (const std::optional<ServerData>& server = model->GetServerData()) {
        g_LD().SetServer(server->id());
    }
}

void LoginScene1::OnAllReqFinshed() {
    g_MC().InitModeState();
    GuideManager::GetInstance();
    if (engine::Ptr<engine::Scene> home = MyApp::CreateScene("MainMenuScene")) {
        engine::Director::getInstance()->replaceScene(home);
    } else {
        engine::log::error("login: there is no home scene to enter");
    }
}
