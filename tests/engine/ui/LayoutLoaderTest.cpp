// The layout loader: the sample layout with every widget kind loads cleanly, fits other
// screens, reacts to injected touches; lookups; independent trees per load; and bad files,
// each with its log line and its documented result.
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "UiTestSupport.h"

#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

// Adds the sample layout to the scene, touch and frame helpers of the base fixture. Only tests
// that need it on screen call showSample; the others load a tree and inspect it directly.
class LayoutLoaderTest : public uitest::UiTest {
protected:
    /// Loads the sample fitted to the screen into the running scene.
    Widget& showSample() {
        sample = LayoutLoader::load("WidgetSample");
        EXPECT_NE(sample, nullptr);
        // Sizes the root to the current screen, so a test that wants another screen has to set the
        // frame size before calling showSample.
        LayoutLoader::fitToScreen(*sample);
        scene->addChild(sample);
        return *sample;
    }
    /// The centre of a node in world space.
    static Vec2 centreOf(Node& n) {
        // Half the content size is the middle in the node's own space, whatever its anchor; the
        // conversion then applies the parents' positions, so this also works for nodes deep inside
        // a list.
        const Size& s = n.getContentSize();
        return n.convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // Holds the tree that the reference returned by showSample points into.
    Ptr<Widget> sample;
};

}  // namespace

TEST_F(LayoutLoaderTest, SampleLoadsEveryWidgetKindWithoutComplaint) {
    // Has to be in place before the load, which is when warnings are written.
    log::Capture capture;
    auto root = LayoutLoader::load("WidgetSample");
    ASSERT_NE(root, nullptr);
    // The streamed part runs only when the check fails, so front() is not reached on an empty list
    // of lines.
    EXPECT_EQ(capture.count(LogLevel::Warn), 0u) << capture.lines().front().text;
    EXPECT_NE(LayoutLoader::find<Button>(*root, "Button_ok"), nullptr);
    EXPECT_NE(LayoutLoader::find<CheckBox>(*root, "CheckBox_sound"), nullptr);
    EXPECT_NE(LayoutLoader::find<Slider>(*root, "Slider_volume"), nullptr);
    EXPECT_NE(LayoutLoader::find<TextField>(*root, "TextField_name"), nullptr);
    EXPECT_NE(LayoutLoader::find<RichText>(*root, "RichText_info"), nullptr);
    // The result is used unchecked, so a missing or wrongly typed PageView would crash here
    // instead of failing a check.
    EXPECT_EQ(LayoutLoader::find<PageView>(*root, "PageView")->getPages().size(), 3u);
    EXPECT_EQ(LayoutLoader::find<ListView>(*root, "ListView")->getItems().size(), 8u);
}

TEST_F(LayoutLoaderTest, LooksNodesUpByNameAnywhereAndByTagAmongChildren) {
    auto root = LayoutLoader::load("WidgetSample");
    ASSERT_NE(root, nullptr);
    // The search includes the node it starts from.
    EXPECT_EQ(LayoutLoader::find(*root, "WidgetSample"), root.get());
    // Deep inside: list -> inner container -> row -> button -> title.
    auto* use = LayoutLoader::find<Button>(*root, "Button_use");
    ASSERT_NE(use, nullptr);
    // The name alone does not show which row was found; the parent proves that it is the button of
    // the first row.
    EXPECT_EQ(use->getParent()->getName(), "Row_0");
    EXPECT_EQ(use->getTitleText(), "Use");
    EXPECT_NE(LayoutLoader::find<Text>(*use, "title"), nullptr);
    // The wrong kind or a missing name is nothing.
    EXPECT_EQ(LayoutLoader::find<Button>(*root, "Text_title"), nullptr);
    EXPECT_EQ(LayoutLoader::find(*root, "Button_nowhere"), nullptr);
    // The guide's path: list item 3 (tag 3), then its icon by tag 11.
    auto* list = LayoutLoader::find<ListView>(*root, "ListView");
    // Rows are children of the inner container, not of the list itself. Tags count from 1 and
    // names from 0, so tag 3 is Row_2.
    Node* row = list->getInnerContainer()->getChildByTag(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getName(), "Row_2");
    EXPECT_NE(dynamic_cast<ImageView*>(row->getChildByTag(11)), nullptr);
}

TEST_F(LayoutLoaderTest, EveryLoadGivesAnIndependentTree) {
    auto a = LayoutLoader::load("WidgetSampleRow");
    auto b = LayoutLoader::load("WidgetSampleRow");
    ASSERT_TRUE(a && b);
    auto* textA = LayoutLoader::find<Text>(*a, "Text_name");
    auto* textB = LayoutLoader::find<Text>(*b, "Text_name");
    ASSERT_NE(textA, textB);
    // Changes one tree after both exist; if the loader shared nodes between loads, the second tree
    // would show the new text or position.
    textA->setString("changed");
    a->setPosition(500, 500);
    EXPECT_EQ(textB->getString(), "Row 1");
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    // A list builds its rows from the template the same way.
    auto list = ListView::create();
    // The model is a function that makes a row, not a row to copy, so each pushed default item
    // comes from a load of its own.
    list->setItemModel([] { return LayoutLoader::load("WidgetSampleRow"); });
    list->pushBackDefaultItem();
    list->pushBackDefaultItem();
    EXPECT_NE(list->getItem(0), list->getItem(1));
}

TEST_F(LayoutLoaderTest, FittingToAnotherScreenMovesRelativeNodes) {
    // Must come before showSample, which fits the layout to the screen as it is at that moment.
    director->setFrameSize({1280, 720});
    Widget& root = showSample();
    EXPECT_EQ(root.getContentSize(), Size(1280, 720));
    auto* top = LayoutLoader::find<Widget>(root, "Panel_top");
    // The panel stretches to the full width and keeps to the top edge: 720 - 70 = 650.
    EXPECT_EQ(top->getBoundingBox(), Rect(0, 650, 1280, 70));
    auto* close = LayoutLoader::find<Widget>(root, "Button_close");
    EXPECT_FLOAT_EQ(close->getBoundingBox().getMaxX(), 1280.f - 16.f);
    // Bounding boxes are in the parent's space, so 35 is the middle of a 70 high parent and not a
    // height on the screen.
    EXPECT_FLOAT_EQ(close->getBoundingBox().getMidY(), 35.f);
    // Half of the new width: the title stays centred.
    EXPECT_FLOAT_EQ(LayoutLoader::find<Widget>(root, "Text_title")->getPositionX(), 640.f);
}

TEST_F(LayoutLoaderTest, SampleReactsToInjectedTouches) {
    Widget& root = showSample();
    int ok = 0, locked = 0;
    LayoutLoader::find<Button>(root, "Button_ok")->addClickEventListener([&](Widget*) { ++ok; });
    auto* lockedButton = LayoutLoader::find<Button>(root, "Button_locked");
    // The listener is attached although the button is disabled, so a count of 0 shows that the tap
    // was refused and not just unheard.
    lockedButton->addClickEventListener([&](Widget*) { ++locked; });
    tap(centreOf(*LayoutLoader::find<Node>(root, "Button_ok")));
    tap(centreOf(*lockedButton));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(locked, 0);  // disabled in the file

    auto* box = LayoutLoader::find<CheckBox>(root, "CheckBox_sound");
    tap(centreOf(*box));
    // A single tap flips the box, so it has to start selected in the file for this to hold.
    EXPECT_FALSE(box->isSelected());

    auto* list = LayoutLoader::find<ListView>(root, "ListView");
    int clickedIndex = -1;
    list->addEventListener([&](Widget*, const std::string& name, int index) {
        // The listener receives other list events as well, so it filters by name before it keeps
        // the index.
        if (name == "clicked") {
            clickedIndex = index;
        }
    });
    tap(centreOf(*list->getItem(1)));
    EXPECT_EQ(clickedIndex, 1);
    // Read after the tap and just before the drag, so the comparison covers the drag alone.
    float before = list->getInnerOffset().y;
    Vec2 c = centreOf(*list);
    drag(c, c + Vec2(0, 150));
    EXPECT_GT(list->getInnerOffset().y, before);

    auto* pages = LayoutLoader::find<PageView>(root, "PageView");
    Vec2 p = centreOf(*pages);
    drag(p, p - Vec2(200, 0), 10, 0.05f);
    // Gives the page turn time to finish before the index is read.
    step(1.f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
}

TEST_F(LayoutLoaderTest, BadFilesGiveALogLineAndTheDocumentedResult) {
    // A good node placed beside the faulty one. Finding it afterwards shows that one bad child
    // does not take its siblings with it.
    const std::string row = R"({"type": "Text", "name": "Text_ok", "text": "fine"})";
    struct Case {
        const char* what;
        std::string text;
        bool loads;          // the root comes back
        const char* logged;  // a line containing this
        bool okChildKept;    // "Text_ok" is in the tree
    } cases[] = {
        {"broken JSON", R"({"type": "Layout", "children": [)", false, "not valid JSON", false},
        {"root not an object", "[1, 2]", false, "must be an object", false},
        {"unknown root type", R"({"type": "Window", "name": "Dlg"})", false,
         "node 'Dlg': unknown node type 'Window'", false},
        {"root without a type", R"({"name": "Dlg"})", false, "'type'", false},
        {"unknown child type",
         R"({"type": "Layout", "name": "Dlg", "children": [{"type": "Spinner", "name": "S"}, )" +
             row + "]}",
         true, "node 'Dlg/S': unknown node type 'Spinner'", true},
        {"wrong property type",
         R"({"type": "Layout", "name": "Dlg", "children": [{"type": "Button", "name": "B",
             "size": "big"}, )" +
             row + "]}",
         true, "node 'Dlg/B' (Button): property 'size' must be [width, height]", true},
        {"colour out of range",
         R"({"type": "Layout", "name": "Dlg", "children": [{"type": "Text", "name": "T",
             "textColor": [300, 0, 0]}, )" +
             row + "]}",
         true, "node 'Dlg/T' (Text): property 'textColor'", true},
        {"unnamed bad child",
         R"({"type": "Layout", "name": "Dlg", "children": [)" + row + R"(, 7]})", true,
         "node 'Dlg/#1': a node must be an object", true},
        {"wrong type at the root",
         R"({"type": "Layout", "name": "Dlg", "visible": "yes", "children": [)" + row + "]}", false,
         "property 'visible' must be true or false", false},
        {"children not a list", R"({"type": "Layout", "name": "Dlg", "children": {}})", true,
         "'children' must be a list", false},
        {"a page that is no panel",
         R"({"type": "PageView", "name": "P", "children": [)" + row + "]}", true,
         "a page of a PageView must be a Layout", false},
        {"bad rich element",
         R"({"type": "Layout", "name": "Dlg", "children": [{"type": "RichText", "name": "R",
             "elements": [{"text": 5}]}, )" +
             row + "]}",
         true, "property 'text' must be a string", true},
    };
    // Faults in the root's own type or properties give no tree at all; faults further down are
    // logged and the rest still loads. Log lines name a node by its path, and a child without a
    // name by its index: in "Dlg/#1" the 7 is second in the list. The Text directly inside a
    // PageView is refused as a page, so there the root loads without it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log::Capture capture;
        // The file name is only a label for the log lines here; the text itself is passed in.
        auto root = LayoutLoader::loadFromText(c.text, "layouts/Dlg.json");
        EXPECT_EQ(root != nullptr, c.loads);
        // The specific message may appear only once, while the file name below may appear in
        // further lines.
        EXPECT_EQ(capture.countContaining(c.logged), 1u);
        EXPECT_GE(capture.countContaining("layouts/Dlg.json"), 1u);
        if (root) {
            EXPECT_EQ(LayoutLoader::find(*root, "Text_ok") != nullptr, c.okChildKept);
        }
    }
}

TEST_F(LayoutLoaderTest, MissingFileTooDeepNestingAndUnknownPropertiesAreReported) {
    // One capture serves all three parts; this works because each part looks for a text that the
    // others do not log.
    log::Capture capture;
    EXPECT_EQ(LayoutLoader::load("NoSuchDialog"), nullptr);
    EXPECT_EQ(capture.countContaining("layouts/NoSuchDialog.json: cannot read"), 1u);

    std::string open, close;
    // Opens 100 nodes, each inside the children of the one before, and closes them in a matching
    // string; the innermost list is empty.
    for (int i = 0; i < 100; ++i) {
        open += R"({"type": "Node", "children": [)";
        close += "]}";
    }
    auto root = LayoutLoader::loadFromText(open + close, "deep.json");
    // Nesting that is too deep cuts the tree off but keeps the root, and it is logged once, not
    // once for each of the levels beyond 64.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(capture.countContaining("nested deeper than 64"), 1u);

    auto typo = LayoutLoader::loadFromText(R"({"type": "Text", "txet": "hi"})", "typo.json");
    // A misspelt property costs only its own value: the node still loads, and the log names the
    // word.
    EXPECT_NE(typo, nullptr);
    EXPECT_EQ(capture.countContaining("unknown property 'txet' ignored"), 1u);
}
