#include "engine/core/Scheduler.h"

#include "engine/base/Prefetch.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kEpsilon = 1e-7;
constexpr int kMaxFiresPerFrame = 60;
}  // namespace

struct Scheduler::Timer {
    uint64_t id = 0;
    Node* raw = nullptr;  // the target; the node's cleanup or destructor drops the entry
    bool hasTarget = false;
    std::function<void(float)> callback;
    std::string key;
    double interval = 0;
    double next = 0;      // elapsed time of the next fire
    double elapsed = 0;   // scaled time since scheduling
    double lastFire = 0;  // elapsed time of the previous fire
    unsigned repeat = 0;  // fires after the first; kRepeatForever
    unsigned fired = 0;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

TimerHandle Scheduler::schedule(std::function<void(float)> callback, float interval,
                                unsigned repeat, float delay) {
    return add(nullptr, std::move(callback), interval, repeat, delay, {});
}

TimerHandle Scheduler::scheduleOnce(std::function<void()> callback, float delay) {
    return add(nullptr, [cb = std::move(callback)](float) { cb(); }, 0.f, 0,
               std::max(delay, kNextFrame), {});
}

TimerHandle Scheduler::schedule(Node* target, std::function<void(float)> callback, float interval,
                                unsigned repeat, float delay, const std::string& key) {
    if (!target) {
        return schedule(std::move(callback), interval, repeat, delay);
    }
    if (!key.empty()) {
        unschedule(target, key);
    }
    return add(target, std::move(callback), interval, repeat, delay, key);
}

TimerHandle Scheduler::scheduleOnce(Node* target, std::function<void()> callback, float delay,
                                    const std::string& key) {
    return schedule(
        target, [cb = std::move(callback)](float) { cb(); }, 0.f, 0, std::max(delay, kNextFrame),
        key);
}

TimerHandle Scheduler::add(Node* target, std::function<void(float)> callback, float interval,
                           unsigned repeat, float delay, const std::string& key) {
    auto t = std::make_unique<Timer>();
    t->id = ++m_nextId;
    if (target) {
        t->raw = target;
        t->hasTarget = true;
        target->m_hasSchedulerEntries = true;
    }
    t->callback = std::move(callback);
    t->key = key;
    t->interval = std::max(0.f, interval);
    t->next = delay > 0.f ? delay : t->interval;
    t->repeat = repeat;
    TimerHandle h{t->id};
    (m_inUpdate ? m_pendingTimers : m_timers).push_back(std::move(t));
    return h;
}

void Scheduler::unschedule(TimerHandle handle) {
    if (!handle.valid()) {
        return;
    }
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (auto& t : *list) {
            if (t->id == handle.id && !t->removed) {
                t->removed = true;
                ++m_removedCount;
                compact();
                return;
            }
        }
    }
}

bool Scheduler::isScheduled(TimerHandle handle) const {
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (auto& t : *list) {
            if (t->id == handle.id && !t->removed) {
                return true;
            }
        }
    }
    return false;
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (auto& t : *list) {
            if (t->hasTarget && t->raw == target && t->key == key && !t->removed) {
                t->removed = true;
                ++m_removedCount;
            }
        }
    }
    compact();
}

bool Scheduler::isScheduled(Node* target, const std::string& key) const {
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (auto& t : *list) {
            if (t->hasTarget && t->raw == target && t->key == key && !t->removed) {
                return true;
            }
        }
    }
    return false;
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    if (!target || !target->m_hasSchedulerEntries) {
        return;
    }
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (auto& t : *list) {
            if (t->hasTarget && t->raw == target && !t->removed) {
                t->removed = true;
                ++m_removedCount;
            }
        }
    }
    unscheduleUpdate(target);
    target->m_hasSchedulerEntries = false;
    compact();
}

void Scheduler::scheduleUpdate(Node* target, int priority) {
    if (!target) {
        return;
    }
    unscheduleUpdate(target);
    target->m_hasSchedulerEntries = true;
    UpdateEntry e{target, priority, ++m_updateOrder, false};
    if (m_inUpdate) {
        m_pendingUpdates.push_back(std::move(e));
        return;
    }
    auto pos = std::upper_bound(
        m_updates.begin(), m_updates.end(), e,
        [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    m_updates.insert(pos, std::move(e));
}

void Scheduler::unscheduleUpdate(Node* target) {
    // A target has at most one live update entry (scheduling again removes the old one).
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (auto& e : *list) {
            if (e.raw == target && !e.removed) {
                e.removed = true;
                ++m_removedCount;
                compact();
                return;
            }
        }
    }
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (auto& t : *list) {
            t->removed = true;
        }
    }
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (auto& e : *list) {
            e.removed = true;
        }
    }
    m_removedCount = m_timers.size() + m_updates.size() + 1;
    compact(true);
}

void Scheduler::compact(bool force) {
    if (m_inUpdate || m_compacting || m_removedCount == 0) {
        return;
    }
    // Removing entries one by one (a scene with thousands of updating nodes being cleaned up)
    // must not cost a full pass each: erase only once removed entries are a good share.
    if (!force && m_removedCount * 2 < m_timers.size() + m_updates.size()) {
        return;
    }
    // Callbacks die last, once the lists are whole again: one may hold the last reference to
    // a node whose destructor drops its own entries here.
    m_compacting = true;
    std::vector<std::unique_ptr<Timer>> live, dead;
    live.reserve(m_timers.size());
    for (auto& t : m_timers) {
        (t->removed ? dead : live).push_back(std::move(t));
    }
    m_timers.swap(live);
    std::erase_if(m_updates, [](const UpdateEntry& e) { return e.removed; });
    m_removedCount = 0;
    dead.clear();
    m_compacting = false;
}

void Scheduler::fire(Timer& t, float scaledDt) {
    t.callback(scaledDt);
}

void Scheduler::update(float dt) {
    const float scaled = dt * m_timeScale;
    m_inUpdate = true;

    // Per-node updates (entries added meanwhile wait for the next frame). An entry's node is
    // alive (its cleanup or destructor drops the entry) and stays alive through its callback:
    // the tree hands every running node it lets go to keepAliveWhileUpdating().
    // A crowd's nodes lie all over the heap, and each update would begin by waiting for its
    // node's memory: the nodes a few entries ahead are asked for in two steps (the node's
    // first lines, then what its update reads), so those waits overlap. A removed entry's node
    // may be gone.
    const auto ahead = [this](std::size_t i) -> const Node* {
        return i < m_updates.size() && !m_updates[i].removed ? m_updates[i].raw : nullptr;
    };
    for (std::size_t i = 0, n = m_updates.size(); i < n; ++i) {
        if (const Node* far = ahead(i + 8)) {
            prefetchLines(far, 128);  // its vtable pointer and the flags nodeActive reads
        }
        if (const Node* near = ahead(i + 4)) {
            near->prefetchForUpdate();
        }
        UpdateEntry& e = m_updates[i];
        if (!e.removed && nodeActive(e.raw)) {
            e.raw->update(scaled);
        }
    }

    // Timers.
    for (std::size_t i = 0, n = m_timers.size(); i < n; ++i) {
        Timer& t = *m_timers[i];  // timers live on the heap: additions do not move them
        if (t.removed) {
            continue;
        }
        Node* node = t.raw;  // alive through its callbacks, as for updates
        if (t.hasTarget && !nodeActive(node)) {
            continue;
        }
        t.elapsed += scaled;
        if (t.interval <= 0.0 && t.fired > 0) {
            // An every-frame timer after its first call: once per frame.
            t.next = t.elapsed;
        }
        int fires = 0;
        while (!t.removed && t.elapsed + kEpsilon >= t.next) {
            float since = static_cast<float>(t.next - t.lastFire);
            if (t.interval <= 0.0) {
                since = static_cast<float>(t.elapsed - t.lastFire);
                t.lastFire = t.elapsed;
                t.next = t.elapsed + 1.0;  // wait for the next frame
            } else {
                t.lastFire = t.next;
                t.next += t.interval;
            }
            ++t.fired;
            bool last = t.repeat != kRepeatForever && t.fired > t.repeat;
            if (last) {
                t.removed = true;
                ++m_removedCount;
            }
            fire(t, since);
            if (t.hasTarget && !t.removed && !nodeActive(node)) {
                break;  // the callback paused or removed its own node
            }
            if (++fires >= kMaxFiresPerFrame) {
                if (t.elapsed > t.next) {
                    t.next = t.elapsed;  // drop what we could not catch up with
                }
                break;
            }
        }
    }

    m_inUpdate = false;
    std::vector<Ptr<Node>> released;  // what the callbacks let go of goes when this returns
    released.swap(m_keepAlive);
    if (!m_pendingTimers.empty()) {
        for (auto& t : m_pendingTimers) {
            m_timers.push_back(std::move(t));
        }
        m_pendingTimers.clear();
    }
    if (!m_pendingUpdates.empty()) {
        std::vector<UpdateEntry> pending;
        pending.swap(m_pendingUpdates);
        for (auto& e : pending) {
            if (e.removed) {
                continue;
            }
            auto pos = std::upper_bound(
                m_updates.begin(), m_updates.end(), e,
                [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
            m_updates.insert(pos, std::move(e));
        }
    }
    compact(true);
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (auto& t : *list) {
            n += t->removed ? 0 : 1;
        }
    }
    return n;
}

std::size_t Scheduler::updateCount() const {
    std::size_t n = 0;
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (auto& e : *list) {
            n += e.removed ? 0 : 1;
        }
    }
    return n;
}

}  // namespace engine
