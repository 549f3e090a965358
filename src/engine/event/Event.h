// Events and their listeners: named custom events with a text payload, one-by-one touches and
// keys (the back key). Listeners are registered with the EventDispatcher (EventDispatcher.h).
//
// Touch points are in world space: GL style, y up, origin at the lower-left of the frame, the
// same space as the node tree (Node::convertToNodeSpace turns them into a node's space). The
// SDL backend converts window pixels with Director::convertToGL.
#pragma once

#include "engine/base/Types.h"
#include "engine/core/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class EventDispatcher;

class Event {
public:
    enum class Type { Custom, Touch, Keyboard };
    explicit Event(Type type) : m_type(type) {}
    virtual ~Event() = default;
    Type getType() const { return m_type; }
    /// Listeners after the current one do not get this event.
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    /// The node of the listener being called (nullptr for fixed-priority listeners).
    Node* getCurrentTarget() const { return m_currentTarget; }

private:
    friend class EventDispatcher;
    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

class EventCustom : public Event {
public:
    EventCustom(std::string name, std::string payload)
        : Event(Type::Custom), m_name(std::move(name)), m_payload(std::move(payload)) {}
    const std::string& getEventName() const { return m_name; }
    /// The text payload (numbers as text, tables as table literals).
    const std::string& getPayload() const { return m_payload; }
    const std::string& getData() const { return m_payload; }

private:
    std::string m_name;
    std::string m_payload;
};

/// One finger (or the mouse) from began to ended/cancelled. Points in world space.
class Touch {
public:
    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }

private:
    friend class EventDispatcher;
    int m_id = 0;
    Vec2 m_location, m_previous, m_start;
};

class EventTouch : public Event {
public:
    enum class Code { Began, Moved, Ended, Cancelled };
    explicit EventTouch(Code code) : Event(Type::Touch), m_code(code) {}
    Code getEventCode() const { return m_code; }

private:
    Code m_code;
};

enum class KeyCode {
    Unknown,
    Back,  // the Android back key (Escape on desktop)
    Menu,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed)
        : Event(Type::Keyboard), m_key(key), m_pressed(pressed) {}
    KeyCode getKeyCode() const { return m_key; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_key;
    bool m_pressed;
};

// ---- listeners ----------------------------------------------------------------------------

class EventListener {
public:
    enum class Type { Custom, TouchOneByOne, Keyboard };
    virtual ~EventListener() = default;
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    Type getType() const { return m_type; }
    /// A disabled listener stays registered but gets nothing.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isRegistered() const { return m_registered; }
    /// 0 for scene-graph listeners.
    int getFixedPriority() const { return m_fixedPriority; }
    /// The node it is bound to (scene-graph priority or owner), if it still lives.
    Ptr<Node> getAssociatedNode() const { return m_node.lock(); }

protected:
    EventListener(Type type, std::string key) : m_type(type), m_key(std::move(key)) {}

private:
    friend class EventDispatcher;
    Type m_type;
    std::string m_key;
    bool m_enabled = true;
    bool m_registered = false;
    bool m_sceneGraph = false;
    bool m_hasNode = false;
    int m_fixedPriority = 0;
    uint64_t m_order = 0;
    Node* m_nodeRaw = nullptr;  // for matching only
    WeakPtr<Node> m_node;
};

class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom&)>;
    EventListenerCustom(const std::string& name, Callback callback)
        : EventListener(Type::Custom, "custom:" + name),
          m_name(name),
          onEvent(std::move(callback)) {}
    static Ptr<EventListenerCustom> create(const std::string& name, Callback callback) {
        return make<EventListenerCustom>(name, std::move(callback));
    }
    const std::string& getEventName() const { return m_name; }

private:
    std::string m_name;

public:
    Callback onEvent;
};

/// Touches one at a time. began returning true claims the touch: the listener then gets its
/// moved, ended and cancelled. A claiming listener that swallows keeps the touch from the
/// listeners after it; one that does not swallow lets them claim it too. A listener that does
/// not claim never stops others, swallow or not.
class EventListenerTouchOneByOne : public EventListener {
public:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne, "touch") {}
    static Ptr<EventListenerTouchOneByOne> create() { return make<EventListenerTouchOneByOne>(); }
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

    std::function<bool(Touch&, EventTouch&)> onTouchBegan;
    std::function<void(Touch&, EventTouch&)> onTouchMoved;
    std::function<void(Touch&, EventTouch&)> onTouchEnded;
    std::function<void(Touch&, EventTouch&)> onTouchCancelled;

private:
    bool m_swallow = false;
};

class EventListenerKeyboard : public EventListener {
public:
    EventListenerKeyboard() : EventListener(Type::Keyboard, "keyboard") {}
    static Ptr<EventListenerKeyboard> create() { return make<EventListenerKeyboard>(); }
    /// A listener that calls `callback` when the back key is released.
    static Ptr<EventListenerKeyboard> createBackKey(std::function<void()> callback);

    std::function<void(KeyCode, EventKeyboard&)> onKeyPressed;
    std::function<void(KeyCode, EventKeyboard&)> onKeyReleased;
};

}  // namespace engine
