// The fixture of the home-scene tests: the campaign's dialog fixture (a player built from a few
// fields, the fake HTTP client, the campaign's modules, the way into battle recorded), the game's
// scenes registered, and the home scene entered as the clear scene enters it. Modules the tests
// watch answer with a counting stand-in dialog; the others keep their own dialogs or the
// router's notice.
#pragma once

#include "app/campaign/CampaignFixture.h"
#include "app/layers/MainMenuUI/MissionItemUI.h"
#include "app/utils/EventUtils.h"
#include "app/net/NetManager.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/SceneRegistry.h"
#include "engine/ui/Button.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hometest {

class HomeTest : public campaigntest::CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        RegisterGameScenes();
        MyApp::RegisterScene("LoadingScene", [this](const engine::Value& args) {
            battles.push_back({int(args.get("mapId").asInt()), int(args.get("missionId").asInt())});
            return engine::Scene::create();
        });
        g_NetManager()->OnLogout();
        joinWith([](korvat::UserDetail&) {});
    }
    void TearDown() override {
        g_NetManager()->OnLogout();
        home = nullptr;
        CampaignTest::TearDown();
    }

    /// Joins with the fixture's player changed by `change` (named, level 30, sign-in done today).
    void joinWith(const std::function<void(korvat::UserDetail&)>& change) {
        g_NetManager()->OnLogout();  // a home scene entered before started the heartbeat
        frame();
        answerAll();
        korvat::UserDetail detail;
        detail.set_nickname("Tess");
        detail.set_camp(30);
        detail.set_stamina(80);
        detail.set_gold(1200);
        detail.set_diamond(345);
        detail.set_sign_day(7);
        detail.set_sign_time(static_cast<int64_t>(clock.now()));
        detail.set_money_type("2");
        change(detail);
        join(static_cast<int64_t>(clock.now() * 1000), detail);
        testsupport::SetForcedTutorialOver(true);
    }

    /// Builds the home scene, makes it the running scene and runs `seconds` of frames.
    MainMenuScene* enter(std::optional<td::UIModule> reopen = {}, float seconds = 0.5f) {
        engine::Ptr<MainMenuScene> fresh = MainMenuScene::create();
        fresh->SetEnterModule(reopen);
        engine::Director::getInstance()->replaceScene(fresh);
        home = fresh.get();
        scene = fresh.get();
        run(seconds);
        return home;
    }

    engine::ui::Button* button(const std::string& name) const {
        return dynamic_cast<engine::ui::Button*>(home->FindUINode(name));
    }
    static bool hasRedPoint(engine::Node* node) {
        return node && node->getChildByName("RedPoint") != nullptr;
    }
    MissionItemUI* marker(int cityId) const {
        engine::Node* map = home->FindUINode("Panel_bg");
        return map ? dynamic_cast<MissionItemUI*>(map->getChildByName("mi" + std::to_string(cityId)))
                   : nullptr;
    }
    /// A heartbeat notice as the heartbeat raises it on the home screen.
    void notice(td::HBType type, const std::string& num, const std::vector<std::string>& items) {
        g_NetManager()->dispatchMsg(td::toInt(type), num, items);
    }

    MainMenuScene* home = nullptr;
};

}  // namespace hometest
