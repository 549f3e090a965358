// What is tested: how the guide's presentations look over a real screen: the first campaign
// battle (its map, its interface) under a speech on either side, a highlight with and without
// a line, a pointer on a map point, bubbles, a weak hint and the three tip cards the table uses,
// each drawn to build/.../guide-screens/NAME.png to be looked at.
// Setup: the guide fixture with drawing services; the battle scene of mission 1000 (won
// already, so its own guide group stays out of the pictures); each presentation from a
// one-step guide group of the test.
// Expected: every picture is written and shows its presentation. And the soldier group's steps
// on the strengthen hub (the one screen of the forced tutorial that is built) lead through it
// by taps on its nodes. And the tutorial battle's HUD bubbles (group 8010, step 2) close on a
// tap that presses nothing beneath them.
#include "app/GameDataManager.h"
#include "app/data/CityData.h"
#include "app/layers/GuideLayer.h"
#include "app/layers/GuideSpeakLayer.h"
#include "app/layers/GuideTipsDlg.h"
#include "app/layers/GuideWeakLayer.h"
#include "app/layers/ModuleRegistry.h"
#include "app/scenes/BattleScene.h"
#include "app/scenes/BattleModeScenes.h"
#include "app/layers/battle/Pipeline.h"
#include "app/utils/EventUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/ui/LayoutLoader.h"

#include "GuideFixture.h"

#include <filesystem>

namespace guidetest {
namespace {

struct Shot {
    const char* name;
    const char* step;
    std::function<void()> then;  ///< what the player does before the picture
    float seconds;
};

TEST_F(GuideTest, EachPresentationIsDrawnOverTheFirstBattle) {
    engine::installDrawingServices();
    // The HUD's sprite sheet, which the loading scene loads before a battle in play.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UI/battle/battle.plist");
    CityData won;
    won.missionId = 1000;
    model->UpdateCityData(won);
    ASSERT_TRUE(GameDataManager::GetInstance()->SetGameMap(1000));
    auto battle = BattleScene::create();
    ASSERT_TRUE(enterBattle(battle));

    const auto tap = [this] { touch({568, 320}); };
    const std::vector<Shot> shots = {
        {"speech_left", R"({"type": 1, "content": "wo00050", "icon": "UI/touxiang/dialog/5.png"})",
         tap, 0.2f},
        {"speech_right_enemy",
         R"({"type": 1, "content": "wo00053", "icon": "UI/touxiang/dialog/1.png", "style": 2,
             "name": "mo00050"})",
         tap, 0.2f},
        {"speech_highlight_red",
         R"({"type": 1, "content": "wo00051", "icon": "UI/touxiang/dialog/5.png", "uiId": 28,
             "pos": {"x": 700, "y": 620}, "size": {"width": 200, "height": 250}, "color": 2})",
         tap, 1.2f},
        {"highlight_only_green",
         R"({"type": 1, "uiId": 28, "pos": {"x": 500, "y": 560}, "size": {"width": 150,
             "height": 150}})",
         nullptr, 1},
        {"pointer_map_point",
         R"({"type": 2, "uiId": 28, "pos": {"x": 500, "y": 560}, "size": {"width": 150,
             "height": 150}})",
         nullptr, 0.8f},
        {"bubbles",
         R"({"type": 2, "style": 3, "uiId": 28, "pos": [{"x": 300, "y": 700}, {"x": 900,
             "y": 500}], "text": ["t00004", "t00005"]})",
         nullptr, 1},
        {"weak_hint", R"({"type": 4, "style": 1, "uiId": 28, "pos": {"x": 500, "y": 560}})",
         nullptr, 0.5f},
        {"tip_title_and_picture",
         R"({"type": 3, "style": 3, "title": "t00049", "content": "t00016",
             "image": ["UI/tips/mode_fangong"]})",
         nullptr, 0.8f},
        {"tip_plain_text",
         R"({"type": 3, "style": 3, "title": "t00049", "content": "t00011",
             "image": ["UI/tips/other_fangong"], "skeletons": [{"file":
             "UI_effect/UI_guanqiatubiao_02", "ani": "animation", "pos": {"x": 235, "y": 205}}]})",
         nullptr, 0.8f},
        {"tip_boss_layout",
         R"({"type": 3, "style": 4, "layout": "TipBoss1", "title": "t00058",
             "content": ["t00063", "t00064", "t00065", "t00066"]})",
         nullptr, 0.8f},
        {"tip_soldier_cards",
         R"({"type": 3, "style": 1, "title": "t00050", "image": ["301", "302"]})", nullptr, 0.8f},
    };
    const std::filesystem::path folder = testsupport::binaryDir() / "guide-screens";
    std::filesystem::create_directories(folder);
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        for (const auto& child : scene->getChildren()) {
            if (dynamic_cast<GuideLayer*>(child.get()) ||
                dynamic_cast<GuideSpeakLayer*>(child.get()) ||
                dynamic_cast<GuideTipsDlg*>(child.get()) ||
                dynamic_cast<GuideWeakLayer*>(child.get())) {
                child->removeFromParent();
            }
        }
        useTable(std::string(R"([{"id": 70, "steps": [)") + shot.step + "]}]");
        GuideManager::H_StartGuideGroup(70);
        ASSERT_TRUE(shown<GuideLayer>() || shown<GuideSpeakLayer>() || shown<GuideTipsDlg>() ||
                    shown<GuideWeakLayer>());
        run(0.1f);
        if (shot.then) {
            shot.then();
        }
        run(shot.seconds);
        const std::filesystem::path png = folder / (std::string(shot.name) + ".png");
        ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 2000u);
    }
}

TEST_F(GuideTest, TheSoldierGroupsHubStepsLeadThroughTheStrengthenHub) {
    engine::installDrawingServices();
    RegisterGameModules();
    testsupport::SetForcedTutorialOver(false);
    // Steps 2 and 10 of the forced tutorial's soldier group: its unit button, then its back.
    std::optional<config::GuideGroup> soldiers = config::GetGuideConfig(3);
    ASSERT_TRUE(soldiers);
    ASSERT_EQ(soldiers->steps.size(), 10u);
    config::GuideGroup hub;
    hub.steps = {soldiers->steps[1], soldiers->steps[9]};
    config::SetGuideConfig(config::GuideTable{{90, hub}});
    BaseDlg* strengthen = g_MC().OpenModule(td::UIModule::Strengthen);
    ASSERT_NE(strengthen, nullptr);
    GuideManager::H_StartGuideGroup(90);
    GuideLayer* pointer = shown<GuideLayer>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(g_MC().GetOnlyEnableName(), "Button_unit");
    run(0.8f);
    const std::filesystem::path folder = testsupport::binaryDir() / "guide-screens";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(engine::saveFrameAsPng((folder / "pointer_strengthen_hub.png").string()));

    auto* unit = engine::ui::LayoutLoader::find<engine::ui::Widget>(*strengthen, "Button_unit");
    auto* back = engine::ui::LayoutLoader::find<engine::ui::Widget>(*strengthen, "Button_back");
    ASSERT_TRUE(unit && back);
    touchNode(*back);  // outside the pointed area: swallowed
    EXPECT_EQ(guide()->GetCurGuideIdx(), 1);
    EXPECT_TRUE(g_MC().IsModuleShowing(td::UIModule::Strengthen));
    touchNode(*unit);
    EXPECT_EQ(guide()->GetCurGuideIdx(), 2);
    // The soldier camps open over the hub; the guide's next step here is the hub's back.
    ASSERT_TRUE(g_MC().IsModuleShowing(td::UIModule::Camp));
    td::dispatchEvent(td::CLOSE_MODULE, td::toInt(td::UIModule::Camp));
    run(0.2f);
    EXPECT_FALSE(g_MC().IsModuleShowing(td::UIModule::Camp));
    ASSERT_NE(shown<GuideLayer>(), nullptr);
    EXPECT_EQ(g_MC().GetOnlyEnableName(), "Button_back");
    touchNode(*back);
    EXPECT_FALSE(guide()->IsGuiding());
    EXPECT_FALSE(g_MC().IsModuleShowing(td::UIModule::Strengthen));
    EXPECT_EQ(guideEvents.back(), "end 90");
}


// Group 8010 of the tutorial battle, step 2: the bubbles over the HUD take every touch, and the
// tap that closes them presses nothing beneath, here a conveyor card of mission 8010.
TEST_F(GuideTest, TheTapThatClosesTheHudBubblesPressesNothingBeneath) {
    SoldierData soldier;
    soldier.role_id = 101;
    soldier.level = 1;
    soldier.star = 1;
    model->UpdateSoldierData(soldier);  // a kind for the conveyor to deal
    GameDataManager* battleData = GameDataManager::GetInstance();
    ASSERT_TRUE(battleData->SetGameMap(8010));
    auto battle = BattleGuideScene::create();
    ASSERT_TRUE(enterBattle(battle));
    run(3);  // the first cards come
    PipeSoldierButton* card = nullptr;
    std::function<void(engine::Node&)> findCard = [&](engine::Node& node) {
        if (auto* found = dynamic_cast<PipeSoldierButton*>(&node); found && !card) {
            card = found;
        }
        for (const auto& child : node.getChildren()) {
            findCard(*child);
        }
    };
    findCard(*battle);
    ASSERT_NE(card, nullptr);

    GuideManager::H_StartGuideGroup(8010);
    ASSERT_NE(shown<GuideSpeakLayer>(), nullptr);
    for (int i = 0; i < 10 && guide()->GetCurGuideIdx() == 1; ++i) {
        touch({568, 320});
        run(0.3f);
    }
    ASSERT_EQ(guide()->GetCurGuideIdx(), 2);
    GuideLayer* bubbles = shown<GuideLayer>();
    ASSERT_NE(bubbles, nullptr);
    ASSERT_EQ(bubbles->GetType(), GuideLayer::UIGuideType::Bubble);

    touchNode(*card);
    ASSERT_FALSE(guideEvents.empty());
    EXPECT_EQ(guideEvents.back(), "done 8010.2");
    EXPECT_EQ(shown<GuideLayer>(), nullptr);
    EXPECT_EQ(battleData->GetFocusNode(), nullptr) << "the card took the closing tap";
    touchNode(*card);
    EXPECT_NE(battleData->GetFocusNode(), nullptr) << "the next tap reaches the card";
}

}  // namespace
}  // namespace guidetest
