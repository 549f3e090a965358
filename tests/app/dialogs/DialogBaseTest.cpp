// The dialog base: fitting a layout to the screen with and without the top bar, the top bar's
// counters, the pointing finger of the guide node path, and the mask behind every dialog.
#include "DialogFixture.h"

#include "app/widgets/RollNumberLabel.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

namespace {

using dialogtest::DialogTest;

// Checks BaseDlg and MaskLayer through real layouts: a dialog is loaded with LoadUI, then its
// root, its top bar or a node found by name is measured or touched. The frame size, the account's
// amounts and the tutorial state lie outside the dialog, so each test sets those it depends on
// before loading. For 1280x720 the scale is 720 / 640 = 1.125, the smaller of the two ratios; the
// width becomes 1136 * 1.125 = 1278, and half of the 2 px left over gives x = 1. With the bar the
// root is lowered by 35 * 1.125 = 39.375.
TEST_F(DialogTest, LayoutsFitTheScreenBelowTheTopBar) {
    struct Case {
        engine::Size frame;
        bool bar;
        engine::Vec2 root;
        float scale;
    };
    const Case cases[] = {
        {{1136, 640}, false, {0, 0}, 1},
        {{1136, 640}, true, {0, -35}, 1},
        {{1280, 720}, false, {1, 0}, 1.125f},
        {{1280, 720}, true, {1, -39.375f}, 1.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height << " bar "
                                        << c.bar);
        engine::Director::getInstance()->setFrameSize(c.frame);
        auto dialog = engine::make<BaseDlg>();
        dialog->LoadUI("RuleInfo", td::UIPosHorizontal::Center, td::UIPosVertical::Center, c.bar);
        // Without the bar the test fits the root itself; with it, the place is checked as LoadUI
        // left it.
        if (!c.bar) {
            dialog->setAutoScale(dialog->GetUIRoot(), td::UIPosHorizontal::Center,
                                 td::UIPosVertical::Center);
        }
        EXPECT_NEAR(dialog->GetUIRoot()->getPositionX(), c.root.x, 1e-3);
        EXPECT_NEAR(dialog->GetUIRoot()->getPositionY(), c.root.y, 1e-3);
        EXPECT_FLOAT_EQ(dialog->GetScale(), c.scale);
        EXPECT_FLOAT_EQ(dialog->GetUIRoot()->getScale(), c.scale);
        if (c.bar) {
            engine::Node* bar = dialog->getChildByName("CommonTopLayer");
            ASSERT_NE(bar, nullptr);
            // The bar shares the root's x but stays at y 0: only the layout below it is moved
            // down.
            EXPECT_NEAR(bar->getPositionX(), c.root.x, 1e-3);
            EXPECT_NEAR(bar->getPositionY(), 0, 1e-3);
            EXPECT_EQ(bar->getLocalZOrder(), BaseDlg::kBarZ);
        }
    }
}

TEST_F(DialogTest, TheTopBarShowsStaminaAndRollsGoldAndDiamonds) {
    // The level sets the stamina limit, the second number in "35/64".
    model->SetBaseCampLevel(2);
    // The account record outlives a logout: set the amounts, whatever an earlier test left.
    model->PublicGain(td::WealthType::STAMINA, 35 - model->GetStamina());
    model->PublicGain(td::WealthType::GOLD, 500 - model->GetGold());
    model->PublicGain(td::WealthType::DIAMOND, 20 - model->GetDiamond());
    auto dialog = engine::make<BaseDlg>();
    dialog->LoadUI("RuleInfo", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    td::popView(dialog, false);
    engine::Node& bar = *dialog->getChildByName("CommonTopLayer");
    // The number is the button's last child. It is looked up again at each call, and the cast
    // gives null if that child is not a label.
    auto counter = [&](const char* button) {
        return dynamic_cast<engine::Label*>(
            engine::ui::LayoutLoader::find(bar, button)->getChildren().back().get());
    };
    EXPECT_EQ(counter("Button_strength")->getString(), "35/64");  // level 2 holds 64
    EXPECT_EQ(counter("Button_gold")->getString(), "500");
    EXPECT_EQ(counter("Button_diamond")->getString(), "20");

    model->PublicGain(td::WealthType::GOLD, 100);
    // The counter rolls to its new value, so it gets a second to arrive at 600.
    run(1);
    EXPECT_EQ(counter("Button_gold")->getString(), "600");

    // The bar's buttons: back closes, the counters open their exchanges.
    registerModule(td::UIModule::BuyGold);
    touchNode(*engine::ui::LayoutLoader::find(bar, "Button_gold"));
    EXPECT_EQ(g_MC().GetShowingModules(), std::vector<td::UIModule>{td::UIModule::BuyGold});
    // The exchange is closed first so that the next touch is meant for the dialog's own bar.
    g_MC().CloseTopModule();
    touchNode(*engine::ui::LayoutLoader::find(bar, "Button_back"));
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogTest, TheGuideNodePathPointsTheFingerAtItsNode) {
    struct Case {
        const char* what;
        // Each step is a child's name or a tag, and each is looked for under the node found by the
        // step before.
        GuideNodePath path;
        bool forcedTutorialOver;
        bool finger;
    };
    const Case cases[] = {
        {"by names", {"Image_bg", "Button_go"}, true, true},
        {"by a tag", {"Image_bg", 7}, true, true},
        {"empty", {}, true, false},
        {"first step finds nothing", {"Image_nothing", "Button_go"}, true, false},
        {"tag finds nothing", {"Image_bg", 8}, true, false},
        {"forced tutorial running", {"Image_bg", "Button_go"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::SetForcedTutorialOver(c.forcedTutorialOver);
        auto dialog = engine::make<BaseDlg>();
        dialog->LoadUI("InfoDlg");
        engine::Node* go = engine::ui::LayoutLoader::find(*dialog->GetUIRoot(), "Button_go");
        // The layout's button gets the tag that the second case looks for; 8 in the fifth case
        // then matches nothing.
        go->setTag(7);
        dialog->SetEnterSubIndex({}, c.path);
        dialog->CheckGuideNode();
        // The finger goes by the same child name as a red point, so this lookup would find either.
        engine::Node* marker = go->getChildByName("RedPoint");
        EXPECT_EQ(marker != nullptr, c.finger);
        if (marker) {
            EXPECT_EQ(marker->getLocalZOrder(), 10);
            // The finger sits in the middle of the node, at half its content size.
            EXPECT_EQ(marker->getPosition(),
                      (engine::Vec2{go->getContentSize().width / 2, go->getContentSize().height / 2}));
        }
    }
    // A node that shows its red point already keeps it.
    auto dialog = engine::make<BaseDlg>();
    dialog->LoadUI("InfoDlg");
    engine::Node* go = engine::ui::LayoutLoader::find(*dialog->GetUIRoot(), "Button_go");
    td::ShowRP(go, true);
    engine::Node* redPoint = go->getChildByName("RedPoint");
    dialog->SetEnterSubIndex({}, GuideNodePath{"Button_go"});
    dialog->CheckGuideNode();
    EXPECT_EQ(go->getChildByName("RedPoint"), redPoint);
}

TEST_F(DialogTest, TheMaskSwallowsEveryTouchAtAnyAlphaAndCoversAShiftedView) {
    watchTouchesBelow();
    auto mask = MaskLayer::create(0);
    // The mask reaches 800 px beyond the screen on every side, so its origin has to lie that far
    // down and to the left for the middle parts to match.
    mask->setPosition(-MaskLayer::m_xOffset, -MaskLayer::m_yOffset);
    scene->addChild(mask, 1);
    EXPECT_EQ(mask->getOpacity(), 0);
    EXPECT_EQ(mask->getContentSize(), (engine::Size{1136 + 1600, 640 + 1600}));
    // Two opposite corners and the centre, with opacity 0: swallowing must not depend on the mask
    // being visible.
    for (engine::Vec2 point : {engine::Vec2{0, 0}, engine::Vec2{568, 320}, engine::Vec2{1135, 639}}) {
        touch(point);
    }
    EXPECT_EQ(below, 0);
    // The view shifted by 800 px in any direction is still covered.
    for (engine::Vec2 shift : {engine::Vec2{800, 0}, engine::Vec2{-800, 0}, engine::Vec2{0, 800},
                               engine::Vec2{0, -800}}) {
        // The mask moves with the scene. At x = 800 it spans 0 to 2736 and at x = -800 it spans
        // -1600 to 1136, so a screen 1136 wide stays covered; upwards and downwards it is 0 to
        // 2240 and -1600 to 640.
        scene->setPosition(shift);
        touch(engine::Vec2{568, 320} + shift * 0.999f);
    }
    scene->setPosition({0, 0});
    EXPECT_EQ(below, 0);
    mask->removeFromParent();
    // The same touch now gets through, which shows that the counter works and that the zeros above
    // came from the mask.
    touch({568, 320});
    EXPECT_EQ(below, 1);

    // A mask created without a background does not gain one through SetBg.
    mask->SetBg("UI/common/other.png");  // no background: nothing
    EXPECT_EQ(mask->GetBg(), nullptr);
    auto withBg = MaskLayer::create(255, true);
    ASSERT_NE(withBg->GetBg(), nullptr);
    // The position is in the mask's own coordinates, so the screen's centre is moved by the 800 px
    // margin.
    EXPECT_EQ(withBg->GetBg()->getPosition(), (engine::Vec2{568 + 800, 320 + 800}));
    // Swapping the picture must keep the scale that was set at creation.
    const float scale = withBg->GetBg()->getScale();
    withBg->SetBg("UI/common/other.png");
    EXPECT_EQ(withBg->GetBg()->getScale(), scale);
}

}  // namespace
