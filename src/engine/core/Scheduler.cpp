#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kEpsilon = 1e-7;
constexpr int kMaxFiresPerFrame = 60;
}  // namespace

struct Scheduler::Timer {
    uint64_t id = 0;
    Node* raw = nullptr;  // for matching only; never dereferenced without `weak`
    WeakPtr<Node> weak;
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

bool Scheduler::nodeActive(Node* n) {
    return n->isRunning() && !n->isPaused();
}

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
        t->weak = target->weak_from_this();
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
                m_dirty = true;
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
                m_dirty = true;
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
            if (t->hasTarget && t->raw == target) {
                t->removed = true;
                m_dirty = true;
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
    UpdateEntry e{target, target->weak_from_this(), priority, ++m_updateOrder, false};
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
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (auto& e : *list) {
            if (e.raw == target && !e.removed) {
                e.removed = true;
                m_dirty = true;
            }
        }
    }
    compact();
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
    m_dirty = true;
    compact();
}

void Scheduler::compact() {
    if (m_inUpdate || !m_dirty) {
        return;
    }
    std::erase_if(m_timers, [](const auto& t) { return t->removed; });
    std::erase_if(m_updates, [](const UpdateEntry& e) { return e.removed; });
    m_dirty = false;
}

void Scheduler::fire(Timer& t, float scaledDt) {
    t.callback(scaledDt);
}

void Scheduler::update(float dt) {
    const float scaled = dt * m_timeScale;
    m_inUpdate = true;

    // Per-node updates (entries added meanwhile wait for the next frame).
    for (std::size_t i = 0, n = m_updates.size(); i < n; ++i) {
        if (m_updates[i].removed) {
            continue;
        }
        Ptr<Node> node = m_updates[i].weak.lock();
        if (!node) {
            m_updates[i].removed = true;
            m_dirty = true;
            continue;
        }
        if (nodeActive(node.get())) {
            node->update(scaled);
        }
    }

    // Timers.
    for (std::size_t i = 0, n = m_timers.size(); i < n; ++i) {
        Timer& t = *m_timers[i];  // timers live on the heap: additions do not move them
        if (t.removed) {
            continue;
        }
        Ptr<Node> node;
        if (t.hasTarget) {
            node = t.weak.lock();
            if (!node) {
                t.removed = true;
                m_dirty = true;
                continue;
            }
            if (!nodeActive(node.get())) {
                continue;
            }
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
                m_dirty = true;
            }
            fire(t, since);
            if (t.hasTarget && !t.removed && !nodeActive(node.get())) {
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
    m_dirty = true;
    compact();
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
