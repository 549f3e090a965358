/*
 * Binds scene names to factories and fills the links through which triggers, buildings and the
 * network code reach the running scene. A factory runs only when its scene is asked for by name,
 * and turns the loosely typed arguments into the parameters of that scene's `create`. The links
 * hold plain functions that look up the running scene anew at each call, so they stay valid across
 * scene changes. RegisterGameScenes must therefore run before the first scene is requested by name
 * and before a link is used.
 */
#include "app/scenes/SceneRegistry.h"

#include "app/MyApp.h"
#include "app/actor/BuildingLinks.h"
#include "app/net/NetLinks.h"
#include "app/scenes/BattleModeScenes.h"
#include "app/scenes/BattleScene.h"
#include "app/scenes/ClearScene.h"
#include "app/scenes/EditorScene.h"
#include "app/scenes/LoadingScene.h"
#include "app/scenes/LoginScene.h"
#include "app/scenes/LoginScene1.h"
#include "app/scenes/MainMenuScene.h"
#include "app/trigger/TriggerLinks.h"
#include "engine/core/Director.h"

#include <optional>

namespace {

// Gives nullopt when the argument is absent or not a number, so that the scene can tell "not
// given" from the enumerator with value 0.
template <typename E>
std::optional<E> enumArg(const engine::Value& args, const char* name) {
    const engine::Value& value = args.get(name);
    return value.isNumber() ? std::optional(E(value.asInt())) : std::nullopt;
}

// The battle is not created here: the loading scene takes the place of the running one and
// receives both ids.
void enterBattle(int mapId, int missionId) {
    engine::Director::getInstance()->replaceScene(LoadingScene::create(mapId, missionId));
}

}  // namespace

void RegisterGameScenes() {
    // args: {sceneType, module}, both optional, or the scene type alone (the logout's form).
    MyApp::RegisterScene("ClearScene", [](const engine::Value& args) -> engine::Ptr<engine::Scene> {
        // A bare number has no fields to look up, so this form is handled before the named
        // arguments; the module is then left unset.
        if (args.isNumber()) {
            return ClearScene::create(td::SceneType(args.asInt()), std::nullopt);
        }
        return ClearScene::create(enumArg<td::SceneType>(args, "sceneType"),
                                  enumArg<td::UIModule>(args, "module"));
    });
    // args: {mapId, missionId}; the mission id defaults to the map id.
    MyApp::RegisterScene("LoadingScene", [](const engine::Value& args) -> engine::Ptr<engine::Scene> {
        const engine::Value& mission = args.get("missionId");
        return LoadingScene::create(int(args.get("mapId").asInt()),
                                    mission.isNumber() ? std::optional(int(mission.asInt()))
                                                       : std::nullopt);
    });
    // The factories from here on ignore their arguments; what these scenes need has to reach them
    // by another way.
    MyApp::RegisterScene("BattleScene",
                         [](const engine::Value&) -> engine::Ptr<engine::Scene> {
                             return BattleScene::create();
                         });
    MyApp::RegisterScene("BattleBombScene", [](const engine::Value&) -> engine::Ptr<engine::Scene> {
        return BattleBombScene::create();
    });
    MyApp::RegisterScene("BattleCollectScene",
                         [](const engine::Value&) -> engine::Ptr<engine::Scene> {
                             return BattleCollectScene::create();
                         });
    MyApp::RegisterScene("BattleGuideScene",
                         [](const engine::Value&) -> engine::Ptr<engine::Scene> {
                             return BattleGuideScene::create();
                         });
    MyApp::RegisterScene("BattlePVPScene", [](const engine::Value&) -> engine::Ptr<engine::Scene> {
        return BattlePVPScene::create();
    });
    MyApp::RegisterScene("BattleRobScene", [](const engine::Value&) -> engine::Ptr<engine::Scene> {
        return BattleRobScene::create();
    });
    MyApp::RegisterScene("BattleTrialScene",
                         [](const engine::Value&) -> engine::Ptr<engine::Scene> {
                             return BattleTrialScene::create();
                         });
    // The developer map editor: entered only through this name, by no menu.
    MyApp::RegisterScene("EditorScene", [](const engine::Value&) -> engine::Ptr<engine::Scene> {
        return EditorScene::create();
    });
    MyApp::RegisterScene("LoginScene", [](const engine::Value&) -> engine::Ptr<engine::Scene> {
        return LoginScene::create();
    });
    // The second login scene: nothing in the game enters it; it is there by its name.
    MyApp::RegisterScene("LoginScene1", [](const engine::Value&) -> engine::Ptr<engine::Scene> {
        return LoginScene1::create();
    });
    // The home scene: after the login and after every battle, through the clear scene.
    MyApp::RegisterScene("MainMenuScene", [](const engine::Value&) -> engine::Ptr<engine::Scene> {
        return MainMenuScene::create();
    });
    MyApp::RegisterScene("HealthyScene",
                         [](const engine::Value&) -> engine::Ptr<engine::Scene> {
                             return HealthyScene::create();
                         });

    // None of these functions captures a scene, since a stored pointer would dangle once that
    // scene is replaced.
    TriggerLinks& triggers = TriggerLinks::Get();
    triggers.setScenePause = [](bool pause) {
        // Without a running scene the request is dropped, not kept for the next one. A caller that
        // counts pauses in pairs should bear this in mind.
        if (GameSceneBase* scene = GameSceneBase::GetRunningScene()) {
            scene->SetPause(pause);
        }
    };
    triggers.enterBattle = enterBattle;
    triggers.toggleBottomMenu = [](int menu, const engine::Vec2& point) {
        // The cast gives null both when no scene runs and when another kind of scene does, so one
        // test covers both and the action does nothing outside the home screen.
        if (auto* home = dynamic_cast<MainMenuScene*>(GameSceneBase::GetRunningScene())) {
            home->ToggleBottomMenu(menu, point);
        }
    };
    triggers.panelBgCallback = [](const engine::Vec2& point) {
        if (auto* home = dynamic_cast<MainMenuScene*>(GameSceneBase::GetRunningScene())) {
            home->PanelBgCallback(point);
        }
    };
    // `then` carries on the caller's sequence. In a battle it is handed over to MapMove; in any
    // other scene there is no map to move, so it is called at once, or the sequence would stop
    // here. The test before that call is needed because calling an empty std::function throws.
    BuildingLinks::Get().mapMove = [](const std::vector<engine::Vec2>& points,
                                      std::function<void()> then) {
        if (auto* battle = dynamic_cast<BattleScene*>(GameSceneBase::GetRunningScene())) {
            battle->MapMove(points, std::move(then));
        } else if (then) {
            then();
        }
    };
    // nullopt means that no scene is running, which keeps this case apart from every real scene
    // type.
    NetLinks::Get().getRunningSceneType = []() -> std::optional<td::SceneType> {
        GameSceneBase* scene = GameSceneBase::GetRunningScene();
        return scene ? std::optional(scene->GetType()) : std::nullopt;
    };
}
