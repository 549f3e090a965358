// What is tested, with the shipped trial floors: the level card's texts, its enemy careers (each
// once, in plan order, at most four, unknown monsters skipped) and their centred badge row, its
// start button running the callback once; the result's won and lost layouts, its two hints drawn
// about evenly, where its exit and hint lead, the retry of the same mode and level in a new trial
// scene with nothing sent and the trial force untouched; and the card and both results drawn to
// build/.../trial-screens/NAME.png to be looked at.
#include "app/UserRecordsManager.h"
#include "app/layers/battle/TrialLayers.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/TextUtils.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/Button.h"

#include "ResultDlgFixture.h"

namespace resultdlgtest {
namespace {

using Career = td::CareerType;

class TrialLayersTest : public ResultDlgTest {
protected:
    void SetUp() override {
        ResultDlgTest::SetUp();
        MyApp::RegisterScene("BattleTrialScene", [this](const engine::Value&) {
            entered.push_back("BattleTrialScene");
            return engine::Scene::create();
        });
        battle()->SetTrialData(2, 1);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // trial map.
        ASSERT_TRUE(battle()->SetTrialGameMap(2, 1));
    }
    void TearDown() override {
        // The registered function holds a pointer to this fixture, so it must be gone before the
        // fixture is destroyed.
        MyApp::RegisterScene("BattleTrialScene", nullptr);
        td::SetRandomSource(nullptr);
        ResultDlgTest::TearDown();
    }
    engine::Ptr<TrialOverLayer> showResult(bool win) {
        // A scene change asked for earlier takes effect in this frame, so the layer joins the
        // scene that is really running. Clearing the list then leaves only what this layer causes.
        run(1.f / 60);
        scene = engine::Director::getInstance()->getRunningScene();
        entered.clear();
        auto layer = TrialOverLayer::create(win);
        scene->addChild(layer, 102);
        runUntilReady(*layer, 8);
        EXPECT_TRUE(layer->IsReady());
        return layer;
    }
    engine::ui::Button* button(BaseDlg& dlg, const std::string& name) {
        // Gives null both when no node has the name and when the node is not a button, so callers
        // check before touching it.
        return dynamic_cast<engine::ui::Button*>(node(dlg.GetUIRoot(), name));
    }
};

TEST_F(TrialLayersTest, TheEnemyCareersAreEachTakenOnceInPlanOrderAndAtMostFour) {
    struct Case {
        const char* plan;
        std::vector<Career> careers;
    };
    // A plan is a list parted by semicolons, each entry starting with a monster id; the bare 5301
    // shows that the id alone is enough. In the last plan x is skipped and the second 5001 adds
    // nothing, so Fly, Saber, Archer and Caster fill the four places before 9009 is reached.
    const Case cases[] = {
        {"", {}},
        {"5001:900:700;5003:950:650", {Career::Saber}},           // one career, twice
        {"5007:1:1;424242:2:2;5002:3:3", {Career::Caster, Career::Archer}},  // unknown skipped
        {"5301;5001:1:1;x:1:1;5002:1:1;5001:2:2;5007:1:1;9009:1:1",
         {Career::Fly, Career::Saber, Career::Archer, Career::Caster}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrialInfoDlg::EnemyCareers(c.plan), c.careers) << c.plan;
    }
    // The row is centred on 450 whatever the number of badges.
    EXPECT_FLOAT_EQ(TrialInfoDlg::BadgeX(1, 1), 450);
    // Badges are 45 apart and numbered from 1, so four of them run from 382.5 to 517.5.
    EXPECT_FLOAT_EQ(TrialInfoDlg::BadgeX(1, 4), 450 - 1.5f * 45);
    EXPECT_FLOAT_EQ(TrialInfoDlg::BadgeX(4, 4), 450 + 1.5f * 45);
    EXPECT_FLOAT_EQ(TrialInfoDlg::BadgeX(2, 3), 450);
}

TEST_F(TrialLayersTest, TheCardShowsTheFloorAndItsForceAndStartsOnce) {
    auto dlg = TrialInfoDlg::create();
    int started = 0;
    dlg->SetCallback([&started] { ++started; });
    td::popView(dlg, true);
    run(1);
    engine::Node* root = dlg->GetUIRoot();
    EXPECT_EQ(textOf(root, "Label_title"), td::FormatText(g_LM().getBy("a00288"), {"1"}));
    EXPECT_EQ(textOf(root, "Text_10_0"), g_LM().getBy("a00400") + ":");
    EXPECT_EQ(textOf(root, "Text_10"), g_LM().getBy("a00393") + ":");
    EXPECT_EQ(textOf(root, "Text_num"),
              td::NumberToText(UserRecordsManager::GetInstance()->GetTrialData().GetInitRes(2)));
    // The floor's plan holds the careers in this order; one badge each, centred.
    const std::vector<Career> careers =
        TrialInfoDlg::EnemyCareers(battle()->GetGameMapInfo()->monster_plan);
    // Without this check a floor with no known monsters would let the badge loop pass without
    // comparing anything.
    ASSERT_FALSE(careers.empty());
    EXPECT_EQ(dlg->GetCareers(), careers);
    const std::vector<engine::Node*> badges = dlg->GetBadges();
    ASSERT_EQ(badges.size(), careers.size());
    for (std::size_t i = 0; i < badges.size(); ++i) {
        EXPECT_FLOAT_EQ(badges[i]->getPositionX(), TrialInfoDlg::BadgeX(i + 1, badges.size()));
        EXPECT_FLOAT_EQ(badges[i]->getScale(), TrialInfoDlg::kBadgeScale);
    }
    engine::ui::Button* start = button(*dlg, "Button_do_2");
    ASSERT_NE(start, nullptr);
    touchNode(*start);
    // The first touch has already started the closing, so this one must not run the callback
    // again.
    touchNode(*start);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(dlg->IsClosing());
    run(1);
    // Closing takes some time. The local pointer keeps the dialog alive after it has left the
    // scene, which makes this check possible.
    EXPECT_EQ(dlg->getParent(), nullptr);
    // Without a callback the button does nothing.
    auto idle = TrialInfoDlg::create();
    td::popView(idle, false);
    // Called directly instead of through a touch. With no callback the card must also stay open.
    idle->PressStart();
    EXPECT_FALSE(idle->IsClosing());
    idle->removeFromParent();
}

TEST_F(TrialLayersTest, AWonFloorShowsOnlyTheExitCentredAndLeavesForTheTrial) {
    auto layer = showResult(true);
    engine::Node* root = layer->GetUIRoot();
    EXPECT_FALSE(td::IsVisible(node(root, "Image_fail")));
    EXPECT_FALSE(td::IsVisible(node(root, "Button_next_4")));
    engine::ui::Button* exit = button(*layer, "Button_exit_6");
    ASSERT_NE(exit, nullptr);
    EXPECT_FLOAT_EQ(exit->getPositionX(), 0);
    // A won floor has no hint, which the row -1 stands for, and it refuses a retry even when Retry
    // is called directly.
    EXPECT_EQ(layer->GetHintRow(), -1);
    EXPECT_FALSE(layer->Retry());
    tapCentre();  // a tap beside the buttons does nothing
    EXPECT_TRUE(entered.empty());
    touchNode(*exit);
    touchNode(*exit);
    EXPECT_EQ(entered, (std::vector<std::string>{leftFor(td::UIModule::Trial)}));
    // The exit is disabled once used, so the second touch adds no further entry.
    EXPECT_FALSE(exit->isEnabled());
}

TEST_F(TrialLayersTest, ALostFloorShowsOneOfTwoHintsAboutEvenlyWhoseButtonLeadsToTheUnits) {
    // A fixed seed makes the draws the same in every run. With 200 draws about 100 fall on each
    // hint, so the limit of 70 leaves ample room.
    td::SeedRandom(11);
    int rows[2] = {0, 0};
    for (int i = 0; i < 200; ++i) {
        // The hint is already drawn by the constructor, so a plain local object without a scene is
        // enough to count it.
        TrialOverLayer layer(false);
        ASSERT_GE(layer.GetHintRow(), 0);
        ASSERT_LT(layer.GetHintRow(), 2);
        ++rows[layer.GetHintRow()];
    }
    EXPECT_GT(rows[0], 70);
    EXPECT_GT(rows[1], 70);

    auto layer = showResult(false);
    engine::Node* root = layer->GetUIRoot();
    // Either hint may come up for this layer, so the expected text is looked up by the row it
    // drew.
    const TrialOverLayer::FailHint& hint = TrialOverLayer::kFailConfig[std::size_t(layer->GetHintRow())];
    EXPECT_TRUE(td::IsVisible(node(root, "Image_fail")));
    EXPECT_TRUE(td::IsVisible(node(root, "Button_next_4")));
    EXPECT_EQ(textOf(root, "Text_str"), g_LM().getBy(hint.text));
    engine::ui::Button* go = button(*layer, "Button_go");
    ASSERT_NE(go, nullptr);
    touchNode(*go);
    touchNode(*go);
    EXPECT_EQ(entered, (std::vector<std::string>{leftFor(td::UIModule::Camp)}));
}

TEST_F(TrialLayersTest, ARetryFightsTheSameModeAndLevelInANewSceneWithNothingSent) {
    // Read before the retry, to compare with both the force the new battle starts with and the
    // record afterwards.
    const double force = UserRecordsManager::GetInstance()->GetTrialData().GetInitRes(2);
    auto layer = showResult(false);
    EXPECT_EQ(layer->GetMode(), 2);
    EXPECT_EQ(layer->GetLevel(), 1);
    engine::ui::Button* retry = button(*layer, "Button_next_4");
    ASSERT_NE(retry, nullptr);
    touchNode(*retry);
    touchNode(*retry);
    EXPECT_EQ(entered, (std::vector<std::string>{"BattleTrialScene"}));
    ASSERT_TRUE(battle()->GetTrialData());
    EXPECT_EQ(battle()->GetTrialData()->mode, 2);
    EXPECT_EQ(battle()->GetTrialData()->level, 1);
    EXPECT_EQ(battle()->GetMapType(), td::MapType::Trial);
    EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), force);
    // Half a second of frames gives a request time to appear before both the pending calls and the
    // request queue are checked.
    run(0.5f);
    EXPECT_TRUE(http->pending.empty());
    EXPECT_EQ(TDHttpRequest::getInstance()->GetQueueSize(), 0u);
    EXPECT_DOUBLE_EQ(UserRecordsManager::GetInstance()->GetTrialData().GetInitRes(2), force);
}

TEST_F(TrialLayersTest, TheCardAndBothResultsAreDrawn) {
    const std::vector<Screen> screens = {
        {"trial_card",
         [](engine::Scene&) {
             auto dlg = TrialInfoDlg::create();
             dlg->SetCallback([] {});
             td::popView(dlg, true);
         },
         1.f},
        {"trial_won", [](engine::Scene& s) { s.addChild(TrialOverLayer::create(true), 102); }, 3.f},
        {"trial_lost", [](engine::Scene& s) { s.addChild(TrialOverLayer::create(false), 102); },
         3.f},
    };
    drawScreens("trial-screens", screens, [](engine::Scene& s) {
        // An opaque colour behind the card and the results, which are added above it.
        s.addChild(engine::LayerColor::create({40, 90, 60, 255}), -100);
    });
}

}  // namespace
}  // namespace resultdlgtest
