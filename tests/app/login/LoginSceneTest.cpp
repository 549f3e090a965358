// The login scene's road over a fake login server: the version check at 4 and 5, the account
// box (empty fields, the 1 s lock, the prefill, the password's transport and storage), the
// platform login and the touch that reopens it, the choice of the server with id 2, the join's
// failure, the data wait counting arrivals and offering to ask again, the enter button to the
// clear scene, and a logout that starts the scene over.
#include "app/GameControl.h"
#include "app/MyApp.h"
#include "app/layers/NoticeDlg.h"
#include "app/layers/RegisterDlg.h"
#include "app/scenes/ClearScene.h"
#include "app/scenes/SceneRegistry.h"
#include "app/utils/EventUtils.h"
#include "app/widgets/EditBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextField.h"

#include "LoginFixture.h"

namespace {

using logintest::LoginTest;

/// A phone channel other than the game's own: its login dialog is only written down.
class ChannelBridge : public DesktopPlatformBridge {
public:
    // An empty optional makes a bridge that cannot name its channel; a name such as "other"
    // becomes the suffix of the user id.
    explicit ChannelBridge(std::optional<std::string> channel) : m_channel(std::move(channel)) {}
    std::optional<std::string> getPlatform(std::string& error) override {
        if (!m_channel) {
            error = "no bridge";
        }
        return m_channel;
    }
    // Nothing is answered until the test calls `answer` with a user id, or with an empty string
    // for a login without a user. A second opening replaces the callback of the first.
    void showLoginDlg(std::function<void(const std::string&)> callback) override {
        ++opened;
        answer = std::move(callback);
    }
    int opened = 0;
    std::function<void(const std::string&)> answer;

private:
    std::optional<std::string> m_channel;
};

// The open state defaults to 0; the tests that look at the state pass their own.
nlohmann::json server(int id, const std::string& name, int port, int open = 0) {
    return {{"id", id},     {"name", name}, {"ip", "127.0.0.1"},
            {"port", port}, {"open", open}, {"content", ""}};
}

class LoginSceneTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        RegisterGameScenes();
        dispatcher = engine::Director::getInstance()->getEventDispatcher();
    }

    /// A new login scene, run until its version request is out.
    LoginScene* enter() {
        // Made directly and not through the scene registry. Calling it again replaces the running
        // scene, which is how the tests play a further start with the stored data still in place.
        auto fresh = LoginScene::create();
        engine::Director::getInstance()->replaceScene(fresh);
        run(1.f / 60);
        scene = fresh.get();
        login = fresh.get();
        run(LoginScene::kTitleDelay + LoginScene::kTitleFade + 0.1f);
        return login;
    }
    /// The version check passed: the login screen is built and the account box is up.
    void pastVersion() {
        ASSERT_TRUE(answerServlet("version.html", {{"state", 1}, {"version", 4}}));
    }
    engine::ui::Button* button(engine::Node* root, const std::string& name) {
        return root ? engine::ui::LayoutLoader::find<engine::ui::Button>(*root, name) : nullptr;
    }
    void type(const std::string& name, const std::string& password) {
        login->GetUsernameBox()->setText(name);
        login->GetPasswordBox()->setText(password);
    }
    void tapLogin() { touchNode(*button(login->GetLoginDlg(), "Button_login")); }
    // Counts the requests still pending. The match is by suffix, so "UserServlet" would also count
    // a pending "AddUserServlet".
    int posts(std::string_view path) const {
        int n = 0;
        for (const engine::HttpRequest& request : http->pending) {
            n += request.url.ends_with(path);
        }
        return n;
    }
    /// Logged in with the account box and the server list asked for.
    void loggedIn() {
        // An ASSERT that fails in a helper leaves only that helper, not the test that called it,
        // so the first failure reported is the one to read.
        pastVersion();
        type("ann", "secret1");
        tapLogin();
        ASSERT_TRUE(answerServlet("UserServlet",
                                  {{"state", 1}, {"sessionId", std::string(32, 's')}, {"id", 7}}));
    }
    /// Joined on the local server of the list, with its notice.
    void joined() {
        loggedIn();
        // The notice comes form-encoded, with + for a space and %21 for an exclamation mark; the
        // scene shows it as "Hello there!".
        ASSERT_TRUE(answerServlet(
            "GetServers",
            {{"state", 1}, {"servers", {server(2, "Two", 9000)}}, {"notice", "Hello+there%21"}}));
    }
    void raise(std::string_view name, const engine::Value& payload = {}) {
        td::dispatchEvent(name, payload);
    }
    // Raises each awaited event once without any server data behind it, which is enough to take
    // the count from 0 to 6.
    void allReady() {
        for (std::string_view name : LoginScene::REQ) {
            raise(name);
        }
    }

    LoginScene* login = nullptr;
    engine::EventDispatcher* dispatcher = nullptr;
};

TEST_F(LoginSceneTest, VersionFourLeadsToTheLoginAndFiveStopsAtTheTitle) {
    enter();
    EXPECT_EQ(audio->effectsPlayed.size(), 1u);  // the title's sound
    ASSERT_EQ(posts("version.html"), 1);
    EXPECT_TRUE(http->pending[0].body.empty());
    pastVersion();
    ASSERT_NE(login->GetLoginLayer(), nullptr);
    // The screen is built as soon as the version passes but stays hidden until the player's data
    // has arrived.
    EXPECT_FALSE(login->GetLoginLayer()->isVisible());
    EXPECT_NE(login->GetLoginDlg(), nullptr);
    EXPECT_FALSE(audio->musicPlayed.empty());

    enter();
    ASSERT_TRUE(answerServlet("version.html", {{"state", 1}, {"version", 5}}));
    ASSERT_EQ(childrenOf<MessageBoxDlg>().size(), 1u);
    EXPECT_EQ(childrenOf<MessageBoxDlg>()[0]->GetData().content,
              "A newer version is available. Please update.");
    EXPECT_EQ(login->GetLoginLayer(), nullptr);
    EXPECT_EQ(login->GetLoginDlg(), nullptr);
    // The check ends the road here: no login or server request follows it.
    EXPECT_TRUE(http->pending.empty());
    // A reply without a version ends the step quietly.
    enter();
    ASSERT_TRUE(answerServlet("version.html", {{"state", 1}}));
    EXPECT_EQ(login->GetLoginLayer(), nullptr);
}

TEST_F(LoginSceneTest, TheAccountBoxRefusesEmptyFieldsAndLocksTheButtonForASecond) {
    enter();
    pastVersion();
    for (const auto& [name, password] :
         std::vector<std::pair<std::string, std::string>>{{"", "pw"}, {"ann", ""}, {"", ""}}) {
        type(name, password);
        tapLogin();
        run(0.2f);
        EXPECT_EQ(lastToast(), g_LM().getBy("a00194"));
        run(1);  // the press effect
        // No request goes out for an empty name, an empty password or both; the wait before this
        // also lets the button's lock run out for the next round.
        EXPECT_EQ(posts("UserServlet"), 0);
    }
    type(" ann ", "secret1");
    tapLogin();
    ASSERT_EQ(posts("UserServlet"), 1);
    EXPECT_EQ(http->pending.back().body, "username=%20ann%20&pwd=secret1");  // as typed
    // With the first tap at 0 s, the one at 0.5 s is refused and the one at about 1.1 s goes
    // through, although it is only 0.6 s after the refused one. The posts are left unanswered so
    // that they add up from 1 to 2.
    run(0.5f);
    tapLogin();
    EXPECT_EQ(posts("UserServlet"), 1);
    run(0.6f);
    tapLogin();
    EXPECT_EQ(posts("UserServlet"), 2);
}

TEST_F(LoginSceneTest, TheAccountIsRememberedButThePasswordOnlyInASecureStore) {
    enter();
    pastVersion();
    type("ann", "secret1");
    // The post is not answered: the account is remembered when the button is tapped, not when the
    // server accepts it.
    tapLogin();
    // The desktop has no secure store: the name is kept, the password nowhere.
    EXPECT_EQ(g_LD().GetAccount(), std::make_pair(std::string("ann"), std::string()));
    // The plain local store is checked under its own key too, since GetAccount alone would not
    // show a password written there.
    EXPECT_EQ(g_LD().GetStr("pwd"), "");
    enter();
    pastVersion();
    EXPECT_EQ(login->GetUsernameBox()->getText(), "ann");
    EXPECT_EQ(login->GetPasswordBox()->getText(), "");

    // The password has to be typed again, as the first round stored none; with the store in place
    // the next scene can fill it in.
    useSecureStore();
    type("ann", "secret1");
    tapLogin();
    enter();
    pastVersion();
    EXPECT_EQ(login->GetPasswordBox()->getText(), "secret1");
    // A password filled in from the store is masked just like a typed one.
    EXPECT_TRUE(login->GetPasswordBox()->GetField()->isPasswordEnabled());
}

TEST_F(LoginSceneTest, ThePasswordGoesOnlyOverHttpsOrToLoopback) {
    struct Case {
        const char* url;
        bool sent;
    };
    for (const Case& c :
         {Case{"http://login.example.com/", false}, Case{"https://login.example.com/", true},
          Case{"http://127.0.0.1:8080/", true}}) {
        SCOPED_TRACE(c.url);
        TDHttpRequest::Transport transport;
        transport.loginServerUrl = c.url;
        layer->SetTransport(transport);
        enter();
        // For plain http to a remote host not even the version check goes out, so pastVersion
        // would find nothing to answer and the login screen has to be opened by hand.
        ASSERT_EQ(posts("version.html"), c.sent ? 1 : 0);
        if (c.sent) {
            pastVersion();
        } else {
            login->ShowLoginLayer();  // as if the version had passed
        }
        type("ann", "secret1");
        tapLogin();
        bool carried = false;
        // Searches the body of each pending request, so the password would be found whichever
        // servlet it was sent to.
        for (const engine::HttpRequest& request : http->pending) {
            carried = carried || request.body.find("secret1") != std::string::npos;
        }
        EXPECT_EQ(carried, c.sent);
        // The login post is never answered here. Left pending, it would still carry the password
        // when the next case searches the requests.
        http->pending.clear();
    }
}

TEST_F(LoginSceneTest, ALoginReplyWithoutSessionOrIdKeepsTheBox) {
    enter();
    pastVersion();
    // Each reply reports success with state 1 but lacks something the login needs: both fields, a
    // non-empty session, or an id that is neither null nor empty.
    for (const nlohmann::json& reply :
         {nlohmann::json{{"state", 1}}, nlohmann::json{{"state", 1}, {"sessionId", ""}, {"id", 7}},
          nlohmann::json{{"state", 1}, {"sessionId", "s"}, {"id", nullptr}},
          nlohmann::json{{"state", 1}, {"sessionId", "s"}, {"id", ""}}}) {
        type("ann", "secret1");
        // Each round waits out the 1 s lock of the tap before it; otherwise no post would go out
        // and answerServlet would fail.
        run(1.1f);
        tapLogin();
        ASSERT_TRUE(answerServlet("UserServlet", reply));
        EXPECT_NE(login->GetLoginDlg(), nullptr);
        EXPECT_EQ(posts("GetServers"), 0);
    }
    // A refused login shows the server's error and keeps the box too.
    run(1.1f);
    // The box still holds the name and password typed in the last round.
    tapLogin();
    ASSERT_TRUE(answerServlet("UserServlet", {{"state", td::toInt(td::ErrorCode::U_P_WRONG)}}));
    EXPECT_EQ(errorToasts.back(), td::toInt(td::ErrorCode::U_P_WRONG));
    EXPECT_NE(login->GetLoginDlg(), nullptr);
}

TEST_F(LoginSceneTest, TheLastServerWithIdTwoIsTakenAndNoneStopsWithAToast) {
    enter();
    loggedIn();
    EXPECT_EQ(login->GetLoginDlg(), nullptr);
    EXPECT_EQ(UserDataManager::GetInstance()->GetSessionId(), std::string(32, 's'));
    // The user id is the server's id with the channel's name behind it, so 7 becomes "7_kestro".
    EXPECT_EQ(UserDataManager::GetInstance()->GetUId(), "7_kestro");
    ASSERT_EQ(posts("GetServers"), 1);
    EXPECT_EQ(http->pending[*pendingTo("GetServers")].body, "version=4");
    // Two entries have the id 2: port 9002 with state 1 and port 9004 with state 2. The later one
    // wins, so the address ends up on 9004 and the server state is 2.
    ASSERT_TRUE(
        answerServlet("GetServers", {{"state", 1},
                                     {"servers",
                                      {server(1, "One", 9001), server(2, "First two", 9002, 1),
                                       server(3, "Three", 9003), server(2, "Second two", 9004, 2)}},
                                     {"notice", "N"}}));
    EXPECT_EQ(layer->GetServerUrl(), "http://127.0.0.1:9004/korvat/");
    EXPECT_EQ(UserDataManager::GetInstance()->GetServerData()->name(), "Second two");
    EXPECT_EQ(login->GetServerState(), 2);
    EXPECT_EQ(login->GetServers().size(), 4u);
    EXPECT_EQ(login->GetNoticeText(), "N");
    EXPECT_EQ(layer->GetQueueSize(), 1u);       // the join
    // LoginScene1 records the server when its enter button is tapped; this scene joins by itself
    // and leaves the value at 0.
    EXPECT_EQ(g_LD().GetInt("lastServer"), 0);  // the server is not recorded

    // Three ways to have no usable server: a list without id 2, an empty list, and an entry with
    // id 2 that has neither ip nor port.
    for (const nlohmann::json& servers :
         {nlohmann::json::array({server(1, "One", 9001), server(3, "Three", 9003)}),
          nlohmann::json::array(), nlohmann::json::array({{{"id", 2}, {"name", "No address"}}})}) {
        // The join queued by the first part would still be counted, so each case takes a fresh
        // request layer and fetches the pointer again.
        TDHttpRequest::resetInstance();
        layer = TDHttpRequest::getInstance();
        enter();
        loggedIn();
        ASSERT_TRUE(answerServlet("GetServers", {{"state", 1}, {"servers", servers}}));
        EXPECT_EQ(lastToast(), "No server is available");
        EXPECT_EQ(layer->GetQueueSize(), 0u);
    }
}

TEST_F(LoginSceneTest, AFailedJoinShowsServerFullAndGoesNoFurther) {
    enter();
    joined();
    // A payload of 0 reports that the join failed, 1 that it succeeded.
    raise(td::LOGIN_DATA_INITED, 0);
    run(0.2f);
    // The text comes from the error table under the number of the code, not from a string of the
    // scene's own.
    EXPECT_EQ(lastToast(),
              g_LM().getMode("errormsg", std::to_string(td::toInt(td::ErrorCode::SERVER_FULL))));
    EXPECT_EQ(layer->GetQueueSize(), 1u);  // only the join
    allReady();  // data that comes anyway opens the screen; a failed join sends none
    EXPECT_EQ(layer->GetQueueSize(), 1u);
}

TEST_F(LoginSceneTest, SixArrivalsOfAnyKindOpenTheNoticeAndTheScreen) {
    enter();
    joined();
    raise(td::LOGIN_DATA_INITED, 1);
    // LoginScene1 queues fifteen at this point, one load more.
    EXPECT_EQ(layer->GetQueueSize(), 14u);  // the join and the thirteen loads
    // The buttons cannot be reached before the screen shows.
    touchNode(*button(login->GetLoginLayer(), "Button_enter"));
    run(0.2f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), login);

    for (int i = 0; i < 5; ++i) {
        // The count goes by arrivals and not by kinds: five events of one kind make 5, and the one
        // of another kind below makes the sixth.
        raise(td::ITEM_UPDATE);  // the same kind again and again still counts
    }
    EXPECT_EQ(login->GetCompleteCount(), 5);
    EXPECT_FALSE(login->GetLoginLayer()->isVisible());
    EXPECT_TRUE(childrenOf<NoticeDlg>().empty());
    raise(td::TASK_UPDATE);
    EXPECT_TRUE(login->GetLoginLayer()->isVisible());
    ASSERT_EQ(childrenOf<NoticeDlg>().size(), 1u);
    // The plus sign and the %21 of the server's notice have been decoded by now.
    EXPECT_EQ(childrenOf<NoticeDlg>()[0]->GetTextLabel()->getString(), "Hello there!");
    raise(td::TASK_UPDATE);  // a seventh shows nothing more
    EXPECT_EQ(childrenOf<NoticeDlg>().size(), 1u);
    run(1);

    // The notice button shows it again; the enter button leaves through the clear scene.
    childrenOf<NoticeDlg>()[0]->close();
    // Gives the dialog time to finish closing, so that the next count sees only the notice opened
    // by the button.
    run(1);
    touchNode(*button(login->GetLoginLayer(), "Button_notice"));
    run(1);
    EXPECT_EQ(childrenOf<NoticeDlg>().size(), 1u);
    childrenOf<NoticeDlg>()[0]->close();
    run(1);
    touchNode(*button(login->GetLoginLayer(), "Button_enter"));
    run(0.1f);
    auto* clear = dynamic_cast<ClearScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->GetNextSceneType(), td::SceneType::Main);
    EXPECT_FALSE(clear->GetUIModule());
}

TEST_F(LoginSceneTest, DataThatNeverComesIsAskedForAgainUntilTheRoadEnds) {
    enter();
    joined();
    raise(td::LOGIN_DATA_INITED, 1);
    // Dropping the requests means that no real answer can arrive; from here on only the raised
    // events move the count.
    http->pending.clear();  // the batch is lost on its way
    for (std::string_view name : {td::ITEM_UPDATE, td::MISSION_DATA_INITED, td::TASK_UPDATE}) {
        raise(name);
    }
    // Stops one second short of the limit, so the box must not be there yet.
    run(LoginScene::kDataWaitTime - 1);
    EXPECT_TRUE(childrenOf<MessageBoxDlg>().empty());
    raise(td::FRIEND_DATA_INITED);  // progress: the wait starts again
    // By now almost twice the wait has passed since the loads went out, but only one second less
    // than the limit since the last arrival. The further 1.5 s take it half a second over, and the
    // box appears.
    run(LoginScene::kDataWaitTime - 1);
    EXPECT_TRUE(childrenOf<MessageBoxDlg>().empty());
    run(1.5f);
    ASSERT_EQ(childrenOf<MessageBoxDlg>().size(), 1u);
    EXPECT_EQ(childrenOf<MessageBoxDlg>()[0]->GetData().content, g_LM().getBy("lg00004"));

    // The size is taken before the retry because the join and the thirteen loads are counted in it
    // as well. Four of the six awaited kinds have arrived, so the retry adds 6 - 4 = 2 requests.
    const std::size_t queued = layer->GetQueueSize();
    childrenOf<MessageBoxDlg>()[0]->PressButton(0);
    EXPECT_EQ(layer->GetQueueSize(), queued + 2);  // the soldiers and the activities only
    // The four earlier arrivals still count after the retry, so these two complete the six and
    // open the screen.
    raise(td::SOLDIER_DATA_INITED);
    raise(td::ACTIVITY_INITED);
    EXPECT_TRUE(login->GetLoginLayer()->isVisible());
    // The wait ends with the sixth arrival; if it ran on, a second box would come up over the
    // finished screen.
    run(LoginScene::kDataWaitTime + 1);
    EXPECT_TRUE(childrenOf<MessageBoxDlg>().empty());
}

TEST_F(LoginSceneTest, APlatformLoginWithoutAUserReopensOnTheNextTouch) {
    auto bridge = std::make_unique<ChannelBridge>("other");
    // Taken before the move, because the test still has to answer through the bridge after giving
    // it away.
    ChannelBridge* channel = bridge.get();
    pu().SetBridge(std::move(bridge));
    enter();
    pastVersion();
    EXPECT_EQ(login->GetLoginDlg(), nullptr);
    ASSERT_EQ(channel->opened, 1);
    // A touch while the channel's dialog is still unanswered must not open a second one.
    touch({100, 100});
    EXPECT_EQ(channel->opened, 1);  // still asked

    // An empty user id stands for a login without a user: nothing is sent, and the next touch may
    // open the dialog again.
    channel->answer("");
    EXPECT_FALSE(login->IsLoginShowing());
    EXPECT_TRUE(http->pending.empty());
    touch({100, 100});
    ASSERT_EQ(channel->opened, 2);
    channel->answer("u9");
    EXPECT_TRUE(login->IsLoginSuccess());
    EXPECT_EQ(UserDataManager::GetInstance()->GetUId(), "u9_other");
    // The channel gives a user id but no session, so the session keeps its initial value and the
    // server list is asked for without a call to UserServlet.
    EXPECT_EQ(UserDataManager::GetInstance()->GetSessionId(), td::ORI_SESSION);
    EXPECT_EQ(posts("GetServers"), 1);
    // Once the login has succeeded a touch no longer opens the dialog.
    touch({100, 100});
    EXPECT_EQ(channel->opened, 2);
}

TEST_F(LoginSceneTest, AChannelTheBridgeCannotNameStopsTheLoginWithAMessage) {
    // Without a channel name neither way of logging in can be chosen, so there is no account box
    // and the touch below sends nothing.
    pu().SetBridge(std::make_unique<ChannelBridge>(std::nullopt));
    enter();
    pastVersion();
    EXPECT_EQ(login->GetLoginDlg(), nullptr);
    EXPECT_EQ(lastToast(), g_LM().getBy("a90001"));
    touch({100, 100});
    EXPECT_TRUE(http->pending.empty());
}

TEST_F(LoginSceneTest, ARegistrationCarriesTheSceneOnToTheServerList) {
    enter();
    pastVersion();
    touchNode(*button(login->GetLoginDlg(), "Button_regist"));
    ASSERT_EQ(childrenOf<RegisterDlg>().size(), 1u);
    RegisterDlg* dialog = childrenOf<RegisterDlg>()[0];
    dialog->GetUsernameBox()->setText("bea");
    dialog->GetPasswordBox()->setText("secret12");
    dialog->GetPasswordAgainBox()->setText("secret12");
    touchNode(*button(dialog->GetUIRoot(), "Button_register"));
    ASSERT_EQ(posts("AddUserServlet"), 1);
    // Remembered as soon as the request is sent; the refusal that follows comes later.
    EXPECT_EQ(g_LD().GetAccount().first, "bea");
    ASSERT_TRUE(
        answerServlet("AddUserServlet", {{"state", td::toInt(td::ErrorCode::USERNAME_EXIST)}}));
    EXPECT_EQ(childrenOf<RegisterDlg>().size(), 1u);  // refused: the dialog stays
    // The register button is locked after a tap as well, so the second try waits a little over a
    // second.
    run(1.1f);
    touchNode(*button(dialog->GetUIRoot(), "Button_register"));
    // The id comes as a string here and as a number in the account login; "8" gives "8_kestro"
    // just as 7 gives "7_kestro".
    ASSERT_TRUE(answerServlet("AddUserServlet",
                              {{"state", 1}, {"sessionId", std::string(32, 'r')}, {"id", "8"}}));
    EXPECT_TRUE(childrenOf<RegisterDlg>().empty());
    // A successful registration counts as the login: the account box under the dialog closes too,
    // and the server list is asked for without a further tap.
    EXPECT_EQ(login->GetLoginDlg(), nullptr);
    EXPECT_EQ(UserDataManager::GetInstance()->GetUId(), "8_kestro");
    EXPECT_EQ(posts("GetServers"), 1);
}

TEST_F(LoginSceneTest, ALogoutStartsTheSceneOverFromTheTitle) {
    enter();
    joined();
    raise(td::LOGIN_DATA_INITED, 1);
    allReady();
    ASSERT_EQ(login->GetCompleteCount(), 6);
    // Held weakly because the logout may destroy the old scene. A raw pointer could then by chance
    // equal the address of the new one, while the weak one gives null.
    engine::WeakPtr<engine::Node> before = login->getPtr();
    GameControl::Logout();
    // The logout goes through the clear scene, so its show time has to pass before a login scene
    // runs again.
    run(ClearScene::kShowTime + 1);
    auto* again = dynamic_cast<LoginScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, before.lock().get());
    // A count of 0 and no login layer show a scene back at its title, with nothing carried over
    // from the six arrivals before.
    EXPECT_EQ(again->GetCompleteCount(), 0);
    EXPECT_EQ(again->GetLoginLayer(), nullptr);
    EXPECT_EQ(UserDataManager::GetInstance()->GetSessionId(), td::ORI_SESSION);
}

}  // namespace
