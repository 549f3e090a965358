// What is tested: the incoming-wave markers of a battle: two markers of one wave (the first to
// count down releases the wave and takes the other away), the countdown standing still while the
// scene is paused and running twice as fast at double speed, a held wait's empty ring, the arrow
// by direction, the edge indicator's place and arrow, the taps that open and close the monster
// lists (and none while the actor touch gate is closed), a tutorial pointer at a marker that the
// tap on the marker ends (and no touch beside it), and a marker whose point is missing.
#include "HudFixture.h"

#include "app/GuideManager.h"
#include "app/config/guide_config.h"
#include "app/layers/GuideLayer.h"
#include "app/layers/battle/TroopTip.h"
#include "app/trigger/TriggerLinks.h"
#include "app/utils/LocalDataUtil.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"

#include <gtest/gtest.h>

namespace hudtest {
namespace {

class TroopTipTest : public HudTest {
protected:
    void TearDown() override {
        director->getScheduler()->setTimeScale(1);
        GuideManager::GetInstance()->StopGuide();
        config::SetGuideConfig(std::nullopt);
        TriggerLinks::Get() = TriggerLinks{};
        td::GuideTileMapLink() = nullptr;
        HudTest::TearDown();
    }
    std::vector<TroopTip*> tips() const {
        std::vector<TroopTip*> found;
        for (const auto& child : battle()->GetGameMap()->getChildren()) {
            if (auto* tip = dynamic_cast<TroopTip*>(child.get())) {
                found.push_back(tip);
            }
        }
        return found;
    }
    /// Moves the map so that the marker stands at `at` on the screen, and lets a frame pass.
    void lookAt(TroopTip& tip, engine::Vec2 at) {
        native::CGameTileMap* map = battle()->GetGameMap();
        map->setPosition(map->getPosition() + (at - tip.GetScreenPoint()));
        frameOnce();
    }
};

TEST_F(TroopTipTest, TheFirstMarkerToCountDownReleasesTheWaveAndTakesTheOtherAway) {
    BattleScene* scene = startBattle(scenetest::kTwoTips);
    ASSERT_EQ(scene->GetTroopTips().size(), 2u);
    std::vector<TroopTip*> shown = tips();
    ASSERT_EQ(shown.size(), 2u);
    TroopTip* ten = shown[0]->GetInfo().waitTime == 10 ? shown[0] : shown[1];
    TroopTip* fifteen = ten == shown[0] ? shown[1] : shown[0];
    EXPECT_TRUE(fifteen->GetInfo().bFly);
    EXPECT_FALSE(ten->GetInfo().bFly);
    // The last to enter sets the spawn wait: its wait and the offset.
    EXPECT_DOUBLE_EQ(battle()->GetEndTime(), 15 + TroopTip::TIMEOFFSET);

    tick(9.9f);
    EXPECT_TRUE(enemyIds().empty());
    EXPECT_NEAR(ten->GetPercentage(), 99, 1);
    engine::Ptr<engine::Node> other = fifteen->getPtr();
    tick(0.1f);
    EXPECT_TRUE(ten->IsOver());
    EXPECT_EQ(other->getParent(), nullptr) << "removed at once";
    EXPECT_TRUE(scene->GetTroopTips().empty());
    frameOnce();
    EXPECT_FALSE(enemyIds().empty()) << "the wave starts at the next frame";
    tick(0.2f);
    EXPECT_TRUE(tips().empty()) << "the reporting marker goes 0.1 s later";
}

TEST_F(TroopTipTest, TheCountdownStandsWhileTheSceneIsPausedAndRunsTwiceAsFastAtDoubleSpeed) {
    BattleScene* scene = startBattle(scenetest::kTwoTips);
    TroopTip* tip = tips()[0];
    tick(1.f);
    const double before = tip->GetElapsed();
    scene->SetPause(true);
    tick(3.f);
    EXPECT_DOUBLE_EQ(tip->GetElapsed(), before);
    scene->SetPause(false);

    director->getScheduler()->setTimeScale(2);
    tick(1.f);
    EXPECT_NEAR(tip->GetElapsed(), before + 2, 0.05);
    // A wait of 10 s runs out after 5 s of real time in all.
    tick(float(5 - 1 - before / 2) + 0.05f);
    EXPECT_FALSE(enemyIds().empty());
}

TEST_F(TroopTipTest, AHeldWaitShowsAnEmptyRingAndNeverReports) {
    BattleScene* scene = startBattle(scenetest::kHeld);
    ASSERT_EQ(tips().size(), 1u);
    TroopTip* tip = tips()[0];
    tick(20.f);
    EXPECT_FLOAT_EQ(tip->GetPercentage(), 0);
    EXPECT_FALSE(tip->IsOver());
    EXPECT_LT(battle()->GetEndTime(), 0) << "held until a TROOP_TIME_OVER";
    EXPECT_EQ(scene->GetTroopTips().size(), 1u);
}

TEST_F(TroopTipTest, ArrowsPointByDirectionAndTheIndicatorHoldsToTheScreensEdges) {
    struct Arrow {
        int dir;
        float rotation;
    };
    for (const Arrow& a : {Arrow{0, -90}, Arrow{2, 0}, Arrow{4, 90}, Arrow{6, 180}, Arrow{7, 225}}) {
        EXPECT_FLOAT_EQ(TroopTip::ArrowRotation(a.dir), a.rotation) << a.dir;
    }
    const engine::Size screen{1136, 640};
    struct Edge {
        engine::Vec2 marker;
        std::optional<engine::Vec2> at;
        float angle;
    };
    const Edge edges[] = {
        {{1500, 320}, engine::Vec2{1136 - 50, 320}, 90},
        {{568, -200}, engine::Vec2{568, 160}, 180},
        {{-300, 900}, engine::Vec2{50, 544}, 0},
        {{568, 64}, std::nullopt, 0},  // at 0.1 of the height: on screen, below the band
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(testing::Message() << e.marker.x << "," << e.marker.y);
        const std::optional<engine::Vec2> at = TroopTip::EdgePosition(e.marker, screen, 1);
        ASSERT_EQ(at.has_value(), e.at.has_value());
        if (at) {
            EXPECT_NEAR(at->x, e.at->x, 0.01);
            EXPECT_NEAR(at->y, e.at->y, 0.01);
            if (e.angle != 0) {
                EXPECT_NEAR(TroopTip::AngleTowards(*at, e.marker), e.angle, 0.01);
            }
        }
    }
    EXPECT_NEAR(TroopTip::EdgePosition({2000, 320}, screen, 1.5f)->x, 1136 - 75, 0.01);
}

TEST_F(TroopTipTest, TheIndicatorFollowsAMarkerOffScreenAndHidesWhenItComesBack) {
    startBattle(scenetest::kTwoTips);
    TroopTip* tip = tips()[0];
    engine::Node* copy = tip->GetCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), hud(static_cast<BattleScene*>(director->getRunningScene()))
                                     ->GetUIRoot());
    const engine::Size screen = director->getVisibleSize();
    const float scale = td::GetAutoScale();
    lookAt(*tip, {screen.width + 400, screen.height / 2});
    ASSERT_TRUE(copy->isVisible());
    const engine::Vec2 at = copy->getParent()->convertToWorldSpace(copy->getPosition());
    EXPECT_NEAR(at.x, screen.width - 50 * scale, 0.5);
    EXPECT_NEAR(at.y, screen.height / 2, 0.5);
    EXPECT_NEAR(tip->GetCopyArrow()->getRotation(), 90, 0.5);
    // The indicator is drawn before the frame's countdown: at most one frame behind.
    EXPECT_NEAR(tip->GetCopyRing()->getPercentage(), tip->GetPercentage(), 0.5);

    lookAt(*tip, {screen.width / 2, -300});
    EXPECT_NEAR(tip->GetCopyArrow()->getRotation(), 180, 0.5);
    lookAt(*tip, {screen.width / 2, screen.height / 2});
    EXPECT_FALSE(copy->isVisible());
}

TEST_F(TroopTipTest, TapsOpenAndCloseTheListsAndNoneReachAMarkerWhileTheGateIsClosed) {
    record(std::string(td::GUIDE_FINISHED));
    startBattle(scenetest::kTwoTips);
    TroopTip* tip = tips()[0];
    const engine::Size screen = director->getVisibleSize();
    lookAt(*tip, {screen.width * 0.3f, screen.height / 2});
    touchNode(*tip);
    ASSERT_NE(tip->GetList(), nullptr);
    EXPECT_TRUE(tip->GetLight()->isVisible());
    EXPECT_EQ(received[std::string(td::GUIDE_FINISHED)].back(),
              std::to_string(td::toInt(td::UIModule::BattleScene)));
    // Left of the middle: the list opens to the right.
    EXPECT_NEAR(tip->GetList()->getPositionX() - tip->getPositionX(), TroopTip::kListOffset, 0.01);
    EXPECT_EQ(tip->GetList()->getContentSize(),
              (engine::Size{TroopTip::kListWidth, TroopTip::kListHeight}));
    touchNode(*tip);
    EXPECT_EQ(tip->GetList(), nullptr);

    touchNode(*tip);
    ASSERT_NE(tip->GetList(), nullptr);
    touch({screen.width * 0.9f, screen.height * 0.6f});  // elsewhere: closes the list
    EXPECT_EQ(tip->GetList(), nullptr);

    battle()->SetActorCanTouch(false);  // a skill being aimed
    touchNode(*tip);
    EXPECT_EQ(tip->GetList(), nullptr);
    battle()->SetActorCanTouch(true);

    // The indicator: a tap on it opens its list, the next touch anywhere closes it.
    TroopTip* flyer = tips()[1];
    lookAt(*flyer, {-400, screen.height / 2});
    ASSERT_TRUE(flyer->GetCopy()->isVisible());
    touchNode(*flyer->GetCopy());
    ASSERT_NE(flyer->GetCopyList(), nullptr);
    EXPECT_EQ(flyer->GetCopyList()->getParent(), flyer->GetCopy()->getParent());
    touch({screen.width * 0.6f, screen.height * 0.6f});
    EXPECT_EQ(flyer->GetCopyList(), nullptr);
}

TEST_F(TroopTipTest, APointerAtAMarkerEndsWithTheTapOnTheMarkerAndNoOtherTouch) {
    record(std::string(td::GUIDE_FINISHED));
    GuideManager::InstallLinks();
    g_LD().SetStr("guide", "");
    startBattle(scenetest::kTwoTips);
    TroopTip* tip = tips()[0]->GetInfo().waitTime == 10 ? tips()[0] : tips()[1];
    const engine::Size screen = director->getVisibleSize();
    lookAt(*tip, {screen.width * 0.4f, screen.height / 2});
    // The pointer's map point a little beside the marker's, as the tutorial's are: the marker
    // lies inside the pointed area, and the area's centre on the marker.
    const engine::Vec2 at =
        battle()->GetGameMap()->GetTileMap()->convertToNodeSpace(tip->GetScreenPoint());
    config::SetGuideConfig(config::ReadGuideConfig(
        R"([{"id": 70, "steps": [{"type": 2, "style": 1, "uiId": 28, "pos": {"x": )" +
            std::to_string(at.x + 12) + R"(, "y": )" + std::to_string(at.y - 12) +
            R"(}, "size": {"width": 150, "height": 150}, "delay": 2},
            {"type": 1, "content": "wo00063", "icon": "UI/touxiang/dialog/5.png"}]}])",
        "test"));
    GuideManager* guide = GuideManager::GetInstance();
    guide->ClearValue();
    guide->StartGuideGroup(70);
    frameOnce();
    GuideLayer* pointer = nullptr;
    for (const auto& child : director->getRunningScene()->getChildren()) {
        pointer = pointer ? pointer : dynamic_cast<GuideLayer*>(child.get());
    }
    ASSERT_NE(pointer, nullptr) << "the battle scene offers itself to the step";
    const engine::Ptr<engine::Node> keep = pointer->getPtr();  // it removes itself

    // Beside the area the touch is blocked: no list, no end.
    touch({screen.width * 0.9f, screen.height * 0.2f});
    touch({screen.width * 0.4f, screen.height * 0.9f});
    EXPECT_FALSE(pointer->IsDone());
    EXPECT_EQ(tip->GetList(), nullptr);

    const engine::Rect area = pointer->GetTouchArea();
    touch({area.getMidX(), area.getMidY()});
    EXPECT_TRUE(pointer->IsDone());
    ASSERT_NE(tip->GetList(), nullptr) << "the marker's own tap still opens its list";
    EXPECT_EQ(received[std::string(td::GUIDE_FINISHED)].size(), 1u);
    EXPECT_EQ(guide->GetCurGuideIdx(), 1) << "the step is reported after its delay";
    tick(2.1f);
    EXPECT_EQ(pointer->getParent(), nullptr);
    EXPECT_EQ(guide->GetCurGuideIdx(), 2);
}

TEST_F(TroopTipTest, AListShowsOneRowPerKnownMonster) {
    startBattle(scenetest::kTwoTips);
    TroopTip* flyer = tips()[1]->GetInfo().bFly ? tips()[1] : tips()[0];
    flyer->OpenList();
    ASSERT_NE(flyer->GetList(), nullptr);
    std::vector<std::string> rows;
    for (const auto& child : flyer->GetList()->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
            rows.push_back(label->getString());
        }
    }
    // The title, then 5010 and 5002; the monster without a record has no row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], "m x1");
    EXPECT_EQ(rows[2], "m x2");
    flyer->RemoveOther();
    EXPECT_EQ(flyer->GetList(), nullptr);
    EXPECT_EQ(flyer->GetCopy(), nullptr);
}

TEST_F(TroopTipTest, AMarkerAtAMissingPointIsLoggedAndNotPlacedAndItsWaveStillComes) {
    engine::log::Capture log;
    BattleScene* scene = startBattle(scenetest::kBadTip);
    ASSERT_EQ(scene->GetTroopTips().size(), 1u);
    EXPECT_FALSE(scene->GetTroopTips()[0]->IsPlaced());
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(log.countContaining("TroopTip position error,pathId:1,pathIndex:99"), 1u);
    tick(5.2f);
    EXPECT_FALSE(enemyIds().empty());
}

}  // namespace
}  // namespace hudtest
