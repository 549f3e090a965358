// The passage between the big parts of the game (login to home, battle to home, anywhere to the
// login screen): it resets the managers of the level the passage needs and empties the caches,
// shows the tip screen for 3 s, fades the tip out and replaces itself by the home scene (handing
// it the dialog module to open) or the login scene.
//
// HealthyScene is the notice scene: a full-screen notice on white for 2 s, then a fade to the
// login scene. Nothing in the game creates it.
#pragma once

#include "app/scenes/GameSceneBase.h"
#include "app/scenes/TipScreen.h"

#include <optional>

class ClearScene : public GameSceneBase {
public:
    static constexpr float kShowTime = 3.f;

    static engine::Ptr<ClearScene> create(std::optional<td::SceneType> sceneType = std::nullopt,
                                          std::optional<td::UIModule> uiModule = std::nullopt);
    ClearScene(std::optional<td::SceneType> sceneType, std::optional<td::UIModule> uiModule);

    /// Resets level Login and up on the way to the login scene, else level SwichScene and up,
    /// then frees the caches. The interface sounds of the base are not loaded.
    void onEnter() override;
    void onExit() override;
    /// Counts the time; the first frame at 3 s starts the closing, no later one does.
    void update(float dt) override;
    /// Fades the tip out and, 0.5 s later, puts the next scene in its place.
    void LoadingDone();

    td::SceneType GetNextSceneType() const { return m_nextSceneType; }
    std::optional<td::UIModule> GetUIModule() const { return m_uiModule; }
    const TipScreen& GetTipScreen() const { return m_tip; }

private:
    void InitUI();

    td::SceneType m_nextSceneType;
    std::optional<td::UIModule> m_uiModule;
    double m_timeInterval = 0;
    bool m_bClosing = false;
    TipScreen m_tip;
};

class HealthyScene : public GameSceneBase {
public:
    static constexpr float kShowTime = 2.f;
    static constexpr float kFadeTime = 0.5f;

    static engine::Ptr<HealthyScene> create();
    HealthyScene();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    void InitUI();

    double m_timeInterval = 0;
    bool m_bDidEnter = false;
};
