// The scheduler: per-node updates, repeating timers and one-shot delays, all on the main thread
// and all scaled by one global time scale (the battle's double speed sets it to 2).
//
// Node-bound entries (a target node is given) run only while the node is running (in the
// running scene) and not paused, and are dropped by the node's cleanup() or destructor. Global entries (no target) run until cancelled or until the Director
// is reset, through node pause and scene switches; they stop only while the Director is paused.
//
// Timing: a timer with delay D and interval I fires at D, D+I, D+2I, ... of scaled time (with no
// delay: at I, 2I, ...), repeat+1 times (kRepeatForever: until cancelled); an interval of 0
// fires once every frame. A long frame fires a timer several times (at most 60 per frame).
// Anything scheduled during a frame starts counting in the next frame, so a delay of
// kNextFrame (0.000001 s) runs in the next frame. Callbacks get the scaled time since their
// previous call (for interval timers, the interval).
#pragma once

#include "engine/core/Node.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;
    static constexpr float kNextFrame = 0.000001f;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Multiplies every frame time (updates, timers and, through the Director, actions).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // ---- global (node-less) entries ---------------------------------------------------------
    TimerHandle schedule(std::function<void(float)> callback, float interval,
                         unsigned repeat = kRepeatForever, float delay = 0.f);
    TimerHandle scheduleOnce(std::function<void()> callback, float delay);

    // ---- node-bound entries -----------------------------------------------------------------
    /// With a non-empty key, an entry of the same target and key is replaced.
    TimerHandle schedule(Node* target, std::function<void(float)> callback, float interval,
                         unsigned repeat = kRepeatForever, float delay = 0.f,
                         const std::string& key = {});
    TimerHandle scheduleOnce(Node* target, std::function<void()> callback, float delay,
                             const std::string& key = {});
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(Node* target, const std::string& key) const;
    /// Timers and the update of `target`.
    void unscheduleAllForTarget(Node* target);
    /// Calls target->update(dt) every frame; lower priority runs first, ties in order of
    /// scheduling. Scheduling again changes the priority.
    void scheduleUpdate(Node* target, int priority = 0);
    void unscheduleUpdate(Node* target);

    // ---- any entry --------------------------------------------------------------------------
    /// Cancels the entry; unknown or finished handles are ignored. Safe from any callback.
    void unschedule(TimerHandle handle);
    bool isScheduled(TimerHandle handle) const;
    /// Drops every entry, global ones included.
    void unscheduleAll();

    /// One frame: `dt` is the unscaled frame time; updates run first, then timers.
    void update(float dt);

    /// While update() runs, keeps `node` alive until it returns. The tree calls it for every
    /// running node it lets go, so a callback may remove its own node (or any other) safely,
    /// and entries need no strong reference of their own while they run.
    void keepAliveWhileUpdating(Ptr<Node> node) {
        if (m_inUpdate) {
            m_keepAlive.push_back(std::move(node));
        }
    }

    std::size_t timerCount() const;
    std::size_t updateCount() const;

private:
    struct Timer;
    struct UpdateEntry {
        Node* raw = nullptr;  ///< the node's cleanup or destructor drops the entry
        int priority = 0;
        uint64_t order = 0;
        bool removed = false;
    };

    TimerHandle add(Node* target, std::function<void(float)> callback, float interval,
                    unsigned repeat, float delay, const std::string& key);
    void fire(Timer& t, float scaledDt);
    void compact(bool force = false);
    static bool nodeActive(const Node* n) { return n->isRunning() && !n->isPaused(); }

    float m_timeScale = 1.f;
    uint64_t m_nextId = 0;
    uint64_t m_updateOrder = 0;
    bool m_inUpdate = false;
    bool m_compacting = false;
    std::size_t m_removedCount = 0;  // entries marked removed, not yet erased
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<Timer>> m_pendingTimers;  // scheduled during update()
    std::vector<UpdateEntry> m_updates;
    std::vector<UpdateEntry> m_pendingUpdates;
    std::vector<Ptr<Node>> m_keepAlive;  // let go of during update()
};

}  // namespace engine
