/*
 * Two timed pass-through scenes, each of which ends by having the Director replace it. ClearScene
 * builds its tip in the constructor, does its clearing on entering, then counts frame time in
 * update until LoadingDone closes the tip, whose callback swaps in the next scene. HealthyScene
 * puts its layout over a white layer and lets update start the fade. Each keeps a flag beside its
 * timer so that the switch starts once.
 */
#include "app/scenes/ClearScene.h"

#include "app/GameControl.h"
#include "app/MyApp.h"
#include "app/utils/LayoutUtils.h"
#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

namespace {

/// The scene of `first`, else of `second` when given (a name without a scene yet); null when
/// neither exists.
engine::Ptr<engine::Scene> makeScene(const char* first, const char* second = nullptr) {
    // The loop ends at the first null name, so a call with one name makes a single attempt.
    for (const char* name : {first, second}) {
        if (!name) {
            break;
        }
        if (engine::Ptr<engine::Scene> scene = MyApp::CreateScene(name)) {
            return scene;
        }
    }
    return nullptr;
}

}  // namespace

engine::Ptr<ClearScene> ClearScene::create(std::optional<td::SceneType> sceneType,
                                           std::optional<td::UIModule> uiModule) {
    return engine::make<ClearScene>(sceneType, uiModule);
}

ClearScene::ClearScene(std::optional<td::SceneType> sceneType,
                       std::optional<td::UIModule> uiModule)
    : m_nextSceneType(sceneType.value_or(td::SceneType::Main)), m_uiModule(uiModule) {
    InitUI();
}

void ClearScene::InitUI() {
    m_tip = TipScreen::Build(*this);
    m_uiRoot = m_tip.root;
    m_tip.Show();
}

void ClearScene::onEnter() {
    // Calls the engine's scene directly, past GameSceneBase, so the updates that drive the timer
    // are requested here and given back in onExit.
    engine::Scene::onEnter();
    scheduleUpdate();
    GameControl::ClearValueForType(m_nextSceneType == td::SceneType::Login
                                       ? td::GameControlType::Login
                                       : td::GameControlType::SwichScene);
    GameControl::ClearRes();
}

void ClearScene::onExit() {
    unscheduleUpdate();
    engine::Scene::onExit();
}

void ClearScene::update(float dt) {
    m_timeInterval += dt;
    // The scene stays up and keeps getting frames while the tip fades, so the flag is set before
    // LoadingDone; without it each of those frames would start another close.
    if (!m_bClosing && m_timeInterval >= kShowTime) {
        m_bClosing = true;
        LoadingDone();
    }
}

void ClearScene::LoadingDone() {
    m_tip.Close([this] {
        engine::Ptr<engine::Scene> next = m_nextSceneType == td::SceneType::Login
                                              ? makeScene("LoginScene")
                                              : makeScene("MainMenuScene", "LoginScene");
        if (!next) {
            // With neither scene available this one stays in place, and as m_bClosing remains set,
            // update does not try again.
            engine::log::error("scenes: the clear scene has no scene to go to");
            return;
        }
        // Only a scene derived from GameSceneBase can take the module. It is handed over before
        // replaceScene, so the new scene already has it when it enters.
        if (auto* game = dynamic_cast<GameSceneBase*>(next.get()); game && m_uiModule) {
            game->SetEnterModule(m_uiModule);
        }
        engine::Director::getInstance()->replaceScene(next);
    });
}

// ---- the notice scene ---------------------------------------------------------------------------

engine::Ptr<HealthyScene> HealthyScene::create() {
    return engine::make<HealthyScene>();
}

HealthyScene::HealthyScene() {
    m_eType = td::SceneType::Other;
    InitUI();
}

void HealthyScene::InitUI() {
    addChild(engine::LayerColor::create({255, 255, 255, 255}));
    engine::Ptr<engine::ui::Widget> layout = engine::ui::LayoutLoader::load("HealthyLayer");
    if (!layout) {
        // The white layer is already added, so without the layout the scene shows plain white and
        // still moves on when its time is up.
        engine::log::error("scenes: the layout HealthyLayer cannot be loaded");
        return;
    }
    engine::ui::LayoutLoader::fitToScreen(*layout);
    addChild(layout, 1);
    m_uiRoot = layout;
    if (engine::Node* content = layout->findChildRecursive("Panel_content")) {
        td::SetAutoScale(content, td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    }
}

void HealthyScene::onEnter() {
    GameSceneBase::onEnter();
    m_bDidEnter = true;
}

void HealthyScene::onExit() {
    engine::Scene::onExit();
}

void HealthyScene::update(float dt) {
    // The flag gates the timer at both ends: no time counts before onEnter sets it, and clearing
    // it below keeps the frames drawn during the fade from requesting the login scene again.
    if (!m_bDidEnter) {
        return;
    }
    m_timeInterval += dt;
    if (m_timeInterval >= kShowTime) {
        m_bDidEnter = false;
        if (engine::Ptr<engine::Scene> login = MyApp::CreateScene("LoginScene")) {
            engine::Director::getInstance()->replaceSceneWithFade(login, kFadeTime);
        }
    }
}
