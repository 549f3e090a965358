// What is tested: the runner's touch injector against the HUD (a tap on a named node, a drag to a
// map point, a tap on a map point), and the HUD drawn on a barracks, a conveyor, a defence and a
// resource map, with the cool-down box, the boss bar and the base-hit overlay, each to
// build/.../hud-screens/NAME.png to be looked at.
#include "HudFixture.h"

#include "app/layers/MessageBoxDlg.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/render/SpriteFrameCache.h"
#include "native/CGameTileMap.h"
#include "support/TestSupport.h"

#include "TouchInjector.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hudtest {
namespace {

class HudScreensTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UI/battle/battle.plist");
    }
    /// Touches that reach the bottom of the running scene, by where they ended.
    std::vector<engine::Vec2> watchGround() {
        auto ground = engine::EventListenerTouchOneByOne::create();
        ground->onTouchBegan = [](engine::Touch&, engine::EventTouch&) { return true; };
        ground->onTouchEnded = [this](engine::Touch& t, engine::EventTouch&) {
            ends.push_back(t.getLocation());
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            ground, director->getRunningScene());
        return ends;
    }
    std::vector<engine::Vec2> ends;
};

TEST_F(HudScreensTest, TheInjectorTapsNamedNodesAndMapPointsAsFingersDo) {
    // Stand-in deploy buttons that claim no touch, so the drag reaches the ground.
    BattleUILayer::Hooks().soldierButton = [](int) -> engine::Ptr<engine::Node> {
        return engine::make<FakeDeployButton>();
    };
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    runner::TouchInjector touches;
    EXPECT_FALSE(touches.TapNode("NoSuchNode"));
    ASSERT_TRUE(touches.TapNode("AccBtn"));
    EXPECT_TRUE(layer->IsAcc());
    ASSERT_TRUE(touches.TapNode("AccBtn"));
    EXPECT_FALSE(layer->IsAcc());

    watchGround();
    const engine::Vec2 point{300, 120};
    engine::Vec2 screen = battle()->GetGameMap()->convertToWorldSpace(point);
    ASSERT_TRUE(touches.TapMap(point));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_LT(ends[0].distance(screen), 0.01f);
    screen = battle()->GetGameMap()->convertToWorldSpace(point);  // a drag may pan the map
    ASSERT_TRUE(touches.DragToMap("SoldierBtn_1", point));
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_LT(ends[1].distance(screen), 0.01f);
}

TEST_F(HudScreensTest, TheHudIsDrawnOnEachKindOfMap) {
    struct Shot {
        const char* name;
        int mission;
        std::function<void(BattleUILayer&)> then;
    };
    const Shot shots[] = {
        {"barracks_boss_bar", scenetest::kTuiTa,
         [](BattleUILayer& layer) {
             td::dispatchEvent(td::UPDATE_BOSS_HP, 64);
             layer.ShowUIMessage("Tap the road to send the soldier");
             td::dispatchEvent(td::NEW_MONSTER_TIP);
         }},
        {"barracks_base_hit", scenetest::kTuiTa,
         [](BattleUILayer&) { td::dispatchEvent(td::UPDATE_HOME_HP); }},
        {"clear_cooldown_box", scenetest::kTuiTa,
         [](BattleUILayer& layer) { layer.ShowClearCDMsg(4001); }},
        {"conveyor", scenetest::kPipeline, nullptr},
        {"defence_waves", scenetest::kFangShou, nullptr},
        {"resource_meter", scenetest::kZiYuan, nullptr},
        {"countdown_warning", scenetest::kTimed, [](BattleUILayer& layer) { layer.SetTime(42); }},
    };
    const std::filesystem::path folder = testsupport::binaryDir() / "hud-screens";
    std::filesystem::create_directories(folder);
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        if (shot.mission == scenetest::kZiYuan) {
            battle()->SetBattleSeed(7);
            ASSERT_TRUE(battle()->SetGameMap(shot.mission));
            battle()->SetMaxNeedCount(td::ResourceType::ShiYou, 70);
            battle()->SetMaxNeedCount(td::ResourceType::ShuiJing, 40);
            auto scene = BattleScene::create();
            run(scene);
            for (int i = 0; i < 600 && !scene->IsEntered(); ++i) {
                frameOnce();
            }
            battle()->UpdateNeedResCount(td::ResourceType::ShiYou, 30);  // sends UPDATE_NEED_RES
        } else {
            startBattle(shot.mission);
        }
        auto* layer = dynamic_cast<BattleUILayer*>(
            static_cast<BattleScene*>(director->getRunningScene())->GetUILayer());
        ASSERT_NE(layer, nullptr);
        if (shot.then) {
            shot.then(*layer);
        }
        tick(1.f);
        const std::filesystem::path png = folder / (std::string(shot.name) + ".png");
        ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 2000u);
    }
}

}  // namespace
}  // namespace hudtest
