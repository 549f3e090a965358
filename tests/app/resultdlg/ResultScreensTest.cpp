// Every result dialog drawn headless to build/.../result-screens/NAME.png, to be looked at.
#include "app/layers/battle/BattleTipDlgs.h"
#include "app/layers/battle/CampaignResults.h"
#include "app/utils/UIUtils.h"
#include "app/layers/battle/PVPResults.h"
#include "app/layers/battle/RobFightOverDlg.h"
#include "app/layers/battle/SideModeResults.h"
#include "pb/ArenaProto.pb.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/nodes/LayerColor.h"
#include "pb/UserProto.pb.h"

#include "ResultDlgFixture.h"

namespace resultdlgtest {
namespace {

// Prepares one battle with numbers for several modes at once, then hands drawScreens a table of
// named functions that each bring up one dialog. Most entries add the dialog to the scene they are
// given; the awards screen, the counter chart and the new-enemy dialog open through the module
// controller, popView or their own Show. The battle must be filled before drawScreens runs,
// because the functions are called only then.
class ResultScreensTest : public ResultDlgTest {};

TEST_F(ResultScreensTest, EveryResultDialogIsDrawn) {
    korvat::UserDetail detail;
    detail.set_camp(3);
    detail.set_campexp(300);
    join(1000, detail);
    setMap(1000);
    battle()->UpdateStarCondition(td::StarLevel::KILL_ENEMY, 20);
    battle()->UpdateStarCondition(td::StarLevel::TIME_LIMIT, 300);
    battle()->SetCollectData(1, 1);
    battle()->UpdateNeedResCount(td::ResourceType::Gold, 180);
    // By the count in SideModeResultsTest, cycle 2 with ten waves a cycle and wave 4 reached makes
    // 10 + 4 = 14 waves. That beats the best of 9 set below, so the endless result is drawn with a
    // new record.
    battle()->SetMonsterWave(2);
    battle()->SetMaxMonsterCount(10);
    battle()->SetCurMonsterCount(4);
    battle()->SetEndlessMaxWave(9);
    battle()->SetEndlessMaxWaveTime(1700000000);
    // Both campaign win entries use this: the layer takes it directly, the awards module takes it
    // as a Value. Their lambdas hold it by reference, so it has to outlive the drawScreens call.
    const MissionWinData won{1000,
                             {{td::ItemID_Gold, 500}, {td::ItemID_Exp, 100}, {21001, 2},
                              {21002, 1}, {21003, 4}, {21004, 1}, {21005, 2}}};
    const std::vector<Screen> screens = {
        {"fight_win", [&](engine::Scene& s) { s.addChild(engine::make<FightWinLayer>(won), 102); },
         3.5f},
        {"fight_win_awards",
         [&](engine::Scene&) { g_MC().OpenModule(td::UIModule::FightWin, won.ToValue()); }, 2.5f},
        {"fight_lose", [](engine::Scene& s) { s.addChild(FightLoseLayer::create(), 102); }, 2.f},
        {"endless", [](engine::Scene& s) { s.addChild(EndlessFightOverDlg::create(), 102); }, 0.5f},
        {"collect", [](engine::Scene& s) { s.addChild(CollectOverDlg::create(), 102); }, 3.f},
        {"bombardment",
         [](engine::Scene& s) {
             s.addChild(BombFightOverDlg::create({{21001, 3}, {21002, 1}, {21003, 12}}), 102);
         },
         3.f},
        {"robbery_spinning",
         [](engine::Scene& s) {
             // The reply is passed straight to the dialog, so no server is needed. For a
             // multiplier of 4 the dial turns 144 degrees plus whole turns.
             auto dlg = RobFightOverDlg::create();
             s.addChild(dlg, 102);
             korvat::RobAfterResponse reply;
             reply.set_num(4);
             dlg->GetRobAwardCallback(reply);
         },
         0.7f},
        {"arena_won",
         [](engine::Scene& s) { s.addChild(PVPFightOverDlg::create({100, 95, 20, true}), 102); },
         3.f},
        {"arena_lost",
         [](engine::Scene& s) { s.addChild(PVPFightOverDlg::create({90, 95, 5, false}), 102); },
         3.f},
        {"guild_boss",
         [](engine::Scene& s) { s.addChild(GuildBossFightOverDlg::create(true, 12345.6), 102); },
         5.f},
        {"counter_chart",
         [](engine::Scene&) { td::popView(RestrainDlg::create(), false); }, 0.5f},
        {"new_enemy",
         [](engine::Scene&) {
             GameDataManager* battle = GameDataManager::GetInstance();
             // Both monsters are registered before the dialog is created and shown.
             battle->AddNewMonsterTip(5001);
             battle->AddNewMonsterTip(5105);
             EnemyDescDlg::create()->Show();
         },
         0.2f},
    };
    drawScreens("result-screens", screens, [](engine::Scene& s) {
        // An opaque backdrop, far below the dialogs added at 102.
        s.addChild(engine::LayerColor::create({40, 90, 60, 255}), -100);
    });
    // The director is a singleton, so a pause left on would outlast this test.
    engine::Director::getInstance()->resume();  // the new-enemy dialog halts the game
    engine::Director::getInstance()->setOwnPause(false);
}

}  // namespace
}  // namespace resultdlgtest
