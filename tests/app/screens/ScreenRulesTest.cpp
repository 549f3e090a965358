// What the screen check calls a fault, on small screens made for each: a text outside its wrap
// box, off the screen, on another text or run into it, covered by a picture, standing on no
// panel; a control something covers; a stand-in picture; a see-through panel; and the texts no
// screen may show (codes, markup, placeholders, another language's characters). A screen without
// any of them passes.
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "support/ScreenCheck.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using engine::Ptr;

// The tests share a scene with a full-screen layer behind and, in front, a window whose opaque
// panel covers x 200 to 900 and y 70 to 570. A text placed inside that area stands on the panel.
// Only the subtree of front is searched for faults.
class ScreenRulesTest : public ::testing::Test {
protected:
    // Also called by hand for each case of EachFaultIsFoundAndNamed, so it must be able to run
    // repeatedly: the reset drops the earlier scene before a new one is built.
    void SetUp() override {
        engine::Director::reset();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        // Another screen below, and the window in front on its opaque panel.
        scene->addChild(engine::LayerColor::create({40, 90, 40, 255}), -1);
        front = engine::Layer::create();
        front->setName("Front");
        scene->addChild(front);
        panel = engine::LayerColor::create({20, 20, 30, 255}, 700, 500);
        panel->setPosition(200, 70);
        front->addChild(panel);
    }
    void TearDown() override { engine::Director::reset(); }

    // The anchor is the middle of the left edge, so `at` says where the text begins. Order 5 puts
    // it over the panel, and the covers in the cases below use 6 to lie over it.
    Ptr<engine::Label> text(const std::string& string, engine::Vec2 at, engine::Node* parent = nullptr) {
        auto label = engine::Label::createWithTTF(string, "fonts/DejaVuSans.ttf", 20);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(at);
        (parent ? parent : front.get())->addChild(label, 5);
        return label;
    }
    /// The faults after a frame.
    std::vector<std::string> faults() {
        // One frame runs first, so that the nodes are laid out and drawn as a player would see
        // them before they are searched.
        engine::Director::getInstance()->mainLoop(1.f / 60);
        return testsupport::FindScreenFaults(*front);
    }
    static std::string joined(const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& line : lines) {
            all += line + "\n";
        }
        return all;
    }

    Ptr<engine::Scene> scene;
    Ptr<engine::Layer> front;
    Ptr<engine::LayerColor> panel;
};

// The counterpart of the fault cases: comparing with an empty list makes a false alarm fail here
// and prints what was reported.
TEST_F(ScreenRulesTest, AScreenWithoutFaultsPasses) {
    text("Mission goal: hold the bridge", {240, 500});
    text("Recommended power: 500", {240, 460});
    auto ok = engine::ui::Button::create("UI/button/lvse1_duan_button.png");
    ok->setName("Button_ok");
    ok->setTitleText("OK");
    ok->setPosition({550, 150});
    front->addChild(ok, 5);
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(ScreenRulesTest, EachFaultIsFoundAndNamed) {
    struct Case {
        const char* fault;  ///< what the line must say
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a text runs outside its box",
         [&] {
             auto label = text("Shadow Marches of the far North", {240, 500});
             label->setDimensions(200, 24);  // one line high: the wrapped second line is out
         }},
        {"a text runs off the screen", [&] { text("Far to the right edge", {1060, 300}); }},
        {"texts overlap", [&] {
             // The second text begins 20 to the right of the first and 2 higher, well inside it.
             text("Gold: 300", {240, 300});
             text("Gain: 50", {260, 302});
         }},
        {"texts run together", [&] {
             // The frame lays the name out, so its width is known; the next text then starts
             // exactly where the name ends, touching it without overlapping.
             auto bob = text("Bob", {240, 300});
             engine::Director::getInstance()->mainLoop(1.f / 60);
             text("took the city", {240 + bob->getContentSize().width, 300});
         }},
        {"a text is covered", [&] {
             text("Level up", {240, 300});
             // Covers x 250 to 310 and y 280 to 320, over the text that begins at x 240 on the
             // middle line y 300.
             auto badge = engine::LayerColor::create({200, 40, 40, 255}, 60, 40);
             badge->setPosition(250, 280);
             front->addChild(badge, 6);
         }},
        {"a text stands on no panel", [&] { text("Floating words", {40, 300}); }},
        {"a control is covered: Front/Button_go", [&] {
             auto go = engine::ui::Button::create("UI/button/lvse1_duan_button.png");
             go->setName("Button_go");
             go->setPosition({550, 150});
             front->addChild(go, 5);
             // The 30 x 30 square from (535, 135) has its centre at (550, 150), the button's own
             // position.
             auto spark = engine::LayerColor::create({255, 255, 200, 255}, 30, 30);
             spark->setPosition(535, 135);
             front->addChild(spark, 6);
         }},
        {"a stand-in picture for", [&] {
             auto missing = engine::Sprite::create("UI/no/such/picture.png");
             missing->setPosition(550, 300);
             front->addChild(missing, 5);
         }},
        {"a panel is see-through", [&] {
             // The opaque panel is replaced by a picture of alpha 230 out of 255 over the same
             // area: 700 x 500 round (550, 320) is again x 200 to 900, y 70 to 570.
             panel->setVisible(false);
             engine::Image image(64, 64, {40, 40, 60, 230});
             auto glass = engine::Scale9Sprite::createWithSpriteFrame(
                 engine::SpriteFrame::fromTexture(std::make_shared<engine::Texture>(std::move(image))),
                 {20, 20, 24, 24});
             glass->setContentSize({700, 500});
             glass->setPosition(550, 320);
             front->addChild(glass);
         }},
        {"a text shows a raw text code a00221", [&] { text("a00221", {240, 300}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Starts the case on a fresh scene, so faults of the case before cannot count. The
        // functions reach front and panel through the fixture and so use the new ones.
        SetUp();
        c.make();
        const std::vector<std::string> found = faults();
        // Only the named fault is asked for; a case may raise others beside it.
        EXPECT_NE(joined(found).find(c.fault), std::string::npos) << joined(found);
    }
}

TEST_F(ScreenRulesTest, TextsNoScreenMayShow) {
    // The shown text and the exact fault expected, with "" for a text that passes. The pairs mark
    // the borders of the rules: "50% damage" is fine, "%d" is an unfilled placeholder.
    const std::pair<const char*, const char*> cases[] = {
        {"Claim", ""},
        {"Win within 200 seconds", ""},
        {"50% damage in a ring", ""},
        {"Level 3/5", ""},
        {"a00221", "a raw text code a00221"},
        {"Gain: errormsg12", "a raw text code errormsg12"},
        {"#color[0xff0000]red", "markup #color["},
        {"<b>bold</b>", "markup <b>"},
        {"No more than %d hero deaths", "an unfilled placeholder %d"},
        {"世界", "Chinese characters in English"},
        {"【Tess】", "Chinese characters in English"},
        {"2天 03:00:00", "Chinese characters in English"},
    };
    for (const auto& [shown, fault] : cases) {
        EXPECT_EQ(testsupport::TextContentFault(shown), fault) << shown;
    }
}

}  // namespace
