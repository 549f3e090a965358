/*
 * Drives a scene from entry to exit and shares one pause state with everything a battle runs.
 * Entry schedules the update and exit undoes it through ExitSteps. In between, each frame passes
 * scaled time to the singleton managers. The frame loop does not look at the pause counter:
 * SetPause only hands the state on, and the managers are still called while paused. The listeners,
 * the mask and the counter belong to the scene object, while the frame observer is shared by all
 * scenes.
 */
#include "app/scenes/GameSceneBase.h"

#include "app/GameDataManager.h"
#include "app/UserDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/buff/BuffManager.h"
#include "app/config/sound_preload_ui.h"
#include "app/effect/EffectManager.h"
#include "app/layers/MaskLayer.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/SoundUtil.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "native/CGameTileMap.h"

#include <utility>

namespace {

// A function-local static is built on first use, so an observer can be set before any scene
// exists, and it outlives each scene.
GameSceneBase::FrameObserver& frameObserver() {
    static GameSceneBase::FrameObserver observer;
    return observer;
}

}  // namespace

GameSceneBase::GameSceneBase() = default;

// The sound list depends on m_eType, so a subclass must have set it by now. The same value is read
// again on exit to choose what to unload.
void GameSceneBase::onEnter() {
    engine::Scene::onEnter();
    scheduleUpdate();
    for (int id : GetScenePreloadSounds(m_eType)) {
        G_SoundUtil().PreloadSound(id);
    }
}

void GameSceneBase::onExit() {
    ExitSteps(true);
    engine::Scene::onExit();
}

void GameSceneBase::ExitSteps(bool unloadSounds) {
    unscheduleUpdate();
    RemoveListeners();
    m_timeScale = 1;
    G_SoundUtil().Stop(true);
    if (unloadSounds) {
        for (int id : GetScenePreloadSounds(m_eType)) {
            G_SoundUtil().UnloadSound(id);
        }
    }
}

void GameSceneBase::update(float dt) {
    const float t = m_timeScale * dt;
    // The observer is told before the manager runs, so it still sees the state the previous frame
    // left.
    ObserveFrame("UserDataManager", t);
    UserDataManager::GetInstance()->Update(t);
    ObserveFrame("TriggerManager", t);
    TriggerManager::GetInstance()->Update(t);
    if (m_eType != td::SceneType::Battle) {
        return;
    }
    ObserveFrame("GameDataManager", t);
    GameDataManager::GetInstance()->Update(t);
    ObserveFrame("EffectManager", t);
    EffectManager::GetInstance()->Update(t);
    ObserveFrame("BuffManager", t);
    BuffManager::GetInstance()->Update(t);
    ObserveFrame("ActorManager", t);
    ActorManager::GetInstance()->Update(t);
}

void GameSceneBase::SetPause(bool bPause) {
    // Requests nest: pause, pause, resume leaves 1, still paused. A resume at 0 gives -1, which is
    // set back to 0; otherwise the next pause would only reach 0 and have no effect.
    m_iPause += bPause ? 1 : -1;
    if (m_iPause <= 0) {
        m_iPause = 0;
    }
    const bool paused = m_iPause > 0;
    GameDataManager* battle = GameDataManager::GetInstance();
    ActorManager* registry = ActorManager::GetInstance();
    battle->SetPause(paused);
    registry->SetPause(paused);
    BuffManager::GetInstance()->SetPause(paused);
    EffectManager::GetInstance()->SetPause(paused);
    auto pauseNode = [paused](engine::Node& node) { paused ? node.pause() : node.resume(); };
    if (native::CGameTileMap* map = battle->GetGameMap()) {
        pauseNode(*map);
    }
    // The registry keeps barracks with the neutral actors, whichever side built them.
    for (const ActorManager::ActorMap* side :
         {&registry->GetSelfVec(), &registry->GetEnemyVec(), &registry->GetNeutralityVec()}) {
        for (const auto& [tag, actor] : *side) {
            if (actor->GetType() == td::ActorType::Camp) {
                pauseNode(*actor);
            }
        }
    }
}

void GameSceneBase::AddCustomEvent(std::string_view name, EventHandler func) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    m_vCustomListeners.push_back(
        dispatcher->addCustomEventListener(std::string(name), std::move(func), 1));
}

void GameSceneBase::RemoveListeners() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const auto& listener : m_vCustomListeners) {
        dispatcher->removeEventListener(listener);
    }
    m_vCustomListeners.clear();
}

void GameSceneBase::setAutoScale(engine::Node* root, td::UIPosHorizontal uiPosHorizontal,
                                 td::UIPosVertical uiPosVertical) {
    m_scale = td::GetAutoScale();
    if (root) {
        td::SetAutoScale(root, uiPosHorizontal, uiPosVertical);
    }
}

void GameSceneBase::CreateForgroundMask() {
    // A second call keeps the existing mask, so one RemoveForgroundMask is enough however often
    // this was called.
    if (m_forgroundMaskLayer) {
        return;
    }
    auto mask = MaskLayer::create(0);
    mask->setPosition(-MaskLayer::m_xOffset, -MaskLayer::m_yOffset);
    addChild(mask, td::toInt(td::ZORDER::Guide));
    m_forgroundMaskLayer = mask;
}

void GameSceneBase::RemoveForgroundMask() {
    if (m_forgroundMaskLayer) {
        m_forgroundMaskLayer->removeFromParent();
        m_forgroundMaskLayer.reset();
    }
}

void GameSceneBase::SetFrameObserver(FrameObserver observer) {
    frameObserver() = std::move(observer);
}

void GameSceneBase::ObserveFrame(std::string_view manager, float dt) {
    // Calling an empty std::function throws, so the check is needed. Setting an empty observer
    // switches the reports off.
    if (frameObserver()) {
        frameObserver()(manager, dt);
    }
}

GameSceneBase* GameSceneBase::GetRunningScene() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // During a transition the director runs the transition itself, so the incoming scene is taken
    // instead. A null scene passes through both casts as null.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
        running = transition->getInScene();
    }
    return dynamic_cast<GameSceneBase*>(running);
}
