// The icon widgets: the flight of a reward icon to its counter, the tooltip bubble of a rich
// icon, and where a touch icon leads.
#include "DialogFixture.h"

#include "app/widgets/FlyIcon.h"
#include "app/widgets/RichIcon.h"
#include "app/widgets/TouchIcon.h"
#include "engine/render/Texture.h"

namespace {

using dialogtest::DialogTest;
using dialogtest::ModuleDlg;

/// A counter node named `name` at `at` on the scene.
engine::Node* counter(engine::Scene& scene, const std::string& name, engine::Vec2 at) {
    // The scene holds the node after this function returns, so the raw pointer stays valid until
    // the node is removed from the scene.
    auto node = engine::Node::create();
    node->setName(name);
    node->setPosition(at);
    scene.addChild(node);
    return node.get();
}

// The target is chosen from the item id, and its position comes back in world coordinates. When
// the counter is not there, the answer is nullopt, which Fly has to cope with.
TEST_F(DialogTest, AFlyIconFindsTheCounterOfItsKind) {
    struct Case {
        int id;
        const char* target;
    };
    const Case cases[] = {{20001, "icon_gold"},   {50003, "icon_strength"}, {50000, "icon_diamond"},
                          {1, "Button_op"},       {20002, "Button_head"},   {20000, "Button_pack"},
                          {80001, "Button_pack"}, {70000, "LivenessBar"}};
    // The panel is moved away from the origin so that a local position cannot pass for a world
    // position.
    auto panel = engine::Node::create();
    panel->setPosition(100, 100);
    scene->addChild(panel);
    float x = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto icon = FlyIcon::create(c.id);
        // The LivenessBar is looked up below this root, while the other counters stand directly on
        // the scene.
        icon->SetParentUIRoot(panel.get());
        EXPECT_EQ(icon->GetFlyPos(c.id), std::nullopt);
        if (c.id == 70000) {
            EXPECT_EQ(icon->GetFlyPos(c.id), std::nullopt);
            auto bar = engine::Node::create();
            bar->setName(c.target);
            bar->setPosition(x, 20);
            panel->addChild(bar);
            // For this last case x is 80, so the bar at (80, 20) in the panel must be reported at
            // (180, 120).
            EXPECT_EQ(icon->GetFlyPos(c.id), (engine::Vec2{100 + x, 120}));
        } else {
            counter(*scene, c.target, {x, 20});
            EXPECT_EQ(icon->GetFlyPos(c.id), (engine::Vec2{x, 20}));
        }
        // Each case gets another x and the old counter is removed. Two ids share Button_pack, and
        // a leftover node would break the check for nullopt.
        x += 10;
        scene->removeChildByName(c.target);
    }
}

// Fly returns the flight time plus 0.7 s. From 200 pixels away the flight would take 0.25 s and is
// raised to 0.5; from 1000 pixels it takes 1000 / 800 = 1.25 s.
TEST_F(DialogTest, AFlightTakesItsDistanceAt800PixelsASecondAndAtLeastHalfASecond) {
    counter(*scene, "icon_gold", {500, 600});
    struct Case {
        engine::Vec2 from;
        float flight;
    };
    for (const Case& c : {Case{{500, 400}, 0.5f}, Case{{500, -400}, 1.25f}}) {
        SCOPED_TRACE(c.flight);
        auto icon = FlyIcon::create(20001, {}, true);
        icon->setPosition(c.from);
        EXPECT_FLOAT_EQ(icon->Fly(), c.flight + 0.7f);
        EXPECT_EQ(icon->getParent(), scene);
        EXPECT_EQ(icon->getLocalZOrder(), td::toInt(td::ZORDER::Info));
        // A moment after the returned time the icon stands on the counter and is invisible, but it
        // is still on the scene. It removes itself only within the next 1.05 s.
        run(c.flight + 0.72f);
        EXPECT_NEAR(icon->getPositionX(), 500, 1e-3);
        EXPECT_NEAR(icon->getPositionY(), 600, 1e-3);
        EXPECT_EQ(icon->getOpacity(), 0);
        run(1.05f);
        EXPECT_EQ(icon->getParent(), nullptr);
    }
    // The icon with the end flag: the start sound, the flight sound held until the arrival,
    // then the arrival sound.
    const std::vector<std::string> sounds{"Sound/UI/collect_1.mp3", "Sound/UI/collect_2.mp3 (loop)",
                                          "Sound/UI/collect_3.mp3"};
    // Only the collect sounds are kept, so other effects cannot disturb the count. Two icons with
    // three sounds each make six, and the first three belong to the first icon.
    std::vector<std::string> flightSounds;
    for (const std::string& file : audio->effectsPlayed) {
        if (file.find("collect") != std::string::npos) {
            flightSounds.push_back(file);
        }
    }
    EXPECT_EQ(flightSounds.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(flightSounds.begin(), flightSounds.begin() + 3), sounds);
}

TEST_F(DialogTest, AnIconWithoutItsCounterBurstsWhereItIs) {
    auto icon = FlyIcon::create(20001, {}, true);
    icon->setPosition(300, 300);
    // Without a target the icon takes the shortest time, 0.5 + 0.7 s, and fades near its place, at
    // most 50 pixels to either side. It still removes itself afterwards, so no icon is left
    // behind.
    EXPECT_FLOAT_EQ(icon->Fly(), 1.2f);
    run(1.25f);
    EXPECT_EQ(icon->getOpacity(), 0);
    EXPECT_LE(std::abs(icon->getPositionX() - 300), 50);
    run(1.05f);
    EXPECT_EQ(icon->getParent(), nullptr);
}

// The bubble is a child of the scene, not of the icon, so the icon must take it down itself on
// every way a touch can end.
TEST_F(DialogTest, ARichIconShowsItsBubbleWhilePressed) {
    auto icon = RichIcon::create("UI/icon/item/20000.png", std::string("Hi"), 1);
    icon->setPosition(400, 300);
    scene->addChild(icon);
    auto* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(1, {400, 300});
    ASSERT_NE(icon->GetBubble(), nullptr);
    EXPECT_EQ(icon->GetBubble()->getContentSize(), (engine::Size{120, 80})) << "both minimums";
    // The bubble stands 60 above the icon's position at (400, 300).
    EXPECT_EQ(icon->GetBubble()->getPosition(), (engine::Vec2{400, 360}));
    EXPECT_EQ(icon->GetBubble()->getParent(), scene);
    input->dispatchTouchEnded(1, {400, 300});
    EXPECT_EQ(icon->GetBubble(), nullptr);
    // Only the icon is left. The count also catches a bubble that the icon has forgotten but that
    // is still on the scene.
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    input->dispatchTouchBegan(2, {400, 300});
    input->dispatchTouchCancelled(2, {400, 300});
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "a cancelled touch takes the bubble down";
    // A hidden icon must not react, although the touch falls on its place.
    icon->setVisible(false);
    input->dispatchTouchBegan(3, {400, 300});
    EXPECT_EQ(icon->GetBubble(), nullptr);
}

TEST_F(DialogTest, ATouchIconLeadsToSourcesDetailOrWeaponPage) {
    registerModule(td::UIModule::ItemDetail);
    registerModule(td::UIModule::WeaponUpgrade);
    model->SetBaseCampLevel(10);  // the weapon page opens from base level 6
    std::vector<int> sources;
    // The factory is a replaceable function shared by all touch icons. This one refers to the
    // local `sources`, so it has to be unset before the test ends.
    TouchIcon::ItemSourceFactory() = [&](int id) {
        sources.push_back(id);
        return engine::make<BaseDlg>();
    };
    struct Case {
        int id;
        std::optional<bool> showSource;
        std::optional<td::UIModule> opens;  ///< nothing: the sources
    };
    // For an ordinary item, `showSource` decides between the sources and the detail page, and
    // leaving it out means the sources. A gem goes to its detail page even when sources are asked
    // for, and a weapon goes to the weapon page either way.
    const Case cases[] = {
        {20000, {}, {}},
        {80001, true, td::UIModule::ItemDetail},  // a gem has no sources
        {20000, false, td::UIModule::ItemDetail},
        {1001, true, td::UIModule::WeaponUpgrade},
        {1001, false, td::UIModule::WeaponUpgrade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The modules and nodes of the previous case must go, or the list of showing modules and
        // the last child of the scene would belong to the wrong dialog.
        g_MC().ClearValue();
        scene->removeAllChildren();
        sources.clear();
        auto icon = TouchIcon::create(c.id, true, c.showSource);
        icon->setPosition(300, 300);
        scene->addChild(icon);
        touch({300, 300});
        if (!c.opens) {
            EXPECT_EQ(sources, std::vector<int>{c.id});
            continue;
        }
        ASSERT_EQ(g_MC().GetShowingModules(), std::vector<td::UIModule>{*c.opens});
        auto* dialog = dynamic_cast<ModuleDlg*>(scene->getChildren().back().get());
        ASSERT_NE(dialog, nullptr);
        // The page learns the item through its data: the detail page gets `itemId` with a show
        // type, the weapon page `weaponId` with a flag that it only informs.
        if (*c.opens == td::UIModule::ItemDetail) {
            EXPECT_EQ(dialog->data["itemId"].asNumber(), c.id);
            EXPECT_EQ(dialog->data["showType"].asNumber(), 2);
        } else {
            EXPECT_EQ(dialog->data["weaponId"].asNumber(), c.id);
            EXPECT_TRUE(dialog->data["infoOnly"].asBool());
        }
    }
    TouchIcon::ItemSourceFactory() = nullptr;
    // A gem's plain icon is its own picture, not the not-found box.
    auto gem = TouchIcon::create(80001);
    ASSERT_TRUE(gem->getTexture());
    EXPECT_NE(gem->getTexture()->name().find("gem/80001"), std::string::npos);
}

// Only vertical movement turns a tap into a drag, and what counts is how far the finger went, not
// where it was lifted: 25 px up and back opens nothing, while 80 px sideways still does. The limit
// lies somewhere between 8 and 25 px.
TEST_F(DialogTest, ATouchIconOpensNothingWhenDraggedOrBeforeTheTutorialEnds) {
    registerModule(td::UIModule::ItemDetail);
    auto icon = TouchIcon::create(20000, false, false);
    icon->setPosition(300, 300);
    scene->addChild(icon);
    auto* input = engine::Director::getInstance()->getEventDispatcher();
    struct Case {
        const char* what;
        std::vector<engine::Vec2> path;  ///< after the start at (300, 300)
        bool opens;
    };
    const Case cases[] = {
        {"25 px up and down", {{300, 325}, {300, 300}}, false},
        {"a long horizontal drag", {{380, 300}, {220, 300}, {300, 302}}, true},
        {"a small wobble", {{300, 308}, {300, 300}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_MC().ClearValue();
        input->dispatchTouchBegan(1, {300, 300});
        for (engine::Vec2 point : c.path) {
            input->dispatchTouchMoved(1, point);
        }
        input->dispatchTouchEnded(1, c.path.back());
        EXPECT_EQ(g_MC().IsModuleShowing(td::UIModule::ItemDetail), c.opens);
        if (c.opens) {
            // The dialog is closed so that the next case starts with nothing showing.
            g_MC().CloseTopModule();
        }
    }
    // Before the forced tutorial is over, even a still tap, which would open the page otherwise,
    // must do nothing.
    testsupport::SetForcedTutorialOver(false);
    touch({300, 300});
    EXPECT_FALSE(g_MC().IsModuleShowing(td::UIModule::ItemDetail));
}

}  // namespace
