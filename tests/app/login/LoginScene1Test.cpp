// The second login scene: the intro video only on the first start and only with a player, the
// advert after the title, the test account of the settings (none: no login and a message), the
// first server with the screen shown before the join, the enter button's state check, the
// fourteen loads and the home scene entered directly.
#include "app/MyApp.h"
#include "app/layers/NoticeDlg.h"
#include "app/scenes/LoginScene1.h"
#include "app/scenes/SceneRegistry.h"
#include "app/utils/EventUtils.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

#include "LoginFixture.h"

namespace {

using logintest::LoginTest;

// Records what it was asked to play and keeps the callback, so that a test decides when the video
// stops or completes. While one is set as the VideoPlayer, the scene sees a device that has a
// player.
class FakeVideo : public engine::VideoPlayer {
public:
    // Reports no event by itself. A later call replaces the stored callback, so only the last one
    // can be fired.
    void play(const std::string& file, EventCallback onEvent) override {
        played.push_back(file);
        callback = std::move(onEvent);
    }
    void hide() override { ++hidden; }
    std::vector<std::string> played;
    EventCallback callback;
    int hidden = 0;
};

// Keeps the page names of the adverts in the order asked for; the rest behaves as on the desktop.
class AdBridge : public DesktopPlatformBridge {
public:
    void showInterAd(const std::string& page) override { pages.push_back(page); }
    std::vector<std::string> pages;
};

// An empty type of its own, so that a dynamic_cast on the running scene can prove that the home
// scene was entered without building the real one.
class HomeScene : public engine::Scene {};

class LoginScene1Test : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        RegisterGameScenes();
        MyApp::RegisterScene("MainMenuScene",
                             [](const engine::Value&) -> engine::Ptr<engine::Scene> {
                                 return engine::make<HomeScene>();
                             });
        auto bridge = std::make_unique<AdBridge>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty; from then
        // on it is valid only as long as the bridge stays installed.
        ads = bridge.get();
        pu().SetBridge(std::move(bridge));
        config::GetSettings().testAccountName = "tester";
        config::GetSettings().testAccountPassword = "test-pass";
    }
    void TearDown() override {
        // The player points to a local of the test body that is gone by now, so it is cleared
        // before the base teardown.
        engine::VideoPlayer::set(nullptr);
        MyApp::RegisterScene("MainMenuScene", nullptr);
        LoginTest::TearDown();
    }

    // Starts the scene by its registered name, as the game does, and runs one frame so that the
    // director makes it the running one. A test may call it again for a further start; `login` and
    // `scene` then point to the new scene.
    LoginScene1* enter() {
        auto fresh = std::dynamic_pointer_cast<LoginScene1>(MyApp::CreateScene("LoginScene1"));
        engine::Director::getInstance()->replaceScene(fresh);
        run(1.f / 60);
        scene = fresh.get();
        login = fresh.get();
        return login;
    }
    /// Past the title and the version check, logged in with the test account, the list read.
    void toServerList(const nlohmann::json& servers) {
        run(LoginScene::kTitleDelay + LoginScene::kTitleFade + 0.1f);
        // No frame runs between these answers: each reply makes the scene send its next request at
        // once, and answerServlet fails if that request is not pending yet.
        ASSERT_TRUE(answerServlet("version.html", {{"state", 1}, {"version", 4}}));
        ASSERT_TRUE(answerServlet("UserServlet",
                                  {{"state", 1}, {"sessionId", std::string(32, 't')}, {"id", 3}}));
        ASSERT_TRUE(
            answerServlet("GetServers", {{"state", 1}, {"servers", servers}, {"notice", "Hi"}}));
    }
    // Takes the notice out of the tree directly, so that the enter button can be tapped without
    // waiting for the dialog to close.
    void closeNotice() {
        for (NoticeDlg* notice : childrenOf<NoticeDlg>()) {
            notice->removeFromParent();
        }
    }
    void tapEnter() {
        touchNode(*engine::ui::LayoutLoader::find<engine::ui::Button>(*login->GetLoginLayer(),
                                                                      "Button_enter"));
    }

    LoginScene1* login = nullptr;
    AdBridge* ads = nullptr;
};

// The port follows from the id, so id 4 listens on 9104 and entries with different ids differ in
// address too.
nlohmann::json server(int id, int open) {
    return {{"id", id}, {"name", "S"}, {"ip", "127.0.0.1"}, {"port", 9100 + id}, {"open", open}};
}

TEST_F(LoginScene1Test, TheVideoPlaysOnlyOnTheFirstStartAndOnlyWithAPlayer) {
    enter();  // no player: no video, and the flag stays unset
    run(0.2f);
    EXPECT_FALSE(engine::UserDefault::getInstance().getBool("movie", false));
    EXPECT_NE(login->getChildByName("Image_login_bg"), nullptr);

    FakeVideo video;
    engine::VideoPlayer::set(&video);
    enter();
    // Together with the next wait this brackets the delay: nothing is played after about 0.9 s,
    // and the video has begun by about 1.1 s.
    run(0.9f);
    EXPECT_TRUE(video.played.empty());
    EXPECT_EQ(login->getChildByName("Image_login_bg"), nullptr);
    run(0.2f);
    ASSERT_EQ(video.played, std::vector<std::string>{"res/story2.mp4"});
    // The flag is already set while the video still runs, before any event has come back.
    EXPECT_TRUE(engine::UserDefault::getInstance().getBool("movie", false));
    EXPECT_EQ(login->getChildByName("Image_login_bg"), nullptr);
    video.callback(engine::VideoPlayer::Event::Stopped);
    video.callback(engine::VideoPlayer::Event::Completed);  // the second event does nothing
    // One hide for two events shows that the first ended the video and the second was ignored.
    EXPECT_EQ(video.hidden, 1);
    EXPECT_NE(login->getChildByName("Image_login_bg"), nullptr);
    run(LoginScene::kTitleDelay + LoginScene::kTitleFade + 0.1f);
    EXPECT_TRUE(pendingTo("version.html"));
    EXPECT_EQ(ads->pages, std::vector<std::string>{"home"});

    enter();  // the next start: the title at once
    run(0.1f);
    EXPECT_EQ(video.played.size(), 1u);
    EXPECT_NE(login->getChildByName("Image_login_bg"), nullptr);
}

TEST_F(LoginScene1Test, WithoutATestAccountNoLoginIsSentAndTheSceneSaysSo) {
    // Only the password is emptied and the name stays, so half an account already counts as none.
    config::GetSettings().testAccountPassword.clear();
    enter();
    run(LoginScene::kTitleDelay + LoginScene::kTitleFade + 0.1f);
    ASSERT_TRUE(answerServlet("version.html", {{"state", 1}, {"version", 4}}));
    EXPECT_EQ(lastToast(), g_LM().getBy("lg00005"));
    EXPECT_TRUE(http->pending.empty());
    EXPECT_EQ(login->GetLoginDlg(), nullptr);
}

TEST_F(LoginScene1Test, TheFirstServerIsShownBeforeTheJoinAndOnlyOpenOrFullLetIn) {
    struct Case {
        int open;
        bool enters;
    };
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{1, false}, Case{5, false}}) {
        SCOPED_TRACE(c.open);
        // A fresh request layer starts each case with an empty queue, and `layer` has to be
        // fetched again because the old instance is gone. The last server is set back to 0 so that
        // a value left by an earlier case cannot pass for a new one.
        TDHttpRequest::resetInstance();
        layer = TDHttpRequest::getInstance();
        g_LD().SetServer(0);
        enter();
        // Id 4 stands first and id 2 second: the choice goes by position here, whereas LoginScene
        // looks for id 2.
        toServerList(nlohmann::json::array({server(4, c.open), server(2, 0)}));
        EXPECT_EQ(UserDataManager::GetInstance()->GetServerData()->id(), 4);
        EXPECT_TRUE(login->GetLoginLayer()->isVisible());
        EXPECT_EQ(childrenOf<NoticeDlg>().size(), 1u);
        EXPECT_EQ(layer->GetQueueSize(), 0u);  // no join yet
        closeNotice();
        tapEnter();
        EXPECT_EQ(layer->GetQueueSize(), c.enters ? 1u : 0u);
        // The server is recorded only when the tap lets the player in: 4 for the states 0 and 2,
        // still 0 for 1 and 5.
        EXPECT_EQ(g_LD().GetInt("lastServer"), c.enters ? 4 : 0);
        if (!c.enters) {
            run(0.1f);
            EXPECT_EQ(lastToast(), g_LM().getBy("a00363"));
        }
    }
    // A second tap more than a second later joins again; one sooner does not.
    run(0.2f);
    TDHttpRequest::resetInstance();
    layer = TDHttpRequest::getInstance();
    enter();
    toServerList(nlohmann::json::array({server(4, 0)}));
    closeNotice();
    tapEnter();
    run(0.5f);
    tapEnter();
    EXPECT_EQ(layer->GetQueueSize(), 1u);
    // The third tap comes about 1.2 s after the first but only 0.7 s after the second, so a
    // refused tap does not start the lock again.
    run(0.7f);
    tapEnter();
    EXPECT_EQ(layer->GetQueueSize(), 2u);
}

TEST_F(LoginScene1Test, TheDataGoesStraightToTheHomeSceneWithTheGuild) {
    enter();
    toServerList(nlohmann::json::array({server(4, 0)}));
    closeNotice();
    tapEnter();
    // A payload of 1 reports a successful join, which sends the loads.
    td::dispatchEvent(td::LOGIN_DATA_INITED, 1);
    EXPECT_EQ(layer->GetQueueSize(), 15u);  // the join and fourteen loads
    // One event of each awaited kind is enough; the loads themselves are not answered.
    for (std::string_view name : LoginScene::REQ) {
        td::dispatchEvent(name);
    }
    // The director needs a frame to put the new scene in place.
    run(1.f / 60);
    EXPECT_NE(dynamic_cast<HomeScene*>(engine::Director::getInstance()->getRunningScene()),
              nullptr);
}

TEST_F(LoginScene1Test, AnEmptyServerListStopsWithAToast) {
    enter();
    toServerList(nlohmann::json::array());
    EXPECT_EQ(lastToast(), "No server is available");
    EXPECT_FALSE(login->GetLoginLayer()->isVisible());
}

}  // namespace
