/*
 * Runs the frame loop and owns the scene on screen, the scheduler, the actions and the event
 * dispatcher. Scene changes are requested at any time but applied at the start of the next
 * mainLoop, which then runs frame services, actions, scheduled updates and drawing in that order.
 * A transition is itself a scene: it becomes the running scene, keeps the outgoing and incoming
 * scenes alive beside it, and at its end hands the incoming one back through finishTransition.
 * Input is off while a transition runs.
 */
#include "engine/core/Director.h"

#include "engine/action/Action.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Clock.h"
#include "engine/platform/LargePages.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace engine {

namespace {
Director* g_director = nullptr;
TransitionFade::OverlayFactory g_overlayFactory;
}  // namespace

Director* Director::getInstance() {
    if (!g_director) {
        g_director = new Director();
    }
    return g_director;
}

Director* Director::getInstanceIfExists() {
    return g_director;
}

void Director::reset() {
    if (!g_director) {
        return;
    }
    // The purge runs while g_director is still set: a transition's exit calls getInstance(), which
    // would otherwise create a second Director. The pointer is cleared before the delete, so
    // destructors that ask getInstanceIfExists() get null.
    g_director->purge();
    Director* d = g_director;
    g_director = nullptr;
    delete d;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()),
      m_clock(&steadyClock()) {
    reserveLargePageHeap();
}

Director::~Director() = default;

void Director::purge() {
    m_nextScene.reset();
    if (m_runningScene) {
        Ptr<Scene> scene = std::move(m_runningScene);
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
    }
    if (m_overlay) {
        Ptr<Node> overlay = std::move(m_overlay);
        overlay->onExit();
        overlay->cleanup();
    }
    m_scheduler->unscheduleAll();
    m_eventDispatcher->removeAllEventListeners();
    m_services.clear();
    m_ownPauseListeners.clear();
}

// ---- scenes ---------------------------------------------------------------------------------

void Director::runWithScene(const Ptr<Scene>& scene) {
    if (!scene) {
        log::error("Director::runWithScene: null scene");
        return;
    }
    // Only the very first scene is entered at once, inside the caller's call. The test is the
    // exact opposite of the one in replaceScene, so the two cannot call each other endlessly.
    if (m_runningScene || m_nextScene) {
        replaceScene(scene);
        return;
    }
    m_runningScene = scene;
    scene->onEnter();
    // A transition is not told it has finished entering; its incoming scene gets that call from
    // TransitionScene::finish().
    if (!dynamic_cast<TransitionScene*>(scene.get())) {
        scene->onEnterTransitionDidFinish();
    }
}

void Director::replaceScene(const Ptr<Scene>& scene) {
    if (!scene) {
        log::error("Director::replaceScene: null scene");
        return;
    }
    if (!m_runningScene && !m_nextScene) {
        runWithScene(scene);
        return;
    }
    // The last request before the next frame wins; a scene it displaces here is never entered.
    m_nextScene = scene;
}

void Director::replaceSceneWithFade(const Ptr<Scene>& scene, float duration, Color3B color) {
    replaceScene(TransitionFade::create(duration, scene, color));
}

Node* Director::getOverlay() {
    // Created on first use and entered by hand, as it belongs to no scene. It therefore stays
    // across scene changes until purge() takes it down.
    if (!m_overlay) {
        m_overlay = Node::create();
        m_overlay->setName("Overlay");
        m_overlay->setContentSize(m_frameSize);
        m_overlay->onEnter();
    }
    return m_overlay.get();
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(m_runningScene.get()) != nullptr;
}

void Director::setNextScene() {
    // Taken out of the member first, so a replaceScene() made by one of the hooks below is kept
    // for the next frame.
    Ptr<Scene> next = std::move(m_nextScene);
    if (auto* running = dynamic_cast<TransitionScene*>(m_runningScene.get())) {
        // This normally makes the cut transition's incoming scene the running one, which then
        // becomes the outgoing scene below.
        running->finish();  // a new change cuts the running one short
    }
    auto* transition = dynamic_cast<TransitionScene*>(next.get());
    if (transition) {
        // The outgoing scene is not exited here, because the transition still draws it and exits
        // it when it finishes.
        transition->m_outScene = m_runningScene;
    } else if (m_runningScene) {
        Ptr<Scene> old = m_runningScene;
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->cleanup();
    }
    m_runningScene = next;
    next->onEnter();
    if (!transition) {
        next->onEnterTransitionDidFinish();
    }
}

void Director::finishTransition(TransitionScene* transition, const Ptr<Scene>& inScene) {
    // A transition that is no longer the running scene must not put its incoming scene back on
    // screen.
    if (m_runningScene.get() != transition) {
        return;
    }
    Ptr<Scene> keep = m_runningScene;
    // The transition's own update may be what finishes it: it lives until the pass ends.
    m_scheduler->keepAliveWhileUpdating(keep);
    // The incoming scene was already entered in the transition's onEnter(), so it only has to take
    // the place. The transition's own exit and cleanup follow and leave it alone, because
    // m_finished is set by then.
    m_runningScene = inScene;
    if (keep->isRunning()) {
        keep->onExit();
    }
    keep->cleanup();
}

// ---- frame loop -----------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    m_deltaTime = dt;
    ++m_totalFrames;
    if (m_nextScene) {
        setNextScene();
    }
    if (!m_services.empty()) {
        auto services = m_services;  // services may add or remove services
        for (auto& s : services) {
            if (s->fn) {
                s->fn();
            }
        }
    }
    // Pausing stops actions and scheduled updates only; scene changes, frame services and drawing
    // go on.
    if (!m_paused) {
        m_actionManager->update(dt * m_scheduler->getTimeScale());
        m_scheduler->update(dt);
    }
    if (m_runningScene) {
        // A local reference keeps the scene alive even if something called while drawing lets go
        // of it.
        Ptr<Scene> scene = m_runningScene;
        // Without a renderer the scene is still visited, but neither draw hook runs.
        if (m_renderer && m_beforeDraw) {
            m_beforeDraw();
        }
        scene->visit(m_renderer, AffineTransform::identity(), false);
        if (m_overlay) {
            Ptr<Node> overlay = m_overlay;
            overlay->visit(m_renderer, AffineTransform::identity(), false);
        }
        if (m_renderer && m_afterDraw) {
            m_afterDraw();
        }
    }
}

void Director::stepWithClock() {
    double now = m_clock->now();
    float dt = 0.f;
    if (m_lastClock >= 0.0) {
        // A three-second stall advances the game by only 0.25 s, and a clock that steps back gives
        // 0. The first frame after start or setClock() also gets 0, since m_lastClock is then
        // negative.
        dt = static_cast<float>(std::clamp(now - m_lastClock, 0.0, 0.25));
    }
    m_lastClock = now;
    mainLoop(dt);
}

void Director::setClock(Clock* clock) {
    m_clock = clock ? clock : &steadyClock();
    // Readings of two clocks cannot be compared, so the next step starts afresh.
    m_lastClock = -1.0;
}

void Director::pause() {
    m_paused = true;
}

void Director::resume() {
    m_paused = false;
}

// Separate from pause(): this flag only informs its listeners, and mainLoop() does not test it.
// Setting the same value again notifies nobody.
void Director::setOwnPause(bool paused) {
    if (paused == m_ownPause) {
        return;
    }
    m_ownPause = paused;
    // Walks a copy, so listeners can add or remove entries while being called.
    auto listeners = m_ownPauseListeners;
    for (auto& l : listeners) {
        if (l->fn) {
            l->fn();
        }
    }
}

uint64_t Director::addOwnPauseListener(std::function<void(bool)> listener) {
    auto s = std::make_shared<Service>();
    s->id = ++m_nextHandle;
    // Reads the flag when called: if an earlier listener flips it back, later ones in the same
    // pass receive the new value.
    s->fn = [this, l = std::move(listener)] { l(m_ownPause); };
    m_ownPauseListeners.push_back(s);
    return s->id;
}

void Director::removeOwnPauseListener(uint64_t handle) {
    std::erase_if(m_ownPauseListeners, [&](const auto& s) {
        if (s->id == handle) {
            // Clearing fn makes setOwnPause() skip a removed listener that its copy of the list
            // has not reached yet.
            s->fn = nullptr;
            return true;
        }
        return false;
    });
}

uint64_t Director::addFrameService(std::function<void()> service) {
    auto s = std::make_shared<Service>();
    // Frame services and pause listeners draw from one counter, so a handle is never shared
    // between the two lists.
    s->id = ++m_nextHandle;
    s->fn = std::move(service);
    m_services.push_back(s);
    return s->id;
}

void Director::removeFrameService(uint64_t handle) {
    std::erase_if(m_services, [&](const auto& s) {
        if (s->id == handle) {
            return true;
        }
        return false;
    });
}

void Director::setDrawHooks(std::function<void()> beforeDraw, std::function<void()> afterDraw) {
    m_beforeDraw = std::move(beforeDraw);
    m_afterDraw = std::move(afterDraw);
}

// ---- sizes ----------------------------------------------------------------------------------

void Director::setFrameSize(const Size& size) {
    if (size.width <= 0.f || size.height <= 0.f) {
        log::warn("Director::setFrameSize: ignoring {}x{}", size.width, size.height);
        return;
    }
    m_frameSize = size;
}

float Director::getLayoutScale() const {
    // The smaller ratio makes the whole design area fit: a frame 2 times as wide and 1.5 times as
    // high scales by 1.5.
    return std::min(m_frameSize.width / kDesignSize.width, m_frameSize.height / kDesignSize.height);
}

Vec2 Director::convertToGL(const Vec2& windowPoint) const {
    // Window y grows downwards and scene y upwards: in a frame 600 high, window y 100 becomes 500.
    return {windowPoint.x, m_frameSize.height - windowPoint.y};
}

// ---- transitions ----------------------------------------------------------------------------

TransitionScene::TransitionScene(float duration, Ptr<Scene> inScene)
    : m_inScene(std::move(inScene)), m_duration(std::max(0.f, duration)) {}

float TransitionScene::getProgress() const {
    if (m_finished) {
        return 1.f;
    }
    // A zero duration counts as complete from the start, which also avoids dividing by zero.
    return m_duration > 0.f ? std::min(1.f, m_elapsed / m_duration) : 1.f;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (m_outScene) {
        // The outgoing scene is only told that it is leaving; it keeps running beside the incoming
        // one until finish().
        m_outScene->onExitTransitionDidStart();
    }
    if (m_inScene && !m_inScene->isRunning()) {
        m_inScene->onEnter();
    }
    scheduleUpdate();
    Director::getInstance()->getEventDispatcher()->setInputEnabled(false);
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setInputEnabled(true);
    // After a normal finish() this is skipped, so the incoming scene keeps running when the
    // transition itself exits.
    if (!m_finished) {
        // Left before the end (the Director was reset): both scenes leave with it.
        if (m_outScene && m_outScene->isRunning()) {
            m_outScene->onExit();
        }
        if (m_inScene && m_inScene->isRunning()) {
            m_inScene->onExit();
        }
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (!m_finished) {
        if (m_outScene) {
            m_outScene->cleanup();
        }
        if (m_inScene) {
            m_inScene->cleanup();
        }
        // Marks the transition as done, so that a later finish() cannot exit or enter the scenes
        // again.
        m_finished = true;
    }
    m_outScene.reset();
}

void TransitionScene::update(float dt) {
    m_elapsed += dt;
    if (m_elapsed >= m_duration) {
        finish();
    }
}

void TransitionScene::finish() {
    if (m_finished) {
        return;
    }
    // Set before any hook is called: a nested finish() returns at once, and the exit and cleanup
    // that follow know to spare the incoming scene.
    m_finished = true;
    Director::getInstance()->getEventDispatcher()->setInputEnabled(true);
    if (m_outScene) {
        Ptr<Scene> out = std::move(m_outScene);
        if (out->isRunning()) {
            out->onExit();
        }
        out->cleanup();
    }
    if (!m_inScene) {
        return;
    }
    // The transition is still the Director's running scene during this hook, so isInTransition()
    // holds until the next line.
    m_inScene->onEnterTransitionDidFinish();
    Director::getInstance()->finishTransition(this, m_inScene);
}

TransitionFade::TransitionFade(float duration, Ptr<Scene> inScene, Color3B color)
    : TransitionScene(duration, std::move(inScene)) {
    Size size = Director::getInstance()->getVisibleSize();
    m_overlay = g_overlayFactory ? g_overlayFactory(size, color) : Node::create();
    // The factory may return null; the fallback keeps m_overlay valid, which update() and
    // getOverlayOpacity() rely on.
    if (!m_overlay) {
        m_overlay = Node::create();
    }
    m_overlay->setContentSize(size);
    m_overlay->setColor(color);
    m_overlay->setOpacity(0);
    addChild(m_overlay, 1);
}

Ptr<TransitionFade> TransitionFade::create(float duration, Ptr<Scene> inScene, Color3B color) {
    return make<TransitionFade>(duration, std::move(inScene), color);
}

void TransitionFade::setOverlayFactory(OverlayFactory factory) {
    g_overlayFactory = std::move(factory);
}

void TransitionFade::update(float dt) {
    // This may finish the transition. Progress is then 1, so the overlay ends fully transparent
    // even if the last step overshoots.
    TransitionScene::update(dt);
    float p = getProgress();
    // Opacity rises to full at the midpoint and falls again: progress 0.25 gives 0.5 and is stored
    // as 128, progress 0.5 gives 255, and 0.75 is back at 128.
    float o = p < 0.5f ? p * 2.f : (1.f - p) * 2.f;
    m_overlay->setOpacity(static_cast<uint8_t>(std::clamp(o, 0.f, 1.f) * 255.f + 0.5f));
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentTransform,
                           bool parentDirty) {
    // The scenes swap at the midpoint, when the overlay is at its most opaque. With no outgoing
    // scene, the incoming one is shown throughout.
    Scene* shown = (getProgress() < 0.5f && m_outScene) ? m_outScene.get() : m_inScene.get();
    if (shown) {
        shown->visit(renderer, parentTransform, parentDirty);
    }
    Scene::visit(renderer, parentTransform, parentDirty);  // the overlay on top
}

uint8_t TransitionFade::getOverlayOpacity() const {
    return m_overlay->getOpacity();
}

}  // namespace engine
