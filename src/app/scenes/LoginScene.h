// The first scene of the game: the title, the version check (or the hot update before the
// login when it is switched on), the login with the game's own account box or the phone
// platform's login, the server list and the choice of the game server with id 2, the join, the
// player's initial data, and, once six data-ready events have arrived, the notice and the login
// screen, whose enter button leaves for the home scene through the clear scene.
//
// A load that never answers does not leave the player before a hidden screen: after
// kDataWaitTime without a data-ready event the scene offers to ask again for the loads that
// have not arrived.
#pragma once

#include "app/data/ServerData.h"
#include "app/net/TDHttpRequest.h"
#include "app/scenes/GameSceneBase.h"
#include "app/utils/constants/EventNames.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EditBox;
namespace engine::ui {
class Button;
class Widget;
}  // namespace engine::ui

class LoginScene : public GameSceneBase {
public:
    /// The data-ready events the scene waits for, in this order.
    static constexpr std::array<std::string_view, 6> REQ = {
        td::ITEM_UPDATE, td::MISSION_DATA_INITED, td::FRIEND_DATA_INITED,
        td::TASK_UPDATE, td::SOLDIER_DATA_INITED, td::ACTIVITY_INITED};
    static constexpr int kServerId = 2;         ///< the game server the scene takes
    static constexpr float kTitleDelay = 0.5f;  ///< before the title appears
    static constexpr float kTitleFade = 0.5f;
    static constexpr float kButtonLock = 1.f;  ///< a button stays disabled this long after a tap
    /// Seconds without a data-ready event after which the scene offers to ask again.
    static constexpr float kDataWaitTime = 20.f;
    static constexpr int kTitleSound = 70;
    static constexpr int kLoginMusic = 1;
    static constexpr int kMaxAccountChars = 18;
    static constexpr const char* kBgFile = "UI/login/login_bg.png";
    static constexpr const char* kTitleFile = "UI/login/logo_zhongwen.png";
    static constexpr const char* kEnterEffect = "UI_effect/UI_dengluanniu_01";
    static constexpr const char* kAccountCaption = "wenzi_zhanghao.png";
    static constexpr const char* kPasswordCaption = "wenzi_mima.png";

    static engine::Ptr<LoginScene> create();
    LoginScene();

    void onEnter() override;
    void onExit() override;
    /// The login scene updates no manager.
    void update(float) override {}

    /// Builds the hidden login screen and starts the login.
    void ShowLoginLayer();
    /// The game's own account box.
    virtual void InitUIForgroud();
    /// The platform login's answer: the user id, empty when nobody logged in.
    void sdkLoginCallback(const std::string& uid);
    void SendLoginRequest(const std::string& username, const std::string& passwd);
    void LoginResponseCallback(const std::optional<nlohmann::json>& data);
    /// A login or registration reply with a session id and an account id, both not empty,
    /// gives them to the player model (true); any other reply changes nothing.
    static bool TakeAccountReply(const std::optional<nlohmann::json>& data);
    void SendGetServersRequest();
    void GetServerListCallback(const std::optional<nlohmann::json>& data);
    /// Makes `serverInfo` the game server of the request layer and of the player model.
    void UpdateServer(const ServerData& serverInfo);
    void LoginRegisterListener(engine::EventCustom& event);
    void OnReqFinshed(engine::EventCustom& event);
    virtual void OnAllReqFinshed();
    /// The enter button.
    virtual void EnterGame();
    void InitInfoManager();
    void NeedCheckUpdateRequest();
    void NeedCheckUpdateCallback(const std::optional<nlohmann::json>& data);
    /// Removes the account box (the registration does it after a new account).
    void RemoveLoginDlg();

    int GetCompleteCount() const { return m_iCompleteCnt; }
    const std::vector<ServerData>& GetServers() const { return m_vServers; }
    std::optional<int> GetServerState() const { return m_serverState; }
    const std::string& GetNoticeText() const { return m_noticeStr; }
    bool IsLoginSuccess() const { return m_bLoginSuccess; }
    bool IsLoginShowing() const { return m_bIsLoginShowing; }
    /// The login screen (layout LoginLayer), once built.
    engine::ui::Widget* GetLoginLayer() const;
    /// The account box (layout LoginDlg) while it is up.
    engine::ui::Widget* GetLoginDlg() const;
    EditBox* GetUsernameBox() const { return m_username; }
    EditBox* GetPasswordBox() const { return m_passwd; }

protected:
    /// What the entry does after the handlers are registered: builds the scene.
    virtual void OnEntered();
    /// The text of the message box for a client older than the server's version.
    virtual std::string OutdatedText() const;
    /// After the title's fade: the version request.
    virtual void OnTitleShown();
    /// A server-list reply that was read: chooses the server and goes on.
    virtual void OnServerList(const nlohmann::json& data);
    /// Whether the initial loads after the join ask for the guild too.
    virtual bool LoadsGuild() const { return false; }
    /// The button that enters the game, as the login screen holds it.
    engine::ui::Button* GetEnterButton() const { return m_enterButton; }
    /// Shows the notice dialog with the announcement and makes the login screen visible.
    void ShowNoticeAndLoginScreen();
    /// Builds the scene: background, listeners, then the title.
    void InitUI();
    /// A box that tells the player the road could not go on (text `textCode`), with a Retry
    /// button that does `retry` (while the scene is still up).
    void ShowRetry(const char* textCode, std::function<void()> retry);
    /// The end report of a login-server call: a call that did not get through, or one the
    /// server refused, offers `retry` in a box; an answered one does nothing here.
    std::function<void(TDHttpRequest::ServletEnd)> OfferRetryOnFailure(std::function<void()> retry);

    std::vector<ServerData> m_vServers;
    int m_iCompleteCnt = 0;
    std::optional<int> m_serverState;
    std::string m_noticeStr;
    bool m_bLoginSuccess = false;
    bool m_bIsLoginShowing = false;
    bool m_bEntering = false;

private:
    void ShowTitle();
    void SendInitialRequests();
    void AddTouchRule();
    void ArmDataWait();
    void OnDataWaitOver();

    engine::Ptr<engine::ui::Widget> m_loginDlg;
    EditBox* m_username = nullptr;
    EditBox* m_passwd = nullptr;
    engine::ui::Button* m_enterButton = nullptr;
    bool m_bLoadsSent = false;
    std::map<std::string, bool, std::less<>> m_arrived;  ///< REQ event -> it came at least once
    bool m_bBuilt = false;
};
