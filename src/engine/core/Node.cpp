#include "engine/core/Node.h"

#include "engine/action/Action.h"
#include "engine/base/Prefetch.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

uint64_t g_orderOfArrival = 0;

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

uint8_t mulByte(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

Color3B mulColor(const Color3B& a, const Color3B& b) {
    return {mulByte(a.r, b.r), mulByte(a.g, b.g), mulByte(a.b, b.b)};
}

/// How far ahead of the transform pass its members are asked for: a member's trigonometry
/// takes about as long as a few reads from the shared cache.
constexpr std::size_t kPrepareAhead = 8;

/// Children are drawn by z, ties in order of arrival (unique, so any sort is stable).
std::pair<int, uint64_t> drawOrder(const Node& node) {
    return {node.getLocalZOrder(), node.getOrderOfArrival()};
}

/// Asks for the cache lines the visit reads of a node, while the one before it is visited.
inline void prefetchNode(const Node* node) {
    prefetchLines(node, 192);
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Scheduler entries hold their node by plain pointer: a node that goes without cleanup()
    // takes its entries with it.
    if (m_hasSchedulerEntries) {
        if (Director* director = Director::getInstanceIfExists()) {
            director->getScheduler()->unscheduleAllForTarget(this);
        }
    }
    for (auto& action : m_actions) {
        action->forgetTarget();
    }
    for (auto& child : m_children) {
        child->m_parent = nullptr;
    }
}

// ---- tree -----------------------------------------------------------------------------------

void Node::addChild(const Ptr<Node>& child) {
    addChild(child, child ? child->m_localZOrder : 0);
}

void Node::addChild(const Ptr<Node>& child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(const Ptr<Node>& child, int localZOrder, int tag) {
    if (child) {
        child->m_tag = tag;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(const Ptr<Node>& child, int localZOrder, const std::string& name) {
    if (child) {
        child->m_name = name;
    }
    insertChild(child, localZOrder);
}

void Node::insertChild(const Ptr<Node>& child, int z) {
    if (!child || child.get() == this) {
        log::error("Node::addChild: null child or a node added to itself");
        return;
    }
    if (child->m_parent) {
        log::error("Node::addChild: '{}' already has a parent", child->m_name);
        return;
    }
    m_children.push_back(child);
    child->m_parent = this;
    child->m_localZOrder = z;
    child->m_orderOfArrival = ++g_orderOfArrival;
    child->m_worldDirty = true;
    m_reorderChildDirty = true;
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::WHITE);
    if (m_running) {
        child->onEnter();
        if (child->m_parent == this && child->m_running) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Ptr<Node> keep = m_children[index];  // alive until we are done, whoever else lets go
    if (keep->m_running) {
        // It may be the node whose scheduled callback is running right now.
        Director::getInstance()->getScheduler()->keepAliveWhileUpdating(keep);
    }
    if (m_running && keep->m_running) {
        keep->onExitTransitionDidStart();
        keep->onExit();
    }
    if (cleanup) {
        keep->cleanup();
    }
    // The callbacks above may have changed the children: look the child up again.
    auto it = std::find(m_children.begin(), m_children.end(), keep);
    if (it != m_children.end()) {
        m_children.erase(it);
    }
    if (keep->m_parent == this) {
        keep->m_parent = nullptr;
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Ptr<Node>> children;
    children.swap(m_children);
    for (auto& child : children) {
        if (child->m_running) {
            Director::getInstance()->getScheduler()->keepAliveWhileUpdating(child);
        }
        if (m_running && child->m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        if (child->m_parent == this) {
            child->m_parent = nullptr;
        }
    }
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) {
        m_parent->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : m_children) {
        if (child->m_tag == tag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : m_children) {
        if (child->m_name == name) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::findChildRecursive(const std::string& name) const {
    for (const auto& child : m_children) {
        if (child->m_name == name) {
            return child.get();
        }
        if (Node* found = child->findChildRecursive(name)) {
            return found;
        }
    }
    return nullptr;
}

Node* Node::getRoot() {
    Node* n = this;
    while (n->m_parent) {
        n = n->m_parent;
    }
    return n;
}

// ---- z order --------------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (z == m_localZOrder) {
        return;  // unchanged: keeps its place among equals (reorderChild moves it last)
    }
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->m_parent != this) {
        return;
    }
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = ++g_orderOfArrival;
    m_reorderChildDirty = true;
}

void Node::sortAllChildren() {
    if (!m_reorderChildDirty) {
        return;
    }
    // Insertion sort is fastest for the nearly sorted case of a few additions.
    auto less = [](const Ptr<Node>& a, const Ptr<Node>& b) {
        return drawOrder(*a) < drawOrder(*b);
    };
    if (m_children.size() < 64) {
        for (std::size_t i = 1; i < m_children.size(); ++i) {
            for (std::size_t j = i; j > 0 && less(m_children[j], m_children[j - 1]); --j) {
                std::swap(m_children[j], m_children[j - 1]);
            }
        }
    } else {
        sortCrowd(m_children);
    }
    m_reorderChildDirty = false;
}

/// Puts a large family in draw order. A map's crowd changes its order a little every frame
/// (units walk across depth rows), and comparing its scattered nodes would read two lines of
/// each per comparison: the keys are gathered once into one block and sorted there (by
/// insertion while the order is nearly right), then the children are put in order in place.
void Node::sortCrowd(std::vector<Ptr<Node>>& children) {
    struct Key {
        std::pair<int, uint64_t> order;
        std::size_t at;
        bool operator<(const Key& other) const { return order < other.order; }
    };
    static thread_local std::vector<Key> keys;
    static thread_local std::vector<Ptr<Node>> ordered;
    const std::size_t n = children.size();
    keys.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 8 < n) {
            const Node* ahead = children[i + 8].get();
            __builtin_prefetch(&ahead->m_localZOrder);
            __builtin_prefetch(&ahead->m_orderOfArrival);
        }
        keys[i] = {drawOrder(*children[i]), i};
    }
    // Insertion costs one shift per place a key moves; past a few per child, a full sort.
    std::size_t shifts = 0;
    bool full = false;
    for (std::size_t i = 1; i < n && !full; ++i) {
        const Key key = keys[i];
        std::size_t j = i;
        for (; j > 0 && key < keys[j - 1]; --j) {
            keys[j] = keys[j - 1];
            if (++shifts > 4 * n) {
                full = true;
                --j;
                break;
            }
        }
        keys[j] = key;
    }
    if (full) {
        std::sort(keys.begin(), keys.end());
    } else if (shifts == 0) {
        return;
    }
    ordered.reserve(n);
    for (const Key& key : keys) {
        ordered.push_back(std::move(children[key.at]));
    }
    std::move(ordered.begin(), ordered.end(), children.begin());
    ordered.clear();
}

// ---- geometry -------------------------------------------------------------------------------

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    m_anchorInPoints = {anchor.x * m_contentSize.width, anchor.y * m_contentSize.height};
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    m_anchorInPoints = {m_anchorPoint.x * size.width, m_anchorPoint.y * size.height};
    markTransformDirty();
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    m_scaleX = sx;
    m_scaleY = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    m_scaleX = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    m_scaleY = sy;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    m_skewX = degrees;
    m_skewed = m_skewX != 0.f || m_skewY != 0.f;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    m_skewY = degrees;
    m_skewed = m_skewX != 0.f || m_skewY != 0.f;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (m_transformDirty) {
        m_transform = localTransform();
        m_transformDirty = false;
    }
    return m_transform;
}

[[gnu::always_inline]] inline AffineTransform Node::localTransform() const {
    // Linear part L = R * S * K: rotate clockwise, scale, skew; then the anchor point maps to
    // the position: t = position - L * anchorInPoints.
    float a = m_scaleX, b = 0.f, c = 0.f, d = m_scaleY;
    if (m_rotation != 0.f) {
        float r = m_rotation * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        a = cs * m_scaleX;
        b = -sn * m_scaleX;
        c = sn * m_scaleY;
        d = cs * m_scaleY;
    }
    if (m_skewed) {
        float kx = std::tan(m_skewX * kDegToRad);
        float ky = std::tan(m_skewY * kDegToRad);
        float na = a + c * ky, nb = b + d * ky;
        float nc = a * kx + c, nd = b * kx + d;
        a = na;
        b = nb;
        c = nc;
        d = nd;
    }
    float tx = m_position.x - (a * m_anchorInPoints.x + c * m_anchorInPoints.y);
    float ty = m_position.y - (b * m_anchorInPoints.x + d * m_anchorInPoints.y);
    return {a, b, c, d, tx, ty};
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        t = t.concat(p->getNodeToParentTransform());
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - m_anchorInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + m_anchorInPoints);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(
        Rect{0, 0, m_contentSize.width, m_contentSize.height});
}

// ---- visibility, colour and opacity ---------------------------------------------------------

void Node::setVisible(bool visible) {
    if (visible != m_visible) {
        m_visible = visible;
        // The subtree was skipped while hidden: its cached world transforms may be stale.
        m_worldDirty = true;
    }
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent) {
        if (!n->m_visible) {
            return false;
        }
    }
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    m_realOpacity = opacity;
    uint8_t parentOpacity =
        (m_parent && m_parent->m_cascadeOpacity) ? m_parent->m_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    m_displayedOpacity = mulByte(m_realOpacity, parentOpacity);
    if (m_cascadeOpacity) {
        for (auto& child : m_children) {
            child->updateDisplayedOpacity(m_displayedOpacity);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == m_cascadeOpacity) {
        return;
    }
    m_cascadeOpacity = enabled;
    uint8_t own = enabled ? m_displayedOpacity : 255;
    for (auto& child : m_children) {
        child->updateDisplayedOpacity(own);
    }
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    Color3B parentColor =
        (m_parent && m_parent->m_cascadeColor) ? m_parent->m_displayedColor : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    m_displayedColor = mulColor(m_realColor, parentColor);
    if (m_cascadeColor) {
        for (auto& child : m_children) {
            child->updateDisplayedColor(m_displayedColor);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == m_cascadeColor) {
        return;
    }
    m_cascadeColor = enabled;
    Color3B own = enabled ? m_displayedColor : Color3B::WHITE;
    for (auto& child : m_children) {
        child->updateDisplayedColor(own);
    }
}

// ---- life cycle -----------------------------------------------------------------------------

void Node::onEnter() {
    m_running = true;
    std::vector<Ptr<Node>> children = m_children;
    for (auto& child : children) {
        if (child->m_parent == this && !child->m_running) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Ptr<Node>> children = m_children;
    for (auto& child : children) {
        if (child->m_parent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Ptr<Node>> children = m_children;
    for (auto& child : children) {
        if (child->m_parent == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    std::vector<Ptr<Node>> children = m_children;
    for (auto& child : children) {
        if (child->m_parent == this && child->m_running) {
            child->onExit();
        }
    }
    m_running = false;
}

void Node::cleanup() {
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleAllForTarget(this);
    stopAllActions();
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<Ptr<Node>> children = m_children;
    for (auto& child : children) {
        child->cleanup();
    }
}

// ---- pause and scheduling -------------------------------------------------------------------

void Node::pause() {
    m_paused = true;
}

void Node::resume() {
    m_paused = false;
}

void Node::scheduleUpdate(int priority) {
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::update(float dt) {}

TimerHandle Node::schedule(std::function<void(float)> callback, float interval,
                           const std::string& key) {
    return schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.f, key);
}

TimerHandle Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                           float delay, const std::string& key) {
    return Director::getInstance()->getScheduler()->schedule(this, std::move(callback), interval,
                                                             repeat, delay, key);
}

TimerHandle Node::scheduleOnce(std::function<void()> callback, float delay,
                               const std::string& key) {
    return Director::getInstance()->getScheduler()->scheduleOnce(this, std::move(callback), delay,
                                                                 key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(this, key);
}

void Node::unschedule(TimerHandle handle) {
    Director::getInstance()->getScheduler()->unschedule(handle);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(const_cast<Node*>(this), key);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// ---- actions --------------------------------------------------------------------------------

Action* Node::runAction(const Ptr<Action>& action) {
    if (!action) {
        return nullptr;
    }
    if (action->isRunning()) {
        log::error("Node::runAction: the action already runs on a node; make a new one");
        return nullptr;
    }
    m_actions.push_back(action);
    action->startWithTarget(this);
    Director::getInstance()->getActionManager()->addTarget(this);
    return action.get();
}

void Node::stopAllActions() {
    if (m_actions.empty()) {
        return;
    }
    auto actions = m_actions;  // stop() of one may stop others
    for (auto& a : actions) {
        if (a->getTarget() == this) {
            a->stop();
        }
    }
    if (!m_steppingActions) {
        m_actions.clear();
    }
}

void Node::stopAction(Action* action) {
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it) {
        if (it->get() == action) {
            Ptr<Action> keep = *it;
            if (keep->isRunning()) {
                keep->stop();
            }
            if (!m_steppingActions) {
                m_actions.erase(std::find(m_actions.begin(), m_actions.end(), keep));
            }
            return;
        }
    }
}

void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) {
        stopAction(a);
    }
}

void Node::stopAllActionsByTag(int tag) {
    // Stopped actions are skipped by getActionByTag, so this ends.
    while (Action* a = getActionByTag(tag)) {
        stopAction(a);
    }
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& a : m_actions) {
        if (a->getTag() == tag && a->isRunning()) {
            return a.get();
        }
    }
    return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (const auto& a : m_actions) {
        n += a->isRunning() ? 1 : 0;
    }
    return n;
}

// ---- drawing --------------------------------------------------------------------------------

void Node::draw(Renderer& renderer, const AffineTransform& worldTransform) {}

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!m_visible) {
        return;
    }
    const bool dirty = parentDirty || m_worldDirty;
    if (dirty) {
        // From the fresh local transform in registers, not read back from memory just written.
        if (m_transformDirty) {
            const AffineTransform local = localTransform();
            m_transform = local;
            m_transformDirty = false;
            m_worldTransform = local.concat(parentTransform);
        } else {
            m_worldTransform = m_transform.concat(parentTransform);
        }
        m_worldDirty = false;
    }
    if (m_children.empty()) {
        // Most nodes are leaves: they skip the children's loops and their registers.
        if (renderer) {
            draw(*renderer, m_worldTransform);
        }
        return;
    }
    visitChildren(renderer, dirty);
}

void Node::visitChildren(Renderer* renderer, bool dirty) {
    if (m_reorderChildDirty) {
        sortAllChildren();
    }
    // The children's local transforms first, a block at a time in one tight pass: their
    // trigonometry overlaps in the processor instead of waiting between visits, and a block is
    // still in the nearer caches when its members are visited (a battle map's crowd, whose
    // subtrees are walked in between, is not). A child changed again before its visit is
    // marked dirty again and recomputed there.
    const std::size_t n = m_children.size();
    const Ptr<Node>* children = m_children.data();
    std::size_t prepared = 0;
    bool blockHasFamilies = false;  // a member of the block last prepared has children
    bool familiesSeen = false;      // a member prepared so far has children
    const auto prepareBlockAt = [&](std::size_t i) {
        if (i < prepared) {
            return;
        }
        blockHasFamilies = false;
        for (const std::size_t end = std::min(n, i + kTransformBlock); prepared < end; ++prepared) {
            Node* child = children[prepared].get();
            if (prepared + kPrepareAhead < n) {
                prefetchNode(children[prepared + kPrepareAhead].get());
            }
            blockHasFamilies |= !child->m_children.empty();
            if (child->m_transformDirty && child->m_visible) {
                child->m_transform = child->localTransform();
                child->m_transformDirty = false;
            }
        }
        familiesSeen |= blockHasFamilies;
    };
    std::size_t i = 0;
    for (; i < n; ++i) {
        Node* child = children[i].get();
        if (child->m_localZOrder >= 0) {
            break;
        }
        prepareBlockAt(i);
        child->visit(renderer, m_worldTransform, dirty);
    }
    if (renderer) {
        draw(*renderer, m_worldTransform);
    }
    if (n >= kWideFamily) {
        for (; i < n; ++i) {
            prepareBlockAt(i);
            if (blockHasFamilies) {
                prefetchFamiliesAhead(children, i, n);
            }
            children[i]->visit(renderer, m_worldTransform, dirty);
        }
    } else {
        for (; i < n; ++i) {
            prepareBlockAt(i);
            children[i]->visit(renderer, m_worldTransform, dirty);
        }
    }
    m_membersHaveFamilies = familiesSeen;
}

void Node::prefetchFamiliesAhead(const Ptr<Node>* children, std::size_t i, std::size_t n) {
    // Each member's visit walks down a chain of blocks (its children's list, the children, their
    // lists, theirs), and each block's address is in the one before: visited one member after
    // the other, every link of every chain waits for memory in turn. Asking for the links of
    // the members a few places ahead, one link further down the closer they come, lets those
    // waits overlap. The members themselves were asked for as their block's transforms were
    // prepared, and the next block's members are asked for here.
    if (i + 12 < n) {
        prefetchNode(children[i + 12].get());
    }
    if (i + 8 < n) {
        const Node* ahead = children[i + 8].get();
        if (!ahead->m_children.empty()) {
            __builtin_prefetch(ahead->m_children.data());
        }
    }
    if (i + 4 < n) {
        for (const Ptr<Node>& child : children[i + 4]->m_children) {
            prefetchNode(child.get());
        }
    }
    // A family of leaves (as its last visit found it) has no further links to ask for.
    if (i + 2 < n && children[i + 2]->m_membersHaveFamilies) {
        for (const Ptr<Node>& child : children[i + 2]->m_children) {
            if (!child->m_children.empty()) {
                __builtin_prefetch(child->m_children.data());
            }
        }
    }
    if (i + 1 < n && children[i + 1]->m_membersHaveFamilies) {
        for (const Ptr<Node>& child : children[i + 1]->m_children) {
            for (const Ptr<Node>& grandchild : child->m_children) {
                prefetchNode(grandchild.get());
            }
        }
    }
}

// ---- Scene and Layer ------------------------------------------------------------------------

Scene::Scene() {
    setContentSize(Size{1136.f, 640.f});
}

Layer::Layer() {
    setContentSize(Size{1136.f, 640.f});
}

}  // namespace engine
