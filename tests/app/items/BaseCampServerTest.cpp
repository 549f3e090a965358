// What is tested: the base skills against the local game server: the mission skill raised
// through the base camp's button and the base-skill dialog, the gold of the current level's row
// taken, and a new login that finds both; the server's refusals (the camp not above the skill,
// the gold short) in its own check order, with nothing changed.
#include "app/GameControl.h"
#include "app/info/BaseInfoManager.h"
#include "app/layers/MainMenuUI/BaseCampModules.h"
#include "app/layers/MainMenuUI/BaseCampUpgradeDlg.h"
#include "app/layers/MainMenuUI/BaseSkillDlg.h"
#include "app/net/ReplyState.h"
#include "engine/ui/Text.h"

#include "ItemFixture.h"
#include "LocalServer.h"
#include "RoadMessages.h"
#include "support/LocalServerSupport.h"

namespace itemtest {
namespace {

class BaseCampServerTest : public testsupport::LocalServerFixture<dialogtest::DialogTest> {
protected:
    void SetUp() override {
        LocalServerFixture::SetUp();
        RegisterBaseCampModules();
    }
    void TearDown() override {
        for (td::UIModule id : {td::UIModule::BaseCamp, td::UIModule::BaseSkill}) {
            g_MC().RegisterModule(id, nullptr);
        }
        LocalServerFixture::TearDown();
    }

    /// Logs in with the stored account's camp, skill levels and gold set first, then joins.
    void logIn(std::optional<std::tuple<int, int, int>> campMissionGold = {}) {
        logInAndJoin([&](long long account) {
            if (!campMissionGold) {
                return;
            }
            auto& roads = server->playerRoads();
            auto detail =
                localserver::storedReply<korvat::UserDetail>(roads, account, RequestID::JoinGame);
            detail.set_camp(std::get<0>(*campMissionGold));
            detail.set_mission_level(std::get<1>(*campMissionGold));
            detail.set_gold(std::get<2>(*campMissionGold));
            roads.storeReply(account, RequestID::JoinGame, detail);
        });
    }
    void logInAgain() {
        GameControl::Logout();
        GameControl::ClearValueForType(td::GameControlType::Login);
        logIn();
    }
    void tap(engine::Node& root, const std::string& name, float seconds = 0.3f) {
        engine::Node* node = td::FindNode(&root, name);
        ASSERT_NE(node, nullptr) << name;
        touchNode(*node);
        run(seconds);
    }
};

TEST_F(BaseCampServerTest, ARaisedBaseSkillIsChargedAndFoundAtTheNextLogin) {
    logIn(std::tuple{8, 5, 20000});
    const int price = *BaseInfoManager::GetInstance()->GetBaseSkillCost(5);
    auto* camp = dynamic_cast<BaseCampUpgradeDlg*>(g_MC().OpenModule(td::UIModule::BaseCamp));
    ASSERT_NE(camp, nullptr);
    run(0.5f);
    tap(*camp->GetUIRoot(), "Button_mission_2");
    const std::vector<BaseSkillDlg*> dialogs = childrenOf<BaseSkillDlg>();
    BaseSkillDlg* dialog = dialogs.empty() ? nullptr : dialogs.back();
    ASSERT_NE(dialog, nullptr);
    tap(*dialog->GetUIRoot(), "Button_upgrade_2");
    ASSERT_TRUE(waitFor([&] { return model->GetUserDetail().mission_level == 6; }));
    EXPECT_TRUE(waitFor([&] { return model->GetGold() == 20000 - price; }));
    auto* level = td::FindNode(camp->GetUIRoot(), "Text_mission_level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(static_cast<engine::ui::Text*>(level)->getString(), "LV.6");

    logInAgain();
    EXPECT_EQ(model->GetUserDetail().mission_level, 6);
    EXPECT_EQ(model->GetGold(), 20000 - price);
}

TEST_F(BaseCampServerTest, TheServerRefusesAStepTheRulesRefuse) {
    const int success = td::toInt(td::ResponseState::Success);
    const int fail = td::toInt(td::ResponseState::Fail);
    // Camp 3: the mission skill at 3 stands at the camp's level; the arena skill starts at 1.
    logIn(std::tuple{3, 3, 2500});
    EXPECT_EQ(stateOf(RequestID::UpgradeMissionRes), fail);
    EXPECT_EQ(stateOf(RequestID::UpgradeArenaRes), success);  // row 1: 1000
    EXPECT_EQ(stateOf(RequestID::UpgradeArenaRes), fail);     // row 2: 2000 over 1500
    logInAgain();
    EXPECT_EQ(model->GetUserDetail().mission_level, 3);
    EXPECT_EQ(model->GetUserDetail().arena_level, 2);
    EXPECT_EQ(model->GetGold(), 2500 - *BaseInfoManager::GetInstance()->GetBaseSkillCost(1));
}

}  // namespace
}  // namespace itemtest
