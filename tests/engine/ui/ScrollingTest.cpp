// ScrollView, ListView and PageView with injected touches: which item a tap reports after
// scrolling and after an insert, taps on buttons inside rows, flings and bounces, touches a
// dialog forwards by hand, and the page turn threshold.
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"

#include "UiTestSupport.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

struct Notice {
    std::string name;
    int index;
    bool operator==(const Notice&) const = default;
    friend void PrintTo(const Notice& n, std::ostream* os) { *os << n.name << " " << n.index; }
};

class ScrollingTest : public uitest::UiTest {
protected:
    /// A 200 x 200 vertical list at the origin with `rows` rows 50 high, named "row0", ...
    Ptr<ListView> addList(int rows) {
        auto list = ListView::create();
        list->setContentSize({200, 200});
        for (int i = 0; i < rows; ++i) {
            list->pushBackCustomItem(row("row" + std::to_string(i)));
        }
        list->addEventListener([this](Widget*, const std::string& name, int index) {
            notices.push_back({name, index});
        });
        scene->addChild(list);
        return list;
    }
    static Ptr<Widget> row(const std::string& name) {
        auto r = Widget::create();
        r->setName(name);
        r->setContentSize({200, 50});
        return r;
    }
    std::vector<Notice> only(const std::string& name) const {
        std::vector<Notice> out;
        for (const auto& n : notices) {
            if (n.name == name) {
                out.push_back(n);
            }
        }
        return out;
    }
    std::vector<Notice> notices;
};

}  // namespace

TEST_F(ScrollingTest, ListReportsTheTappedItemAfterScrollingAndAfterAnInsert) {
    auto list = addList(10);
    tap({100, 180});  // the top row
    ASSERT_EQ(only("clicked"), (std::vector<Notice>{{"clicked", 0}}));

    // Drag the content up by 120 without a fling; the view now starts 120 into the list.
    drag({100, 20}, {100, 140}, 12, 0.5f);
    step(1.f);
    notices.clear();
    tap({100, 180});  // 20 below the view's top: 140 into the list, row 2
    ASSERT_EQ(only("clicked"), (std::vector<Notice>{{"clicked", 2}}));

    // An item inserted above keeps the scrolled distance; the same point now shows what
    // was row1, at index 2.
    list->insertCustomItem(row("new"), 0);
    notices.clear();
    tap({100, 180});
    ASSERT_EQ(only("clicked"), (std::vector<Notice>{{"clicked", 2}}));
    EXPECT_EQ(list->getItem(2)->getName(), "row1");
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
}

TEST_F(ScrollingTest, ButtonInARowClicksOnATapButNotWhenTheDragScrolls) {
    auto list = addList(10);
    auto button = Button::create();
    button->setContentSize({60, 40});
    button->setPosition(100, 25);
    int clicks = 0;
    button->addClickEventListener([&](Widget*) { ++clicks; });
    list->getItem(1)->addChild(button);  // row1 covers y 100 .. 150 of the view

    tap({100, 125});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(only("clicked"), (std::vector<Notice>{{"clicked", 1}}));

    // The drag cancels the press, and the list follows the finger all the way.
    float before = list->getInnerOffset().y;
    drag({100, 125}, {100, 185}, 6, 0.5f);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(list->getInnerOffset().y, before + 60.f);
    EXPECT_FALSE(list->isScrolling());

    // The button's row removed in the middle of the button's touch leaves the list ready
    // for the next one. Scrolled by 60, the button's centre is at y 185.
    notices.clear();
    input().dispatchTouchBegan(1, {100, 185});
    ASSERT_TRUE(button->isHighlighted());
    list->removeItem(1);
    input().dispatchTouchEnded(1, {100, 185});
    tap({100, 180});
    EXPECT_EQ(only("clicked").size(), 1u);
}

TEST_F(ScrollingTest, ListTakesTouchesForwardedByHand) {
    auto list = addList(10);
    list->setTouchEnabled(false);                // the dialog's own listener feeds it
    EXPECT_FALSE(list->touchBegan({300, 300}));  // outside the view
    ASSERT_TRUE(list->touchBegan({100, 180}));
    list->touchEnded({100, 180});
    EXPECT_EQ(only("clicked"), (std::vector<Notice>{{"clicked", 0}}));
}

TEST_F(ScrollingTest, ScrollsToItemsAndReportsTheEnds) {
    auto list = addList(10);
    list->jumpToItem(3);
    tap({100, 180});
    EXPECT_EQ(only("clicked").back(), (Notice{"clicked", 3}));

    notices.clear();
    list->scrollToItem(9, 0.3f);  // the last rows: the bottom of the list
    step(0.5f);
    EXPECT_FLOAT_EQ(list->getInnerOffset().y, 0.f);
    EXPECT_EQ(notices, (std::vector<Notice>{{"nextPage", -1}}));
    notices.clear();
    list->scrollToTop(0.2f);
    step(0.5f);
    EXPECT_EQ(notices, (std::vector<Notice>{{"perPage", -1}}));
}

TEST_F(ScrollingTest, FlingKeepsMovingThenStopsInsideTheRange) {
    auto list = addList(40);  // 2000 high
    float start = list->getInnerOffset().y;
    drag({100, 20}, {100, 120}, 4);  // fast: 100 px in 4 frames
    float atRelease = list->getInnerOffset().y;
    step(0.2f);
    EXPECT_GT(list->getInnerOffset().y, atRelease);  // inertia
    step(5.f);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_GE(list->getInnerOffset().y, start);
    EXPECT_LE(list->getInnerOffset().y, 0.f);
}

TEST_F(ScrollingTest, DragPastTheEdgeBouncesBackOrStopsAtTheEdge) {
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        SetUp();
        auto list = addList(10);
        list->setBounceEnabled(bounce);
        float top = list->getInnerOffset().y;
        input().dispatchTouchBegan(1, {100, 100});
        for (int i = 1; i <= 10; ++i) {
            input().dispatchTouchMoved(1, {100, 100.f - 10.f * float(i)});  // pull the top down
        }
        if (bounce) {
            EXPECT_LT(list->getInnerOffset().y, top);  // pulled past the top, half way
            EXPECT_GT(list->getInnerOffset().y, top - 100.f);
        } else {
            EXPECT_FLOAT_EQ(list->getInnerOffset().y, top);
        }
        input().dispatchTouchEnded(1, {100, 0});
        step(1.f);
        EXPECT_FLOAT_EQ(list->getInnerOffset().y, top);
    }
}

TEST_F(ScrollingTest, HorizontalListLaysItemsOutLeftToRightWithMargin) {
    auto list = ListView::create();
    list->setDirection(ScrollView::Direction::Horizontal);
    list->setContentSize({200, 100});
    list->setItemsMargin(10);
    list->setGravity(ListView::Gravity::Bottom);
    int made = 0;
    list->setItemModel([&made] {
        auto r = Widget::create();
        r->setContentSize({50, 40});
        r->setTag(++made);
        return r;
    });
    for (int i = 0; i < 5; ++i) {
        list->pushBackDefaultItem();
    }
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, 5 * 50 + 4 * 10);
    EXPECT_EQ(list->getItem(2)->getBoundingBox(), Rect(120, 0, 50, 40));
    list->removeItem(0);
    EXPECT_EQ(list->getItem(0)->getTag(), 2);
    EXPECT_EQ(list->getItem(0)->getBoundingBox(), Rect(0, 0, 50, 40));
}

TEST_F(ScrollingTest, PageTurnsOnlyPastTheThreshold) {
    struct Case {
        const char* what;
        float dragX;  // finger movement; negative = to the left (next page)
        int page;
        std::vector<Notice> notices;
    } cases[] = {
        {"short drag springs back", -50.f, 0, {}},
        {"long drag turns", -70.f, 1, {{"pageTurned", 1}}},
        {"no page before the first", 90.f, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        notices.clear();
        auto pages = PageView::create();
        pages->setContentSize({200, 100});
        pages->setTurnThreshold(60.f);
        for (int i = 0; i < 3; ++i) {
            pages->addPage(Layout::create());
        }
        pages->addEventListener([this](Widget*, const std::string& name, int index) {
            notices.push_back({name, index});
        });
        scene->addChild(pages);
        drag({100, 50}, {100 + c.dragX, 50}, 10, 0.05f);
        step(1.f);
        EXPECT_EQ(pages->getCurrentPageIndex(), c.page);
        EXPECT_FLOAT_EQ(pages->getInnerOffset().x, -200.f * float(c.page));
        EXPECT_EQ(only("pageTurned"), c.notices);
    }
}
