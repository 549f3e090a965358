// The common button handler's gates, the toast stack, the enabled look from node names, red
// points, label sizes and the error report.
#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/layers/BaseDlg.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

#include "UiFixture.h"
#include "support/GuideSupport.h"

#include <algorithm>

namespace {

using uitest::UiTest;

// Tag of the lowest toast in the scene; toasts stacked after it take kInfo + 1, kInfo + 2 and so
// on, so the tests find each toast by its tag.
const int kInfo = td::toInt(td::ZORDER::Info);

// Gives each test a button named Button_shop with a red point and a handler that only counts its
// calls. The name matters: the single-node gate is tested by allowing either this name or another
// one.
class ButtonTouchTest : public UiTest {
protected:
    // The base set-up has to run first, because it creates the scene the button joins and ends the
    // forced tutorial, without which no red point would show.
    void SetUp() override {
        UiTest::SetUp();
        button = td::CreateBtn(td::BtnType::YellowShort);
        button->setName("Button_shop");
        button->setPosition(300, 300);
        scene->addChild(button);
        td::BtnAddTouch(button.get(), [this](engine::ui::Widget*) { ++calls; });
        td::ShowRP(button.get(), true);
    }
    bool hasRedPoint() const { return button->getChildByName("RedPoint") != nullptr; }

    engine::Ptr<engine::ui::Button> button;
    int calls = 0;
};

// Taps one button once for each gate setting. A closed gate holds back the handler and the click
// sound together, while the red point still goes away and the operation time still moves on.
TEST_F(ButtonTouchTest, EachGateStopsActionAndSoundButRedPointAndTimeStillUpdate) {
    struct Case {
        const char* what;
        bool enableUI;
        std::string onlyName;
        bool acts;
    };
    const Case cases[] = {
        {"no gate", true, "", true},
        {"UI input off", false, "", false},
        {"another node alone may react", true, "Button_battle", false},
        {"this node alone may react", true, "Button_shop", true},
    };
    // Every case gets its own server time, 101 to 104, so a tap that failed to record its time
    // would leave the previous case's value and be noticed.
    double time = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tap of the previous case took the red point away, so it is put back before each
        // round; otherwise the later checks for its removal would prove nothing.
        td::ShowRP(button.get(), true);
        ASSERT_TRUE(hasRedPoint());
        g_MC().SetEnableUI(c.enableUI);
        g_MC().SetOnlyEnableName(c.onlyName);
        // Calls and sounds add up over the cases, so each case is judged by the difference its own
        // tap makes.
        int callsBefore = calls;
        std::size_t soundsBefore = audio->effectsPlayed.size();
        player.time = ++time;

        // No frame runs between the cases, yet the first and the fourth tap must both act: with
        // its default arguments BtnAddTouch must not block a quick second tap.
        tapNode(*button);

        EXPECT_EQ(calls - callsBefore, c.acts ? 1 : 0);
        EXPECT_EQ(audio->effectsPlayed.size() - soundsBefore, c.acts ? 1u : 0u);
        EXPECT_FALSE(hasRedPoint());
        EXPECT_EQ(g_MC().GetOpTime(), time);
    }
    EXPECT_EQ(audio->effectsPlayed.back(), "Sound/UI/button.mp3");
}

// With the short press effect, a tap that lands while the effect is running is swallowed whole,
// with neither action nor sound. The button works again once the effect is gone.
TEST_F(UiTest, TapDuringPressEffectDoesNothingUntilTheEffectHasEnded) {
    auto button = td::CreateBtn(td::BtnType::GreenShort);
    button->setPosition(300, 300);
    scene->addChild(button);
    int calls = 0;
    td::BtnAddTouch(
        button.get(), [&](engine::ui::Widget*) { ++calls; }, 53, td::ButtonEffectType::Short);

    // The two taps come without a frame between them, so the effect started by the first cannot
    // have advanced when the second arrives.
    tapNode(*button);
    tapNode(*button);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(audio->effectsPlayed.size(), 1u);

    step(5);  // the press effect has played and removed itself
    tapNode(*button);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(audio->effectsPlayed.size(), 2u);
}

// The red point sits at 95 % of the node's width and height: 100 x 0.95 = 95 and 50 x 0.95 = 47.5,
// in the node's own coordinates.
TEST_F(UiTest, ShowRPWaitsForTheForcedTutorialAndNeverShowsMirrored) {
    auto node = engine::Node::create();
    node->setContentSize({100, 50});
    node->setScale(-1, 1);
    scene->addChild(node);
    td::ShowRP(node.get(), true);
    engine::Node* redPoint = node->getChildByName("RedPoint");
    ASSERT_NE(redPoint, nullptr);
    EXPECT_FLOAT_EQ(redPoint->getPositionX(), 95);
    EXPECT_FLOAT_EQ(redPoint->getPositionY(), 47.5f);
    step(1);
    // The parent is flipped with a scale of -1, so the red point needs -1 as well: -1 x -1 = 1
    // leaves it unmirrored on the screen.
    EXPECT_FLOAT_EQ(redPoint->getScaleX(), -1);
    EXPECT_FLOAT_EQ(redPoint->getScaleY(), 1);

    // Before the forced tutorial is over an existing red point stays, even when asked to hide.
    testsupport::SetForcedTutorialOver(false);
    td::ShowRP(node.get(), false);
    EXPECT_NE(node->getChildByName("RedPoint"), nullptr);
}

// The number at the end of the name and the enabled flag together choose the skin. A name without
// a number keeps its files, and so does 9 when enabled, though disabling 9 gives the same grey
// file as 4.
TEST_F(UiTest, EnableButtonTakesTheSkinFromTheNodeName) {
    struct Case {
        const char* name;
        bool enabled;
        std::string normal;
    };
    // Serves as a marker: a button that still has this file afterwards was not given a skin.
    const std::string untouched = "untouched.png";
    const Case cases[] = {
        {"Button_clear_4", false, "UI/button/huise_chang_button.png"},
        {"Button_ok_3", false, "UI/button/huise_duan_button.png"},
        {"Button_start_1", true, std::string(td::BtnYS.normal)},
        {"Button_buy_6", true, std::string(td::BtnBL.normal)},
        {"Button_battle", false, untouched},
        {"Button_odd_9", true, untouched},
        {"Button_odd_9", false, "UI/button/huise_chang_button.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = engine::ui::Button::create(untouched, untouched, untouched);
        button->setName(c.name);
        td::EnableButton(button.get(), c.enabled);
        EXPECT_EQ(button->getNormalFile(), c.normal);
    }
}

// A new toast appears at the start height and pushes those already showing up by one box height.
// The tag it takes is the lowest one not in use, not the next after the highest.
TEST_F(UiTest, ToastsStackUpwardsAndReuseTheLowestFreeTag) {
    td::alert("first");
    engine::Node* first = scene->getChildByTag(kInfo);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), kInfo);
    float y0 = first->getPositionY();
    EXPECT_FLOAT_EQ(y0, 640 * 0.7f);
    // The height as displayed, content height times scale, which is the distance a toast moves for
    // each newer one.
    float boxHeight = first->getContentSize().height * first->getScaleY();

    td::alert("second", true);
    engine::Node* second = scene->getChildByTag(kInfo + 1);
    ASSERT_NE(second, nullptr);
    // The push is animated, so frames must run before the positions are compared; 0.1 s is enough
    // for the move and far less than a toast's life.
    step(0.1f);
    EXPECT_NEAR(first->getPositionY(), y0 + boxHeight, 0.01);
    EXPECT_NEAR(second->getPositionY(), y0, 0.01);

    // Nine toasts fill T .. T+8; the tenth goes to T+9.
    for (int i = 2; i < 10; ++i) {
        td::alert("more");
    }
    ASSERT_NE(scene->getChildByTag(kInfo + 9), nullptr);
    engine::Node* tenth = scene->getChildByTag(kInfo + 9);
    // Taken before any newer toast exists, so the difference measured later comes from one push
    // alone.
    float tenthY = tenth->getPositionY();

    // Once the lowest tag is free again a new toast takes it and still moves the ones above.
    scene->removeChildByTag(kInfo);
    td::alert("again");
    EXPECT_NE(scene->getChildByTag(kInfo), nullptr);
    step(0.1f);
    EXPECT_GT(tenth->getPositionY(), tenthY + boxHeight * 0.99f);

    // The newest toast is 0.1 s old here, so after 2 more seconds even that one is past its 1.9 s.
    step(2);
    for (int tag = kInfo; tag <= kInfo + 9; ++tag) {
        EXPECT_EQ(scene->getChildByTag(tag), nullptr) << "a toast lives 1.9 s";
    }
}

// The switch silences plain toasts and error codes alike, and passing true as the second argument
// does not get round it. An empty text adds nothing either, whether tried before or after the
// router is reset.
TEST_F(UiTest, NoToastWhileToastsAreOff) {
    g_MC().SetShowAlert(false);
    // Counting all children of the scene catches a toast under any tag.
    std::size_t before = scene->getChildrenCount();
    td::alert("hidden", true);
    td::alertErrorMsg(777);
    EXPECT_EQ(scene->getChildrenCount(), before);
    td::alert("");
    g_MC().ClearValue();
    td::alert("");
    EXPECT_EQ(scene->getChildrenCount(), before);
}

// Returns the string of the first label in the toast with this tag. The two placeholder results
// let a comparison fail with a readable reason instead of dereferencing null.
std::string toastText(engine::Scene& scene, int tag) {
    engine::Node* box = scene.getChildByTag(tag);
    if (!box) {
        return "<none>";
    }
    for (const auto& child : box->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
            return label->getString();
        }
    }
    return "<no text>";
}

// A known code shows its entry from the error texts; an unknown one shows the generic text
// followed by a colon and the number.
TEST_F(UiTest, ErrorCodesShowTheirTextOrTheGenericOne) {
    td::alertErrorMsg(td::toInt(td::ErrorCode::LEVEL_LOW));
    EXPECT_EQ(toastText(*scene, kInfo), g_LM().getMode("errormsg", "10016"));
    // Rules out a toast that merely shows the mode and key joined together, which the comparison
    // with getMode could not tell from a real text.
    EXPECT_NE(toastText(*scene, kInfo), "errormsg10016");

    td::alertErrorMsg(777);
    // No frame has run since the first toast, so it still holds kInfo and this one lands on the
    // next tag.
    EXPECT_EQ(toastText(*scene, kInfo + 1), g_LM().getBy("a00241") + ":777");
}

// Running out of gold brings up a message box with two buttons instead of a toast. Pressing the
// first closes the box and opens the BuyGold module through the router.
TEST_F(UiTest, ShortageAsksToExchangeAndTheFirstButtonOpensTheModule) {
    std::vector<td::UIModule> opened;
    g_MC().RegisterModule(td::UIModule::BuyGold,
                          [&](const engine::Value&, const std::vector<int>&) {
                              opened.push_back(td::UIModule::BuyGold);
                              return engine::make<BaseDlg>();
                          });
    td::alertErrorMsg(td::toInt(td::ErrorCode::GOLD_NOT_ENOUGH));
    auto* box = dynamic_cast<MessageBoxDlg*>(scene->getChildByName("MessageBoxDlg"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(scene->getChildByTag(kInfo), nullptr) << "no toast for a shortage";
    ASSERT_EQ(box->GetData().buttons.size(), 2u);
    EXPECT_EQ(box->GetData().buttons[0].text, g_LM().getBy("a00009"));
    EXPECT_EQ(box->GetData().buttons[1].text, g_LM().getBy("a00116"));
    box->PressButton(0);
    EXPECT_EQ(opened, std::vector<td::UIModule>{td::UIModule::BuyGold});
    EXPECT_EQ(scene->getChildByName("MessageBoxDlg"), nullptr);
    EXPECT_EQ(g_MC().GetShowingModules().front(), td::UIModule::BuyGold);
    // The creator refers to the local vector above, so it is replaced before that vector goes out
    // of scope; the router outlives the test.
    g_MC().RegisterModule(td::UIModule::BuyGold, nullptr);
}

// Text marked for adjustment is drawn at 0.8 of its size: 20 x 0.8 = 16 for a label, and a scale
// of 1 becomes 0.8 for a bitmap font. Unmarked text stays at 20.
TEST_F(UiTest, AdjustedTextsShrinkInEnglishAndRichTextBreaksLines) {
    EXPECT_FLOAT_EQ(td::CreateLabel("a", td::WHITE, 20, {}, 1, {}, true)->getFontSize(), 16);
    EXPECT_FLOAT_EQ(td::CreateLabel("a")->getFontSize(), 20);
    EXPECT_FLOAT_EQ(td::CreateBMF("1", std::string(td::UI_shuzi_yellow), 1, true)->getScale(),
                    0.8f);

    std::vector<td::RichItem> items(3);
    items[0].str = "one";
    items[0].bAjust = true;
    // Type 0 makes this record a line break, so the three records give two lines of text.
    items[1].type = 0;
    items[2].str = "two";
    auto rich = td::RichText(items);
    EXPECT_FLOAT_EQ(items[0].size, 16) << "the caller's record is adjusted";
    EXPECT_EQ(rich->getElements()[1].kind, engine::ui::RichElement::Kind::NewLine);
    EXPECT_EQ(rich->getLineCount(), 2);
}

// The second call returns the same label with the new text; the size 10 passed with it is ignored
// and 24 stays.
TEST_F(UiTest, BtnSetTitleMakesTheTitleOnceThenOnlyChangesItsText) {
    auto button = td::CreateBtn(td::BtnType::BlueLong);
    auto* title = dynamic_cast<engine::Label*>(td::BtnSetTitle(button.get(), "Go", 24, td::RED));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getName(), "title");
    EXPECT_EQ(title->getLocalZOrder(), 1);
    EXPECT_EQ(td::BtnSetTitle(button.get(), "Again", 10, td::WHITE), title);
    EXPECT_EQ(title->getString(), "Again");
    EXPECT_FLOAT_EQ(title->getFontSize(), 24);
}

// Compares the three ways to run an effect: played once it removes itself and calls back, while
// random and looped effects stay on their parent.
TEST_F(UiTest, UIEffectPlaysOnceAtRandomOrLooped) {
    auto parent = engine::Node::create();
    parent->setContentSize({100, 60});
    scene->addChild(parent);
    const std::string file = "UI_effect/UI_anjianfankui_02";

    int done = 0;
    td::UIEffectOptions once;
    once.cb = [&] { ++done; };
    auto effect = td::CreateUIEffect(parent.get(), file, once);
    EXPECT_EQ(effect->getParent(), parent.get());
    // The effect is placed at the middle of its parent: half of 100 x 60 is (50, 30).
    EXPECT_FLOAT_EQ(effect->getPositionX(), 50);
    EXPECT_FLOAT_EQ(effect->getPositionY(), 30);
    step(10);
    // The local pointer keeps the node alive after it has left the parent, so it can still be
    // asked.
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(done, 1);

    td::UIEffectOptions random;
    random.random = true;
    auto randomEffect = td::CreateUIEffect(parent.get(), file, random);
    // A random effect waits out its delay hidden; the check below requires that delay to end
    // within 6.1 s.
    EXPECT_FALSE(randomEffect->isVisible());
    step(6.1f);
    EXPECT_TRUE(randomEffect->isVisible());

    td::UIEffectOptions looped;
    looped.loop = true;
    auto loopedEffect = td::CreateUIEffect(parent.get(), file, looped);
    step(10);
    EXPECT_EQ(loopedEffect->getParent(), parent.get());
    EXPECT_EQ(randomEffect->getParent(), parent.get());
}

// The dialog ends at half its own size, (100, 50) for 200 x 100, and not at the middle of the
// screen. With the anchor in its centre it still covers 0 to 200 and 0 to 100, as it did before.
TEST_F(UiTest, PopViewCentresTheAnchorWithoutMovingTheDialog) {
    auto dialog = engine::Node::create();
    dialog->setContentSize({200, 100});
    td::popView(dialog, false);
    EXPECT_EQ(dialog->getParent(), scene.get());
    EXPECT_EQ(dialog->getLocalZOrder(), td::toInt(td::ZORDER::Min));
    EXPECT_FLOAT_EQ(dialog->getPositionX(), 100);
    EXPECT_FLOAT_EQ(dialog->getPositionY(), 50);
    // A null dialog must be accepted without a crash.
    td::popView(nullptr, true);
}

}  // namespace
