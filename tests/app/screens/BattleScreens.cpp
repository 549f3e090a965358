// The battles' part of the screen check: the battle interface of every mode (campaign, training,
// arena, friend duel, guild war, trial, bombardment, collect, robbery, endless), each battle
// entered through its loading scene as the mode's dialog enters it: the troop placement where the
// mode has one, the HUD once the fight runs, the deploy hint, the top panel's tips and the pause
// dialog, and the result dialogs of a win and of a loss.
#include "ScreensFixture.h"

#include "app/GameDataManager.h"
#include "app/layers/battle/ArmyBattleUILayer.h"
#include "app/layers/battle/BattleUIBase.h"
#include "app/layers/battle/BattleUILayer.h"
#include "app/layers/battle/PaibingUILayer.h"
#include "app/layers/battle/PVPResults.h"
#include "app/layers/battle/TrialLayers.h"
#include "app/layers/InterludeLayer.h"
#include "app/net/TDHttpRequest.h"
#include "app/scenes/BattleScene.h"
#include "app/scenes/LoadingScene.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/LanguageManager.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/render/TextureCache.h"

#include "PlacementTouches.h"
#include "TouchInjector.h"

#include <chrono>
#include <thread>

namespace screentest {
namespace {

struct Mode {
    const char* name;
    const char* runnerMode;  ///< what the runner sets up before the battle ("" for none)
    int mission;
    bool loses = true;  ///< the bombardment has no lose rule
};

const Mode kModes[] = {
    {"campaign", "", 1000},          {"training", "training", td::TRAIN_ID},
    {"arena", "arena", td::ARENA_ID}, {"duel", "duel", td::ARENA_ID}, {"trial", "trial", 7010},
    {"bombardment", "bomb", td::BOMB_ID, false}, {"collect", "collect", 6001},
    {"robbery", "rob", 6020},        {"endless", "", td::ENDLESS_ID},
};

/// Taps the named node of `root` when it shows; false when it does not.
bool tap(engine::Node* root, const char* name) {
    engine::Node* node = root ? td::FindNode(root, name) : nullptr;
    if (!node || !td::IsVisible(node)) {
        return false;
    }
    runner::TouchInjector().Tap(runner::TouchInjector::CentreOf(*node));
    return true;
}

}  // namespace

/// Frames until `done` (a story tapped on, the texture loads and the server's answers
/// waited for in wall time); false after `seconds` of game time.
bool ScreensTest::until(const std::function<bool()>& done, float seconds) {
    engine::Director* director = engine::Director::getInstance();
    // The frames that wait for an answer or a picture in wall time do not count against
    // `seconds` (a busy machine answers late), up to this much wall time in all.
    constexpr double kWallWait = 20;
    const double deadline = engine::steadyClock().now() + kWallWait;
    for (int counted = 0, frame = 0; counted < int(seconds * 60); ++frame) {
        if (done()) {
            return true;
        }
        director->mainLoop(1.f / 60);
        engine::Scene* running = director->getRunningScene();
        for (const auto& child : running ? running->getChildren()
                                         : std::vector<engine::Ptr<engine::Node>>{}) {
            if (dynamic_cast<InterludeLayer*>(child.get()) && frame % 20 == 0) {
                runner::TouchInjector().Tap({568, 320});
            }
        }
        const bool waiting = TDHttpRequest::getInstance()->GetQueueSize() > 0 ||
                             engine::TextureCache::getInstance().pendingAsyncLoads() > 0;
        if (waiting && engine::steadyClock().now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        ++counted;
    }
    return done();
}
/// The battle of the mode through its loading scene, its entry played; null when it does
/// not open.
BattleScene* ScreensTest::enterBattle(const char* name, const char* runnerMode, int mission) {
    if (*runnerMode) {
        if (std::optional<std::string> fault = runner::PrepareMode(runnerMode, session)) {
            ADD_FAILURE() << name << ": " << *fault;
            return nullptr;
        }
    }
    GameDataManager::GetInstance()->SetBattleSeed(7);
    auto loading = LoadingScene::create(mission);
    engine::Director::getInstance()->replaceScene(loading);
    BattleScene* battle = nullptr;
    bool loaded = false;  // the loading scene has run (an older battle is gone)
    const bool entered = until([&] {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        loaded = loaded || running == loading.get();
        battle = loaded ? dynamic_cast<BattleScene*>(running) : nullptr;
        return battle && battle->IsEntered() && !battle->IsWaitingForServer();
    });
    EXPECT_TRUE(entered) << name << " did not open";
    return entered ? battle : nullptr;
}
/// The placement of an army battle, checked and left by placing and starting as the player
/// does; nothing when the battle has none.
void ScreensTest::placement(const std::string& name, BattleScene& battle) {
    // The trial's floor card first, left by its start.
    for (BaseDlg* dialog : dialogs()) {
        if (auto* floor = dynamic_cast<TrialInfoDlg*>(dialog)) {
            run(1);
            check(name + "-floor", *floor);
            engine::Node* start = td::FindNode(floor->GetUIRoot(), "Button_do_2");
            ASSERT_NE(start, nullptr);
            runner::TouchInjector().Tap(runner::TouchInjector::CentreOf(*start));
            until([&] { return dynamic_cast<PaibingUILayer*>(battle.GetUILayer()) != nullptr; },
                  5);
        }
    }
    auto* layer = dynamic_cast<PaibingUILayer*>(battle.GetUILayer());
    if (!layer) {
        return;
    }
    run(0.5f);
    check(name + "-placement", *layer);
    runner::TouchInjector touches;
    runner::PlaceByTouches(*layer, touches, [](const std::string&) {});
    EXPECT_TRUE(until(
        [&] {
            BattleUIBase* hud = battle.GetUILayer();
            return hud && !dynamic_cast<PaibingUILayer*>(hud);
        },
        5))
        << name << ": the placement does not start the fight";
}
/// The result layer of the battle once `end` has ended it; null when none comes.
engine::Node* ScreensTest::result(BattleScene& battle, const std::function<void()>& end) {
    end();
    if (!until([&] { return battle.GetResultLayer() != nullptr; }, 15)) {
        return nullptr;
    }
    run(2);
    return battle.GetResultLayer();
}

void ScreensTest::CheckBattleInterfaces() {
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        const std::string name = mode.name;
        BattleScene* battle = enterBattle(mode.name, mode.runnerMode, mode.mission);
        if (!battle) {
            continue;
        }
        placement(name, *battle);
        run(2);
        BattleUIBase* hud = battle->GetUILayer();
        ASSERT_NE(hud, nullptr);
        check(name + "-hud", *hud);

        // What the HUD shows on the player's taps: the deploy hint, the top panel's tips, the
        // pause dialog.
        if (mode.mission == 1000) {
            hud->ShowUIMessage(g_LM().getBy("a00218"));  // a deploy button's, before the map tap
            run(0.2f);
            check(name + "-deploy-hint", *hud);
            hud->ShowUIMessage("");
            GameDataManager::GetInstance()->AddNewMonsterTip(5001);  // a goblin meets the player
            run(1);
            if (tap(hud, "EnemyTip")) {
                run(1);
                ASSERT_FALSE(dialogs().empty()) << "the new enemy's card does not open";
                check(name + "-new-enemy", *dialogs().back());
                closeDialogs();
            }
            if (tap(hud, "Button_kezhi")) {
                run(1);
                ASSERT_FALSE(dialogs().empty()) << "the counter chart does not open";
                check(name + "-counter-chart", *dialogs().back());
                closeDialogs();
            }
        }
        if (tap(hud, "PauseBtn")) {
            run(0.5f);
            if (!dialogs().empty()) {
                check(name + "-pause", *dialogs().back());
                tap(dialogs().back(), "Button_continue");
                closeDialogs();
                engine::Director::getInstance()->resume();
            }
        }
        if (name == "arena") {
            // The guild war's HUD is the arena's kin; its battle scene is the guild's, so it
            // is shown over the arena's field.
            hud->setVisible(false);
            auto guildWar = PVPGuildBattleUILayer::create();
            battle->addChild(guildWar, BattleScene::kUIZOrder);
            run(0.5f);
            check("guild-war-hud", *guildWar);
            guildWar->removeFromParent();
            hud->setVisible(true);
            for (bool won : {true, false}) {
                auto over = PVPGuildFightOverDlg::create(won);
                battle->addChild(over, BattleScene::kTopZOrder);
                run(2);
                check(won ? "guild-war-win" : "guild-war-lose", *over);
                over->removeFromParent();
            }
        }

        if (engine::Node* won = result(*battle, [] { GameDataManager::GetInstance()->GameWin(); })) {
            check(name + "-win", *won);
            if (mode.mission == 1000) {
                // The win screen's tap opens the awards.
                runner::TouchInjector().Tap({568, 320});
                run(2);
                ASSERT_FALSE(dialogs().empty()) << "the awards do not open";
                check(name + "-awards", *dialogs().back());
            }
        } else {
            ADD_FAILURE() << "no result after a win";
        }
        // The loss on a battle of its own.
        if (!mode.loses) {
            continue;
        }
        battle = enterBattle(mode.name, mode.runnerMode, mode.mission);
        if (!battle) {
            continue;
        }
        placement(name, *battle);
        run(1);
        if (engine::Node* lost = result(*battle, [] { GameDataManager::GetInstance()->GameLose(); })) {
            check(name + "-lose", *lost);
        } else {
            ADD_FAILURE() << "no result after a loss";
        }
    }
}

}  // namespace screentest
