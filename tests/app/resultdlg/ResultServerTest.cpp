// What is tested, against the local server in-process: a campaign win whose awards screen shows
// what the server gave, and the next login holding it.
#include "app/UserDataManager.h"
#include "app/data/BattleModeData.h"
#include "app/layers/battle/CampaignResults.h"
#include "app/layers/battle/RobFightOverDlg.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/constants/GameConstants.h"
#include "support/TestSupport.h"
#include "support/LocalServerSupport.h"

#include "ResultDlgFixture.h"

namespace resultdlgtest {
namespace {

// Plays a campaign win, a robbery won and a robbery lost through real requests, then checks the
// player model both after the answer and after a fresh login. SetUp keeps the payload of the win
// event, from which the campaign test builds its result layer by hand. Each step of the fixture is
// one game frame, so requests and dialogs move on while a test waits. Gold and items are compared
// as differences from values read after login, so the account's starting wealth doesn't matter.
class ResultServerTest : public testsupport::LocalServerFixture<ResultDlgTest> {
protected:
    void SetUp() override {
        LocalServerFixture::SetUp();
        loadOnJoin();
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            std::string(td::FIGHT_WIN),
            [this](engine::EventCustom& event) { winPayload = event.getPayload(); });
    }
    void step() override { frame(); }

    // Empty until the win event fires, which is how the campaign test knows it has come.
    // GoogleTest builds a new fixture for each test, so no payload carries over.
    std::optional<std::string> winPayload;
};

TEST_F(ResultServerTest, ACampaignWinShowsTheServersAwardsAndTheNextLoginHoldsThem) {
    logInUntilMissions();
    UserDataManager* model = UserDataManager::GetInstance();
    const int goldBefore = model->GetGold();
    const int itemBefore = model->GetItemNum(21001);
    const int levelBefore = model->GetBaseCampLevel();
    const int expBefore = model->GetExp();
    setMap(1000);  // awards: 100 experience, 500 gold, two of item 21001, three of item 20012
    battle()->UpdateStarCondition(td::StarLevel::KILL_ENEMY, 20);
    battle()->GameWin();
    // Both conditions are needed: the event supplies the data for the layer, and an empty queue
    // means that no request is still waiting when the wallet is checked.
    ASSERT_TRUE(waitFor([&] { return winPayload && layer->GetQueueSize() == 0; }));
    EXPECT_EQ(model->GetGold(), goldBefore + 500);  // the wallet rides with the answer
    EXPECT_EQ(model->GetItemNum(21001), itemBefore + 2);

    // The event carries its data as text, which toTable turns back into a Value; an empty Value
    // stands in when that yields nothing.
    auto win = FightWinLayer::create(td::toTable(*winPayload).value_or(engine::Value()));
    scene->addChild(win, 102);
    ASSERT_TRUE(win->GetData().has_value());
    runUntilReady(*win);
    tapCentre();
    auto awards = childrenOf<FightWinAwardsDlg>();
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0]->GetTotals(),
              (std::map<int, int>{
                  {td::ItemID_Exp, 100}, {td::ItemID_Gold, 500}, {20012, 3}, {21001, 2}}));
    EXPECT_EQ(textOf(awards[0]->GetUIRoot(), "Text_gold"), "500");
    EXPECT_EQ(textOf(awards[0]->GetUIRoot(), "Text_exp"), "+100");
    // Experience and gold are shown as texts, so of the four totals only items 20012 and 21001
    // have an icon.
    ASSERT_EQ(awards[0]->GetIcons().size(), 2u);
    const int levelAfter = model->GetBaseCampLevel();
    const int expAfter = model->GetExp();
    // Gaining a level can change how the experience counter reads, so the exact gain of 100 is
    // asked for only if the level stayed the same.
    EXPECT_TRUE(levelAfter > levelBefore || expAfter == expBefore + 100);

    // The next login shows the same account.
    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);
    logInUntilMissions();
    EXPECT_EQ(model->GetGold(), goldBefore + 500);
    EXPECT_EQ(model->GetItemNum(21001), itemBefore + 2);
    EXPECT_EQ(model->GetBaseCampLevel(), levelAfter);
    EXPECT_EQ(model->GetExp(), expAfter);
}

TEST_F(ResultServerTest, AWonRobberyIsMultipliedByTheServerAndALostOneAsksNothing) {
    logInUntilMissions();
    UserDataManager* model = UserDataManager::GetInstance();
    RobEnemyData victim;
    victim.name = "Vesna";
    victim.num = 300;
    victim.type = td::ResourceType::Gold;
    battle()->SetRobData(victim);
    setMap(6020);
    // This is the amount carried off and the base of the multiplication, not the 300 the victim
    // owns.
    battle()->UpdateNeedResCount(td::ResourceType::Gold, 120);
    const int goldBefore = model->GetGold();
    battle()->GameWin();  // the robbery scene then shows its result
    auto dlg = RobFightOverDlg::create();
    scene->addChild(dlg, 102);
    ASSERT_TRUE(waitFor([&] { return dlg->IsReady() && layer->GetQueueSize() == 0; }));
    // The server picks the multiplier, so it is worked out from the final amount: 360 gives 3. The
    // remainder is checked separately because integer division would hide an error: 250 / 120 is 2
    // and in range, but leaves 10.
    const std::int64_t multiplier = dlg->GetEnd() / 120;
    EXPECT_EQ(dlg->GetEnd() % 120, 0);
    EXPECT_GE(multiplier, 2);
    EXPECT_LE(multiplier, 6);
    EXPECT_EQ(model->GetGold(), goldBefore + 120 * multiplier);  // stored by the server
    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);
    logInUntilMissions();
    EXPECT_EQ(model->GetGold(), goldBefore + 120 * multiplier);

    // A lost robbery reports nothing.
    battle()->SetRobData(victim);
    setMap(6020);
    // Counted just before the loss, so that only a request caused by it can change the number.
    const std::size_t posts = server->gamePostCount();
    battle()->GameLose();
    // Thirty frames give a request that is sent late the time to show up in the count.
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    EXPECT_EQ(server->gamePostCount(), posts);
}

}  // namespace
}  // namespace resultdlgtest
