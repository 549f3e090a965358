// The login road as a player walks it, against the local game server on loopback: the starter
// account typed into the account box, the login screen opening after the data, the enter
// button reaching the clear scene with the player's data loaded; a load that never answers,
// asked for again to the end; and a hot update from the local server's update folder that
// runs to its restart, after which the new files are in force and the same version leads on
// to the login.
#include "app/GameControl.h"
#include "app/MyApp.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/layers/NoticeDlg.h"
#include "app/scenes/ClearScene.h"
#include "app/scenes/SceneRegistry.h"
#include "app/widgets/EditBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

#include "LocalServer.h"
#include "LoginFixture.h"
#include "support/LocalServerSupport.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;
using logintest::LoginTest;

constexpr const char* kPassword = "correct horse";

class LoginRoadTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        RegisterGameScenes();
        savedPaths = engine::FileUtils::getInstance().getSearchPaths();
    }
    void TearDown() override {
        engine::FileUtils::getInstance().setSearchPaths(savedPaths);
        if (server) {
            server->stop();
        }
        LoginTest::TearDown();
        engine::HttpClient::setInstance(nullptr);
    }
    void installHttpClient() override { engine::HttpClient::setInstance(nullptr); }

    void startServer(const std::string& updateFolder = {}) {
        localserver::LocalServer::Options options;
        options.dataDir = (data.path() / "players").string();
        options.starterPassword = kPassword;
        options.updateDir = updateFolder;
        server = std::make_unique<localserver::LocalServer>(options);
        ASSERT_TRUE(server->start());
        TDHttpRequest::Transport transport;
        transport.loginServerUrl = server->url();
        transport.timeoutSeconds = 5;
        layer->SetTransport(transport);
    }
    bool runUntil(const std::function<bool()>& done, double seconds = 10) {
        return testsupport::stepUntil([] { engine::Director::getInstance()->mainLoop(1.f / 60); },
                                      done, seconds);
    }
    LoginScene* running() const {
        return dynamic_cast<LoginScene*>(engine::Director::getInstance()->getRunningScene());
    }
    bool screenShown() const {
        return running() && running()->GetLoginLayer() && running()->GetLoginLayer()->isVisible();
    }
    engine::ui::Button* button(engine::Node* root, const std::string& name) const {
        return root ? engine::ui::LayoutLoader::find<engine::ui::Button>(*root, name) : nullptr;
    }
    /// The game starts on the login scene and the account box comes up.
    void startGame() {
        MyApp app;
        app.run();
        run(1.f / 60);
        ASSERT_TRUE(running());
        scene = running();
        ASSERT_TRUE(runUntil([this] { return running() && running()->GetLoginDlg(); }));
    }
    void logInAsStarter() {
        LoginScene* login = running();
        login->GetUsernameBox()->setText("player");
        login->GetPasswordBox()->setText(kPassword);
        touchNode(*button(login->GetLoginDlg(), "Button_login"));
    }

    testsupport::TempDir data;
    std::unique_ptr<localserver::LocalServer> server;
    std::vector<std::string> savedPaths;
};

TEST_F(LoginRoadTest, TheStarterAccountReachesTheClearSceneWithItsData) {
    startServer();
    startGame();
    logInAsStarter();
    ASSERT_TRUE(runUntil([this] { return screenShown(); }));
    LoginScene* login = running();
    EXPECT_EQ(login->GetCompleteCount(), 6);
    ASSERT_EQ(childrenOf<NoticeDlg>().size(), 1u);
    EXPECT_EQ(childrenOf<NoticeDlg>()[0]->GetTextLabel()->getString(),
              "Welcome to the local server.");
    run(1);
    touchNode(*button(childrenOf<NoticeDlg>()[0]->GetUIRoot(), "Button_yes"));
    run(1);
    EXPECT_TRUE(childrenOf<NoticeDlg>().empty());

    touchNode(*button(login->GetLoginLayer(), "Button_enter"));
    run(0.1f);
    auto* clear = dynamic_cast<ClearScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->GetNextSceneType(), td::SceneType::Main);
    UserDataManager* model = UserDataManager::GetInstance();
    EXPECT_EQ(model->GetGold(), 5000);
    EXPECT_EQ(model->GetHeroData().size(), 2u);
    EXPECT_EQ(model->GetServerData()->id(), LoginScene::kServerId);
    EXPECT_EQ(g_LD().GetAccount().first, "player");
    EXPECT_EQ(g_LD().GetAccount().second, "");  // no secure store on this machine
}

// No server listening: the title does not stand for ever; the player is told, in the game's
// words, that the server cannot be reached and asks again once it is there. A login whose call
// does not get through is offered again the same way.
TEST_F(LoginRoadTest, AnUnreachableServerIsShownWithARetryForTheVersionCheckAndTheLogin) {
    startServer();
    const int port = server->port();
    auto restart = [&] {
        localserver::LocalServer::Options options;
        options.dataDir = (data.path() / "players").string();
        options.starterPassword = kPassword;
        options.port = port;
        server = std::make_unique<localserver::LocalServer>(options);
        return server->start();
    };
    auto retryBox = [this]() -> MessageBoxDlg* {
        std::vector<MessageBoxDlg*> boxes = childrenOf<MessageBoxDlg>();
        return boxes.empty() ? nullptr : boxes.back();
    };
    server->stop();
    MyApp app;
    app.run();
    run(1.f / 60);
    ASSERT_TRUE(running());
    scene = running();
    ASSERT_TRUE(runUntil([&] { return retryBox() != nullptr; }));
    EXPECT_EQ(retryBox()->GetData().content, g_LM().getBy("lg00006"));
    ASSERT_EQ(retryBox()->GetData().buttons.size(), 1u);
    EXPECT_EQ(retryBox()->GetData().buttons[0].text, "Retry");
    EXPECT_EQ(running()->GetLoginDlg(), nullptr);

    ASSERT_TRUE(restart());
    retryBox()->PressButton(0);
    ASSERT_TRUE(runUntil([this] { return running() && running()->GetLoginDlg(); }));

    server->stop();
    logInAsStarter();
    ASSERT_TRUE(runUntil([&] { return retryBox() != nullptr; }));
    EXPECT_EQ(retryBox()->GetData().content, g_LM().getBy("lg00006"));
    ASSERT_TRUE(restart());
    retryBox()->PressButton(0);
    ASSERT_TRUE(runUntil([this] { return screenShown(); }));
}

TEST_F(LoginRoadTest, ALoadThatNeverAnswersIsAskedForAgainToTheEnd) {
    startServer();
    server->playerRoads().failLoad(td::RequestID::GetSoldiers);
    startGame();
    logInAsStarter();
    ASSERT_TRUE(runUntil([this] { return running() && running()->GetCompleteCount() == 5; }));
    ASSERT_TRUE(runUntil([this] { return !childrenOf<MessageBoxDlg>().empty(); }, 20));
    EXPECT_FALSE(running()->GetLoginLayer()->isVisible());
    childrenOf<MessageBoxDlg>()[0]->PressButton(0);
    ASSERT_TRUE(runUntil([this] { return screenShown(); }));
    EXPECT_EQ(UserDataManager::GetInstance()->GetSoldierData().size(), 3u);
}

TEST_F(LoginRoadTest, AnUpdateFromTheServersFolderRunsToItsRestartAndTakesEffect) {
    testsupport::TempDir folder;
    // A changed text table: after the restart the login button says so.
    std::string table = engine::FileUtils::getInstance().getStringFromFile("Config/strings.csv");
    const std::string row = "a00171,登录,Log in\n";
    ASSERT_NE(table.find(row), std::string::npos);
    table.replace(table.find(row), row.size(), "a00171,登录,Sign in\n");
    fs::create_directory(folder.path() / "Config");
    folder.write("Config/strings.csv", table);
    pack(folder.path(), "2.0");
    startServer(folder.path().string());
    config::GetSettings().updateServerUrl = server->url() + "dlr/";
    config::GetSettings().needUpdate = true;
    GAME_NEED_UPDATE = true;
    UpdateLayer::SetRestart(nullptr);  // the game's own restart

    MyApp app;
    app.run();
    run(1.f / 60);
    ASSERT_TRUE(runUntil(
        [this] { return running() && (scene = running(), !childrenOf<UpdateLayer>().empty()); }));
    scene = running();
    engine::WeakPtr<engine::Node> first = running()->getPtr();
    // The update runs, the game starts again on the new files, and its update finds the same
    // version and leads on to the login.
    ASSERT_TRUE(runUntil(
        [&] { return running() && running() != first.lock().get() && running()->GetLoginDlg(); }));
    scene = running();
    EXPECT_TRUE(fs::exists(updateDir() / "Config/strings.csv"));
    EXPECT_EQ(engine::FileUtils::getInstance().fullPathForFilename("Config/strings.csv"),
              (updateDir() / "Config/strings.csv").string());
    auto* title = dynamic_cast<engine::Label*>(
        button(running()->GetLoginDlg(), "Button_login")->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Sign in");
    EXPECT_TRUE(childrenOf<UpdateLayer>().empty());
}

}  // namespace
