// Every screen of the player's own dialogs drawn headless to build/.../profile-screens/NAME.png,
// for a look: the card, the portrait picker, the first naming and the rename, the honour ladder
// and the settings.
#include "ProfileFixture.h"

#include "app/chat/ChatManager.h"
#include "app/layers/MainMenuUI/AchievementDlg.h"
#include "app/layers/chat/ChatDlg.h"
#include "app/layers/MainMenuUI/PortraitDlg.h"
#include "app/layers/NameDlg.h"
#include "app/layers/worldmap/HonorDlg.h"
#include "engine/nodes/LayerColor.h"

#include "pb/RoleProto.pb.h"

namespace profiletest {
namespace {

// Draws the dialogs and the chat bar into pictures, with prepared data and no checks on the
// result. Each test first fills the shared model or the chat store, then hands drawScreens a list
// of names, openers and waiting times, with a plain backdrop behind them. The order matters: the
// naming screen needs a player without a name, so it is drawn after the others.
class ProfileScreensTest : public ProfileTest {};

TEST_F(ProfileScreensTest, EveryProfileScreenDrawsToPng) {
    model->SetUId("1000042");
    // Joins again over the player from set-up. Reputation 2500 is exactly what row 6 of the
    // fixture's honour table asks for, (6 - 1) x (6 - 1) x 100, while row 7 needs 3600.
    joinAs("Tess", 500, 2500, 2);
    korvat::GetSoldiersResponse soldiers;
    // Soldier 301 is the one that portrait 3 asks for, so the picker shows an opened portrait
    // beside locked ones.
    soldiers.add_roleprotos()->set_role_id(301);
    deliver(RequestID::GetSoldiers, soldiers);
    // The three states appear together, and number 12 belongs to the missions tab, so that picture
    // has a finished entry too.
    setAchievements({{1, 100, td::AchievementState::Complete},
                     {4, 2500, td::AchievementState::Incomplete},
                     {5, 1, td::AchievementState::Received},
                     {12, 1, td::AchievementState::Complete}});
    auto backdrop = [](engine::Scene& scene) {
        scene.addChild(engine::LayerColor::create({40, 60, 90, 255}), -100);
    };
    const std::vector<Screen> screens{
        {"player-card", [](engine::Scene&) { g_MC().OpenModule(td::UIModule::PlayerInfo); }, 0.5f},
        {"portrait-picker", [](engine::Scene&) { td::popView(PortraitDlg::create(2), false); }, 0.5f},
        {"rename", [](engine::Scene&) { td::popView(NameDlg::create(), true); }, 1.f},
        {"honour-ladder",
         [](engine::Scene&) {
             auto honor = HonorDlg::create();
             // The ladder takes the reputation as an argument, so this has to be kept equal to the
             // value joined with above.
             honor->InitUI(2500);
             td::popView(honor, true);
         },
         1.f},
        {"settings", [](engine::Scene&) { g_MC().OpenModule(td::UIModule::System); }, 0.5f},
        {"achievements", [](engine::Scene&) { g_MC().OpenModule(td::UIModule::Achievement); }, 1.5f},
        {"achievements-missions",
         [](engine::Scene&) {
             auto* dlg = dynamic_cast<AchievementDlg*>(g_MC().OpenModule(td::UIModule::Achievement));
             // The tab is changed one second after opening, which leaves half of the screen's 1.5
             // seconds for the list to be laid out.
             dlg->scheduleOnce([dlg] { dlg->SelectTab(2); }, 1.f, "tab");
         },
         1.5f},
    };
    drawScreens("profile-screens", screens, backdrop);
    joinAs("");
    drawScreens("profile-screens",
                {{"first-naming", [](engine::Scene&) { g_MC().OpenModule(td::UIModule::Name); }, 1.f}},
                backdrop);
}

TEST_F(ProfileScreensTest, ChatCollapsedAndOpenDrawsToPng) {
    model->SetUId("1000042");
    ChatManager* store = ChatManager::GetInstance();
    store->ClearValue();
    auto said = [](const std::string& uid, const std::string& name, const std::string& text,
                   int reputation) {
        engine::Value record = engine::Value::table();
        record.set("uid", uid);
        record.set("uname", name);
        record.set("messages", text);
        record.set("reputation", reputation);
        record.set("isSelfSend", false);
        return record;
    };
    store->addSelfMsg(3, said("1000002", "Ann", "Anyone up for the arena?", 900));
    store->addSelfMsg(3, said("5", "", "Bob|took first place in|the arena", 0));
    // Typed markup that has to stay visible as text, in a line long enough to wrap.
    store->addSelfMsg(3, said("1000003", "Rook", "#color[0xff0000]not red, and a long line that wraps", 2500));
    engine::Value own = store->createSelfMsgData("On my way!");
    store->addSelfMsg(3, own);
    auto backdrop = [](engine::Scene& scene) {
        scene.addChild(engine::LayerColor::create({40, 60, 90, 255}), -100);
    };
    const std::vector<Screen> screens{
        {"chat-collapsed", [](engine::Scene& scene) { scene.addChild(ChatDlg::create(), 199); }, 0.5f},
        {"chat-open",
         [](engine::Scene& scene) {
             auto chat = ChatDlg::create();
             scene.addChild(chat, 199);
             // The callback is held by the bar itself, so it captures a raw pointer; an owning one
             // would make the bar keep itself alive.
             chat->scheduleOnce([raw = chat.get()] { raw->showOrHideDlg(); }, 0.3f, "open");
         },
         1.5f},
    };
    drawScreens("profile-screens", screens, backdrop);
    // Empties the singleton again so that these lines do not reach a later test.
    store->ClearValue();
}

}  // namespace
}  // namespace profiletest
