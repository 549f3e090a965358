// What is tested: the four guide presentations as the guide shows them: the strong pointer's
// touch routing by style and needCallback, its single-button restriction, its delay (the pause
// goes first, input stays blocked), the bubbles and the sliding finger; the speech layer's
// typewriter over one- to four-byte characters, its taps, its highlight (also with a target
// that is missing) and two speeches in a row keeping the scene paused; the tip card's styles,
// its confirm with the common buttons switched off, and a style no builder knows; the weak hint
// that lets every touch through; one report per step, however many ways could end it.
// Setup: the guide fixture with fixture screens of module 9 (buttons "Button_a", "Button_b").
// Expected: as the guide's presentations are meant to behave.
#include "app/layers/GuideLayer.h"
#include "app/layers/GuideSpeakLayer.h"
#include "app/layers/GuideTipsDlg.h"
#include "app/layers/GuideWeakLayer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include "GuideFixture.h"

#include <algorithm>
#include <functional>

namespace guidetest {
namespace {

constexpr td::UIModule kPack = td::UIModule::Pack;  // module 9

/// A group 60 of the given steps, then a speech that shows whether the group went on.
std::string groupOf(const std::string& steps) {
    return R"([{"id": 60, "steps": [)" + steps +
           R"(, {"type": 1, "content": "wo00063", "icon": "UI/touxiang/dialog/5.png"}]}])";
}

class GuideLayersTest : public GuideTest {
protected:
    /// Counts the reports of step 1 of group 60.
    int reportsOfFirstStep() const {
        return int(std::count(guideEvents.begin(), guideEvents.end(), "done 60.1"));
    }
    engine::Vec2 centreOf(engine::Node& node) const {
        const engine::Size& size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }
};

TEST_F(GuideLayersTest, ThePointerRoutesTouchesByStyleAndCallback) {
    struct Case {
        const char* what;
        const char* step;
        bool onlyButtonA;  ///< while shown, the common buttons other than "Button_a" ignore taps
        std::vector<int> reports;  ///< after a tap on empty space, on "Button_b", on "Button_a"
        std::vector<std::string> taps;  ///< the buttons that got their tap
    };
    const Case cases[] = {
        {"finger on a button",
         R"({"type": 2, "uiId": 9, "nodeName": "Button_a"})",
         true,
         {0, 0, 1},
         {"Button_a"}},
        {"finger on a path: no restriction",
         R"({"type": 2, "uiId": 9, "nodeName": "Button_a", "childId": []})",
         false,
         {0, 0, 1},
         {"Button_a"}},
        {"the tap in the area ends it and goes on",
         R"({"type": 2, "uiId": 9, "nodeName": "Button_a", "childId": [], "needCallback": false})",
         false,
         {0, 0, 1},
         {"Button_a"}},
        {"the empty catcher lets everything through",
         R"({"type": 2, "style": 2, "uiId": 9, "nodeName": "Button_a"})",
         false,
         {0, 1, 1},
         {"Button_b"}},
        {"bubbles take every touch",
         R"({"type": 2, "style": 3, "uiId": 9, "nodeName": ["Button_a"], "text": ["t00004"],
             "needCallback": false})",
         false,
         {1, 1, 1},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshScene();
        useTable(groupOf(c.step));
        FixtureScreen* screen = openScreen(kPack, {"Button_a", "Button_b"});
        GuideManager::H_StartGuideGroup(60);
        ASSERT_NE(shown<GuideLayer>(), nullptr);
        EXPECT_EQ(game->GetPauseCount(), 1);
        EXPECT_EQ(g_MC().GetOnlyEnableName() == "Button_a", c.onlyButtonA);
        std::vector<int> reports;
        touch({30, 30});  // empty space
        reports.push_back(reportsOfFirstStep());
        touchNode(*screen->button("Button_b"));
        reports.push_back(reportsOfFirstStep());
        touchNode(*screen->button("Button_a"));
        reports.push_back(reportsOfFirstStep());
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(screen->taps, c.taps);
        EXPECT_EQ(game->GetPauseCount(), 1) << "the pointer's pause went, the speech's came";
        EXPECT_EQ(g_MC().GetOnlyEnableName(), "");
        EXPECT_EQ(guide()->GetCurGuideIdx(), 2);
    }
}

TEST_F(GuideLayersTest, OneStepIsReportedOnceHoweverManyWaysEndIt) {
    // A tap and the bubble's own timer.
    useTable(groupOf(R"({"type": 2, "style": 3, "uiId": 9, "nodeName": ["Button_a", "Button_b"],
                          "text": ["t00004", "t00005"], "needCallback": false})"));
    openScreen(kPack, {"Button_a", "Button_b"});
    GuideManager::H_StartGuideGroup(60);
    GuideLayer* bubbles = shown<GuideLayer>();
    ASSERT_NE(bubbles, nullptr);
    EXPECT_EQ(bubbles->GetType(), GuideLayer::UIGuideType::Bubble);
    touch({100, 100});
    touch({100, 100});
    run(GuideLayer::kBubbleTimeout + 0.5f);
    EXPECT_EQ(reportsOfFirstStep(), 1);

    // Without a tap the bubbles go by themselves.
    freshScene();
    openScreen(kPack, {"Button_a", "Button_b"});
    GuideManager::H_StartGuideGroup(60);
    ASSERT_NE(shown<GuideLayer>(), nullptr);
    run(GuideLayer::kBubbleTimeout - 0.5f);
    EXPECT_EQ(reportsOfFirstStep(), 0);
    run(1);
    EXPECT_EQ(reportsOfFirstStep(), 1);

    // The screen's report twice, and a weak hint touched twice.
    for (const char* step : {R"({"type": 2, "uiId": 9, "nodeName": "Button_a"})",
                             R"({"type": 4, "style": 1, "uiId": 9, "nodeName": "Button_a"})"}) {
        SCOPED_TRACE(step);
        freshScene();
        useTable(groupOf(step));
        openScreen(kPack, {"Button_a", "Button_b"});
        GuideManager::H_StartGuideGroup(60);
        td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(kPack));
        td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(kPack));
        touch({100, 100});
        touch({100, 100});
        EXPECT_EQ(reportsOfFirstStep(), 1);
    }
}

TEST_F(GuideLayersTest, ADelayedPointerGivesThePauseBackFirstAndBlocksInputUntilItReports) {
    useTable(
        groupOf(R"({"type": 2, "uiId": 9, "nodeName": "Button_a", "childId": [], "delay": 2})"));
    FixtureScreen* screen = openScreen(kPack, {"Button_a", "Button_b"});
    GuideManager::H_StartGuideGroup(60);
    GuideLayer* pointer = shown<GuideLayer>();
    ASSERT_NE(pointer, nullptr);
    engine::WeakPtr<engine::Node> weak = pointer->getPtr();
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(kPack));
    EXPECT_EQ(game->GetPauseCount(), 0) << "the battle runs on during the delay";
    EXPECT_EQ(pointer->GetArrow(), nullptr) << "the finger has gone";
    EXPECT_EQ(reportsOfFirstStep(), 0);
    touchNode(*screen->button("Button_b"));
    EXPECT_TRUE(screen->taps.empty()) << "input stays blocked";
    run(1.9f);
    EXPECT_EQ(reportsOfFirstStep(), 0);
    run(0.2f);
    EXPECT_EQ(reportsOfFirstStep(), 1);
    EXPECT_TRUE(weak.expired());
    EXPECT_NE(shown<GuideSpeakLayer>(), nullptr) << "the next step starts then";
}

TEST_F(GuideLayersTest, TheFingerAndTheBubblesKeepToTheScreensEdges) {
    useTable(groupOf(R"({"type": 2, "uiId": 9, "nodeName": "Button_a"})"));
    FixtureScreen* screen = openScreen(kPack, {"Button_a", "Button_b"});
    screen->button("Button_a")->setPosition(1100, 620);  // right edge, top tenth
    GuideManager::H_StartGuideGroup(60);
    GuideLayer* pointer = shown<GuideLayer>();
    ASSERT_NE(pointer, nullptr);
    ASSERT_NE(pointer->GetArrow(), nullptr);
    EXPECT_FLOAT_EQ(pointer->GetArrow()->getScaleX(), -0.6f);

    freshScene();
    useTable(groupOf(R"({"type": 2, "style": 3, "uiId": 9, "nodeName": ["Button_a", "Button_b"],
                          "text": ["t00004", "t00005"]})"));
    screen = openScreen(kPack, {"Button_a", "Button_b"});
    screen->button("Button_a")->setPosition(1100, 620);
    GuideManager::H_StartGuideGroup(60);
    pointer = shown<GuideLayer>();
    ASSERT_NE(pointer, nullptr);
    std::vector<engine::Scale9Sprite*> bubbles;
    std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
        if (auto* bubble = dynamic_cast<engine::Scale9Sprite*>(node)) {
            bubbles.push_back(bubble);
        }
        for (const auto& child : node->getChildren()) {
            collect(child.get());
        }
    };
    collect(pointer);
    ASSERT_EQ(bubbles.size(), 2u);
    // The first hangs below its target at the top and stands upright; the second stands above.
    EXPECT_LT(bubbles[0]->getPositionY(), 620);
    EXPECT_FLOAT_EQ(bubbles[0]->getRotation(), 0);
    EXPECT_GT(bubbles[1]->getPositionY(), 320);
    EXPECT_FLOAT_EQ(bubbles[1]->getRotation(), 180);
    EXPECT_EQ(pointer->GetArrow(), bubbles[1]);
}

// A pointer holds input only while its target can be touched: hidden, scaled to nothing, off the
// screen or under another dialog, it waits (no pause, no restriction, the finger hidden, every
// touch let through) and holds again, where the target now is, once the target can be touched.
TEST_F(GuideLayersTest, APointerWaitsWithoutHoldingWhileItsTargetCannotBeTouched) {
    useTable(groupOf(R"({"type": 2, "uiId": 9, "nodeName": "Button_a"})"));
    FixtureScreen* screen = openScreen(kPack, {"Button_a", "Button_b"});
    engine::ui::Button* target = screen->button("Button_a");
    GuideManager::H_StartGuideGroup(60);
    GuideLayer* pointer = shown<GuideLayer>();
    ASSERT_NE(pointer, nullptr);
    ASSERT_TRUE(pointer->IsHolding());

    struct Case {
        const char* what;
        std::function<void()> hide, show;
    };
    engine::Ptr<FixtureScreen> cover;
    const Case cases[] = {
        {"hidden", [&] { target->setVisible(false); }, [&] { target->setVisible(true); }},
        {"scaled to nothing", [&] { target->setScale(0); }, [&] { target->setScale(1); }},
        {"off the screen", [&] { target->setPositionX(-400); }, [&] { target->setPositionX(900); }},
        {"under a dialog",
         [&] {
             cover = engine::make<FixtureScreen>(td::UIModule::Mail,
                                                 std::vector<std::string>{"Button_c"});
             scene->addChild(cover, td::toInt(td::ZORDER::Min));
         },
         [&] { cover->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hide();
        run(0.1f);
        EXPECT_FALSE(pointer->IsHolding());
        EXPECT_EQ(game->GetPauseCount(), 0);
        EXPECT_EQ(g_MC().GetOnlyEnableName(), "");
        EXPECT_FALSE(pointer->GetArrow()->isVisible());
        if (cover && cover->getParent()) {
            touchNode(*cover->button("Button_c"));
            EXPECT_EQ(cover->taps, std::vector<std::string>{"Button_c"})
                << "the touch reaches the dialog";
        }
        c.show();
        run(0.1f);
        EXPECT_TRUE(pointer->IsHolding());
        EXPECT_EQ(game->GetPauseCount(), 1);
        EXPECT_EQ(g_MC().GetOnlyEnableName(), "Button_a");
        EXPECT_TRUE(pointer->GetArrow()->isVisible());
    }
    // It stands where the target now is; the tap there ends the step.
    EXPECT_NEAR(pointer->GetTouchArea().getMidX(), centreOf(*target).x, 1);
    EXPECT_EQ(reportsOfFirstStep(), 0);
    touchNode(*target);
    EXPECT_EQ(reportsOfFirstStep(), 1);
}

// A target that never can be touched ends its step with a log line after kGiveUpSeconds; a
// screen that leaves takes its pointer with it, and the step shows again on the next offer.
TEST_F(GuideLayersTest, APointerThatNeverCanBeTouchedEndsAndOneWhoseScreenLeavesWaitsForTheNext) {
    useTable(groupOf(R"({"type": 2, "uiId": 9, "nodeName": "Button_a"})"));
    FixtureScreen* screen = openScreen(kPack, {"Button_a", "Button_b"});
    screen->button("Button_a")->setVisible(false);
    const std::size_t givenUp = guide()->GetStepsGivenUp().size();
    GuideManager::H_StartGuideGroup(60);
    ASSERT_NE(shown<GuideLayer>(), nullptr);
    EXPECT_EQ(game->GetPauseCount(), 0);
    engine::log::Capture capture;
    run(GuideLayer::kGiveUpSeconds - 1);
    EXPECT_EQ(reportsOfFirstStep(), 0);
    run(1.5f);
    EXPECT_EQ(reportsOfFirstStep(), 1);
    EXPECT_EQ(capture.count(engine::LogLevel::Warn), 1u);
    ASSERT_EQ(guide()->GetStepsGivenUp().size(), givenUp + 1);
    EXPECT_EQ(guide()->GetStepsGivenUp().back(), "guide 60 step 1 at \"Button_a\" of screen 9");
    EXPECT_EQ(shown<GuideLayer>(), nullptr);
    EXPECT_NE(shown<GuideSpeakLayer>(), nullptr) << "the group goes on";

    freshScene();
    screen = openScreen(kPack, {"Button_a", "Button_b"});
    GuideManager::H_StartGuideGroup(60);
    ASSERT_NE(shown<GuideLayer>(), nullptr);
    screen->removeFromParent();
    run(0.1f);
    EXPECT_EQ(shown<GuideLayer>(), nullptr);
    EXPECT_EQ(game->GetPauseCount(), 0);
    EXPECT_EQ(g_MC().GetOnlyEnableName(), "");
    EXPECT_EQ(guide()->GetCurGuideIdx(), 1) << "the step waits";
    screen = openScreen(kPack, {"Button_a", "Button_b"});
    ASSERT_NE(shown<GuideLayer>(), nullptr);
    EXPECT_TRUE(shown<GuideLayer>()->IsHolding());
    touchNode(*screen->button("Button_a"));
    EXPECT_EQ(reportsOfFirstStep(), 1);
}

// The speech box stands low on the screen, unless the dialog on top has its controls there (a
// sign-in's claim button): then it stands high, over less of it.
TEST_F(GuideLayersTest, TheSpeechBoxLeavesTheDialogsControlsReadable) {
    useTable(groupOf(R"({"type": 1, "content": "wo00050", "icon": "UI/touxiang/dialog/5.png"})"));
    const auto boxBottom = [this]() -> float {
        GuideSpeakLayer* speech = shown<GuideSpeakLayer>();
        EXPECT_NE(speech, nullptr);
        engine::Node* box = speech ? speech->GetBox() : nullptr;
        return box ? box->getParent()->convertToWorldSpace(box->getPosition()).y : -1;
    };
    GuideManager::H_StartGuideGroup(60);
    const float usual = boxBottom();
    EXPECT_LT(usual, 320);

    freshScene();
    FixtureScreen* screen = openScreen(kPack, {"Button_a", "Button_b"});
    screen->button("Button_a")->setPosition(300, 200);  // where the box stands
    screen->button("Button_b")->setPosition(600, 200);
    GuideManager::H_StartGuideGroup(60);
    EXPECT_GT(boxBottom(), 320);
}

TEST_F(GuideLayersTest, TheSlidingFingerTravelsToItsDestinationAndBack) {
    useTable(groupOf(R"({"type": 2, "style": 4, "uiId": 9, "nodeName": "Button_a",
                          "toNodeName": "Button_b"})"));
    FixtureScreen* screen = openScreen(kPack, {"Button_a", "Button_b"});
    GuideManager::H_StartGuideGroup(60);
    GuideLayer* pointer = shown<GuideLayer>();
    ASSERT_NE(pointer, nullptr);
    engine::Node* finger = pointer->GetArrow();
    ASSERT_NE(finger, nullptr);
    const float start = finger->getPositionX();
    float furthest = start;
    for (int i = 0; i < 360; ++i) {  // the finger's tap, then a second of travel
        run(1.f / 60);
        furthest = std::max(furthest, finger->getPositionX());
    }
    EXPECT_NEAR(furthest, screen->button("Button_b")->getPositionX(), 2);
    // A slide without destination only points.
    freshScene();
    useTable(groupOf(R"({"type": 2, "style": 4, "uiId": 9, "nodeName": "Button_a",
                          "toNodeName": "Button_nowhere"})"));
    openScreen(kPack, {"Button_a", "Button_b"});
    GuideManager::H_StartGuideGroup(60);
    ASSERT_NE(shown<GuideLayer>(), nullptr);
    run(1);
    EXPECT_FLOAT_EQ(shown<GuideLayer>()->GetArrow()->getPositionX(), start);
}

TEST_F(GuideLayersTest, TheTypewriterEndsEachStageOnACharacter) {
    const std::string mixed = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80!";  // a é 中 😀 !
    std::vector<std::string> stages;
    for (std::size_t index = 1;;) {
        auto next = GuideSpeakLayer::GetString(mixed, index);
        if (!next) {
            break;
        }
        stages.push_back(next->first);
        index = next->second;
    }
    EXPECT_EQ(stages, (std::vector<std::string>{"a", "a\xC3\xA9", "a\xC3\xA9\xE4\xB8\xAD",
                                                "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", mixed}));
    // A byte that starts no character counts as one.
    auto stray = GuideSpeakLayer::GetString("\x80x", 1);
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->first, "\x80");
    EXPECT_EQ(stray->second, 2u);
    EXPECT_FALSE(GuideSpeakLayer::GetString("abc", 4));

    // On screen: one character every 0.02 s (a key without text shows itself: "abc").
    useTable(groupOf(R"({"type": 1, "content": "abc", "icon": "UI/touxiang/dialog/5.png"})"));
    GuideManager::H_StartGuideGroup(60);
    GuideSpeakLayer* speech = shown<GuideSpeakLayer>();
    ASSERT_NE(speech, nullptr);
    std::vector<std::string> shownTexts;
    for (int i = 0; i < 4; ++i) {
        engine::Director::getInstance()->mainLoop(0.021f);
        shownTexts.push_back(speech->GetShownText());
    }
    EXPECT_EQ(shownTexts, (std::vector<std::string>{"a", "ab", "abc", "abc"}));
    EXPECT_TRUE(speech->IsShowAll());
}

TEST_F(GuideLayersTest, ATapShowsTheWholeLineAndTheNextEndsTheStep) {
    useTable(groupOf(R"({"type": 1, "content": "wo00050", "icon": "UI/touxiang/dialog/5.png"})"));
    GuideManager::H_StartGuideGroup(60);
    GuideSpeakLayer* speech = shown<GuideSpeakLayer>();
    ASSERT_NE(speech, nullptr);
    EXPECT_EQ(game->GetPauseCount(), 1);
    run(0.05f);
    touch({568, 320});
    EXPECT_EQ(speech->GetShownText(), g_LM().getBy("wo00050"));
    EXPECT_TRUE(speech->IsShowAll());
    touch({568, 320});
    touch({568, 320});  // a double tap ends one step
    EXPECT_EQ(reportsOfFirstStep(), 0);
    run(0.12f);
    EXPECT_EQ(reportsOfFirstStep(), 1);
    // The name defaults to the adviser's.
    GuideSpeakLayer* next = shown<GuideSpeakLayer>();
    ASSERT_NE(next, nullptr);
    bool adviser = false;
    std::function<void(engine::Node*)> find = [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node)) {
            adviser = adviser || label->getString() == g_LM().getBy("gd00001") + ":";
        }
        for (const auto& child : node->getChildren()) {
            find(child.get());
        }
    };
    find(next);
    EXPECT_TRUE(adviser);
}

TEST_F(GuideLayersTest, TwoSpeechesInARowKeepTheScenePausedWithoutAGap) {
    useTable(groupOf(R"({"type": 1, "content": "a", "icon": "UI/touxiang/dialog/5.png"})"));
    GuideManager::H_StartGuideGroup(60);
    run(0.1f);
    touch({568, 320});
    int lowest = game->GetPauseCount();
    for (int i = 0; i < 20; ++i) {
        run(1.f / 60);
        lowest = std::min(lowest, game->GetPauseCount());
    }
    EXPECT_EQ(reportsOfFirstStep(), 1);
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(childrenOf<GuideSpeakLayer>().size(), 1u);
    run(0.2f);
    touch({568, 320});
    touch({568, 320});
    run(0.2f);
    EXPECT_EQ(game->GetPauseCount(), 0);
    EXPECT_FALSE(guide()->IsGuiding());
}

TEST_F(GuideLayersTest, AHighlightGrowsBeforeTapsCountAndAMissingTargetStillEnds) {
    // Only a highlight: taps are ignored while it grows, then one ends the step.
    useTable(groupOf(R"({"type": 1, "uiId": 9, "nodeName": "Button_a", "color": 2})"));
    openScreen(kPack, {"Button_a"});
    GuideManager::H_StartGuideGroup(60);
    GuideSpeakLayer* speech = shown<GuideSpeakLayer>();
    ASSERT_NE(speech, nullptr);
    ASSERT_NE(speech->GetFrame(), nullptr);
    EXPECT_EQ(speech->GetFrame()->getColor(), (engine::Color3B{255, 80, 80}));
    EXPECT_EQ(speech->GetBox(), nullptr);
    run(0.5f);
    touch({568, 320});
    run(0.2f);
    EXPECT_EQ(reportsOfFirstStep(), 0);
    run(0.3f);
    touch({568, 320});
    run(0.15f);
    EXPECT_EQ(reportsOfFirstStep(), 1);

    // The target is missing: the box shows without a highlight and ends on taps, once.
    freshScene();
    useTable(groupOf(R"({"type": 1, "uiId": 9, "nodeName": "Button_z", "content": "wo00051",
                          "icon": "UI/touxiang/dialog/5.png"})"));
    openScreen(kPack, {"Button_a"});
    GuideManager::H_StartGuideGroup(60);
    speech = shown<GuideSpeakLayer>();
    ASSERT_NE(speech, nullptr);
    EXPECT_EQ(speech->GetFrame(), nullptr);
    ASSERT_NE(speech->GetBox(), nullptr);
    for (int i = 0; i < 4; ++i) {
        touch({568, 320});
        run(0.15f);
    }
    EXPECT_EQ(reportsOfFirstStep(), 1);
}

TEST_F(GuideLayersTest, TheTipCardsStylesAndTheirOneConfirm) {
    const float w = 1136, h = 640;
    // Soldier cards: centred, 360 apart.
    useTable(
        groupOf(R"({"type": 3, "style": 1, "title": "t00050", "image": ["301", "302", "303"]})"));
    GuideManager::H_StartGuideGroup(60);
    GuideTipsDlg* tip = shown<GuideTipsDlg>();
    ASSERT_NE(tip, nullptr);
    std::vector<float> centres;
    for (const auto& child : tip->GetPanel()->getChildren()) {
        if (child->getName() == "SoldierTip") {
            centres.push_back(child->getPositionX());
        }
    }
    EXPECT_EQ(centres, (std::vector<float>{w / 2 - 360, w / 2, w / 2 + 360}));
    EXPECT_EQ(tip->GetConfirmButton()->getPosition(), (engine::Vec2{w / 2, h / 2 - 205}));

    // Title and pictures: the card fits its pictures; the text's pairs make its lines.
    struct Case {
        std::string images;
        float width;
        std::vector<float> pictureCentres;
        const char* content;
        int richLines;
    };
    const Case cases[] = {
        {R"(["UI/tips/mode_fangong"])", 2 * 25 + 420, {235}, "t00016", 2},  // 4 pieces
        {R"(["UI/tips/mode_fangong", "UI/tips/soldier_101"])",
         2 * 25 + 12 + 420 + 260,
         {25 + 170, 25 + 3 * 170 + 12},
         "a#b#c",
         1},
        {R"(["UI/tips/mode_fangong"])", 470, {235}, "t00010", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        freshScene();
        useTable(groupOf(R"({"type": 3, "style": 3, "title": "t00049", "content": ")" +
                         std::string(c.content) + R"(", "image": )" + c.images + "}"));
        GuideManager::H_StartGuideGroup(60);
        tip = shown<GuideTipsDlg>();
        ASSERT_NE(tip, nullptr);
        engine::Node* card = tip->GetCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getContentSize(), (engine::Size{c.width, 470}));
        std::vector<float> pictures;
        int lines = 0;
        for (const auto& child : card->getChildren()) {
            if (dynamic_cast<engine::Sprite*>(child.get()) && child->getPositionY() == 75) {
                pictures.push_back(child->getPositionX());
            }
            lines += dynamic_cast<engine::ui::RichText*>(child.get()) != nullptr;
        }
        EXPECT_EQ(pictures, c.pictureCentres);
        EXPECT_EQ(lines, c.richLines);
        EXPECT_NE(card->getChildByName("Image_title"), nullptr);
    }

    // The own layout: one key fills "Text_1" only.
    freshScene();
    useTable(groupOf(R"({"type": 3, "style": 4, "layout": "TipBoss2", "title": "t00058",
                          "content": "t00067"})"));
    GuideManager::H_StartGuideGroup(60);
    tip = shown<GuideTipsDlg>();
    ASSERT_NE(tip, nullptr);
    auto text = [&](const char* name) {
        auto* node = engine::ui::LayoutLoader::find<engine::ui::Text>(*tip->GetCard(), name);
        return node ? node->getString() : std::string("?");
    };
    EXPECT_EQ(text("Text_1"), g_LM().getBy("t00067"));
    EXPECT_EQ(text("Text_2"), "");
    EXPECT_EQ(tip->GetConfirmButton()->getName(), "Button_yes");
}

TEST_F(GuideLayersTest, TheConfirmWorksWithTheButtonsSwitchedOffAndReportsOnce) {
    for (const char* style : {"3", "2", "9"}) {  // a card, and styles no builder knows
        SCOPED_TRACE(style);
        freshScene();
        useTable(groupOf(std::string(R"({"type": 3, "style": )") + style +
                         R"(, "title": "t00050", "content": "t00010",
                         "image": ["UI/tips/unlock_arena"], "enableUI": false})"));
        GuideManager::H_StartGuideGroup(60);
        EXPECT_FALSE(g_MC().GetEnableUI());
        GuideTipsDlg* tip = shown<GuideTipsDlg>();
        ASSERT_NE(tip, nullptr);
        ASSERT_NE(tip->GetConfirmButton(), nullptr);
        EXPECT_EQ(game->GetPauseCount(), 1);
        run(0.7f);        // the entry animation
        touch({30, 30});  // outside the card: nothing
        EXPECT_EQ(reportsOfFirstStep(), 0);
        touchNode(*tip->GetConfirmButton());
        touchNode(*tip->GetConfirmButton());
        EXPECT_EQ(reportsOfFirstStep(), 1);
        EXPECT_EQ(game->GetPauseCount(), 1) << "the next step's speech holds its own pause";
        engine::WeakPtr<engine::Node> weak = tip->getPtr();
        run(0.5f);
        EXPECT_TRUE(weak.expired()) << "closed 0.1 s later, after its shrink";
    }
}

TEST_F(GuideLayersTest, TheWeakHintLetsEveryTouchThroughAndReportsOnce) {
    useTable(groupOf(R"({"type": 4, "style": 1, "uiId": 9, "nodeName": "Button_a", "delay": 2})"));
    FixtureScreen* screen = openScreen(kPack, {"Button_a", "Button_b"});
    GuideManager::H_StartGuideGroup(60, GuideManager::kWeakPriority);
    GuideWeakLayer* hint = shown<GuideWeakLayer>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(game->GetPauseCount(), 0);
    const engine::Vec2 target = centreOf(*screen->button("Button_a"));
    EXPECT_NEAR(hint->GetHintPoint().x, target.x, 0.01);
    EXPECT_NEAR(hint->GetHintPoint().y, target.y, 0.01);
    touchNode(*screen->button("Button_b"));
    touchNode(*screen->button("Button_a"));
    EXPECT_EQ(screen->taps, (std::vector<std::string>{"Button_b", "Button_a"}));
    EXPECT_EQ(hint->GetFinger(), nullptr);
    run(1.9f);
    EXPECT_EQ(reportsOfFirstStep(), 0);
    run(0.2f);
    EXPECT_EQ(reportsOfFirstStep(), 1);

    // A screen without the node: nothing shows and the step waits.
    freshScene();
    useTable(groupOf(R"({"type": 4, "style": 1, "uiId": 9, "nodeName": "Button_a"})"));
    openScreen(kPack, {"Button_b"});
    GuideManager::H_StartGuideGroup(60, GuideManager::kWeakPriority);
    EXPECT_TRUE(childrenOf<GuideWeakLayer>().empty());
    EXPECT_EQ(guide()->GetCurGuideIdx(), 1);
}

}  // namespace
}  // namespace guidetest
