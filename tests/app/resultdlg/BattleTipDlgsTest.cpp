// What is tested: the new-enemy dialog's pages, skills line and whole-game halt, its empty
// queue, and the counter chart's pause of the scene, its touches and its close on the guide's
// map; both stand behind the battle HUD's buttons.
#include "app/info/ActorInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/layers/battle/BattleTipDlgs.h"
#include "app/layers/battle/BattleUILayer.h"
#include "app/scenes/GameSceneBase.h"
#include "app/trigger/TriggerManager.h"
#include "engine/nodes/Sprite.h"

#include "ResultDlgFixture.h"

namespace resultdlgtest {
namespace {

// A scene that reports the battle type from construction on, so dialogs that look at the running
// scene find a battle whose pause can be read and set through IsPause and SetPause.
class PausableScene : public GameSceneBase {
public:
    PausableScene() { m_eType = td::SceneType::Battle; }
};

// Adds to the result-dialog fixture a log of the modules reported closed, ids from the monster
// table and a battle scene that can be paused.
class BattleTipDlgsTest : public ResultDlgTest {
protected:
    void SetUp() override {
        ResultDlgTest::SetUp();
        // The observer captures this fixture while the trigger manager is a singleton, so TearDown
        // has to take it out again before the fixture is gone. Events other than CloseModule are
        // ignored.
        TriggerManager::GetInstance()->SetEventObserver([this](const TriggerEvent& event) {
            if (event.eType == td::ConditionType::CloseModule) {
                closedModules.push_back(int(event.Get("moduleID").asInt()));
            }
        });
    }
    void TearDown() override {
        TriggerManager::GetInstance()->SetEventObserver(nullptr);
        // Halt and own pause belong to the shared director. A test that ends with a dialog still
        // open, or stops at a failed assertion, would otherwise hand a halted game to the next
        // test.
        engine::Director::getInstance()->resume();
        engine::Director::getInstance()->setOwnPause(false);
        ResultDlgTest::TearDown();
    }
    /// Monster ids of the shipped table, in id order.
    std::vector<int> monsters(std::size_t count) {
        std::vector<int> ids;
        for (const auto& [id, info] : ActorInfoManager::GetInstance()->GetMonsterInfos()) {
            // Gives fewer ids than asked for when the table is shorter than count.
            if (ids.size() < count) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    PausableScene* battleScene() {
        auto fresh = engine::make<PausableScene>();
        engine::Director::getInstance()->replaceScene(fresh);
        // The frame lets the director carry out the replacement. After it, the fixture's scene
        // pointer must follow, because the helpers look for dialogs there.
        run(1.f / 60);
        scene = fresh.get();
        return fresh.get();
    }
    std::vector<int> closedModules;
};

TEST_F(BattleTipDlgsTest, OnePagePerQueuedMonsterTheLastConfirmedEmptiesTheQueue) {
    setMap(1000);
    // One monster gives a single page that is already the last; three give two pages titled a00124
    // and then one titled a00164.
    for (const std::size_t count : {1u, 3u}) {
        SCOPED_TRACE(count);
        closedModules.clear();
        for (int id : monsters(count)) {
            battle()->AddNewMonsterTip(id);
        }
        auto dlg = EnemyDescDlg::create();
        dlg->Show();
        EXPECT_EQ(dlg->getParent(), scene);
        EXPECT_EQ(dlg->getLocalZOrder(), td::toInt(td::ZORDER::Pause));
        EXPECT_TRUE(engine::Director::getInstance()->isPaused());
        EXPECT_TRUE(engine::Director::getInstance()->isOwnPause());
        std::vector<std::string> titles;
        engine::Node* button = node(dlg->GetUIRoot(), "Button_next");
        ASSERT_NE(button, nullptr);
        // The title is read before each touch, since the touch turns the page or removes the
        // dialog. The limit of five ends the loop if the dialog never goes, and the comparison of
        // titles then fails. The dlg handle keeps the button alive after the removal.
        while (dlg->getParent() && titles.size() < 5) {
            titles.push_back(dlg->GetButtonTitle());
            touchNode(*button);  // taps arrive while the game is halted
        }
        std::vector<std::string> expected(count, g_LM().getBy("a00124"));
        expected.back() = g_LM().getBy("a00164");
        EXPECT_EQ(titles, expected);
        EXPECT_TRUE(battle()->GetNewMonsterTips().empty());
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        EXPECT_FALSE(engine::Director::getInstance()->isOwnPause());
        // One event for the whole queue, not one for each page.
        EXPECT_EQ(closedModules, (std::vector<int>{td::toInt(td::UIModule::NewEnemyTip)}));
        EXPECT_EQ(dialogEvents.count(td::GUIDE_FINISHED), 0u);  // removed, not closed
    }
}

TEST_F(BattleTipDlgsTest, AnEmptyQueueShowsNothingAndLeavesTheGameRunning) {
    setMap(1000);
    // The queue lives in the game data singleton, so it is emptied here rather than assumed to be
    // empty.
    battle()->ClearNewMonsterTips();
    auto dlg = EnemyDescDlg::create();
    dlg->Show();
    EXPECT_EQ(dlg->getParent(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    // Put on the screen all the same (trigger data can raise the event), it goes at once.
    scene->addChild(dlg, td::toInt(td::ZORDER::Pause));
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    // The removal is given two frames; until then the attached dialog must not have halted the
    // game either.
    run(2.f / 60);
    EXPECT_EQ(dlg->getParent(), nullptr);
}

TEST_F(BattleTipDlgsTest, TheSkillsLineNamesTheSkillsOfAKindOtherThanZeroOrSaysNone) {
    const SkillInfoManager* skills = SkillInfoManager::GetInstance();
    MonsterInfo monster;
    std::vector<std::string> names;
    std::vector<int> normal;
    // Walks up the ids until two skills of another kind and at least one normal skill are found.
    // The upper bound ends the walk if the table lacks them, and the assertions below then stop
    // the test.
    for (int id = 1; id < 100000 && (names.size() < 2 || normal.empty()); ++id) {
        const std::optional<SkillInfo> skill = skills->GetInfo(id);
        if (!skill) {
            continue;
        }
        if (skill->type == td::SkillType::Normal) {
            normal.push_back(id);
        } else if (names.size() < 2) {
            monster.skill.push_back(id);
            names.push_back(g_LM().getBy(skill->name));
        }
    }
    ASSERT_EQ(names.size(), 2u);
    ASSERT_FALSE(normal.empty());
    // The normal skill goes in last, so the expected text also proves that leaving it out adds no
    // trailing comma.
    monster.skill.push_back(normal.front());
    EXPECT_EQ(EnemyDescDlg::GetSkillStr(monster), names[0] + "," + names[1]);
    MonsterInfo plain;
    // A monster with nothing but a normal skill counts as having none to name.
    plain.skill = {normal.front()};
    EXPECT_EQ(EnemyDescDlg::GetSkillStr(plain), g_LM().getBy("rd00001"));
}

TEST_F(BattleTipDlgsTest, TheCounterChartPausesTheSceneUntilATouchOutsideItHasShrunkIt) {
    for (const int map : {1001, 1000}) {
        for (const bool pausedBefore : {false, true}) {
            SCOPED_TRACE(std::to_string(map) + (pausedBefore ? " paused before" : ""));
            PausableScene* battle = battleScene();
            setMap(map);
            dialogEvents.raised.clear();
            // With the scene paused beforehand, closing the chart must leave it paused: the dialog
            // puts back the state it found instead of simply resuming.
            if (pausedBefore) {
                battle->SetPause(true);
            }
            auto dlg = RestrainDlg::create();
            td::popView(dlg, false);
            EXPECT_TRUE(battle->IsPause());
            const engine::Vec2 outside{40, 40};
            touch(outside);  // still growing: the mask takes it
            run(0.1f);
            EXPECT_NE(dlg->getParent(), nullptr);
            run(0.3f);
            EXPECT_TRUE(dlg->IsTouchReady());
            EXPECT_NEAR(dlg->GetChart()->getScale(), 1.f, 0.01f);
            // The point is given in the chart's own coordinates and converted to the screen, so it
            // hits the chart wherever the layout places it.
            touch(dlg->GetChart()->convertToWorldSpace({20, 20}));  // on the chart: nothing
            run(0.4f);
            EXPECT_NE(dlg->getParent(), nullptr);
            touch(outside);
            run(0.1f);
            // The second touch must not start another close; on map 1001 the guide event would
            // then be counted twice.
            touch(outside);  // while it shrinks
            run(0.4f);
            EXPECT_EQ(dlg->getParent(), nullptr);
            EXPECT_EQ(battle->IsPause(), pausedBefore);
            EXPECT_EQ(dialogEvents.count(td::GUIDE_CONTINUE), map == 1001 ? 1u : 0u);
            if (pausedBefore) {
                // A single SetPause(false) frees the scene, which shows that the dialog left no
                // pause of its own behind.
                battle->SetPause(false);
                EXPECT_FALSE(battle->IsPause());
            }
        }
    }
}

TEST_F(BattleTipDlgsTest, TheHudsButtonsOpenTheseDialogs) {
    BattleHudHooks& hooks = BattleUILayer::Hooks();
    ASSERT_TRUE(hooks.showEnemyDesc);
    ASSERT_TRUE(hooks.restrainDlg);
    // The hook only hands the dialog over. Its handle is a temporary that lives to the end of this
    // statement, long enough for the cast.
    EXPECT_NE(dynamic_cast<RestrainDlg*>(hooks.restrainDlg().get()), nullptr);
    setMap(1000);
    battle()->AddNewMonsterTip(monsters(1).front());
    hooks.showEnemyDesc();
    bool shown = false;
    // This hook puts the dialog on the scene itself, so the test searches the children for it.
    for (const auto& child : scene->getChildren()) {
        shown = shown || dynamic_cast<EnemyDescDlg*>(child.get());
    }
    EXPECT_TRUE(shown);
    // The one page was never confirmed, so the game is still halted at this point.
    engine::Director::getInstance()->resume();
}

}  // namespace
}  // namespace resultdlgtest
