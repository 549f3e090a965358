// The battle runner's automatic player on the scene tests' lane: it builds, raises and sends
// only through the battle's controls (the ring menu, the upgrade picker, the deploy buttons and
// the conveyor's cards), by touches.
#include "app/GuideManager.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Camp.h"
#include "app/config/guide_config.h"
#include "app/layers/BaseDlg.h"
#include "app/layers/GuideLayer.h"
#include "app/layers/battle/Pipeline.h"
#include "app/layers/battle/SoldierButton.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiEnums.h"
#include "native/CGameTileMap.h"

#include "AutoPlayer.h"
#include "HudFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using hudtest::HudTest;

class AutoPlayerTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        for (std::string_view name : {td::ADD_SOLDIER_EVENT, td::CAMP_UPDATE_EVENT,
                                 td::BUIDING_MENU_EVENT, td::GUIDE_FINISHED}) {
            record(std::string(name));
        }
    }
    /// Decisions of the steady player every half second for `seconds`, the battle running.
    void play(runner::AutoPlayer& player, double seconds) {
        for (double end = now + seconds; now < end; now += runner::AutoPlayer::kDecisionGap) {
            player.Step(now);
            tick(float(runner::AutoPlayer::kDecisionGap));
        }
    }
    std::size_t count(std::string_view event, const std::string& key) {
        const std::vector<std::string>& list = received[std::string(event)];
        return std::size_t(std::count_if(list.begin(), list.end(), [&](const std::string& payload) {
            return td::toTable(payload).value_or(engine::Value()).has(key);
        }));
    }
    std::size_t taps() {  // a tap gave a deploy button the focus
        const std::vector<std::string>& list = received[std::string(td::GUIDE_FINISHED)];
        return std::size_t(std::count(list.begin(), list.end(),
                                      std::to_string(td::toInt(td::UIModule::BattleUI))));
    }

    double now = 0;
    std::vector<std::string> lines;
};

TEST_F(AutoPlayerTest, RaisesThroughThePickerBuildsThroughTheRingAndSendsByDragsAndTaps) {
    SoldierData owned;
    owned.role_id = 102;
    UserDataManager::GetInstance()->UpdateSoldierData(owned);
    startBattle(scenetest::kTuiTa);
    tick(1.5f);
    Camp* first = ActorManager::GetInstance()->FindCamp(1);
    Camp* second = ActorManager::GetInstance()->FindCamp(2);
    second->Lock(false);
    runner::AutoPlayer player("steady", [this](const std::string& line) { lines.push_back(line); });
    // Troops at their limit and force to spare: the force goes into the barracks.
    battle()->UpdateCurResCount(1000 - battle()->GetCurResCount());
    battle()->UpdateCurPopulation(battle()->GetMaxPopulation() - battle()->GetCurPopulation());
    play(player, 3);
    EXPECT_EQ(first->GetLevel(), 2);  // the arrow, then two taps on "btn_1"
    EXPECT_TRUE(second->IsBuild());   // a tap on the spot, then two on the ring's entry
    EXPECT_EQ(second->GetCampType(), 1);
    EXPECT_EQ(count(td::CAMP_UPDATE_EVENT, "upgrade"), 1u);
    EXPECT_EQ(count(td::CAMP_UPDATE_EVENT, "build"), 1u);
    EXPECT_GE(count(td::BUIDING_MENU_EVENT, "bType"), 1u);  // the ring was opened by a tap
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "barracks 1 raised to level 2") != lines.end());
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "barracks 2 built as type 1") != lines.end());

    // Room for troops: soldiers go out from both buttons, by a drag and by a tap on the button
    // and then on the map in turn.
    tick(1.5f);  // the new barracks finishes
    battle()->UpdateCurPopulation(-battle()->GetCurPopulation());
    play(player, 2);
    EXPECT_GE(received[std::string(td::ADD_SOLDIER_EVENT)].size(), 2u);
    EXPECT_GE(taps(), 1u);
    // No deploy button is left holding the focus (the hero may hold it: the player steers it).
    EXPECT_EQ(dynamic_cast<SoldierButton*>(battle()->GetFocusNode().get()), nullptr);
}

TEST_F(AutoPlayerTest, SendsTheConveyorsCards) {
    startBattle(scenetest::kPipeline);
    auto* belt = dynamic_cast<Pipeline*>(hud(static_cast<BattleScene*>(director->getRunningScene()))
                                             ->GetPipeline());
    ASSERT_NE(belt, nullptr);
    battle()->UpdateCurResCount(1000 - battle()->GetCurResCount());
    runner::AutoPlayer player("steady", [this](const std::string& line) { lines.push_back(line); });
    play(player, 8);
    const std::size_t sent = received[std::string(td::ADD_SOLDIER_EVENT)].size();
    EXPECT_GE(sent, 2u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "soldier 101 sent from the conveyor"),
              std::ptrdiff_t(sent));
}

// A guide pointer that no tap ends (a map point waiting for a soldier that no button sends) is a
// trap: the player notes it with its step, its target and a picture of the screen, and closes
// nothing. A pointer whose target cannot be touched is not tapped at all.
TEST_F(AutoPlayerTest, APointerNoTapEndsIsNotedWithItsStepTargetAndPictureNotClosed) {
    GuideManager::InstallLinks();
    config::SetGuideConfig(config::ReadGuideConfig(
        R"([{"id": 60, "steps": [{"type": 2, "uiId": 28, "pos": {"x": 300, "y": 300},
                                  "size": {"width": 150, "height": 150}}]}])",
        "test"));
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    tick(1.5f);
    GuideManager::H_StartGuideGroup(60);
    scene->CheckGuide();
    GuideLayer* pointer = nullptr;
    for (const auto& child : scene->getChildren()) {
        pointer = pointer ? pointer : dynamic_cast<GuideLayer*>(child.get());
    }
    ASSERT_NE(pointer, nullptr);
    ASSERT_TRUE(pointer->IsHolding());
    const testsupport::TempDir pictures;
    runner::AutoPlayer player("steady", [this](const std::string& line) { lines.push_back(line); });
    player.SetPictureDir(pictures.path().string());
    const int frames = runner::AutoPlayer::kGuideGap * (runner::AutoPlayer::kGuideGiveUp + 2);
    for (int i = 0; i < frames && !player.GetStuckPointer(); ++i) {
        EXPECT_TRUE(player.FollowGuide(scene));
        tick(1.f / 60);
    }
    ASSERT_TRUE(player.GetStuckPointer());
    const runner::AutoPlayer::StuckPointer& stuck = *player.GetStuckPointer();
    EXPECT_EQ(stuck.step, "guide 60 step 1");
    EXPECT_EQ(stuck.target, "map point (300, 300) of screen 28");
    EXPECT_TRUE(std::filesystem::exists(stuck.picture)) << stuck.picture;
    EXPECT_EQ(lines.back(), stuck.Describe());
    EXPECT_FALSE(pointer->IsDone()) << "the runner closes no pointer";
    EXPECT_EQ(GuideManager::GetInstance()->GetCurGuideIdx(), 1);

    // Under a dialog the pointer holds nothing and is not tapped: the player plays on.
    runner::AutoPlayer another("steady", [](const std::string&) {});
    auto cover = engine::make<BaseDlg>();
    scene->addChild(cover, td::toInt(td::ZORDER::Min) + 200);
    tick(1.f / 60);
    EXPECT_FALSE(pointer->IsHolding());
    EXPECT_FALSE(another.FollowGuide(scene));
    config::SetGuideConfig(std::nullopt);
}

// A pointer at a battle-map point under the HUD's bars (the hero panel over a wave marker) pans
// the map until the point stands in the open middle, as far as the map's edges allow; the
// finger follows it there.
TEST_F(AutoPlayerTest, APointerAtAMapPointUnderTheHudsBarsBringsItToTheMiddle) {
    GuideManager::InstallLinks();
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    tick(1.5f);
    native::CGameTileMap* map = battle()->GetGameMap();
    ASSERT_NE(map, nullptr);
    const engine::Size screen = director->getVisibleSize();
    // The map point now shown low on the screen, a fifth of the way in.
    const engine::Vec2 point = map->GetMapPosFromWorldPos({screen.width / 5, screen.height / 10});
    config::SetGuideConfig(config::ReadGuideConfig(
        R"([{"id": 60, "steps": [{"type": 2, "uiId": 28, "pos": {"x": )" +
            std::to_string(int(point.x)) + R"(, "y": )" + std::to_string(int(point.y)) + R"(}}]}])",
        "test"));
    GuideManager::H_StartGuideGroup(60);
    scene->CheckGuide();
    tick(2);
    const engine::Vec2 shown = map->convertToWorldSpace(engine::Vec2(int(point.x), int(point.y)));
    EXPECT_GT(shown.y, screen.height * 0.3f - 1) << "as far as the map's lower edge allows";
    GuideLayer* pointer = nullptr;
    for (const auto& child : scene->getChildren()) {
        pointer = pointer ? pointer : dynamic_cast<GuideLayer*>(child.get());
    }
    ASSERT_NE(pointer, nullptr);
    EXPECT_NEAR(pointer->GetTouchArea().getMidX(), shown.x, 1);
    EXPECT_NEAR(pointer->GetTouchArea().getMidY(), shown.y, 1);
    config::SetGuideConfig(std::nullopt);
}

}  // namespace
