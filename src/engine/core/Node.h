// The node tree: every visible or logical thing on screen is a Node in a tree under the running
// Scene.
//
// Ownership rule (the one rule every other part follows):
//   * Nodes are always created on the heap and owned by std::shared_ptr (engine::Ptr<T>), through
//     `T::create(...)` or `engine::make<T>(...)`. Never put a Node on the stack or in a member.
//   * A parent holds its children strongly; the child's parent pointer is a plain back pointer,
//     cleared when the child leaves. Nothing else owns a node.
//   * Scheduler entries, actions, and event listeners refer to their node weakly
//     (std::weak_ptr) and are removed by the node's `cleanup()`, which `removeFromParent()` and
//     `removeChild()` run by default. A callback whose node is gone, or was cleaned up, never
//     runs. While a callback of a node runs, the caller holds a strong reference, so the node may
//     remove itself (and even drop its last owner) from inside its own timer, action or listener.
//   * Nodes hold no strong reference to their parent, their scene or the Director.
//
// Coordinates: GL style, y grows upwards, origin at the lower-left corner. World space is the
// space of the running Scene (the Scene sits at the origin with no transform), which is the
// frame (window) in pixels; see Director for the design size and the layout scale.
// Rotation is in degrees, clockwise. A negative scale mirrors.
#pragma once

#include "engine/base/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Renderer;  // the drawing backend (src/engine/render/Renderer.h); only referenced here
class Action;
class Node;

template <typename T>
using Ptr = std::shared_ptr<T>;
template <typename T>
using WeakPtr = std::weak_ptr<T>;

/// Creates a node (or any shared object) owned by a Ptr.
template <typename T, typename... Args>
Ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

/// A cancellable handle of a scheduled callback (see Scheduler). Zero means "none".
struct TimerHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    constexpr bool operator==(const TimerHandle&) const = default;
};

class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static Ptr<Node> create() { return make<Node>(); }

    // ---- tree -------------------------------------------------------------------------------
    /// Adds `child` (which must have no parent) with a local z-order, and optionally a tag or a
    /// name. If this node is running, the child enters (onEnter) at once.
    void addChild(const Ptr<Node>& child);
    void addChild(const Ptr<Node>& child, int localZOrder);
    void addChild(const Ptr<Node>& child, int localZOrder, int tag);
    void addChild(const Ptr<Node>& child, int localZOrder, const std::string& name);
    /// Removes a direct child: it exits (onExit) if running and, with `cleanup`, drops its
    /// timers, actions and listeners (whole subtree). Safe from inside the child's callbacks.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return m_parent; }
    /// Children in draw order once sorted (sorting happens on visit or sortAllChildren()).
    const std::vector<Ptr<Node>>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    /// First direct child with this tag / name, or nullptr.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Depth-first search of the whole subtree (not this node itself), in child order.
    Node* findChildRecursive(const std::string& name) const;
    Node* getChildByNameRecursive(const std::string& name) const {
        return findChildRecursive(name);
    }
    template <typename T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    template <typename T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    /// A strong reference to this node (it must be owned by a Ptr).
    Ptr<Node> getPtr() { return shared_from_this(); }
    /// The running scene this node is in, or nullptr (walks up the parents).
    Node* getRoot();

    // ---- z order ----------------------------------------------------------------------------
    /// Children draw in ascending z; equal z draw in order of arrival. Adding a child, changing
    /// its z, or reorderChild (even to the same z) makes it the newest of its z.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void reorderChild(Node* child, int localZOrder);
    /// Sorts the children into draw order if an add or reorder made them dirty.
    void sortAllChildren();
    uint64_t getOrderOfArrival() const { return m_orderOfArrival; }

    // ---- identity ---------------------------------------------------------------------------
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // ---- geometry ---------------------------------------------------------------------------
    void setPosition(const Vec2& p) {
        m_position = p;
        markTransformDirty();
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    /// Normalised anchor (0,0 lower-left .. 1,1 upper-right); the position places this point.
    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    /// The anchor in node space (anchor * content size).
    const Vec2& getAnchorPointInPoints() const { return m_anchorInPoints; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    /// The x scale (getScale() assumes both are equal and returns x).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    /// Degrees, clockwise.
    void setRotation(float degrees) {
        m_rotation = degrees;
        markTransformDirty();
    }
    float getRotation() const { return m_rotation; }
    /// Skew angles in degrees (x skew shears x by y).
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    /// Maps node space to the parent's space (cached; recomputed after a change).
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    /// Maps node space to world space (walks up the parents; does not rely on a visit).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// As above, with node-space points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The content rectangle mapped into the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // ---- visibility, colour and opacity -----------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    /// This node and every ancestor are visible.
    bool isVisibleInTree() const;

    /// Own opacity 0..255. The displayed opacity multiplies in the parent's displayed opacity
    /// when the parent has cascade opacity enabled (off by default).
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_realOpacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    /// Own colour; the displayed colour multiplies in the parent's displayed colour when the
    /// parent has cascade colour enabled (off by default).
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // ---- life cycle -------------------------------------------------------------------------
    /// Called when the node joins a running tree: this node becomes running, then its children
    /// enter. Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves a running tree (children first). Overrides call the base.
    virtual void onExit();
    /// Drops this subtree's timers, actions and event listeners. Overrides call the base.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // ---- pause ------------------------------------------------------------------------------
    /// Stops this node's updates, timers, actions and scene-graph event listeners (not its
    /// children's).
    /// Takes effect on every call, whatever the previous state.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return m_paused; }

    // ---- scheduling (see Scheduler; all entries are bound to this node) ---------------------
    /// Calls update(dt) every frame while running and not paused; dt is already scaled by the
    /// global time scale.
    void scheduleUpdate(int priority = 0);
    void scheduleUpdateWithPriority(int priority) { scheduleUpdate(priority); }
    void unscheduleUpdate();
    virtual void update(float dt);
    /// Asks for the memory update() reads of this node; the scheduler calls it a few entries
    /// ahead, once the node's first cache line is in. Only a hint: nothing may change.
    virtual void prefetchForUpdate() const {}
    /// A repeating timer (repeat = extra fires after the first; Scheduler::kRepeatForever).
    /// A non-empty key replaces an earlier timer of the same key.
    TimerHandle schedule(std::function<void(float)> callback, float interval,
                         const std::string& key = {});
    TimerHandle schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                         float delay, const std::string& key = {});
    /// A one-shot delay (Scheduler::kNextFrame for the next frame).
    TimerHandle scheduleOnce(std::function<void()> callback, float delay,
                             const std::string& key = {});
    void unschedule(const std::string& key);
    void unschedule(TimerHandle handle);
    bool isScheduled(const std::string& key) const;
    /// Every timer and the update of this node.
    void unscheduleAllCallbacks();

    // ---- actions (see engine/action/Action.h) ------------------------------------------------
    /// Starts the action on this node now; it steps from the next frame while this node is
    /// running and not paused. Returns the action (nullptr if it was already running).
    Action* runAction(const Ptr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    /// The first running action with this tag.
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- drawing ----------------------------------------------------------------------------
    /// Draws this node alone (not its children) with its world transform. No-op by default.
    virtual void draw(Renderer& renderer, const AffineTransform& worldTransform);
    /// Traverses the visible subtree in draw order: children with z < 0, this node, then the
    /// others. Updates the cached world transforms (only where this node or an ancestor changed,
    /// or `parentDirty` is set) and calls draw() when `renderer` is not null; with a null
    /// renderer it is the transform pass of headless runs. Pass parentDirty = true when visiting
    /// a subtree under a transform that differs from the last visit (render to texture).
    /// Clipping nodes override this and call Node::visit between their own push and pop of the
    /// clip (their world transform is getNodeToParentTransform().concat(parentTransform)).
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform,
                       bool parentDirty);
    /// The world transform computed by the last visit (current for nodes visible at that visit).
    const AffineTransform& getWorldTransform() const { return m_worldTransform; }

protected:
    void markTransformDirty() {
        m_transformDirty = true;
        m_worldDirty = true;
    }

private:
    friend class Scheduler;
    friend class ActionManager;
    friend class EventDispatcher;
    void insertChild(const Ptr<Node>& child, int z);
    /// Node to parent, computed from position, rotation, scale, skew and anchor.
    AffineTransform localTransform() const;
    /// The visit's part for a node with children: sorts them and visits them in draw order.
    [[gnu::noinline]] void visitChildren(Renderer* renderer, bool dirty);
    /// Families at least this large ask for their members' own families ahead of the visit.
    static constexpr std::size_t kWideFamily = 16;
    /// Members whose local transforms are prepared together before their visits.
    static constexpr std::size_t kTransformBlock = 32;
    static void prefetchFamiliesAhead(const Ptr<Node>* children, std::size_t i, std::size_t n);
    void detachChild(std::size_t index, bool cleanup);
    static void sortCrowd(std::vector<Ptr<Node>>& children);

    // Hot fields first: the scheduler's check and the visit read the first cache lines of
    // each node, next to its vtable pointer.
    std::vector<Ptr<Node>> m_children;
    int m_localZOrder = 0;
    bool m_visible = true;
    bool m_worldDirty = true;
    mutable bool m_transformDirty = true;
    bool m_reorderChildDirty = false;
    bool m_running = false;
    bool m_paused = false;
    bool m_skewed = false;              // a skew angle is not 0
    bool m_membersHaveFamilies = true;  // at the last visit a child had children (a hint)
    float m_rotation = 0.f;
    AffineTransform m_worldTransform;     // from the last visit
    mutable AffineTransform m_transform;  // node to parent
    Vec2 m_position;
    float m_scaleX = 1.f, m_scaleY = 1.f;
    Vec2 m_anchorInPoints;
    float m_skewX = 0.f, m_skewY = 0.f;
    Vec2 m_anchorPoint;
    Size m_contentSize;

    Node* m_parent = nullptr;
    uint64_t m_orderOfArrival = 0;
    int m_tag = kInvalidTag;
    bool m_hasSchedulerEntries = false;
    bool m_steppingActions = false;
    bool m_hasListeners = false;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    uint8_t m_realOpacity = 255;
    uint8_t m_displayedOpacity = 255;
    Color3B m_realColor;
    Color3B m_displayedColor;
    uint64_t m_actionManagerSerial = 0;
    std::vector<Ptr<Action>> m_actions;
    std::string m_name;
};

/// The root of a tree shown by the Director. Its content size is the visible size.
class Scene : public Node {
public:
    Scene();
    static Ptr<Scene> create() { return make<Scene>(); }
};

/// A full-screen container (content size = visible size); dialogs and HUDs derive from it.
class Layer : public Node {
public:
    Layer();
    static Ptr<Layer> create() { return make<Layer>(); }
};

}  // namespace engine
