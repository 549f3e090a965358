// Draws the login road's screens to PNG (build/.../login-screens/), each as the player meets
// it: the account box under the title, the registration, the login screen, the notice, the
// server picker, and the update layer running and failed before the login.
#include "app/layers/NoticeDlg.h"
#include "app/layers/RegisterDlg.h"
#include "app/layers/ServerDlg.h"
#include "app/scenes/SceneRegistry.h"
#include "app/utils/EventUtils.h"
#include "app/widgets/EditBox.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

#include "LoginFixture.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using logintest::LoginTest;

class LoginScreensTest : public LoginTest {
protected:
    // Creating the folder is no error when it already exists, so a second run in the same build
    // tree works too.
    void SetUp() override {
        LoginTest::SetUp();
        RegisterGameScenes();
        engine::installDrawingServices();
        folder = testsupport::binaryDir() / "login-screens";
        fs::create_directories(folder);
    }
    // The ASSERT only leaves this helper, not the test that called it, so the test goes on to its
    // next screen. A frame with little drawn on it compresses to a small PNG, which is why the
    // size is checked as well as the save.
    void snap(const std::string& name) {
        const fs::path png = folder / (name + ".png");
        ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
        EXPECT_GT(fs::file_size(png), 2000u);
    }
    /// A login scene past its version check: the account box up, or the update layer with
    /// the update switched on.
    LoginScene* loginScene() {
        // The local handle keeps the new scene alive until the function returns. The caller gets a
        // plain pointer, good only while the scene is still held elsewhere.
        auto fresh = LoginScene::create();
        engine::Director::getInstance()->replaceScene(fresh);
        run(1.f / 60);
        scene = fresh.get();
        run(1.2f);
        // The answer comes after the longer run, once the scene has had time to ask for its
        // version. What appears next depends on GAME_NEED_UPDATE, so a test sets that flag before
        // calling this.
        answerServlet("version.html", {{"state", 1}, {"version", 4}});
        run(0.2f);
        return fresh.get();
    }

    fs::path folder;
};

// The ids run from 1 to 7 and the open value cycles through 0, 1 and 2: Aurora gets 0, Borealis 1,
// Cinder 2, Dawn 0 again. One picture so holds every value of the cycle.
std::vector<ServerData> someServers() {
    std::vector<ServerData> list;
    const char* names[] = {"Aurora", "Borealis", "Cinder", "Dawn", "Ember", "Frost", "Gale"};
    for (int i = 0; i < 7; ++i) {
        ServerData server;
        server.set_id(i + 1);
        server.set_name(names[i]);
        server.set_open(i % 3);
        list.push_back(server);
    }
    return list;
}

TEST_F(LoginScreensTest, TheLoginRoadsScreensAreDrawn) {
    g_LD().SetStr("uname", "player");
    LoginScene* login = loginScene();
    login->GetPasswordBox()->setText("secret");
    snap("account_box");

    touchNode(*engine::ui::LayoutLoader::find(*login->GetLoginDlg(), "Button_regist"));
    run(0.5f);
    // Checked with ASSERT because the lines below index the first dialog.
    ASSERT_EQ(childrenOf<RegisterDlg>().size(), 1u);
    childrenOf<RegisterDlg>()[0]->GetUsernameBox()->setText("newcomer");
    childrenOf<RegisterDlg>()[0]->GetPasswordBox()->setText("secret12");
    snap("register");
    childrenOf<RegisterDlg>()[0]->close();

    login->RemoveLoginDlg();
    // Dispatching every name in REQ by hand stands in for the events the login screen waits for,
    // so no server answers are needed here.
    for (std::string_view name : LoginScene::REQ) {
        td::dispatchEvent(name);
    }
    run(1);
    for (NoticeDlg* notice : childrenOf<NoticeDlg>()) {
        notice->removeFromParent();
    }
    snap("login_screen");

    // The text is URL form encoded: + is a blank, %0A a line break, and characters outside ASCII
    // are runs of %XX bytes. One escape is split between two literals, which the compiler joins
    // again.
    std::string text =
        "Welcome+to+Korvat+TD%21%0A%0AThe+spring+event+starts+on+Monday.+Bring+your+heroes+"
        "to+the+Green+Frontier+and+win+gems+for+every+wave.%0A%0A%E6%98%A5%E5%AD%A3%E6%B4%BB%E5%"
        "8A%A8%E5%91%A8%E4%B8%80%E5%BC%80%E5%A7%8B%E3%80%82";
    for (int i = 0; i < 6; ++i) {
        text += "%0A-+Notice+line+" + std::to_string(i + 1);
    }
    td::popView(NoticeDlg::create(text), false);
    run(0.5f);
    snap("notice");
    childrenOf<NoticeDlg>()[0]->removeFromParent();

    g_LD().SetServer(2);
    td::popView(ServerDlg::create(someServers()), false);
    run(0.5f);
    snap("server_dialog");
    childrenOf<ServerDlg>()[0]->removeFromParent();
}

TEST_F(LoginScreensTest, TheUpdateLayerIsDrawnRunningAndFailed) {
    testsupport::TempDir server;
    server.write("a.png", std::string(400, 'a'));
    server.write("b.png", std::string(600, 'b'));
    pack(server.path(), 3);
    // Set before the scene is made, so that the version answer leads to the update layer instead
    // of the account box.
    GAME_NEED_UPDATE = true;
    loginScene();
    ASSERT_EQ(childrenOf<UpdateLayer>().size(), 1u);
    UpdateLayer* update = childrenOf<UpdateLayer>()[0];
    // Each answer makes the layer send its next request, so index 0 is the right one every time.
    // After a.png, 400 of 1000 bytes are in.
    for (const char* name : {"flist.upd", "flist.upd.sig", "a.png"}) {
        http->reply(0, 200, *localserver::ReadUpdateFile(server.path(), name));
    }
    // With 100 of b.png's 600 bytes the total is 500 of 1000, a half-filled bar.
    http->pending[0].onProgress(100, 600);
    snap("update_running");
    http->reply(0, 200, "not what the list says");
    run(0.2f);
    ASSERT_TRUE(update->IsFailed());
    snap("update_failed");
}

}  // namespace
