// Touch behaviour of the basic controls with touches injected through the dispatcher: clicks,
// disabled state, swallowing, pressed zoom, check box, slider and text field input.
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "UiTestSupport.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Drives single controls with injected touches and text, and checks their state straight after
// each dispatch. Tests that touch a control first put it in the fixture's running scene, while two
// of the text field tests call the field directly and need no scene. Button clicks are counted in
// a member that the button's listener increments. SetUp() replaces the scene but leaves that count
// alone, so a test that loops over cases has to clear it itself.
class WidgetTest : public uitest::UiTest {
protected:
    /// A 100 x 40 button whose lower-left corner is at (100, 100).
    Ptr<Button> addButton() {
        auto b = Button::create();
        b->setContentSize({100, 40});
        b->setAnchorPoint({0, 0});
        b->setPosition(100, 100);
        b->addClickEventListener([this](Widget*) { ++clicks; });
        scene->addChild(b);
        return b;
    }
    // Lives as long as the fixture object, which gtest creates anew for each test.
    int clicks = 0;
};

}  // namespace

TEST_F(WidgetTest, ButtonClicksOnlyOnAReleaseInsideWhileEnabled) {
    struct Case {
        const char* what;
        Vec2 down, up;
        bool enabled;
        int clicks;
    } cases[] = {
        {"press and release inside", {150, 120}, {160, 125}, true, 1},
        {"release outside", {150, 120}, {300, 120}, true, 0},
        {"press outside, release inside", {50, 50}, {150, 120}, true, 0},
        {"disabled", {150, 120}, {150, 120}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Called again by hand so that each case starts with a new scene. Otherwise the previous
        // case's button would still lie at the same place and could take the touch.
        SetUp();
        auto button = addButton();
        button->setEnabled(c.enabled);
        input().dispatchTouchBegan(1, c.down);
        // The move brings the finger to the release point first, as a real drag would. In the
        // second case it goes from (150, 120) to (300, 120), past the button's right edge at x
        // 200.
        input().dispatchTouchMoved(1, c.up);
        input().dispatchTouchEnded(1, c.up);
        EXPECT_EQ(clicks, c.clicks);
        clicks = 0;
    }
}

TEST_F(WidgetTest, ButtonDisabledDuringAPressDoesNotClick) {
    auto button = addButton();
    input().dispatchTouchBegan(1, {150, 120});
    // The press has already been accepted here, so the enabled state must also count at the
    // release, not just at the press.
    button->setEnabled(false);
    input().dispatchTouchEnded(1, {150, 120});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isBright());
}

TEST_F(WidgetTest, ButtonTakenOffWithCleanupAndAddedAgainStillClicks) {
    auto button = addButton();
    // The local pointer keeps the button alive while it has no parent. The click afterwards shows
    // that its touch handling and its click listener both outlast the cleanup.
    button->removeFromParent();  // removal with cleanup, as a dialog closing does
    scene->addChild(button);
    input().dispatchTouchBegan(1, {150, 120});
    input().dispatchTouchEnded(1, {150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ButtonTitleIsTheChildNamedTitleAndZoomsWhilePressed) {
    auto button = addButton();
    button->setTitleText("OK");
    auto* title = button->getChildByName<Text>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "OK");
    input().dispatchTouchBegan(1, {150, 120});
    // The zoom is applied to the title child and is visible right after the press, without
    // stepping a frame.
    EXPECT_FLOAT_EQ(title->getScale(), 1.1f);
    input().dispatchTouchMoved(1, {400, 400});  // slid off: back to normal
    EXPECT_FLOAT_EQ(title->getScale(), 1.f);
    input().dispatchTouchEnded(1, {400, 400});
}

TEST_F(WidgetTest, RemovingAButtonInsideItsClickIsSafe) {
    auto button = addButton();
    button->addClickEventListener([](Widget* w) { w->removeFromParent(); });
    // Gives up the test's own reference, so the button's removal from the scene happens inside its
    // callback with no local pointer to keep it alive.
    button.reset();
    tap({150, 120});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A widget lying over a list: swallowing keeps the drag from the list, not swallowing lets
// the list scroll under it.
TEST_F(WidgetTest, SwallowingWidgetAboveAListDecidesWhetherTheListScrolls) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallowing" : "not swallowing");
        SetUp();
        auto list = ListView::create();
        list->setContentSize({200, 200});
        for (int i = 0; i < 10; ++i) {
            auto row = Widget::create();
            row->setContentSize({200, 50});
            list->pushBackCustomItem(row);
        }
        scene->addChild(list);
        // Added after the list and covering the same 200 x 200 area, so it lies in front and is
        // offered the touch first.
        auto cover = Widget::create();
        cover->setAnchorPoint({0, 0});
        cover->setContentSize({200, 200});
        cover->setTouchEnabled(true);
        cover->setSwallowTouches(swallow);
        scene->addChild(cover);

        float before = list->getInnerOffset().y;
        // Ten rows of 50 make 500 of content in a view of 200, which leaves 300 to scroll. The
        // upward drag of 100 therefore has room to show.
        drag({100, 50}, {100, 150});
        // Only whether the offset changed matters, not by how much, so one check serves both
        // cases.
        EXPECT_EQ(list->getInnerOffset().y != before, !swallow);
    }
}

TEST_F(WidgetTest, CheckBoxTogglesOnEachClickAndTellsTheListener) {
    auto box = CheckBox::create("", "");
    box->setContentSize({40, 40});
    box->setPosition(50, 50);
    std::vector<bool> told;
    box->addEventListener([&](CheckBox*, bool selected) { told.push_back(selected); });
    scene->addChild(box);
    tap({50, 50});
    tap({50, 50});
    // Misses the box, so the listener must have been told twice, not three times.
    tap({200, 200});
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(WidgetTest, SliderFollowsTheFingerWithinZeroToHundred) {
    auto slider = make<Slider>();
    slider->setAnchorPoint({0, 0});
    slider->setContentSize({200, 20});
    slider->setPosition(100, 100);
    scene->addChild(slider);
    std::vector<float> seen;
    slider->addEventListener([&](Slider*, float p) { seen.push_back(p); });
    // The slider starts at x 100 and is 200 wide, so x 150 is 50 / 200 = 25 percent.
    input().dispatchTouchBegan(1, {150, 110});
    EXPECT_FLOAT_EQ(slider->getPercent(), 25.f);
    // 300 past the left edge would be 150 percent, and the value is held at 100. The touch stays
    // with the slider although the finger has left it.
    input().dispatchTouchMoved(1, {400, 110});
    EXPECT_FLOAT_EQ(slider->getPercent(), 100.f);
    input().dispatchTouchEnded(1, {400, 110});
    // One report for the press and one for the move. The release at the same point adds none.
    EXPECT_EQ(seen.size(), 2u);
}

// An insertion that would pass the limit is cut, not refused: with a maximum of 5, "abc" leaves
// room for two characters, so "defg" adds "de". A maximum of 0 means no limit. In the last case
// the text is 8 bytes long but 4 characters, so it is full and "x" is dropped.
TEST_F(WidgetTest, TextFieldKeepsToItsMaximumLengthInCharacters) {
    struct Case {
        int max;
        std::vector<std::string> typed;
        std::string expected;
    } cases[] = {
        {5, {"abc", "defg"}, "abcde"},
        {0, {"abc", "defg"}, "abcdefg"},
        {3, {"äöü", "x"}, "äöü"},  // two-byte characters count once
        {4, {"ab", "龍騎", "x"}, "ab龍騎"},
    };
    for (const auto& c : cases) {
        auto field = TextField::create("Name");
        field->setMaxLength(c.max);
        for (const auto& t : c.typed) {
            field->insertText(t);
        }
        EXPECT_EQ(field->getString(), c.expected) << "max " << c.max;
    }
    auto field = TextField::create();
    field->setString("abcdef");
    // Lowering the limit also shortens text that is already in the field.
    field->setMaxLength(3);
    EXPECT_EQ(field->getString(), "abc");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "ab");
}

TEST_F(WidgetTest, TextFieldShowsPlaceholderWhileEmptyAndMasksPasswords) {
    auto field = TextField::create("Your name");
    // The field's first child is the label that draws the placeholder, the mask or the text, so
    // the test reads from it what the player would see.
    auto* label = dynamic_cast<Label*>(field->getChildren().front().get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Your name");
    field->setPasswordEnabled(true);
    field->insertText("sé1");
    // One star for each character, not each byte: "sé1" is four bytes in UTF-8 but shows three
    // stars. The stored string stays unmasked.
    EXPECT_EQ(label->getString(), "***");
    EXPECT_EQ(field->getString(), "sé1");
}

TEST_F(WidgetTest, TextFieldTakesTypingAfterATap) {
    auto field = TextField::create("Name");
    field->setAnchorPoint({0, 0});
    field->setContentSize({200, 30});
    scene->addChild(field);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // Bounded by the size of SDL's fixed text buffer, and terminated within it.
    std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", "Kai");
    // The handler is static and goes to whichever field is attached. Its result tells whether a
    // field took the event, so it is false before the tap.
    EXPECT_FALSE(TextField::handleSdlEvent(typed));  // not attached yet
    tap({50, 15});
    EXPECT_TRUE(field->isAttached());
    EXPECT_TRUE(TextField::handleSdlEvent(typed));
    EXPECT_EQ(field->getString(), "Kai");
    // The test still holds the field, so it is leaving the scene that ends the typing, not its
    // destruction.
    field->removeFromParent();  // a field that left takes no more typing
    EXPECT_FALSE(TextField::handleSdlEvent(typed));
}
