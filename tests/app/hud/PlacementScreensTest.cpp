// What is tested: the tutorial HUD in each reveal stage and the troop placements drawn to
// build/.../placement-screens/NAME.png to be looked at: the placement with the soldier tab and
// a chosen unit, the hero tab, a drag of a placed unit under way, and the fixed-slot trial
// placement with a soldier's figure under the finger.
#include "PlacementFixture.h"

#include "app/actor/Actor.h"
#include "app/layers/battle/BattleUIGuideLayer.h"
#include "app/layers/battle/TrialPaibingUILayer.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hudtest {
namespace {

class PlacementScreensTest : public PlacementTest {
protected:
    void SetUp() override {
        PlacementTest::SetUp();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UI/battle/battle.plist");
        folder = testsupport::binaryDir() / "placement-screens";
        std::filesystem::create_directories(folder);
    }
    void shoot(const std::string& name) {
        const std::filesystem::path png = folder / (name + ".png");
        ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 2000u);
    }
    std::filesystem::path folder;
};

TEST_F(PlacementScreensTest, TheTutorialHudIsDrawnInEachStage) {
    BattleScene* scene = startBattle(1000);
    ASSERT_NE(dynamic_cast<BattleUIGuideLayer*>(scene->GetUILayer()), nullptr);
    shoot("guide_0_held_back");
    td::dispatchEvent(td::GUIDE_UI);
    tick(3.f);  // the force caption is up
    shoot("guide_1_force");
    tick(4.5f);  // the population caption
    shoot("guide_1_population");
    tick(2.f);  // stage 2: deploy button 1 in the middle
    shoot("guide_2_first_button");
    tick(2.75f + 3.f);  // stage 3: the others rising
    shoot("guide_3_other_buttons");
    tick(1.f);
    td::dispatchEvent(td::GUIDE_HERO);
    tick(1.f);
    shoot("guide_done");
}

TEST_F(PlacementScreensTest, ThePlacementsAreDrawn) {
    PaibingUILayer* layer = enterDuel({}, {{101, 150, 112}});
    ASSERT_NE(layer, nullptr);
    choose(*layer, 1);
    layer->DoFocus(screenOf(tilePoint(true, 4)));
    tick(0.2f);
    shoot("placement_soldiers");
    layer->ChooseHeroTab();
    choose(*layer, 3);  // 1100
    layer->DoFocus(screenOf(tilePoint(true, 8)));
    tick(0.2f);
    shoot("placement_heroes");
    // A placed unit dragged over a blocked tile: hidden until it is let go.
    Actor* unit = layer->GetPlacedUnits().at(0);
    engine::EventDispatcher* input = director->getEventDispatcher();
    const engine::Vec2 grip = screenOf(unit->getPosition() + engine::Vec2{0, 10});
    input->dispatchTouchBegan(7, grip);
    input->dispatchTouchMoved(7, screenOf(tilePoint(true, 14) + engine::Vec2{0, 10}));
    tick(0.1f);
    shoot("placement_drag");
    input->dispatchTouchEnded(7, screenOf(tilePoint(true, 14) + engine::Vec2{0, 10}));

    // The fixed-slot trial placement over the same map, a soldier dragged from its slot.
    layer->Close();
    auto trial = TrialPaibingUILayer::create();
    director->getRunningScene()->addChild(trial, 101);
    frameOnce();
    ASSERT_TRUE(trial->CreateActor(101, tilePoint(true, 2)));
    engine::ui::ImageView* slot = trial->GetSlot(2);
    const engine::Vec2 from = slot->convertToWorldSpace(
        {slot->getContentSize().width / 2, slot->getContentSize().height / 2});
    const engine::Vec2 over{560, 470};  // above the panel
    input->dispatchTouchBegan(8, from);
    input->dispatchTouchMoved(8, over);
    tick(0.1f);
    shoot("trial_slots");
    input->dispatchTouchEnded(8, over);
}

}  // namespace
}  // namespace hudtest
