// The base of every scene of the game: the kind of scene other code asks the running scene
// for, the per-frame update that drives the managers in their fixed order (the frame loop of
// the whole game), the pause counter that pauses and resumes the battle managers, the map and
// the barracks, a time factor on the frame time the managers get, custom-event listeners that
// leave with the scene, the UI root, a full-screen touch-blocking mask and the dialog module to
// open on entry. Each scene object is entered once and left once.
#pragma once

#include "app/utils/constants/GameEnums.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/core/Node.h"
#include "engine/event/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameSceneBase : public engine::Scene {
public:
    using EventHandler = std::function<void(engine::EventCustom& event)>;
    /// Sees each manager update of a frame loop, by manager name and scaled frame time (tests
    /// and tools follow the frame loop with it).
    using FrameObserver = std::function<void(std::string_view manager, float dt)>;

    GameSceneBase();

    /// Starts the per-frame update and preloads the interface sounds of the scene's kind.
    void onEnter() override;
    /// Stops the update, removes the scene's listeners, resets the time factor, stops the audio
    /// and unloads the interface sounds.
    void onExit() override;
    /// The frame loop: the player model and the triggers, and in battle scenes the per-battle
    /// state, effects, buffs and actors, in that order, each with the scaled frame time.
    void update(float dt) override;

    td::SceneType GetType() const { return m_eType; }

    /// A pause request (true) or a resume request (false) on the counter; the resulting state
    /// goes, on every call, to the four battle managers, the map node and every barracks.
    void SetPause(bool bPause);
    bool IsPause() const { return m_iPause > 0; }
    int GetPauseCount() const { return m_iPause; }

    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    /// A listener of the custom event `name` at the fixed priority 1, removed when the scene
    /// leaves the screen.
    void AddCustomEvent(std::string_view name, EventHandler func);
    /// Removes every listener added through AddCustomEvent. Overrides call this one first.
    virtual void RemoveListeners();
    std::size_t GetCustomListenerCount() const { return m_vCustomListeners.size(); }

    engine::Node* GetUIRoot() const { return m_uiRoot.get(); }
    /// Stores the screen's layout scale and fits `root` to the screen at the given edges.
    void setAutoScale(engine::Node* root, td::UIPosHorizontal uiPosHorizontal,
                      td::UIPosVertical uiPosVertical);
    float GetAutoScale() const { return m_scale; }

    /// A transparent mask over the whole screen that swallows every touch until it is removed.
    void CreateForgroundMask();
    void RemoveForgroundMask();
    bool HasForgroundMask() const { return m_forgroundMaskLayer != nullptr; }

    /// The dialog module the next scene opens on entry.
    void SetEnterModule(std::optional<td::UIModule> moId) { m_eEnterModuleId = moId; }
    std::optional<td::UIModule> GetEnterModule() const { return m_eEnterModuleId; }

    static void SetFrameObserver(FrameObserver observer);

    /// The running scene as a game scene; null when none runs or it is not one.
    static GameSceneBase* GetRunningScene();

protected:
    /// The exit steps of the base, for subclasses that replace onExit.
    void ExitSteps(bool unloadSounds);
    /// Tells the frame observer, when there is one, about one manager update.
    static void ObserveFrame(std::string_view manager, float dt);

    td::SceneType m_eType = td::SceneType::Non;
    int m_iPause = 0;
    float m_timeScale = 1;
    engine::Ptr<engine::Node> m_uiRoot;
    std::optional<td::UIModule> m_eEnterModuleId;
    std::vector<engine::Ptr<engine::EventListenerCustom>> m_vCustomListeners;
    float m_scale = 1;
    engine::Ptr<engine::Node> m_forgroundMaskLayer;
};
