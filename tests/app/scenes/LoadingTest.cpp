// What is tested: the loading scene's choice of the battle scene, its skeleton step (at most 11
// a frame), the barracks it lists for the battle being loaded, a loading that ends once with
// failed image loads and opens the battle, the loading label, and the battles it refuses (a
// malformed wave plan, a map type without a scene, a map without a place for units) with a
// message that leads home.
#include "SceneFixture.h"

#include "app/MyApp.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/scenes/ClearScene.h"
#include "app/scenes/LoadingScene.h"
#include "app/utils/constants/GameConstants.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace scenetest {
namespace {

TEST(LoadingChoiceTest, TheBattleSceneFollowsTheMapTypeTheTrialAndTheTrainingMap) {
    using td::MapType;
    struct Case {
        int mapId;
        std::optional<MapType> type;
        const char* scene;
    };
    const Case cases[] = {
        {1000, MapType::TuiTa, "BattleScene"},
        {1001, MapType::FangShou, "BattleScene"},
        {1003, MapType::ZiYuan, "BattleScene"},
        {td::ENDLESS_ID, MapType::Endless, "BattleScene"},
        {1002, MapType::ZhanLing, "BattleScene"},
        {1004, std::nullopt, "BattleScene"},
        {td::ARENA_ID, MapType::PVP, "BattlePVPScene"},
        {td::ROB_GOLD_ID, MapType::Rob, "BattleRobScene"},
        {td::COLLECT_ID, MapType::Collect, "BattleCollectScene"},
        {5000, MapType::PVPGuild, "BattlePVPGuildScene"},
        {5001, MapType::Boss, "BattleBossGuildScene"},
        {td::BOMB_ID, MapType::Bomb, "BattleBombScene"},
        {td::TRAIN_ID, MapType::TuiTa, "BattleGuideScene"},
        {td::TRAIN_ID, MapType::PVP, "BattlePVPScene"},
        {7010, MapType::Trial, "BattleTrialScene"},
        {7010, MapType::PVP, "BattleTrialScene"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadingScene::ChooseBattleScene(c.mapId, c.type), c.scene) << c.mapId;
    }
}

class LoadingTest : public SceneTest {
protected:
    LoadingScene* load(int mission) {
        auto scene = LoadingScene::create(mission);
        run(scene);
        return scene.get();
    }
    /// Steps until the scene is loading (the tip has shown).
    void untilLoading(LoadingScene* scene) {
        for (int i = 0; i < 300 && !scene->IsLoading(); ++i) {
            frameOnce();
        }
        ASSERT_TRUE(scene->IsLoading());
    }
    /// The box the scene shows, when it shows one.
    MessageBoxDlg* box() const {
        for (const auto& child : director->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<MessageBoxDlg*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }
};

TEST_F(LoadingTest, SkeletonsLoadElevenAFrame) {
    for (int extra : {0, 1}) {
        LoadingScene* scene = load(kElevenSkeletons + extra);
        const std::size_t total = scene->GetSkeletons().size();
        ASSERT_EQ(total % 11, std::size_t(extra)) << "the fixture's skeleton count";
        untilLoading(scene);
        while (scene->GetStep() != LoadingScene::Step::Skeletons) {
            frameOnce();
        }
        std::vector<int> perFrame;
        while (scene->GetStep() == LoadingScene::Step::Skeletons) {
            const int before = scene->GetReported();
            frameOnce();
            perFrame.push_back(scene->GetReported() - before);
        }
        // Full frames of 11, then the frame that moves on: it loads the rest (none or one).
        std::vector<int> expected(total / 11, 11);
        expected.push_back(extra);
        EXPECT_EQ(perFrame, expected);
        EXPECT_EQ(scene->GetStep(), LoadingScene::Step::Frames);
    }
}

TEST_F(LoadingTest, BarracksAreListedForTheBattleBeingLoaded) {
    // The battle left behind had barracks kind 1 locked; the next one does not.
    ASSERT_TRUE(battle()->SetGameMap(kLockedCamp));
    ASSERT_TRUE(battle()->IsCampForbidden(1));
    auto next = LoadingScene::create(kTuiTa);
    const auto& listed = next->GetSkeletons();
    // Six barracks looks and monster 5001, and soldier 101's own figure.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "fixture/walker"), 7);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "renwu/footman_1"), 1);
    auto locked = LoadingScene::create(kLockedCamp);
    const auto& none = locked->GetSkeletons();
    EXPECT_EQ(std::count(none.begin(), none.end(), "fixture/walker"), 0);
    EXPECT_EQ(std::count(none.begin(), none.end(), "renwu/footman_1"), 1);
}

TEST_F(LoadingTest, LoadingEndsOnceWithFailedImagesAndOpensTheBattle) {
    LoadingScene* scene = load(kTuiTa);
    auto keep = std::static_pointer_cast<LoadingScene>(scene->getPtr());
    EXPECT_FALSE(scene->GetImages().empty());
    ASSERT_TRUE(testsupport::stepUntil([&] { frameOnce(); },
                                       [&] { return keep->IsDone(); }));
    EXPECT_EQ(keep->GetReported(), keep->GetTotal());
    EXPECT_TRUE(std::any_of(keep->GetFailed().begin(), keep->GetFailed().end(),
                            [](const std::string& what) { return what.starts_with("image "); }));
    tick(0.6f);
    auto* battleScene = dynamic_cast<BattleScene*>(director->getRunningScene());
    ASSERT_NE(battleScene, nullptr);
    EXPECT_EQ(battleScene->GetMapInfo()->id, kTuiTa);
    tick(1);
    EXPECT_EQ(director->getRunningScene(), battleScene);
}

TEST_F(LoadingTest, TheLabelGrowsADotEveryThirdOfASecond) {
    // A refused battle stays on the loading screen, whose label goes on.
    LoadingScene* scene = load(kBadPlan);
    std::vector<std::string> shown;
    for (int i = 0; i < 8; ++i) {
        tick(LoadingScene::kLabelInterval);
        shown.push_back(scene->GetLoadingText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...",
                                               "Loading....", "Loading.....", "Loading......",
                                               "Loading"}));
}

TEST_F(LoadingTest, ABattleThatCannotBePlayedIsRefusedAndLeadsHome) {
    struct Case {
        int mission;
        const char* says;  ///< a piece of the message
    };
    const Case cases[] = {
        {kBadPlan, "\"5001|1\""},
        {kBossMap, "cannot be played"},
        {kNoPlace, "neither a birth point"},
    };
    for (const Case& c : cases) {
        LoadingScene* scene = load(c.mission);
        auto keep = std::static_pointer_cast<LoadingScene>(scene->getPtr());
        ASSERT_TRUE(testsupport::stepUntil([&] { frameOnce(); }, [&] { return box() != nullptr; }));
        ASSERT_TRUE(keep->GetRefusal());
        EXPECT_NE(keep->GetRefusal()->find(c.says), std::string::npos) << *keep->GetRefusal();
        EXPECT_NE(box()->GetData().content.find(c.says), std::string::npos);
        EXPECT_EQ(director->getRunningScene(), scene);
        box()->PressButton(0);
        frameOnce();
        EXPECT_NE(dynamic_cast<ClearScene*>(director->getRunningScene()), nullptr);
    }
}

}  // namespace
}  // namespace scenetest
