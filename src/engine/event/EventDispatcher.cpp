/*
 * Keeps listeners in lists by key and hands them custom events, touches and keys, one listener at
 * a time. Custom events, keys and touch starts go through a sorted snapshot from ordered(), and
 * callable() is asked again right before a call, since an earlier callback may have removed,
 * disabled or paused a later listener. Touches carry state between calls: a start records its
 * claimers in m_touches, moves go to those claimers alone, and an end or cancel takes the record
 * out. Removal clears m_registered as well as the list entry, which is how a snapshot already
 * being walked learns of it.
 */
#include "engine/event/EventDispatcher.h"

#include "engine/core/Director.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace engine {

namespace {
// These keys must equal the ones the listener constructors in Event.h pass on. The dispatch
// methods cast listeners to their concrete class without a check, relying on the key to have
// sorted them by kind.
const std::string kTouchKey = "touch";
const std::string kKeyboardKey = "keyboard";

// The prefix keeps a custom event named "touch" (key "custom:touch") out of the touch listeners'
// list.
std::string customKey(const std::string& name) {
    return "custom:" + name;
}
}  // namespace

Ptr<EventListenerKeyboard> EventListenerKeyboard::createBackKey(std::function<void()> callback) {
    auto l = create();
    // Reacts to the release, not the press, and to Back alone. An empty callback gives a listener
    // that does nothing.
    l->onKeyReleased = [cb = std::move(callback)](KeyCode key, EventKeyboard&) {
        if (key == KeyCode::Back && cb) {
            cb();
        }
    };
    return l;
}

// ---- registration -----------------------------------------------------------------------------

void EventDispatcher::add(const Ptr<EventListener>& listener, Node* node, bool sceneGraph,
                          int priority) {
    if (!listener) {
        return;
    }
    // A listener has one set of registration fields and one key, so it can be registered once at a
    // time; after removal it may be added again.
    if (listener->m_registered) {
        log::error("EventDispatcher: a listener is registered twice");
        return;
    }
    listener->m_registered = true;
    listener->m_sceneGraph = sceneGraph;
    listener->m_fixedPriority = sceneGraph ? 0 : priority;
    // The rising number settles ties: with equal priority, or on the same node, the listener added
    // first is called first.
    listener->m_order = ++m_order;
    // Kept apart from the weak pointer, because an empty weak pointer alone could not tell "no
    // node was given" from "the node is gone".
    listener->m_hasNode = node != nullptr;
    listener->m_nodeRaw = node;
    listener->m_node.reset();
    if (node) {
        listener->m_node = node->weak_from_this();
        if (listener->m_node.expired()) {
            log::error("EventDispatcher: a listener's node is not owned by a Ptr; it gets nothing");
        }
        // Lets removeEventListenersForTarget skip nodes that never had a listener. Removing a
        // single listener leaves the flag set, which costs no more than one needless scan.
        node->m_hasListeners = true;
    }
    m_listeners[listener->m_key].push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(const Ptr<EventListener>& listener,
                                                             Node* node) {
    if (!node) {
        log::error("EventDispatcher: a scene-graph listener needs a node");
        return;
    }
    add(listener, node, true, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(const Ptr<EventListener>& listener,
                                                        int priority, Node* owner) {
    // Priority 0 is turned into 1, as 0 is the value scene-graph listeners hold. Negative
    // priorities run before the scene graph and positive ones after it, so a listener added with 0
    // runs after it.
    add(listener, owner, false, priority == 0 ? 1 : priority);
}

Ptr<EventListenerCustom> EventDispatcher::addCustomEventListener(
    const std::string& name, EventListenerCustom::Callback callback, int priority, Node* owner) {
    auto l = EventListenerCustom::create(name, std::move(callback));
    addEventListenerWithFixedPriority(l, priority, owner);
    return l;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_registered) {
        return;
    }
    // Cleared before the erase, since the list may hold the last reference and the listener could
    // be destroyed there.
    listener->m_registered = false;
    auto it = m_listeners.find(listener->m_key);
    if (it != m_listeners.end()) {
        std::erase_if(it->second, [&](const Ptr<EventListener>& l) { return l.get() == listener; });
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    auto it = m_listeners.find(customKey(name));
    if (it == m_listeners.end()) {
        return;
    }
    // The flags are cleared first so that a dispatch already walking a snapshot of these listeners
    // skips them.
    for (auto& l : it->second) {
        l->m_registered = false;
    }
    it->second.clear();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) {
        return;
    }
    // Children are visited before the flag test below, so a node without listeners of its own does
    // not hide those of its descendants.
    if (recursive) {
        for (const auto& child : node->getChildren()) {
            removeEventListenersForTarget(child.get(), true);
        }
    }
    if (!node->m_hasListeners) {
        return;
    }
    node->m_hasListeners = false;
    // A node's listeners may sit under several keys, so every list is searched. Listeners with an
    // owner node and a fixed priority match as well as scene-graph ones.
    for (auto& [key, list] : m_listeners) {
        std::erase_if(list, [&](const Ptr<EventListener>& l) {
            if (l->m_hasNode && l->m_nodeRaw == node) {
                l->m_registered = false;
                return true;
            }
            return false;
        });
    }
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [key, list] : m_listeners) {
        for (auto& l : list) {
            l->m_registered = false;
        }
    }
    m_listeners.clear();
    // Touches in progress are forgotten without a cancelled callback; cancelAllTouches is the
    // method that delivers one.
    m_touches.clear();
}

std::size_t EventDispatcher::customListenerCount(const std::string& name) const {
    auto it = m_listeners.find(customKey(name));
    return it == m_listeners.end() ? 0 : it->second.size();
}

std::size_t EventDispatcher::listenerCount() const {
    std::size_t n = 0;
    for (const auto& [key, list] : m_listeners) {
        // Disabled listeners count too, as do those whose node is gone until ordered() next drops
        // them.
        n += list.size();
    }
    return n;
}

// ---- ordering ---------------------------------------------------------------------------------

bool EventDispatcher::callable(const EventListener& l) const {
    if (!l.m_registered || !l.m_enabled) {
        return false;
    }
    if (!l.m_hasNode) {
        return true;
    }
    Ptr<Node> node = l.m_node.lock();
    if (!node) {
        return false;
    }
    // Only scene-graph listeners need a running, unpaused node. A fixed-priority listener with an
    // owner merely needs the owner to be alive.
    return !l.m_sceneGraph || (node->isRunning() && !node->isPaused());
}

// Builds the calling order for one key: negative priorities, then scene-graph listeners from the
// topmost node down, then positive priorities. The result is a copy holding strong references, so
// callbacks may add or remove listeners while it is walked; one added meanwhile first takes part
// in the next event.
EventDispatcher::List EventDispatcher::ordered(const std::string& key) {
    auto it = m_listeners.find(key);
    if (it == m_listeners.end() || it->second.empty()) {
        return {};
    }
    // Drop listeners whose node is gone.
    std::erase_if(it->second, [](const Ptr<EventListener>& l) {
        if (l->m_hasNode && l->m_node.expired()) {
            l->m_registered = false;
            return true;
        }
        return false;
    });
    List negative, sceneGraph, positive;
    for (const auto& l : it->second) {
        if (l->m_sceneGraph) {
            sceneGraph.push_back(l);
        } else if (l->m_fixedPriority < 0) {
            negative.push_back(l);
        } else {
            positive.push_back(l);
        }
    }
    auto byPriority = [](const Ptr<EventListener>& a, const Ptr<EventListener>& b) {
        return a->m_fixedPriority < b->m_fixedPriority ||
               (a->m_fixedPriority == b->m_fixedPriority && a->m_order < b->m_order);
    };
    std::sort(negative.begin(), negative.end(), byPriority);
    std::sort(positive.begin(), positive.end(), byPriority);

    if (!sceneGraph.empty()) {
        // Number the nodes in draw order; the topmost has the highest number.
        std::unordered_map<Node*, int> drawIndex;
        for (const auto& l : sceneGraph) {
            // -1 marks a node not yet reached by the walk. The raw pointers are good as keys
            // because listeners with a dead node were dropped above.
            drawIndex.emplace(l->m_nodeRaw, -1);
        }
        int counter = 0;
        // Numbers a subtree as it is drawn: children with negative z, the node itself, then the
        // other children. For a parent P with A at z -1 and B at z 0, A gets 0, P gets 1 and B
        // gets 2, so listeners are called in the order B, P, A.
        auto walk = [&](auto&& self, Node* n) -> void {
            // Needed before the loops: the first one stops at the first child with z of 0 or more,
            // so negative children must already stand at the front.
            n->sortAllChildren();
            const auto& children = n->getChildren();
            std::size_t i = 0;
            for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
                self(self, children[i].get());
            }
            auto found = drawIndex.find(n);
            if (found != drawIndex.end()) {
                found->second = counter;
            }
            // Counts nodes without listeners too; only the relative order of the numbers matters.
            ++counter;
            for (; i < children.size(); ++i) {
                self(self, children[i].get());
            }
        };
        Director* director = Director::getInstance();
        if (Scene* running = director->getRunningScene()) {
            // During a transition the outgoing scene is numbered before the incoming one, so the
            // incoming scene's nodes rank higher. A node met again in a later walk takes the
            // later, higher number.
            if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
                if (transition->getOutScene()) {
                    walk(walk, transition->getOutScene());
                }
                if (transition->getInScene()) {
                    walk(walk, transition->getInScene());
                }
            }
            walk(walk, running);
        }
        if (Node* overlay = director->getOverlayIfMade()) {
            walk(walk, overlay);  // above every scene
        }
        // Nodes outside the walked trees still have -1. Their listeners are left out of this
        // result but stay registered, and take part again once the node is in the tree.
        std::erase_if(sceneGraph,
                      [&](const Ptr<EventListener>& l) { return drawIndex[l->m_nodeRaw] < 0; });
        std::sort(sceneGraph.begin(), sceneGraph.end(),
                  [&](const Ptr<EventListener>& a, const Ptr<EventListener>& b) {
                      int ia = drawIndex[a->m_nodeRaw], ib = drawIndex[b->m_nodeRaw];
                      return ia > ib || (ia == ib && a->m_order < b->m_order);
                  });
    }
    List result;
    result.reserve(negative.size() + sceneGraph.size() + positive.size());
    result.insert(result.end(), negative.begin(), negative.end());
    result.insert(result.end(), sceneGraph.begin(), sceneGraph.end());
    result.insert(result.end(), positive.begin(), positive.end());
    return result;
}

// ---- custom events ----------------------------------------------------------------------------

void EventDispatcher::dispatchCustomEvent(const std::string& name, const std::string& payload) {
    EventCustom event(name, payload);
    dispatchEvent(event);
}

void EventDispatcher::dispatchEvent(EventCustom& event) {
    // The local list also keeps a listener alive when its own callback removes it.
    List list = ordered(customKey(event.getEventName()));
    for (const auto& l : list) {
        if (!callable(*l)) {
            continue;
        }
        auto& custom = static_cast<EventListenerCustom&>(*l);
        if (!custom.onEvent) {
            continue;
        }
        Ptr<Node> keep = l->m_node.lock();  // the listener may remove its own node
        event.m_currentTarget = l->m_sceneGraph ? keep.get() : nullptr;
        custom.onEvent(event);
        if (event.isStopped()) {
            break;
        }
    }
    // The event belongs to the caller and outlives this call, while the node may not once the keep
    // references are gone.
    event.m_currentTarget = nullptr;
}

// ---- touches ----------------------------------------------------------------------------------

void EventDispatcher::dispatchTouchBegan(int id, Vec2 point) {
    // Switched-off input blocks new touches, but moves and ends are not blocked, so a touch
    // claimed earlier can still finish.
    if (!m_inputEnabled) {
        return;
    }
    // A second start with an id still in progress first cancels the old touch, so its claimers get
    // an end before the record is replaced.
    if (m_touches.count(id)) {
        dispatchTouchEnd(id, point, EventTouch::Code::Cancelled);
    }
    TouchState state;
    state.touch.m_id = id;
    state.touch.m_location = state.touch.m_previous = state.touch.m_start = point;
    EventTouch event(EventTouch::Code::Began);
    List list = ordered(kTouchKey);
    for (const auto& l : list) {
        if (!callable(*l)) {
            continue;
        }
        auto touchListener = std::static_pointer_cast<EventListenerTouchOneByOne>(l);
        if (!touchListener->onTouchBegan) {
            continue;
        }
        Ptr<Node> keep = l->m_node.lock();
        event.m_currentTarget = l->m_sceneGraph ? keep.get() : nullptr;
        bool claimed = touchListener->onTouchBegan(state.touch, event);
        if (claimed) {
            // A listener removed during its own began callback gets no more of the touch, but
            // its claim still stands: a swallowing one keeps the touch from those beneath.
            if (l->m_registered) {
                state.claimers.push_back(touchListener);
            }
            if (touchListener->isSwallowTouches()) {
                break;
            }
        }
        if (event.isStopped()) {
            break;
        }
    }
    // An unclaimed touch is not stored, so its later moves and end find no record and return at
    // once.
    if (!state.claimers.empty()) {
        m_touches[id] = std::move(state);
    }
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 point) {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) {
        return;
    }
    // The old location becomes the previous one before the new one is stored: a move from (10, 10)
    // to (12, 15) gives a delta of (2, 5).
    it->second.touch.m_previous = it->second.touch.m_location;
    it->second.touch.m_location = point;
    // Copied like the claimers, because a callback that ends the touch erases the map entry behind
    // the iterator.
    Touch touch = it->second.touch;
    auto claimers = it->second.claimers;  // a callback may end the touch
    EventTouch event(EventTouch::Code::Moved);
    for (const auto& l : claimers) {
        if (!callable(*l) || !l->onTouchMoved) {
            continue;
        }
        Ptr<Node> keep = l->getAssociatedNode();
        event.m_currentTarget = keep.get();
        l->onTouchMoved(touch, event);
        if (event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 point) {
    dispatchTouchEnd(id, point, EventTouch::Code::Ended);
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 point) {
    dispatchTouchEnd(id, point, EventTouch::Code::Cancelled);
}

void EventDispatcher::dispatchTouchEnd(int id, Vec2 point, EventTouch::Code code) {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) {
        return;
    }
    // The record is taken out before any callback runs, so a callback that ends or cancels the
    // same id finds nothing and claimers are not told twice.
    TouchState state = std::move(it->second);
    m_touches.erase(it);
    state.touch.m_previous = state.touch.m_location;
    state.touch.m_location = point;
    EventTouch event(code);
    for (const auto& l : state.claimers) {
        // A claimer gets its end even if its node was paused meanwhile.
        if (!l->m_registered || !l->m_enabled || (l->m_hasNode && l->m_node.expired())) {
            continue;
        }
        auto& fn = code == EventTouch::Code::Ended ? l->onTouchEnded : l->onTouchCancelled;
        if (!fn) {
            continue;
        }
        Ptr<Node> keep = l->getAssociatedNode();
        event.m_currentTarget = keep.get();
        fn(state.touch, event);
        if (event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::cancelAllTouches() {
    // Ids and points are gathered first because dispatchTouchEnd erases from m_touches, which
    // would break a loop over it. A touch that an earlier callback already ended is ignored there.
    std::vector<std::pair<int, Vec2>> touches;
    for (const auto& [id, state] : m_touches) {
        touches.emplace_back(id, state.touch.getLocation());
    }
    for (const auto& [id, point] : touches) {
        dispatchTouchEnd(id, point, EventTouch::Code::Cancelled);
    }
}

// ---- keys -------------------------------------------------------------------------------------

void EventDispatcher::dispatchKeyPressed(KeyCode key) {
    if (!m_inputEnabled) {
        return;
    }
    EventKeyboard event(key, true);
    // The returned list lives until the loop ends, so listeners stay valid even if a callback
    // removes them.
    for (const auto& l : ordered(kKeyboardKey)) {
        auto& k = static_cast<EventListenerKeyboard&>(*l);
        if (!callable(*l) || !k.onKeyPressed) {
            continue;
        }
        Ptr<Node> keep = l->m_node.lock();
        event.m_currentTarget = l->m_sceneGraph ? keep.get() : nullptr;
        k.onKeyPressed(key, event);
        if (event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::dispatchKeyReleased(KeyCode key) {
    if (!m_inputEnabled) {
        return;
    }
    EventKeyboard event(key, false);
    for (const auto& l : ordered(kKeyboardKey)) {
        auto& k = static_cast<EventListenerKeyboard&>(*l);
        // Checked anew for each listener, so one that an earlier callback removed or disabled is
        // passed over.
        if (!callable(*l) || !k.onKeyReleased) {
            continue;
        }
        Ptr<Node> keep = l->m_node.lock();
        event.m_currentTarget = l->m_sceneGraph ? keep.get() : nullptr;
        k.onKeyReleased(key, event);
        if (event.isStopped()) {
            break;
        }
    }
}

}  // namespace engine
