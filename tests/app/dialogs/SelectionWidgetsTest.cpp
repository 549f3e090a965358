// The selection widgets: a tab group's switching with its veto, the drop-down list, and the
// arrows of the list view.
#include "DialogFixture.h"

#include "app/widgets/DropdownList.h"
#include "app/widgets/EnhanceListView.h"
#include "app/widgets/TabButton.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"
#include "native/SkeletonUnit.h"

namespace {

using dialogtest::DialogTest;

// Common ground for the tab tests. `tabs` holds plain pointers to images the scene owns, so they
// are valid only while the images stay in it. `asked` logs the index each callback was given,
// which shows whether a switch asked at all.
class TabsTest : public DialogTest {
protected:
    /// Three image tabs in a row; `answers` is what each callback returns.
    std::shared_ptr<TabButton> build(std::vector<std::optional<bool>> answers, int first = 1) {
        std::vector<TabButtonEntry> entries;
        for (int i = 0; i < 3; ++i) {
            auto tab = engine::ui::ImageView::create("UI/common/tab_normal.png");
            tab->setPosition(200 + 200 * i, 500);
            scene->addChild(tab);
            tabs.push_back(tab.get());
            TabButtonEntry entry;
            entry.tab = tab.get();
            entry.text = "Tab " + std::to_string(i + 1);
            entry.normalImageFile = "UI/common/tab_normal.png";
            entry.highImageFile = "UI/common/tab_high.png";
            // `answers` is captured by value, because the parameter is gone by the time a tab is
            // chosen. Tab indexes start at 1 and the vector at 0, so tab 3 reads `answers[2]`.
            entry.callfunc = [this, answers](int index) {
                asked.push_back(index);
                return answers[static_cast<std::size_t>(index - 1)];
            };
            entries.push_back(entry);
        }
        TabButtonInfo info;
        info.normalTextColor = td::WHITE;
        info.highTextColor = td::YELLOW;
        info.autoSelectIndex = first;
        return TabButton::create(entries, info);
    }
    std::string file(int index) const {
        return tabs[static_cast<std::size_t>(index - 1)]->getTextureFile();
    }
    std::vector<engine::ui::ImageView*> tabs;
    std::vector<int> asked;
};

TEST_F(TabsTest, ChangeCountAsksTheCallbackAndOnlyFalseRefuses) {
    auto group = build({std::nullopt, false, true});
    // Creating the group selects nothing yet, and 0 stands for no tab. The automatic selection
    // follows one frame later.
    EXPECT_EQ(group->getCurTableCount(), 0);
    frame();  // the first selection, on the next frame, through the callback
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_EQ(group->getCurTableCount(), 1);
    // The first accepted selection has no predecessor, so the last index is set to the same tab
    // instead of staying 0.
    EXPECT_EQ(group->getLastTableCount(), 1);
    EXPECT_EQ(file(1), "UI/common/tab_high.png");
    struct Case {
        const char* what;
        int index;
        bool asks;
        int current;
        int last;
    };
    // The rows build on each other, so their order matters. From tab 1, the refused 2 changes
    // neither index. Then 3 is accepted and gives current 3, last 1, and going back gives current
    // 1, last 3. A callback that returns nothing accepts.
    const Case cases[] = {
        {"the current tab", 1, false, 1, 1},
        {"a callback that says false", 2, true, 1, 1},
        {"a callback that says true", 3, true, 3, 1},
        {"back to one that says nothing", 1, true, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        group->changeCount(c.index);
        // Choosing the current tab ends before its callback is asked, so a callback never runs for
        // a tab that is already shown.
        EXPECT_EQ(asked.empty(), !c.asks);
        EXPECT_EQ(group->getCurTableCount(), c.current);
        EXPECT_EQ(group->getLastTableCount(), c.last);
    }
    EXPECT_EQ(file(1), "UI/common/tab_high.png");
    EXPECT_EQ(file(3), "UI/common/tab_normal.png");
    EXPECT_TRUE(group->GetHighLabel(1)->isVisible());
    EXPECT_FALSE(group->GetNormalLabel(1)->isVisible());
    EXPECT_TRUE(group->GetNormalLabel(3)->isVisible());
}

TEST_F(TabsTest, ARefusedFirstSelectionLeavesNoTabAndTapsObeyTheSwitch) {
    auto group = build({false, std::nullopt, std::nullopt});
    frame();
    // The automatic selection obeys the veto too: the group stays at 0 and does not move on to
    // another tab.
    EXPECT_EQ(group->getCurTableCount(), 0);
    touchNode(*tabs[1]);
    EXPECT_EQ(group->getCurTableCount(), 2);
    EXPECT_EQ(group->getLastTableCount(), 2);
    // The switch guards only the taps. `changeCount` ignores it, so code that disables the group
    // can still move it.
    group->setEnable(false);
    touchNode(*tabs[2]);
    EXPECT_EQ(group->getCurTableCount(), 2) << "taps do nothing while disabled";
    group->changeCount(3);
    EXPECT_EQ(group->getCurTableCount(), 3) << "code still switches";
    // The tab images are children of the scene, not of the group, so the group has to pass its
    // visibility on to them.
    group->setVisible(false);
    EXPECT_FALSE(tabs[0]->isVisible());
}

TEST_F(TabsTest, TheFirstTabChosenShowsItsHighLabelFromTheStart) {
    auto group = build({std::nullopt, std::nullopt, std::nullopt}, 3);
    // Checked before any frame has run. The labels follow `autoSelectIndex` already at creation,
    // so the chosen tab does not show its normal label for one frame.
    EXPECT_TRUE(group->GetNormalLabel(1)->isVisible());
    EXPECT_TRUE(group->GetNormalLabel(2)->isVisible());
    EXPECT_TRUE(group->GetHighLabel(3)->isVisible());
    EXPECT_FALSE(group->GetNormalLabel(3)->isVisible());
    frame();
    EXPECT_EQ(group->getCurTableCount(), 3);
}

TEST_F(TabsTest, AnimatedTabsTakeNoTapsUntilTheirStartAnimationsEnd) {
    std::vector<TabButtonEntry> entries;
    for (int i = 0; i < 2; ++i) {
        auto tab = engine::ui::ImageView::create("UI/common/tab_normal.png");
        tab->setPosition(300 + 300 * i, 400);
        scene->addChild(tab);
        tabs.push_back(tab.get());
        auto skeleton = native::SkeletonUnit::create("UI_effect/UI_tujiananniu_01");
        ASSERT_NE(skeleton, nullptr);
        tab->addChild(skeleton);
        TabButtonEntry entry;
        // These entries carry sizes instead of image files: a tab is 162 wide at rest and 210 when
        // chosen, and the checks at the end read the switch from that.
        entry.tab = tab.get();
        entry.skeleton = skeleton.get();
        entry.normalImageSize = engine::Size{162, 74};
        entry.highImageSize = engine::Size{210, 74};
        entry.callfunc = [this](int index) -> std::optional<bool> {
            asked.push_back(index);
            return std::nullopt;
        };
        entries.push_back(entry);
    }
    TabButtonInfo info;
    info.skeletonInfo = TabSkeletonInfo{"animation_01", "animation_02", "animation_03",
                                        "animation_04", 1};
    auto group = TabButton::create(entries, info);
    frame();
    EXPECT_EQ(group->getCurTableCount(), 1);
    // Selection and wiring are separate steps. The first tab is already current, but the group
    // takes no taps until the start animations are over, so the tap on the second tab is lost and
    // not kept for later.
    EXPECT_FALSE(group->isWired());
    touchNode(*tabs[1]);
    EXPECT_EQ(group->getCurTableCount(), 1);
    // Long enough for the start animations to end, after which the same tap works.
    run(1.05f);
    ASSERT_TRUE(group->isWired());
    EXPECT_EQ(tabs[0]->getContentSize(), (engine::Size{210, 74}));
    touchNode(*tabs[1]);
    EXPECT_EQ(group->getCurTableCount(), 2);
    EXPECT_EQ(tabs[1]->getContentSize(), (engine::Size{210, 74}));
    EXPECT_EQ(tabs[0]->getContentSize(), (engine::Size{162, 74}));
}

class DropdownTest : public DialogTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the head is added to its scene below.
        DialogTest::SetUp();
        std::vector<DropdownItem> items;
        for (int i = 1; i <= 3; ++i) {
            DropdownItem item;
            item.str = "Entry " + std::to_string(i);
            item.icon = "UI/icon/item/2000" + std::to_string(i) + ".png";
            item.normalBg = "UI/common/drop_bg.png";
            // `answer` is read when an entry is tapped, not when the list is built, so a test can
            // change the verdict between two taps. Left empty, it accepts.
            item.callfunc = [this](int index) {
                chosen.push_back(index);
                return answer;
            };
            items.push_back(item);
        }
        head = DropdownList::create(items);
        head->setPosition(400, 400);
        scene->addChild(head);
    }
    std::string title() const {
        return dynamic_cast<engine::Label*>(head->getChildByName("title"))->getString();
    }
    engine::Ptr<DropdownList> head;
    std::vector<int> chosen;
    std::optional<bool> answer;
};

TEST_F(DropdownTest, AChoiceTheCallbackAcceptsBecomesTheHead) {
    EXPECT_EQ(title(), "Entry 1");
    touchNode(*head);
    // The column leaves out the entry shown in the head, so slots and entry indexes differ: slot 0
    // is entry 2 and slot 1 is entry 3.
    ASSERT_EQ(head->GetOptions().size(), 2u);
    EXPECT_EQ(head->GetOptions()[0]->getName(), "Option_2");
    // The column grows downwards from the head, in steps of the head's height: with a height of 40
    // the second option would sit at -80.
    EXPECT_FLOAT_EQ(head->GetOptions()[1]->getPositionY(), -2 * head->getContentSize().height);
    run(0.12f);
    EXPECT_TRUE(head->IsOpen());

    answer = false;
    touchNode(*head->GetOptions()[1]);
    // The callback receives the index of the entry, 3, not its slot in the column.
    EXPECT_EQ(chosen, std::vector<int>{3});
    EXPECT_EQ(head->GetOptions().size(), 2u) << "refused: the column stays";
    EXPECT_EQ(title(), "Entry 1");

    answer = std::nullopt;
    touchNode(*head->GetOptions()[1]);
    EXPECT_EQ(title(), "Entry 3");
    EXPECT_EQ(head->GetCurrentIndex(), 3);
    // An accepted choice empties the column within the tap itself; no frame is run before these
    // checks.
    EXPECT_TRUE(head->GetOptions().empty());
    EXPECT_FALSE(head->IsOpen());
}

TEST_F(DropdownTest, ATapOutsideClosesAnOpenListAndGoesNoFurther) {
    watchTouchesBelow();
    // The point lies far from the head at (400, 400). This first tap proves that the counter
    // works, so the unchanged 1 after the second tap means that the open list swallowed it.
    touch({50, 50});
    EXPECT_EQ(below, 1) << "closed: the tap passes";
    touchNode(*head);
    run(0.12f);
    touch({50, 50});
    EXPECT_EQ(below, 1);
    EXPECT_TRUE(head->GetOptions().empty());
    EXPECT_FALSE(head->IsOpen());
}

TEST_F(DialogTest, ListArrowsShowWhenTheContentIsLongerThanTheView) {
    auto root = engine::Node::create();
    scene->addChild(root);
    EnhanceListParams params;
    // The view is 300 wide and each item 100, so three items fit exactly and need no arrows. A
    // fourth makes 400 and leaves 100 to scroll.
    params.viewRect = {100, 100, 300, 100};
    auto list = EnhanceListView::create(params, root.get());
    root->addChild(list);
    std::vector<std::string> heard;
    list->onTouch([&](engine::ui::Widget*, const std::string& name, int) { heard.push_back(name); });
    // Builds a new widget on each call, since a node can have only one parent.
    auto item = [] {
        auto widget = engine::ui::Widget::create();
        widget->setContentSize({100, 100});
        return widget;
    };
    for (int i = 0; i < 3; ++i) {
        list->pushBackCustomItem(item());
    }
    list->reload();
    EXPECT_FALSE(list->IsArrowShown()) << "exactly as long as the view";
    EXPECT_EQ(list->GetFrontArrow(), nullptr);

    list->pushBackCustomItem(item());
    list->reload();
    ASSERT_TRUE(list->IsArrowShown());
    EXPECT_FALSE(list->GetFrontArrow()->isVisible());
    EXPECT_TRUE(list->GetBackArrow()->isVisible());
    // The arrows sit 20 outside the view at half its height: 100 - 20 = 80 on the left, 400 + 20 =
    // 420 on the right, and 100 + 50 = 150 up.
    EXPECT_EQ(list->GetFrontArrow()->getPosition(), (engine::Vec2{80, 150}));
    EXPECT_EQ(list->GetBackArrow()->getPosition(), (engine::Vec2{420, 150}));
    EXPECT_EQ(list->isNeedArrow(), std::make_pair(false, true));

    auto* input = engine::Director::getInstance()->getEventDispatcher();
    // Dragging 50 to the left uses half of the 100 there is to scroll, so content is hidden on
    // both sides and both arrows show.
    input->dispatchTouchBegan(1, {350, 150});
    input->dispatchTouchMoved(1, {300, 150});
    EXPECT_TRUE(list->GetFrontArrow()->isVisible());
    EXPECT_TRUE(list->GetBackArrow()->isVisible());
    input->dispatchTouchEnded(1, {300, 150});
    EXPECT_EQ(heard.front(), "moved");

    list->jumpToRight();
    list->checkArrowStatus();
    EXPECT_TRUE(list->GetFrontArrow()->isVisible());
    EXPECT_FALSE(list->GetBackArrow()->isVisible());
    // At the right end the content has moved by 100, which puts item 0 just outside the view. The
    // index counts from 0.
    EXPECT_EQ(list->getFirstVisibleItem()->second, 1u);

    list->removeLastItem();
    list->reload();
    EXPECT_FALSE(list->IsArrowShown());
    // The arrows are children of `root`, not of the list. Once the content fits again they are
    // removed, and only the list is left.
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

}  // namespace
