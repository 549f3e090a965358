// The event dispatcher (one, owned by the Director): custom events, touches and keys.
//
// Order of delivery, for each kind of event:
//   1. fixed-priority listeners with priority < 0, lowest first;
//   2. scene-graph listeners, topmost node first: the reverse of draw order (z order, then
//      order of arrival, negative z below the parent), only for nodes in the running scene that
//      are running and not paused (hidden nodes still get them: hit tests check visibility);
//   3. fixed-priority listeners with priority > 0, lowest first (custom events usually use 1).
// Ties keep the order of registration.
//
// Delivery is synchronous: dispatch returns after every listener ran, and a listener may
// dispatch again (nested). Adding a listener during a dispatch takes effect for the next one;
// removing one takes effect at once (a removed listener is never called again; one that claims
// a touch and is removed in its own began callback still swallows that touch). Listeners bound
// to a node (scene-graph priority, or a fixed-priority listener given an owner) are removed by
// the node's cleanup() and never called once the node is gone.
#pragma once

#include "engine/event/Event.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Ordered by the node's place in the scene graph; removed with the node.
    void addEventListenerWithSceneGraphPriority(const Ptr<EventListener>& listener, Node* node);
    /// Ordered by priority (not 0: 0 becomes 1); with an owner, removed with the owner.
    void addEventListenerWithFixedPriority(const Ptr<EventListener>& listener, int priority,
                                           Node* owner = nullptr);
    /// A custom-event listener at a fixed priority (1 by default), optionally owned by a node.
    Ptr<EventListenerCustom> addCustomEventListener(const std::string& name,
                                                    EventListenerCustom::Callback callback,
                                                    int priority = 1, Node* owner = nullptr);

    void removeEventListener(EventListener* listener);
    void removeEventListener(const Ptr<EventListener>& listener) {
        removeEventListener(listener.get());
    }
    void removeCustomEventListeners(const std::string& name);
    /// Every listener bound to `node` (and, with `recursive`, to its descendants).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    /// Registered listeners of a custom event.
    std::size_t customListenerCount(const std::string& name) const;
    std::size_t listenerCount() const;

    // ---- sending ------------------------------------------------------------------------------
    void dispatchCustomEvent(const std::string& name, const std::string& payload = {});
    void dispatchEvent(EventCustom& event);

    /// Touch input in world space (see Event.h). `id` tells fingers apart.
    void dispatchTouchBegan(int id, Vec2 point);
    void dispatchTouchMoved(int id, Vec2 point);
    void dispatchTouchEnded(int id, Vec2 point);
    void dispatchTouchCancelled(int id, Vec2 point);
    /// Cancels every touch in progress (e.g. when the application goes to the background).
    void cancelAllTouches();
    std::size_t activeTouchCount() const { return m_touches.size(); }

    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);

    /// While disabled, new touches and keys are dropped (a scene transition runs); custom
    /// events and touches already claimed still go through.
    void setInputEnabled(bool enabled) { m_inputEnabled = enabled; }
    bool isInputEnabled() const { return m_inputEnabled; }

private:
    using List = std::vector<Ptr<EventListener>>;
    struct TouchState {
        Touch touch;
        std::vector<Ptr<EventListenerTouchOneByOne>> claimers;
    };

    void add(const Ptr<EventListener>& listener, Node* node, bool sceneGraph, int priority);
    /// The listeners of `key` in delivery order, for one dispatch.
    List ordered(const std::string& key);
    bool callable(const EventListener& l) const;
    void dispatchTouchEnd(int id, Vec2 point, EventTouch::Code code);

    std::unordered_map<std::string, List> m_listeners;
    std::unordered_map<int, TouchState> m_touches;
    uint64_t m_order = 0;
    bool m_inputEnabled = true;
};

}  // namespace engine
