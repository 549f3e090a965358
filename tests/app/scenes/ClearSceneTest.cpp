// What is tested: the clear scene's reset level and next scene by the kind it is made for, the
// module it hands over, and its one replacement after 3 s and the 0.5 s close; the notice
// scene's one fade to the login scene after 2 s.
#include "SceneFixture.h"

#include "app/MyApp.h"
#include "app/UserDataManager.h"
#include "app/scenes/ClearScene.h"

#include <gtest/gtest.h>

namespace scenetest {
namespace {

/// The home and login scenes stand in for those of the game: each remembers its creation.
class StandInScene : public GameSceneBase {
public:
    explicit StandInScene(td::SceneType type) { m_eType = type; }
};

class ClearSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        for (auto [name, type] : {std::pair{"MainMenuScene", td::SceneType::Main},
                                  std::pair{"LoginScene", td::SceneType::Login}}) {
            MyApp::RegisterScene(name, [this, kind = type](const engine::Value&) {
                auto scene = engine::make<StandInScene>(kind);
                made.push_back(scene);
                return scene;
            });
        }
    }
    void TearDown() override {
        MyApp::RegisterScene("MainMenuScene", {});
        MyApp::RegisterScene("LoginScene", {});
        made.clear();
        SceneTest::TearDown();
    }

    std::vector<engine::Ptr<StandInScene>> made;
};

TEST_F(ClearSceneTest, ResetsTheLevelOfThePassageAndOpensItsScene) {
    struct Case {
        std::optional<td::SceneType> type;
        std::optional<td::UIModule> module;
        td::SceneType opens;
        bool playerKept;
    };
    const Case cases[] = {
        {td::SceneType::Login, std::nullopt, td::SceneType::Login, false},
        {td::SceneType::Main, td::UIModule::Mission, td::SceneType::Main, true},
        {td::SceneType::Battle, std::nullopt, td::SceneType::Main, true},
        {std::nullopt, td::UIModule::Endless, td::SceneType::Main, true},
    };
    for (const Case& c : cases) {
        made.clear();
        SoldierData owned;
        owned.role_id = 101;
        UserDataManager::GetInstance()->UpdateSoldierData(owned);
        ASSERT_TRUE(battle()->SetGameMap(kTuiTa));
        run(ClearScene::create(c.type, c.module));
        EXPECT_EQ(battle()->GetGameMap(), nullptr);
        EXPECT_EQ(!UserDataManager::GetInstance()->GetSoldierData().empty(), c.playerKept);
        tick(ClearScene::kShowTime + 0.6f);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->GetType(), c.opens);
        EXPECT_EQ(made[0]->GetEnterModule(), c.opens == td::SceneType::Main ? c.module : std::nullopt);
        EXPECT_EQ(director->getRunningScene(), made[0].get());
    }
}

TEST_F(ClearSceneTest, OneNextSceneHalfASecondAfterTheThirdSecond) {
    auto clear = ClearScene::create(td::SceneType::Main);
    run(clear);
    tick(ClearScene::kShowTime - 0.05f);
    EXPECT_TRUE(made.empty());
    tick(0.45f);  // the fade and the wait are under way
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(director->getRunningScene(), clear.get());
    tick(0.2f);
    EXPECT_EQ(made.size(), 1u);
    tick(2);
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(ClearSceneTest, TheNoticeFadesToTheLoginSceneOnceAfterTwoSeconds) {
    run(HealthyScene::create());
    tick(HealthyScene::kShowTime - 0.05f);
    EXPECT_TRUE(made.empty());
    tick(0.1f);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetType(), td::SceneType::Login);
    EXPECT_TRUE(director->isInTransition());
    tick(HealthyScene::kFadeTime + 0.1f);
    EXPECT_EQ(director->getRunningScene(), made[0].get());
    EXPECT_EQ(made.size(), 1u);
}

}  // namespace
}  // namespace scenetest
