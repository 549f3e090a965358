// The module router: the unlock rule of the open table with its toasts, opening and closing
// modules, the back key, the order of the close events, what a scene switch resets, the guild
// stand-in and the mission-detail checks.
#include "DialogFixture.h"

#include "app/MyApp.h"
#include "app/info/MissionInfoManager.h"
#include "app/scenes/GuildScene.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "engine/ui/Button.h"

namespace {

using dialogtest::DialogTest;
using dialogtest::ModuleDlg;
using td::UIModule;

// Only the mission id is set and the other fields keep their defaults. Passed to `UpdateCityData`,
// such a record is enough for the unlock rule to count the mission as won.
CityData won(int missionId) {
    CityData city;
    city.missionId = missionId;
    return city;
}

// Reads the name from the loaded mission table, so the expected toast follows the data instead of
// a copied text. The entry is dereferenced without a check, so `id` must exist in that table.
std::string missionName(int id) {
    return MissionInfoManager::GetInstance()->GetMissionInfo(id)->name;
}

TEST_F(DialogTest, UnlockRuleOfTheOpenTableAndTheToastOfTheFailedCondition) {
    // Open rows of the shipped table: Trial needs base level 10, Dungeon mission 1003 won,
    // Rob both base level 8 and mission 1003; Mission has no row.
    const std::string level10 = "Base camp level 10 needed";
    const std::string level8 = "Base camp level 8 needed";
    const std::string mission = "Occupy " + missionName(1003) + " first";
    // One row of the rule table. `unlocked` is the plain answer of `IsModuleUnlock`,
    // `unlockedNotGuide` the answer with true as second argument. The two differ only where a
    // waiting level-up holds the module back. An empty `toast` means that none is expected.
    struct Case {
        const char* what;
        UIModule id;
        int camp;
        bool won;
        std::optional<int> levelUpWaiting;
        bool unlocked;
        bool unlockedNotGuide;
        std::string toast;
    };
    // A waiting level-up locks a module only if it is the very level the module needs. Trial needs
    // 10, so 10 waiting at camp level 10 locks it, while 11 waiting at level 11 does not. The
    // toast in the locked case is the same as for a level that is too low.
    const Case cases[] = {
        {"no record", UIModule::Mission, 1, false, {}, true, true, ""},
        {"level below", UIModule::Trial, 9, false, {}, false, false, level10},
        {"level reached", UIModule::Trial, 10, false, {}, true, true, ""},
        {"its level-up waits", UIModule::Trial, 10, false, 10, false, true, level10},
        {"another level-up waits", UIModule::Trial, 11, false, 11, true, true, ""},
        {"mission not won", UIModule::Dungeon, 1, false, {}, false, false, mission},
        {"mission won", UIModule::Dungeon, 1, true, {}, true, true, ""},
        {"both: level below", UIModule::Rob, 7, true, {}, false, false, level8},
        {"both: mission not won", UIModule::Rob, 8, false, {}, false, false, mission},
        {"both hold", UIModule::Rob, 8, true, {}, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one scene, model and router. Trial comes up in four rows running, and a
        // Trial dialog still listed as showing would make the next `OpenModule` return null for
        // the wrong reason.
        model->ClearValue();
        g_MC().ClearValue();
        scene->removeAllChildren();
        model->SetBaseCampLevel(c.camp);
        if (c.won) {
            model->UpdateCityData(won(1003));
        }
        // Cleared in each round, so that the 11 set for the fifth row is not still waiting in the
        // sixth.
        GuideManager::GetInstance()->SetGuideLevelUp(std::nullopt);
        if (c.levelUpWaiting) {
            GuideManager::GetInstance()->SetGuideLevelUp(*c.levelUpWaiting);
        }
        registerModule(c.id);
        EXPECT_EQ(g_MC().IsModuleUnlock(c.id), c.unlocked);
        EXPECT_EQ(g_MC().IsModuleUnlock(c.id, true), c.unlockedNotGuide);
        // Opening applies the same rule as the plain `IsModuleUnlock`: a locked module gives null
        // and a toast and is not added to the showing list.
        BaseDlg* dialog = g_MC().OpenModule(c.id);
        EXPECT_EQ(dialog != nullptr, c.unlocked);
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_EQ(g_MC().IsModuleShowing(c.id), c.unlocked);
    }
}

TEST_F(DialogTest, OpeningTwiceGivesOneDialogAndTheBackKeyClosesTheNewestFirst) {
    registerModule(UIModule::Task);
    registerModule(UIModule::Mail);
    // The empty second argument is the data for the dialog. The sub-index list and the guide path
    // after it are stored on the dialog, where the checks below read them back.
    BaseDlg* first = g_MC().OpenModule(UIModule::Task, {}, std::vector<int>{3},
                                       GuideNodePath{"Button_go", 2});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_EQ(first->getLocalZOrder(), td::toInt(td::ZORDER::Min));
    EXPECT_EQ(first->GetEnterSubIndex(), std::vector<int>{3});
    EXPECT_EQ(first->GetGuideNodePath(), (GuideNodePath{"Button_go", 2}));
    // Opening a module that is already showing returns null, not the existing dialog, and the
    // builder is not run again, so `built` stays at 1.
    EXPECT_EQ(g_MC().OpenModule(UIModule::Task), nullptr);
    EXPECT_EQ(built[UIModule::Task], 1);
    ASSERT_NE(g_MC().OpenModule(UIModule::Mail), nullptr);
    // The newest module stands first in the list, and `CloseTopModule` takes it from there: Mail
    // goes before Task although Task was opened earlier.
    EXPECT_EQ(g_MC().GetShowingModules(), (std::vector<UIModule>{UIModule::Mail, UIModule::Task}));

    g_MC().CloseTopModule();
    EXPECT_EQ(g_MC().GetShowingModules(), std::vector<UIModule>{UIModule::Task});
    EXPECT_EQ(childrenOf<ModuleDlg>().size(), 1u);
    // The event belongs to the list becoming empty, not to each close. Task is still showing here,
    // so the count is 0 until the second call.
    EXPECT_EQ(dialogEvents.count(td::ON_All_DLG_CLOSE), 0u);
    g_MC().CloseTopModule();
    EXPECT_TRUE(g_MC().IsAllModuleClose());
    EXPECT_TRUE(childrenOf<ModuleDlg>().empty());
    EXPECT_EQ(dialogEvents.count(td::ON_All_DLG_CLOSE), 1u);
    EXPECT_EQ(exitDialogs, 0);
    // With nothing left to close, the same call asks for the exit dialog. The close that emptied
    // the list did not do so, which is why the count was still 0 above.
    g_MC().CloseTopModule();
    EXPECT_EQ(exitDialogs, 1);
}

TEST_F(DialogTest, CloseReportsToTheRouterWhileOnScreenAndToTheGuideWhenGone) {
    registerModule(UIModule::Task);
    BaseDlg* task = g_MC().OpenModule(UIModule::Task);
    ASSERT_NE(task, nullptr);
    bool onScreenAtLastClose = false;
    // Samples the scene while the event is being raised. Looking after `close()` returned could
    // not tell whether the dialog was still a child at that moment.
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        std::string(td::ON_All_DLG_CLOSE),
        [&](engine::EventCustom&) { onScreenAtLastClose = !childrenOf<ModuleDlg>().empty(); });
    task->close();
    EXPECT_TRUE(onScreenAtLastClose);
    EXPECT_TRUE(childrenOf<ModuleDlg>().empty()) << "shown by the router: removed at once";
    // The router hears of the close first and the guide second, once the dialog is gone. The
    // payload is the module id as text: 2 for Task here, 9 for Pack further down.
    const std::vector<std::pair<std::string, std::string>> order{
        {"ON_All_DLG_CLOSE", ""}, {"GUIDE_FINISHED", "2"}};
    EXPECT_EQ(dialogEvents.raised, order);

    // Shown with the entry animation: the shrink runs first; a dialog without id then tells
    // the guide nothing.
    dialogEvents.raised.clear();
    auto pack = engine::make<ModuleDlg>(UIModule::Pack, engine::Value());
    auto plain = engine::make<BaseDlg>();
    td::popView(pack, true);
    td::popView(plain, true);
    // Gives both entry animations time to end before the first close.
    run(0.7f);
    pack->close();
    pack->close();  // a second close while shrinking changes nothing
    // With an animated dialog the two reports come apart. The mask is hidden and the router told
    // at once, but the dialog stays in the scene while it shrinks, and GUIDE_FINISHED waits until
    // it is removed.
    EXPECT_EQ(pack->getParent(), scene);
    EXPECT_FALSE(pack->GetMaskLayer()->isVisible());
    EXPECT_EQ(dialogEvents.raised,
              (std::vector<std::pair<std::string, std::string>>{{"ON_All_DLG_CLOSE", ""}}));
    run(0.35f);
    EXPECT_EQ(pack->getParent(), nullptr);
    plain->close();
    run(0.35f);
    EXPECT_EQ(plain->getParent(), nullptr);
    // Closing `plain` adds only the last entry. The guide event in the middle is the one from
    // `pack`, raised when its shrink ended.
    EXPECT_EQ(dialogEvents.raised,
              (std::vector<std::pair<std::string, std::string>>{
                  {"ON_All_DLG_CLOSE", ""}, {"GUIDE_FINISHED", "9"}, {"ON_All_DLG_CLOSE", ""}}));

    // Without the entry animation a dialog without id still tells the guide, with an empty
    // payload.
    dialogEvents.raised.clear();
    auto bare = engine::make<BaseDlg>();
    td::popView(bare, false);
    // No frame is run between this call and the checks, so both the removal and the two events
    // must happen inside `close()`.
    bare->close();
    EXPECT_EQ(bare->getParent(), nullptr);
    EXPECT_EQ(dialogEvents.raised,
              (std::vector<std::pair<std::string, std::string>>{{"ON_All_DLG_CLOSE", ""},
                                                                {"GUIDE_FINISHED", ""}}));
}

TEST_F(DialogTest, CloseModuleClosesTheDialogsOfItsIdAndBothExchangesOpenAtOnce) {
    registerModule(UIModule::BuyGold);
    registerModule(UIModule::BuyStamina);
    // The 5 is there to show that it does not arrive: each of the two exchange dialogs gets its
    // own module id as data, whatever the caller passed.
    auto* gold = dynamic_cast<ModuleDlg*>(g_MC().OpenModule(UIModule::BuyGold, 5));
    auto* stamina = dynamic_cast<ModuleDlg*>(g_MC().OpenModule(UIModule::BuyStamina));
    ASSERT_TRUE(gold && stamina);
    EXPECT_EQ(gold->data.asNumber(), td::toInt(UIModule::BuyGold));
    EXPECT_EQ(stamina->data.asNumber(), td::toInt(UIModule::BuyStamina));
    auto plain = engine::make<BaseDlg>();
    td::popView(plain, false);

    // Hero is not open, so all three dialogs stay: gold, stamina and the one without id. Each
    // later event then takes away exactly one.
    td::dispatchEvent(td::CLOSE_MODULE, td::toInt(UIModule::Hero));
    EXPECT_EQ(childrenOf<BaseDlg>().size(), 3u);
    td::dispatchEvent(td::CLOSE_MODULE, td::toInt(UIModule::BuyGold));
    EXPECT_EQ(childrenOf<BaseDlg>().size(), 2u);
    EXPECT_EQ(g_MC().GetShowingModules(), std::vector<UIModule>{UIModule::BuyStamina});
    td::dispatchEvent(td::CLOSE_MODULE, td::toInt(UIModule::BuyStamina));
    EXPECT_EQ(childrenOf<BaseDlg>().size(), 1u) << "a dialog without id never closes on it";
}

TEST_F(DialogTest, ADialogRemovedWithoutCloseCanBeOpenedAgain) {
    registerModule(UIModule::Task);
    g_MC().AddShowingModule(UIModule::MissionDetail);  // opened by a dialog itself
    // Leaves the scene without passing through `close()`. The router must still drop the id, or
    // the next `OpenModule` would take Task for showing and return null.
    g_MC().OpenModule(UIModule::Task)->removeFromParent();
    EXPECT_FALSE(g_MC().IsModuleShowing(UIModule::Task));
    EXPECT_NE(g_MC().OpenModule(UIModule::Task), nullptr);
    EXPECT_EQ(built[UIModule::Task], 2);
    // MissionDetail was entered by hand and has no dialog, so removing Task leaves it alone. Task
    // was opened last and stands first again.
    EXPECT_EQ(g_MC().GetShowingModules(),
              (std::vector<UIModule>{UIModule::Task, UIModule::MissionDetail}));
}

TEST_F(DialogTest, ASceneSwitchEmptiesTheListButKeepsTheRememberedViews) {
    registerModule(UIModule::Task);
    g_MC().OpenModule(UIModule::Task);
    // Both flags are set to the opposite of what is expected after the reset: Mail goes from false
    // to true, Friend from true to false. A reset that did nothing would fail both checks.
    g_MC().SetModuleUpdate(UIModule::Mail, false);
    g_MC().SetModuleUpdate(UIModule::Friend, true);
    g_MC().SetEnableUI(false);
    g_MC().SetOnlyEnableName("Button_go");
    g_MC().SetRecentOpenChapter(2, 3);
    g_MC().SetRecentTrialDiff(2);
    GameControl::ClearValueForType(td::GameControlType::SwichScene);
    EXPECT_TRUE(g_MC().IsAllModuleClose());
    EXPECT_TRUE(g_MC().IsModuleUpdate(UIModule::Mail));
    EXPECT_FALSE(g_MC().IsModuleUpdate(UIModule::Friend));
    EXPECT_TRUE(g_MC().GetEnableUI());
    EXPECT_EQ(g_MC().GetOnlyEnableName(), "");
    // The last opened chapter and the trial difficulty outlive the switch, so a new scene can
    // return to the same view. Code that adds router state has to decide which of the two groups
    // it belongs to.
    EXPECT_EQ(g_MC().GetRecentOpenChapter(), std::make_pair(std::optional<int>(2), std::optional<int>(3)));
    EXPECT_EQ(g_MC().GetRecentTrialDiff(), 2);
}

TEST_F(DialogTest, AModeUnlockedSinceEnteringTheGameIsUnlocking) {
    model->SetBaseCampLevel(9);
    // Records which modes are open at this moment. `GetModeState` compares later answers with that
    // record, so Trial at level 10 reads as Unlocking, and stays so until `UpdateModeState` stores
    // Unlocked. PVP was open already and never passes through Unlocking.
    g_MC().InitModeState();
    EXPECT_EQ(g_MC().GetModeState(UIModule::Trial), td::LockState::Lock);
    EXPECT_EQ(g_MC().GetModeState(UIModule::PVP), td::LockState::Unlocked);
    model->SetBaseCampLevel(10);
    EXPECT_EQ(g_MC().GetModeState(UIModule::Trial), td::LockState::Unlocking);
    g_MC().UpdateModeState(UIModule::Trial, td::LockState::Unlocked);
    EXPECT_EQ(g_MC().GetModeState(UIModule::Trial), td::LockState::Unlocked);
}

TEST_F(DialogTest, ModulesWithoutADialogOrARowOpenNothing) {
    EXPECT_EQ(ModuleControl::GetModuleTable().size(), 51u);
    // The supply hub has a dialog in the game; a test that registered the game's modules before
    // this one must not decide what a module without a dialog does.
    g_MC().RegisterModule(UIModule::Supply, nullptr);
    EXPECT_EQ(g_MC().OpenModule(UIModule::Supply), nullptr);
    EXPECT_EQ(lastToast(), "This feature is not available yet");
    EXPECT_TRUE(g_MC().IsAllModuleClose());
    // Drops the toast of the Supply attempt, so that the empty `lastToast()` below speaks only for
    // the three modules of the loop.
    scene->removeAllChildren();
    // Chat gets a working builder and still opens nothing: a builder alone is not enough. Unlike
    // Supply, these modules fail silently, without a toast.
    g_MC().RegisterModule(UIModule::Chat, [](const engine::Value&, const std::vector<int>&) {
        return engine::make<BaseDlg>();
    });
    for (UIModule id : {UIModule::Chat, UIModule::Title, UIModule::BattleUI}) {
        EXPECT_EQ(g_MC().OpenModule(id), nullptr);
    }
    EXPECT_EQ(lastToast(), "");
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(DialogTest, TheGuildOpensAStandInSceneThatGoesBack) {
    // Gives the back button a scene to go to. The registration is not tied to this test's scene,
    // so the last line of the test takes it out again.
    MyApp::RegisterScene("MainMenuScene",
                         [](const engine::Value&) { return engine::Scene::create(); });
    model->SetBaseCampLevel(30);
    // Null does not mean failure here. The guild is a scene of its own, so there is no dialog to
    // return and nothing enters the showing list.
    EXPECT_EQ(g_MC().OpenModule(UIModule::Guild), nullptr);
    // A replaced scene becomes the running one on the next frame, so one frame has to pass before
    // it is looked up. The same holds after the back button.
    run(1.f / 60);
    auto* guild = dynamic_cast<GuildScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(guild, nullptr);
    EXPECT_TRUE(g_MC().IsAllModuleClose());
    touchNode(*guild->getChildByName("Button_back"));
    run(1.f / 60);
    EXPECT_EQ(dynamic_cast<GuildScene*>(engine::Director::getInstance()->getRunningScene()),
              nullptr);
    MyApp::RegisterScene("MainMenuScene", nullptr);
}

TEST_F(DialogTest, MissionDetailOpensOnlyAnUnlockedMission) {
    registerModule(UIModule::MissionDetail);
    // Mission 1002 is not won yet, so 1003 is locked, and the toast is the game's own error text,
    // not one of the router's unlock messages.
    EXPECT_EQ(g_MC().OpenModule(UIModule::MissionDetail, 1003), nullptr);
    EXPECT_EQ(lastToast(), g_LM().getMode("errormsg", 10020));
    model->UpdateCityData(won(1002));  // the mission that unlocks 1003
    auto* detail = dynamic_cast<ModuleDlg*>(g_MC().OpenModule(UIModule::MissionDetail, 1003));
    ASSERT_NE(detail, nullptr);
    // The mission id reaches the dialog unchanged, unlike the data given to the exchange modules.
    EXPECT_EQ(detail->data.asNumber(), 1003);
}

}  // namespace
