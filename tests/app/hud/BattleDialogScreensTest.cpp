// What is drawn: the unit card over a selected soldier, the pause dialog on a campaign mission
// (with and without the advert's panel) and on an endless battle with its exit question, and an
// incoming-wave marker with its monster list beside the edge indicator with its own list, each
// to build/.../hud-screens/NAME.png to be looked at.
#include "HudFixture.h"

#include "app/layers/MessageBoxDlg.h"
#include "app/layers/battle/ActorDetailDlg.h"
#include "app/layers/battle/PauseDlg.h"
#include "app/layers/battle/TroopTip.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "native/CGameTileMap.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hudtest {
namespace {

class BattleDialogScreensTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UI/battle/battle.plist");
        folder = testsupport::binaryDir() / "hud-screens";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        td::ShowAds = true;
        director->resume();
        director->setOwnPause(false);
        HudTest::TearDown();
    }
    void shoot(const std::string& name) {
        frameOnce();
        const std::filesystem::path png = folder / (name + ".png");
        ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 2000u);
    }
    TroopTip* firstTip() const {
        for (const auto& child : battle()->GetGameMap()->getChildren()) {
            if (auto* tip = dynamic_cast<TroopTip*>(child.get())) {
                return tip;
            }
        }
        return nullptr;
    }
    std::filesystem::path folder;
};

TEST_F(BattleDialogScreensTest, TheUnitCardOverASelectedSoldier) {
    startBattle(scenetest::kZiYuan);
    ActorData record = soldierRecord(101);
    record.name = "Swordsman";
    record.profile = "Stands in the front line#Cheap and quick to train";
    std::shared_ptr<Actor> soldier = spawnRecord(record, {300, 112});
    battle()->SetFocusNode(soldier);
    soldier->SetCurHp(70);
    tick(0.2f);
    shoot("unit_card");
}

TEST_F(BattleDialogScreensTest, ThePauseDialogInEachLayout) {
    td::ShowAds = false;
    BattleScene* scene = startBattle(scenetest::kStars);
    battle()->UpdateStarCondition(td::StarLevel::KILL_ENEMY, 3);
    touchNode(*hud(scene)->GetPauseButton());
    shoot("pause_campaign");

    for (const auto& child : director->getRunningScene()->getChildren()) {
        if (auto* dlg = dynamic_cast<PauseDlg*>(child.get())) {
            dlg->OnContinue();
            break;
        }
    }
    td::ShowAds = true;
    touchNode(*hud(scene)->GetPauseButton());
    shoot("pause_campaign_advert");
}

TEST_F(BattleDialogScreensTest, ThePauseDialogOnARobberyAndTheEndlessExitQuestion) {
    td::ShowAds = false;
    BattleScene* scene = startBattle(scenetest::kRob);
    touchNode(*hud(scene)->GetPauseButton());
    shoot("pause_robbery");

    battle()->SetEndlessMaxWave(12);
    scene = startBattle(scenetest::kEndless);
    touchNode(*hud(scene)->GetPauseButton());
    PauseDlg* dlg = nullptr;
    for (const auto& child : director->getRunningScene()->getChildren()) {
        if (auto* found = dynamic_cast<PauseDlg*>(child.get())) {
            dlg = found;
        }
    }
    ASSERT_NE(dlg, nullptr);
    dlg->OnExit();
    shoot("pause_endless_exit");
    battle()->SetEndlessMaxWave(0);
}

TEST_F(BattleDialogScreensTest, AMarkerWithItsListAndTheEdgeIndicatorWithItsList) {
    startBattle(scenetest::kStars);
    tick(4.f);
    TroopTip* tip = firstTip();
    ASSERT_NE(tip, nullptr);
    native::CGameTileMap* map = battle()->GetGameMap();
    const engine::Size screen = director->getVisibleSize();
    // The camera moved so that the marker stands at `at` on the screen.
    auto lookAt = [&](engine::Vec2 at) {
        map->setPosition(map->getPosition() + (at - tip->GetScreenPoint()));
        tick(0.1f);
    };
    lookAt({screen.width * 0.6f, screen.height * 0.5f});
    tip->OpenList();
    shoot("wave_marker_list");

    // Off the right edge at mid height: the indicator at the edge, its arrow turned right.
    tip->CloseList();
    lookAt({screen.width + 300, screen.height * 0.5f});
    ASSERT_NE(tip->GetCopy(), nullptr);
    ASSERT_TRUE(tip->GetCopy()->isVisible());
    tip->OpenCopyList();
    shoot("wave_marker_edge");
}

}  // namespace
}  // namespace hudtest
