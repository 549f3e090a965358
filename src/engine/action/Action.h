// Actions: changes of a node over time (move, fade, ...), composed with sequences, spawns and
// repeats, and shaped by easings (Ease.h). The concrete actions are in Actions.h.
//
// Life cycle: node->runAction(a) starts `a` on the node at once (startWithTarget); from the next
// frame on the Director's ActionManager steps it with the scaled frame time, while the node is
// running and not paused; when it is done it is stopped and dropped. An action runs on one node
// at a time: make a new one for each node. The node holds its actions; an action's target is a
// plain pointer that stop() clears, so an action never outlives its use of the node. Actions die
// with their node: cleanup() stops them, and a node removed from inside one of its actions
// (RemoveSelf, a CallFunc) is kept alive until that step returns.
//
// Time starts at runAction: the first step after it advances by the first frame's time.
//
// Writing a new interval action (the frame animation of the sprite layer, for instance): derive
// from ActionInterval, override startWithTarget (call the base first) to read the start state,
// and update(t) to apply progress t in 0..1 (easings may pass values a little outside it).
#pragma once

#include "engine/core/Node.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Action : public std::enable_shared_from_this<Action> {
public:
    static constexpr int kInvalidTag = -1;

    Action() = default;
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    /// Binds the action to its node and records the start state.
    virtual void startWithTarget(Node* target) { m_target = target; }
    /// Ends the action where it is; clears the target. Safe to call more than once.
    virtual void stop() { m_target = nullptr; }
    /// Advances by dt seconds.
    virtual void step(float dt) = 0;
    /// Applies progress t (0 start .. 1 end).
    virtual void update(float t) {}
    virtual bool isDone() const = 0;
    /// Running = started and not yet stopped.
    bool isRunning() const { return m_target != nullptr; }
    Node* getTarget() const { return m_target; }

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

    /// Used by a dying node: forget it without touching it.
    void forgetTarget() { m_target = nullptr; }

protected:
    Node* m_target = nullptr;
    int m_tag = kInvalidTag;
};

/// An action with a duration (an instant one has duration 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }

protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration < 0.f ? 0.f : duration) {}
    float m_duration;
};

/// An action spread over its duration: step() turns elapsed time into progress for update().
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return m_elapsed; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    double m_elapsed = 0.0;
};

/// An action that happens at once; its effect happens once per start, however often update()
/// is called.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return m_done; }

protected:
    ActionInstant() : FiniteTimeAction(0.f) {}
    /// The effect; m_target is set.
    virtual void execute() = 0;
    bool m_done = false;
};

/// Steps the actions of every node that has some. Owned by the Director.
class ActionManager {
public:
    ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Remembers that `node` has actions (Node::runAction calls it).
    void addTarget(Node* node);
    /// One frame of scaled time.
    void update(float dt);
    /// Nodes currently holding actions.
    std::size_t targetCount() const { return m_targets.size() + m_pending.size(); }
    uint64_t serial() const { return m_serial; }

private:
    uint64_t m_serial;
    bool m_inUpdate = false;
    std::vector<WeakPtr<Node>> m_targets;
    std::vector<WeakPtr<Node>> m_pending;
};

}  // namespace engine
