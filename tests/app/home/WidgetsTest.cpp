// The home screen's widgets: the collection bar (two-tap collect, the full glow, the sliding
// fill), the city badge's income tooltip and the round animated menu button.
#include "app/utils/NumberText.h"
#include "app/widgets/FlyIcon.h"
#include "app/widgets/IncomeButton.h"
#include "app/widgets/ProfitBar.h"
#include "app/widgets/RightButton.h"
#include "app/widgets/SkeletonProgressBar.h"
#include "engine/text/Label.h"

#include "HomeFixture.h"

namespace {

using hometest::HomeTest;

class WidgetsTest : public HomeTest {
protected:
    /// The home screen over a store of `stored` gold (the capacity of rank 1 is 600).
    ProfitBar* barHolding(const std::string& stored) {
        joinWith([&](korvat::UserDetail& detail) {
            detail.set_reputation(0);
            detail.set_reward_time(static_cast<int64_t>(clock.now()));
            detail.set_reward("20001#" + stored);
        });
        enter();
        g_MC().CloseTopModule();  // the first visit's activity dialog
        run(0.2f);
        return home->GetProfitBar(1);
    }
    void release(engine::Node& node) {
        touchNode(node);
        run(1.f / 60);
    }
    int flyingIcons() const {
        int n = 0;
        for (const auto& child : scene->getChildren()) {
            n += dynamic_cast<FlyIcon*>(child.get()) ? 1 : 0;
        }
        return n;
    }
};

TEST_F(WidgetsTest, TheFirstTapShowsTheNumbersAndTheSecondCollects) {
    ProfitBar* bar = barHolding("250");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetNumbersLabel()->getString(), "250/600");
    EXPECT_FALSE(bar->IsNumbersShown());
    release(*bar);
    EXPECT_TRUE(bar->IsNumbersShown());
    EXPECT_EQ(home->GetShownBarIndex(), 1);
    EXPECT_EQ(countPosted(td::RequestID::GetAllMissionReward_req), 0u);

    release(*bar);
    EXPECT_FALSE(bar->IsNumbersShown());
    EXPECT_FALSE(home->GetShownBarIndex().has_value());
    EXPECT_EQ(countPosted(td::RequestID::GetAllMissionReward_req), 1u);
    EXPECT_EQ(flyingIcons(), ProfitBar::kFlyingIcons);

    // A third tap shows the numbers again.
    release(*bar);
    EXPECT_TRUE(bar->IsNumbersShown());
}

TEST_F(WidgetsTest, LessThanOneGoldIsNotCollected) {
    ProfitBar* bar = barHolding("0.5");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetNumbersLabel()->getString(), "0/600");
    release(*bar);
    const std::size_t sounds = audio->effectsPlayed.size();
    release(*bar);
    EXPECT_EQ(audio->effectsPlayed.size(), sounds + 1);  // the empty-store sound only
    EXPECT_EQ(countPosted(td::RequestID::GetAllMissionReward_req), 0u);
    EXPECT_EQ(flyingIcons(), 0);
}

TEST_F(WidgetsTest, TheGlowShowsExactlyWhileTheStoreIsFull) {
    ProfitBar* bar = barHolding("600");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsFull());
    EXPECT_NE(bar->GetFullEffect(), nullptr);
    bar->SetPercent(99.9f);
    EXPECT_FALSE(bar->IsFull());
    EXPECT_EQ(bar->GetFullEffect(), nullptr);
    bar->SetPercent(100);
    EXPECT_TRUE(bar->IsFull());
}

TEST_F(WidgetsTest, TheFillEndsAtTheLastPercentageGiven) {
    auto fill = SkeletonProgressBar::create("UI_effect/EFT_shuihuang_01", {125, 30});
    scene->addChild(fill);
    EXPECT_FLOAT_EQ(fill->GetFillNode()->getPositionX(), -125.f);  // 0 %: wholly outside
    fill->SetPercent(80);
    run(0.3f);
    fill->SetPercent(40);
    run(1);
    EXPECT_FLOAT_EQ(fill->GetPercent(), 40.f);
    EXPECT_NEAR(fill->GetFillNode()->getPositionX(), -125.f * 0.6f, 0.01f);
}

TEST_F(WidgetsTest, TheIncomeTooltipOpensOnTheBadgeAndTheNextTouchClosesIt) {
    giveCities({city(1000)});
    enter();
    g_MC().CloseTopModule();
    run(0.2f);
    IncomeButton* badge = home->GetIncomeButton();
    ASSERT_NE(badge, nullptr);
    const double perTick = model->GetProfitSpeed().at(td::ItemID_Gold);
    EXPECT_GT(perTick, 0);
    EXPECT_EQ(IncomeButton::IncomeText(), td::NumberToText(perTick * 10));

    touchNode(*badge);
    ASSERT_TRUE(badge->IsShowing());
    engine::Node* tip = badge->GetTooltip();
    ASSERT_NE(tip, nullptr);
    auto* text = engine::ui::LayoutLoader::find<engine::ui::Text>(*tip, "Text_income");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), IncomeButton::IncomeText() + "/" + g_LM().getBy("a00057"));
    // On the badge itself: closed, not opened again.
    touchNode(*badge);
    EXPECT_FALSE(badge->IsShowing());
    EXPECT_EQ(badge->GetTooltip(), nullptr);
}

TEST_F(WidgetsTest, TheRoundButtonRunsItsActionAfterItsPressAndLocksInputMeanwhile) {
    int ran = 0;
    auto round = RightButton::create(ProfitBar::kLockEffect, [&ran] { ++ran; });
    round->setName("Button_round");
    round->setPosition(300, 300);
    scene->addChild(round);
    run(1.f / 60);

    // Outside its 45-point radius nothing happens; inside, the press locks all input.
    touch({300 + 46, 300});
    EXPECT_FALSE(round->IsPressing());
    touch({300 + 30, 300 + 30});
    EXPECT_TRUE(round->IsPressing());
    EXPECT_FALSE(g_MC().GetEnableUI());
    touch({300, 300});  // refused during the press
    run(0.9f);  // the press animation is 0.8 s
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(g_MC().GetEnableUI());
    run(RightButton::kEnableDelay + 0.05f);
    EXPECT_TRUE(g_MC().GetEnableUI());
    EXPECT_EQ(ran, 1);

    // While the guide lets only another node be touched: nothing plays, nothing runs.
    g_MC().SetOnlyEnableName("Button_other");
    touch({300, 300});
    EXPECT_FALSE(round->IsPressing());
    EXPECT_TRUE(g_MC().GetEnableUI());
    run(1.5f);
    EXPECT_EQ(ran, 1);
    g_MC().SetOnlyEnableName("");

    // Taken away mid-press: input comes back as it leaves.
    touch({300, 300});
    ASSERT_FALSE(g_MC().GetEnableUI());
    round->removeFromParent();
    EXPECT_TRUE(g_MC().GetEnableUI());
}

}  // namespace
