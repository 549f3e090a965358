// The message box (buttons, showing once, pausing the game, closing on an outside touch), the
// waiting dialog, the rules dialog and the typed-out interlude.
#include "DialogFixture.h"

#include "app/layers/InterludeLayer.h"
#include "app/ModuleControl.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/layers/RuleInfoDlg.h"
#include "app/layers/WaitingDlg.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

using dialogtest::DialogTest;

// Builds a box with `count` buttons titled B1, B2 and so on, each noting its zero-based index in
// `pressed`. The callbacks keep the pointer, so the vector must live as long as the box can be
// touched; with null, presses are not recorded.
MessageBoxParams withButtons(std::size_t count, std::vector<int>* pressed = nullptr) {
    MessageBoxParams params;
    params.content = "Question";
    for (std::size_t i = 0; i < count; ++i) {
        params.buttons.push_back({"B" + std::to_string(i + 1), [pressed, i](MessageBoxDlg&) {
                                      if (pressed) {
                                          pressed->push_back(static_cast<int>(i));
                                      }
                                  }});
    }
    return params;
}

/// A point of the box, in its own units.
engine::Vec2 boxPoint(MessageBoxDlg& box, engine::Vec2 local) {
    // Going through the box's own transform keeps the touch points valid wherever the box stands
    // on the screen.
    return box.GetBox()->convertToWorldSpace(local);
}

// The box width is split into `count` equal parts and button i stands in the middle of its part,
// counted from the right: its share is (count - i - 0.5) / count. For three buttons that gives
// 5/6, 1/2 and 1/6; for two on the 454 wide box, x is 340.5 and 113.5.
TEST_F(DialogTest, MessageBoxButtonsStandRightToLeftFirstGreenOthersBlue) {
    struct Case {
        std::size_t count;
        std::vector<float> xShares;  ///< of the box width, first button first
    };
    const Case cases[] = {
        {0, {}}, {1, {0.5f}}, {2, {0.75f, 0.25f}}, {3, {5 / 6.f, 0.5f, 1 / 6.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<int> pressed;
        auto box = MessageBoxDlg::create(withButtons(c.count, &pressed));
        box->Show();
        for (std::size_t i = 0; i < c.count; ++i) {
            auto* button = dynamic_cast<engine::ui::Button*>(box->GetButton(i));
            ASSERT_NE(button, nullptr);
            EXPECT_NEAR(button->getPositionX(), 454 * c.xShares[i], 1e-3);
            EXPECT_EQ(button->getPositionY(), MessageBoxDlg::kButtonTop);
            // The anchor is the middle of the top edge, so kButtonTop is the height of the
            // button's upper edge, not of its centre.
            EXPECT_EQ(button->getAnchorPoint(), (engine::Vec2{0.5f, 1.f}));
            EXPECT_EQ(button->getNormalFile(), i == 0 ? "UI/button/lvse1_duan_button.png"
                                                      : "UI/button/lanse1_duan_button.png");
            auto* title = dynamic_cast<engine::Label*>(button->getChildByName("title"));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getString(), "B" + std::to_string(i + 1));
        }
        // An index past the last button gives null, also for a box without buttons, where index 0
        // is already past the end.
        EXPECT_EQ(box->GetButton(c.count), nullptr);
        if (c.count > 0) {
            // A press runs the callback and removes the box within the touch itself; no frame is
            // needed before the parent is checked.
            touchNode(*box->GetButton(c.count - 1));  // the last one, whoever it is
            EXPECT_EQ(pressed, std::vector<int>{static_cast<int>(c.count - 1)});
        } else {
            touch({5, 5});  // without buttons a touch outside is the way out
            run(0.2f);
        }
        EXPECT_EQ(box->getParent(), nullptr);
    }
    // Four boxes have gone by now, but only the one without buttons went through the close
    // sequence that raises this event.
    EXPECT_EQ(dialogEvents.count(td::ON_All_DLG_CLOSE), 1u) << "only the outside touch closes";
}

// A box stands above the guide: its buttons answer while a guide pointer lets one other
// button alone take taps and while the interface is locked (a lost session's notice during
// the tutorial must be answerable), and the other buttons still wait.
TEST_F(DialogTest, MessageBoxButtonsAnswerWhateverTheGuideHolds) {
    std::vector<int> pressed;
    auto box = MessageBoxDlg::create(withButtons(1, &pressed));
    box->Show();
    // No button of this box has that name, so an ordinary button would ignore the touch under
    // either of these two settings.
    g_MC().SetOnlyEnableName("Button_battle");
    g_MC().SetEnableUI(false);
    touchNode(*box->GetButton(0));
    // Module control is shared by everything in the process, so both settings are put back before
    // the results are checked.
    g_MC().SetOnlyEnableName("");
    g_MC().SetEnableUI(true);
    EXPECT_EQ(pressed, std::vector<int>{0});
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(DialogTest, MessageBoxBuildsItsTextTitleAndCheckBoxAndShowsOnce) {
    MessageBoxParams params = withButtons(1);
    params.title = "Title";
    // The 300 letters form one word wider than the box, so the text has to break inside a word as
    // well as between words.
    params.content = std::string(300, 'w') + " words that wrap inside the box";
    int noPrompt = 0;
    params.noPromptCallFunc = [&](MessageBoxDlg&) { ++noPrompt; };
    auto box = MessageBoxDlg::create(params);
    box->Show();
    // Showing a box that is already up must not add it a second time.
    box->Show();
    EXPECT_EQ(childrenOf<MessageBoxDlg>().size(), 1u);
    EXPECT_EQ(box->getLocalZOrder(), td::toInt(td::ZORDER::Disconnect));
    EXPECT_EQ(box->GetBox()->getContentSize(), (engine::Size{454, 292}));
    auto* title = dynamic_cast<engine::Label*>(box->GetBox()->getChildByName("Text_title"));
    auto* text = dynamic_cast<engine::Label*>(box->GetBox()->getChildByName("Text_content"));
    ASSERT_TRUE(title && text);
    EXPECT_EQ(title->getPositionY(), 292 - 20);
    // The text starts 50 below the lower edge of the title, so it moves down with a taller title.
    // With a title 30 high, it would sit at 292 - 20 - 30 - 50 = 192.
    EXPECT_FLOAT_EQ(text->getPositionY(), 292 - 20 - title->getContentSize().height - 50);
    EXPECT_LE(text->getContentSize().width, 454 - 80);
    EXPECT_GT(text->getStringNumLines(), 1);
    auto* check = dynamic_cast<engine::ui::CheckBox*>(box->GetBox()->getChildByName("CheckBox_noPrompt"));
    ASSERT_NE(check, nullptr);
    touchNode(*check);
    touchNode(*check);
    // The callback runs on every toggle, on ticking as well as on unticking, and leaves the box
    // open, unlike a press on a button.
    EXPECT_EQ(noPrompt, 2);
    EXPECT_EQ(box->getParent(), scene);
}

TEST_F(DialogTest, APausingBoxStopsTheBattleClockUntilItGoes) {
    float battleClock = 0;
    auto battle = engine::Node::create();
    // An interval of 0 calls the function every frame, so the sum follows the time the scheduler
    // hands out.
    battle->schedule([&](float dt) { battleClock += dt; }, 0);
    scene->addChild(battle);
    run(0.5f);
    const float before = battleClock;
    // The tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(before, 0.5f, 0.02f);

    MessageBoxParams params = withButtons(1);
    params.pause = true;
    auto box = MessageBoxDlg::create(params);
    box->Show();
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    // The director tells a pause made by the game itself apart from being paused in general. The
    // box must set both, and clear both when it goes.
    EXPECT_TRUE(engine::Director::getInstance()->isOwnPause());
    run(1);
    // The comparison is exact: sixty frames ran during the pause and none of them may reach
    // scheduled functions.
    EXPECT_EQ(battleClock, before);
    touchNode(*box->GetButton(0));  // touches still reach the box
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_FALSE(engine::Director::getInstance()->isOwnPause());
    run(0.5f);
    EXPECT_NEAR(battleClock, before + 0.5f, 0.02f);
}

// A box with buttons ignores outside touches unless `noModal` is set. The close is normally
// delayed, but during a pause the box must go at once, because its own pause also stops the clock
// that a delay would need.
TEST_F(DialogTest, ANonModalBoxClosesOnATouchOutsideEvenWhilePausing) {
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause);
        MessageBoxParams params = withButtons(2);
        params.noModal = true;
        params.pause = pause;
        auto box = MessageBoxDlg::create(params);
        box->Show();
        touch(boxPoint(*box, {227, 200}));  // inside, off the buttons
        // This is longer than the closing delay, so the box still being there shows that the
        // inside touch started no close.
        run(0.2f);
        EXPECT_EQ(box->getParent(), scene);
        // The point lies 20 units left of the box, at half its height of 292.
        touch(boxPoint(*box, {-20, 146}));
        // Without a pause the box survives the touch itself and is gone 0.12 s later. With a
        // pause, no frame may be needed.
        if (!pause) {
            EXPECT_EQ(box->getParent(), scene);
            run(0.12f);
        }
        EXPECT_EQ(box->getParent(), nullptr);
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    }
}

TEST_F(DialogTest, TheWaitingDialogTurnsSwallowsAndGoesOnStopWaiting) {
    // The counting layer lies at the very bottom, so a touch reaches it only if nothing above
    // swallows it.
    watchTouchesBelow();
    auto waiting = WaitingDlg::create();
    td::popView(waiting, false);
    EXPECT_EQ(waiting->GetMaskLayer()->getOpacity(), WaitingDlg::kMaskAlpha);
    run(0.41f);
    EXPECT_FLOAT_EQ(waiting->GetIcon()->getRotation(), 30);
    touch({568, 320});
    EXPECT_EQ(below, 0);
    // The event removes the dialog directly, without a frame in between and without raising the
    // event of a normal close.
    td::dispatchEvent(td::STOP_WAITING);
    EXPECT_EQ(waiting->getParent(), nullptr);
    EXPECT_EQ(dialogEvents.count(td::ON_All_DLG_CLOSE), 0u) << "not the close sequence";
}

// The character # in the rules text stands for a line break. A touch on the text keeps the dialog
// open, and one outside closes it after a short delay.
TEST_F(DialogTest, TheRulesDialogBreaksLinesAndClosesOnATouchOutside) {
    auto rules = RuleInfoDlg::create({"Rules", "First line#Second line"});
    td::popView(rules, false);
    engine::ui::ScrollView* view = rules->GetScrollList();
    ASSERT_NE(view, nullptr);
    // The text label is the first child of the scroll view's inner container, and front() relies
    // on it being there.
    auto* text = dynamic_cast<engine::Label*>(view->getInnerContainer()->getChildren().front().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "First line\nSecond line");
    EXPECT_EQ(text->getStringNumLines(), 2);
    EXPECT_EQ(text->getPositionY(), view->getContentSize().height) << "a short text sits on top";
    EXPECT_EQ(engine::ui::LayoutLoader::find<engine::ui::Text>(*rules, "Text_title")->getString(),
              "Rules");

    touchNode(*view);
    run(0.2f);
    EXPECT_EQ(rules->getParent(), scene);
    touch({5, 5});
    // The dialog is still up 0.05 s after the touch and must be gone at 0.15 s.
    run(0.05f);
    EXPECT_EQ(rules->getParent(), scene);
    run(0.1f);
    EXPECT_EQ(rules->getParent(), nullptr);
}

// Typing moves on by whole UTF-8 characters, not bytes, so the label never holds half a character.
// The case with two bytes after the "a" therefore takes two steps, not three, and a # takes a step
// of its own as a line break.
TEST_F(DialogTest, TheInterludeTypesOneCharacterPerStepWhateverItsLength) {
    struct Case {
        const char* what;
        std::string story;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"one-byte", "abc", {"a", "ab", "abc"}},
        {"two-byte", "a\xC3\xA9", {"a", "a\xC3\xA9"}},
        {"three-byte last", "ab\xE4\xB8\xAD", {"a", "ab", "ab\xE4\xB8\xAD"}},
        {"line break", "a#b", {"a", "a\n", "a\nb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto layer = InterludeLayer::createWithStory(c.story, {});
        scene->addChild(layer, td::toInt(td::ZORDER::Info));
        EXPECT_EQ(layer->GetText()->getString(), "");
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // run turns the interval into whole frames, so each pass is expected to bring exactly
            // one more character.
            run(InterludeLayer::kTypeInterval);
            EXPECT_EQ(layer->GetText()->getString(), c.steps[i]);
            // The layer counts as fully shown, and the reminder appears, in the same step as the
            // last character and not one step later.
            EXPECT_EQ(layer->IsShowAll(), i + 1 == c.steps.size());
            EXPECT_EQ(layer->GetReminder() != nullptr, i + 1 == c.steps.size());
        }
        layer->removeFromParent();
    }
}

// The first tap only completes the text, and the second one runs the callback and removes the
// layer. Doing both on one tap would let a player skip the story unread.
TEST_F(DialogTest, ATapShowsTheWholeStoryAndTheNextHandsControlBack) {
    int callbacks = 0;
    auto layer = InterludeLayer::createWithStory("A long story#in two lines", [&] { ++callbacks; });
    scene->addChild(layer, td::toInt(td::ZORDER::Info));
    run(0.1f);
    touch({568, 320});
    EXPECT_TRUE(layer->IsShowAll());
    EXPECT_EQ(layer->GetText()->getString(), "A long story\nin two lines");
    EXPECT_NE(layer->GetReminder(), nullptr);
    // The typing must have stopped with the tap: if it went on, the text would change during this
    // half second.
    run(0.5f);
    EXPECT_EQ(layer->GetText()->getString(), "A long story\nin two lines");
    EXPECT_EQ(callbacks, 0);
    touch({568, 320});
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(layer->getParent(), nullptr);
}

}  // namespace
