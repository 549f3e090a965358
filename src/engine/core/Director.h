// The Director owns the frame loop and the running scene.
//
// One frame (mainLoop(dt)):
//   1. a scene set by replaceScene() since the last frame becomes the running scene;
//   2. frame services run (HTTP polling, texture-load completions), even while paused;
//   3. unless the Director is paused: actions step, then the Scheduler (node updates, timers),
//      all with dt * time scale;
//   4. the running scene is visited: with a renderer it is drawn (between the draw hooks),
//      without one (headless, tests) only the world transforms are updated.
// Input is dispatched by whoever feeds the EventDispatcher (the SDL backend, tests), paused or
// not.
//
// Space: the world space is the frame (window) in pixels, y up, origin lower-left; with the
// default frame it is the design space 1136 x 640. Layouts scale themselves by
// getLayoutScale() = min(frame width / 1136, frame height / 640).
#pragma once

#include "engine/base/Types.h"
#include "engine/core/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class Clock;
class EventDispatcher;
class Scheduler;
class TransitionScene;

class Director {
public:
    static Director* getInstance();
    /// The Director if one exists, without making one (for destructors).
    static Director* getInstanceIfExists();
    /// Ends the running scene (onExit and cleanup), drops every timer, action, listener and
    /// frame service and forgets all settings; the next getInstance() is a fresh Director.
    /// For tests and for leaving the application.
    static void reset();

    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- scenes -----------------------------------------------------------------------------
    /// Runs the first scene at once (enters it). With a scene running, acts as replaceScene.
    void runWithScene(const Ptr<Scene>& scene);
    /// The scene replaces the running one at the start of the next frame: the old scene exits
    /// and is cleaned up, the new one enters, once each. A TransitionScene (TransitionFade)
    /// runs both through its transition instead.
    void replaceScene(const Ptr<Scene>& scene);
    /// replaceScene(TransitionFade::create(duration, scene, colour)).
    void replaceSceneWithFade(const Ptr<Scene>& scene, float duration = 0.5f,
                              Color3B color = Color3B::BLACK);
    /// The running scene (a TransitionScene while a transition runs), or nullptr.
    Scene* getRunningScene() const { return m_runningScene.get(); }
    /// The scene waiting for the next frame, or nullptr.
    Scene* getNextScene() const { return m_nextScene.get(); }
    /// A node above the scenes, made on first use: what it holds is drawn over the running
    /// scene, takes touches before it and stays through every scene change (a box the player
    /// must answer). It runs from its making until reset().
    Node* getOverlay();
    /// The overlay if it was made, without making it.
    Node* getOverlayIfMade() const { return m_overlay.get(); }
    bool isInTransition() const;

    // ---- frame loop -------------------------------------------------------------------------
    /// One frame with the given frame time in seconds (unscaled).
    void mainLoop(float dt);
    /// One frame with the time since the previous call of the clock (at most 0.25 s).
    void stepWithClock();
    void setClock(Clock* clock);  // nullptr: the steady clock
    Clock& getClock() const { return *m_clock; }
    uint64_t getTotalFrames() const { return m_totalFrames; }
    /// The unscaled frame time of the current (or last) frame.
    float getDeltaTime() const { return m_deltaTime; }
    /// Asks the loop to stop (the application's loop reads isEnded()).
    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }

    /// Stops the scheduler, actions and timers (and so the whole game loop); frame services,
    /// drawing and input go on.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    /// The native "own pause" flag (the game's setOwenPause): listeners (audio) are told of
    /// every change. It does not pause the Director by itself.
    void setOwnPause(bool paused);
    bool isOwnPause() const { return m_ownPause; }
    uint64_t addOwnPauseListener(std::function<void(bool)> listener);
    void removeOwnPauseListener(uint64_t handle);

    /// Called once per frame before actions and the scheduler, also while paused. Returns a
    /// handle for removeFrameService (safe from inside a service).
    uint64_t addFrameService(std::function<void()> service);
    void removeFrameService(uint64_t handle);

    // ---- drawing ----------------------------------------------------------------------------
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }
    /// Called around the visit of a frame when a renderer is set (clear and present).
    void setDrawHooks(std::function<void()> beforeDraw, std::function<void()> afterDraw);

    // ---- sizes ------------------------------------------------------------------------------
    static constexpr Size kDesignSize{1136.f, 640.f};
    Size getDesignSize() const { return kDesignSize; }
    /// The window (frame) size in pixels; the default is the design size.
    void setFrameSize(const Size& size);
    Size getFrameSize() const { return m_frameSize; }
    /// min(width / 1136, height / 640) of the frame.
    float getLayoutScale() const;
    Size getVisibleSize() const { return m_frameSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    Size getWinSize() const { return m_frameSize; }
    /// A window point (pixels, y down from the top) in world space (y up from the bottom).
    Vec2 convertToGL(const Vec2& windowPoint) const;

    // ---- subsystems -------------------------------------------------------------------------
    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }

    /// Called by a TransitionScene when it is over: its incoming scene becomes the running one.
    void finishTransition(TransitionScene* transition, const Ptr<Scene>& inScene);

private:
    Director();
    void setNextScene();
    void purge();

    Ptr<Scene> m_runningScene;
    Ptr<Scene> m_nextScene;
    Ptr<Node> m_overlay;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    Renderer* m_renderer = nullptr;
    std::function<void()> m_beforeDraw, m_afterDraw;
    Clock* m_clock;
    double m_lastClock = -1.0;
    Size m_frameSize = kDesignSize;
    float m_deltaTime = 0.f;
    uint64_t m_totalFrames = 0;
    bool m_paused = false;
    bool m_ended = false;
    bool m_ownPause = false;

    struct Service {
        uint64_t id;
        std::function<void()> fn;
    };
    uint64_t m_nextHandle = 0;
    std::vector<std::shared_ptr<Service>> m_services;
    std::vector<std::shared_ptr<Service>> m_ownPauseListeners;
};

/// A scene that runs the change from the outgoing to the incoming scene. The incoming scene
/// enters when the transition starts; at the end the outgoing scene exits and is cleaned up,
/// the incoming scene gets onEnterTransitionDidFinish and becomes the running scene. Touch and
/// key input is not delivered meanwhile.
class TransitionScene : public Scene {
public:
    TransitionScene(float duration, Ptr<Scene> inScene);
    Scene* getInScene() const { return m_inScene.get(); }
    Scene* getOutScene() const { return m_outScene.get(); }
    float getDuration() const { return m_duration; }
    /// 0 .. 1 through the transition.
    float getProgress() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    /// Ends the transition now.
    void finish();

protected:
    friend class Director;
    Ptr<Scene> m_inScene;
    Ptr<Scene> m_outScene;
    float m_duration;
    float m_elapsed = 0.f;
    bool m_finished = false;
};

/// Fades the outgoing scene to a colour over the first half, then the incoming scene in from it.
/// The colour is drawn by an overlay node made by the overlay factory (the drawing layer sets a
/// colour layer; the default is a plain node that draws nothing) whose opacity follows the fade.
class TransitionFade : public TransitionScene {
public:
    static constexpr float kDefaultDuration = 0.5f;
    TransitionFade(float duration, Ptr<Scene> inScene, Color3B color);
    static Ptr<TransitionFade> create(float duration, Ptr<Scene> inScene,
                                      Color3B color = Color3B::BLACK);

    using OverlayFactory = std::function<Ptr<Node>(const Size& size, Color3B color)>;
    static void setOverlayFactory(OverlayFactory factory);

    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform,
               bool parentDirty) override;
    /// The overlay's current opacity (0 .. 255).
    uint8_t getOverlayOpacity() const;

private:
    Ptr<Node> m_overlay;
};

}  // namespace engine
