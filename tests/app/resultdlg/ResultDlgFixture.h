// The result-dialog tests' world: the dialog fixture (shipped tables, a request layer over a
// fake HTTP client, a recording audio engine, the router reset) with a battle map set up, the
// scenes the dialogs leave for written down instead of entered, and helpers that run frames
// until a dialog is ready.
#pragma once

#include "app/GameDataManager.h"
#include "app/MyApp.h"
#include "app/dialogs/DialogFixture.h"
#include "app/info/MissionInfoManager.h"
#include "app/info/PokedexInfoManager.h"
#include "app/layers/ModuleRegistry.h"
#include "app/layers/battle/ResultDlg.h"
#include "app/net/InfoRequestBridge.h"
#include "app/utils/LayoutUtils.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace resultdlgtest {

class ResultDlgTest : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        InstallInfoRequestBridge();  // the mission manager's road to the request layer
        dialogtest::DialogTest::SetUp();
        GameControl::ClearValueForType(td::GameControlType::SwichScene);
        RegisterGameModules();
        for (const char* name : {"ClearScene", "BattleScene"}) {
            MyApp::RegisterScene(name, [this, name](const engine::Value& args) {
                entered.push_back(describeScene(name, args));
                return engine::Scene::create();
            });
        }
    }

    void TearDown() override {
        for (const char* name : {"ClearScene", "BattleScene"}) {
            MyApp::RegisterScene(name, nullptr);
        }
        MissionInfoManager::GetInstance()->ForgetRequests();
        PokedexInfoManager::GetInstance()->ForgetRequests();
        GameControl::ClearValueForType(td::GameControlType::SwichScene);
        engine::Director::getInstance()->getScheduler()->setTimeScale(1);
        dialogtest::DialogTest::TearDown();
    }

    GameDataManager* battle() const { return GameDataManager::GetInstance(); }
    void setMap(int mapId, std::optional<int> missionId = std::nullopt) {
        battle()->SetBattleSeed(7);
        ASSERT_TRUE(battle()->SetGameMap(mapId, missionId));
    }

    /// "ClearScene 2 1": the scene, then the scene type and the module ("-" for none).
    static std::string describeScene(const char* name, const engine::Value& args) {
        std::string text = name;
        if (args.isTable()) {
            const engine::Value& module = args.get("module");
            text += " " + std::to_string(args.get("sceneType").asInt()) + " " +
                    (module.isNil() ? "-" : std::to_string(module.asInt()));
        }
        return text;
    }
    static std::string leftFor(std::optional<td::UIModule> module) {
        return "ClearScene " + std::to_string(td::toInt(td::SceneType::Main)) + " " +
               (module ? std::to_string(td::toInt(*module)) : "-");
    }

    /// Frames of 1/60 s until the dialog is ready, at most `limit` seconds; the seconds run.
    float runUntilReady(const ResultDlg& dialog, float limit = 5) {
        float spent = 0;
        while (!dialog.IsReady() && spent < limit) {
            run(1.f / 60);
            spent += 1.f / 60;
        }
        return spent;
    }
    /// Frames until `done` answers true, at most `limit` seconds; the seconds run.
    float runUntil(const std::function<bool()>& done, float limit = 5) {
        float spent = 0;
        while (!done() && spent < limit) {
            run(1.f / 60);
            spent += 1.f / 60;
        }
        return spent;
    }
    engine::Node* node(engine::Node* root, const std::string& name) {
        return td::FindNode(root, name);
    }
    std::string textOf(engine::Node* root, const std::string& name) {
        auto* text = dynamic_cast<engine::ui::Text*>(td::FindNode(root, name));
        return text ? text->getString() : "<missing " + name + ">";
    }
    void tapCentre() { touch({568, 320}); }

    std::vector<std::string> entered;
};

}  // namespace resultdlgtest
