// What is tested: the robbery result's report and request, the dial's angles and spin, the
// count up to amount x multiplier, when a tap is taken, and a reply after the dialog has gone.
#include "app/InformationManager.h"
#include "app/UserDataManager.h"
#include "app/data/BattleModeData.h"
#include "app/info/RequestSender.h"
#include "app/layers/InformationDlg.h"
#include "app/layers/battle/RobFightOverDlg.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "pb/ArenaProto.pb.h"

#include "ResultDlgFixture.h"

#include <algorithm>

namespace resultdlgtest {
namespace {

constexpr int kRobMission = 6020;

struct RecordingSender : RequestSender {
    std::vector<std::pair<td::RequestID, engine::Value>> sent;
    void Send(td::RequestID id, const engine::Value& data, bool) override {
        sent.emplace_back(id, data);
    }
};

/// Draws `turns` for the dial's whole turns (1 to 5), the lowest value for anything else.
struct ScriptedRandom : td::RandomSource {
    int turns = 1;
    int Next(int lo, int hi) override { return lo == 1 && hi == 5 ? turns : lo; }
};

class RobResultTest : public ResultDlgTest {
protected:
    void SetUp() override {
        ResultDlgTest::SetUp();
        SetRequestSender(&sender);
        td::SetRandomSource(&random);
    }
    void TearDown() override {
        td::SetRandomSource(nullptr);
        SetRequestSender(nullptr);
        ResultDlgTest::TearDown();
    }
    void robbed(double gathered, td::ResourceType type = td::ResourceType::Gold) {
        RobEnemyData victim;
        victim.name = "Vesna";
        victim.num = 1000;
        victim.type = type;
        battle()->SetRobData(victim);
        setMap(kRobMission);
        battle()->UpdateNeedResCount(type, gathered);
    }
    RobFightOverDlg* show() {
        auto dlg = RobFightOverDlg::create();
        scene->addChild(dlg, 102);
        return dlg.get();
    }
    void answer(int multiplier) {
        korvat::RobAfterResponse reply;
        reply.set_num(multiplier);
        deliver(td::RequestID::RobAfter, reply);
    }

    RecordingSender sender;
    ScriptedRandom random;
};

TEST_F(RobResultTest, TheRequestCarriesTheAmountAndTheReportOfTheRaid) {
    UserDataManager::GetInstance()->UpdateNickname("Ann");
    robbed(240);
    battle()->AddBattleLog(11, 0);
    battle()->AddBattleLog(12, 3);
    RobFightOverDlg* dlg = show();
    EXPECT_EQ(dlg->GetItemId(), td::ItemID_Gold);
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].first, td::RequestID::RobAfter);
    EXPECT_EQ(sender.sent[0].second.get("value").asInt(), 240);
    EXPECT_EQ(sender.sent[0].second.get("msg").asString(), "Ann,20001,240,11#0&12#3");
    EXPECT_FALSE(g_MC().GetShowAlert());  // no toast while the dial runs
    dlg->removeFromParent();
    EXPECT_TRUE(g_MC().GetShowAlert());

    // No nickname and an empty log; experience robbed.
    UserDataManager::GetInstance()->UpdateNickname("");
    sender.sent.clear();
    robbed(35, td::ResourceType::Exp);
    dlg = show();
    EXPECT_EQ(dlg->GetItemId(), td::ItemID_Exp);
    ASSERT_EQ(sender.sent.size(), 1u);
    const std::string msg = sender.sent[0].second.get("msg").asString();
    EXPECT_EQ(msg.rfind("NO.", 0), 0u) << msg;
    EXPECT_EQ(msg.substr(msg.find(',')), ",20000,35,");
}

TEST(RobDial, TheSectorOfTheMultiplierComesToWhereTwoStood) {
    const std::pair<int, float> cases[] = {{2, 0}, {3, 72}, {4, 144}, {5, 216},
                                           {6, 288}, {7, 0}, {1, 288}};
    for (const auto& [multiplier, angle] : cases) {
        EXPECT_FLOAT_EQ(RobFightOverDlg::GetRotation(multiplier), angle) << multiplier;
    }
}

TEST_F(RobResultTest, TheDialSpinsThenTheAmountCountsToItsEndAndOnlyThenATapLeaves) {
    robbed(250);
    RobFightOverDlg* dlg = show();
    auto keep = dlg->getPtr();
    tapCentre();  // waiting for the reply
    random.turns = 2;
    td::SetRandomSource(&random);  // after the battle has put its own in place
    answer(3);
    EXPECT_FLOAT_EQ(dlg->GetSpinDegrees(), 792);  // 72 + 2 turns
    engine::Node* dial = node(dlg->GetUIRoot(), "Dial");
    run(1.f);
    tapCentre();  // spinning
    EXPECT_FALSE(dlg->IsCounting());
    // The spin lasts 792 / 360 = 2.2 s; then the count starts from 250 towards 750.
    std::vector<std::int64_t> shown{dlg->GetShown()};
    float spun = 1;
    while (!dlg->IsCounting() && spun < 3) {
        run(1.f / 60);
        spun += 1.f / 60;
    }
    EXPECT_NEAR(spun, 2.2f, 0.05f);
    EXPECT_NEAR(dial->getRotation(), -792, 0.5f);  // at rest, turned by -72 and two turns
    ASSERT_TRUE(dlg->IsCounting());
    EXPECT_EQ(dlg->GetEnd(), 750);
    if (dlg->GetShown() != shown.back()) {
        shown.push_back(dlg->GetShown());
    }
    while (dlg->IsCounting() && shown.size() < 200) {
        run(1.f / 60);
        shown.push_back(dlg->GetShown());
        if (dlg->IsCounting()) {
            tapCentre();  // counting
        }
    }
    EXPECT_TRUE(entered.empty());
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], 250);  // steps of a tenth of the rest, then by 1 over the last 10
    EXPECT_EQ(shown[1], 300);
    EXPECT_EQ(shown[2], 345);
    EXPECT_EQ(shown[shown.size() - 2], 749);
    EXPECT_EQ(shown.back(), 750);
    EXPECT_TRUE(dlg->IsReady());
    // The popup comes after the burst; a tap leaves at once, once.
    tapCentre();
    tapCentre();
    EXPECT_EQ(entered, (std::vector<std::string>{leftFor(td::UIModule::Rob)}));
}

TEST_F(RobResultTest, NothingGatheredEndsTheCountAtOnceAndThePopupShowsZero) {
    robbed(0);
    RobFightOverDlg* dlg = show();
    answer(5);
    runUntilReady(*dlg, 8);
    ASSERT_TRUE(dlg->IsReady());
    EXPECT_EQ(dlg->GetEnd(), 0);
    runUntil([&] { return !childrenOf<InformationDlg>().empty(); }, 3);
    ASSERT_EQ(childrenOf<InformationDlg>().size(), 1u);
    std::vector<std::string> texts;
    std::function<void(engine::Node&)> walk = [&](engine::Node& at) {
        if (auto* label = dynamic_cast<engine::Label*>(&at)) {
            texts.push_back(label->getString());
        }
        for (const auto& child : at.getChildren()) {
            walk(*child);
        }
    };
    walk(*childrenOf<InformationDlg>()[0]);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text == "0" || text == "x0" || text == "X0";
    })) << ::testing::PrintToString(texts);
}

TEST_F(RobResultTest, AReplyAfterTheDialogHasGoneReachesNothing) {
    robbed(100);
    RobFightOverDlg* dlg = show();
    dlg->removeFromParent();
    const int robsBefore = UserDataManager::GetInstance()->GetRobTime();
    answer(4);
    EXPECT_EQ(UserDataManager::GetInstance()->GetRobTime(), robsBefore);
}

}  // namespace
}  // namespace resultdlgtest
