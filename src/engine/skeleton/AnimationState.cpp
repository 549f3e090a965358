#include "engine/skeleton/AnimationState.h"

#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

/// A frame longer than this many loops of an animation is a stall, not animation: the rest of
/// its time is dropped instead of firing thousands of completions.
constexpr int kMaxLoopsPerUpdate = 64;

/// Whether update() reports an event key when the time moves from `from` to `to` within the
/// animation: the first key not before `from` is also before `to`.
bool passesKey(const SkeletonAnimation& animation, float from, float to) {
    for (const EventKey& key : animation.events) {
        if (key.time < from) {
            continue;
        }
        return !(key.time >= to);
    }
    return false;
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : m_data(std::move(data)) {}

AnimationState::~AnimationState() {
    *m_alive = false;
}

bool AnimationState::play(std::string_view name, bool loop, bool queue) {
    const SkeletonAnimation* animation = m_data->findAnimation(name);
    if (!animation) {
        return false;
    }
    Entry next;
    next.animation = animation;
    next.loop = loop;
    if (queue && m_current.animation && !m_current.finished) {
        m_queue.push_back(next);
        return true;
    }
    m_queue.clear();
    switchTo(next, false);
    return true;
}

void AnimationState::emit(AnimationEvent event) {
    if (m_listener) {
        // A copy: the listener may replace itself while it runs.
        Listener listener = m_listener;
        listener(event);
    }
}

void AnimationState::switchTo(const Entry& next, bool now) {
    const SkeletonAnimation* previous = m_current.animation;
    m_current = next;
    ++m_generation;
    if (!now) {
        if (previous) {
            m_pending.push_back({AnimationEventKind::End, previous->name, {}, 0});
        }
        m_pending.push_back({AnimationEventKind::Start, next.animation->name, {}, 0});
        return;
    }
    std::shared_ptr<bool> alive = m_alive;
    unsigned generation = m_generation;
    if (previous) {
        emit({AnimationEventKind::End, previous->name, {}, 0});
        if (!*alive || generation != m_generation) {
            return;
        }
    }
    emit({AnimationEventKind::Start, next.animation->name, {}, 0});
}

void AnimationState::update(float dt) {
    // Most frames only move the time on: nothing waits to be reported, no key is passed and
    // the end is not reached. Such a frame reports nothing, so it needs no guard against a
    // listener ending this state (a shared count taken and dropped on every update).
    if (m_pending.empty() && dt > 0.f && m_current.animation && !m_current.finished) {
        const SkeletonAnimation& animation = *m_current.animation;
        const float from = m_current.time;
        const float to = from + dt;
        if (to < animation.duration && !passesKey(animation, from, to)) {
            m_current.time = to;
            return;
        }
    }
    std::shared_ptr<bool> alive = m_alive;
    std::vector<AnimationEvent> pending;
    pending.swap(m_pending);
    for (AnimationEvent& event : pending) {
        emit(std::move(event));
        if (!*alive) {
            return;
        }
    }
    if (!(dt > 0.f)) {
        return;
    }
    float remaining = dt;
    for (int step = 0; step < kMaxLoopsPerUpdate; ++step) {
        if (!m_current.animation || m_current.finished) {
            return;
        }
        const SkeletonAnimation& animation = *m_current.animation;
        const unsigned generation = m_generation;
        const float from = m_current.time;
        const float to = from + remaining;
        const bool completes = to >= animation.duration;
        // Events in [from, to); on completion the end time itself belongs to this loop.
        for (const EventKey& key : animation.events) {
            if (key.time < from) {
                continue;
            }
            if (completes ? key.time > animation.duration : key.time >= to) {
                break;
            }
            emit({AnimationEventKind::Event, animation.name, key.name, m_current.loops});
            if (!*alive || generation != m_generation) {
                return;
            }
        }
        if (!completes) {
            m_current.time = to;
            return;
        }
        remaining = to - animation.duration;
        m_current.time = animation.duration;
        ++m_current.loops;
        emit({AnimationEventKind::Complete, animation.name, {}, m_current.loops});
        if (!*alive || generation != m_generation) {
            return;
        }
        if (!m_queue.empty()) {
            Entry next = m_queue.front();
            m_queue.pop_front();
            switchTo(next, true);
            if (!*alive) {
                return;
            }
        } else if (m_current.loop) {
            m_current.time = 0.f;
            if (animation.duration <= 0.f) {
                return;  // an empty loop completes once per update
            }
        } else {
            m_current.finished = true;
            return;
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    skeleton.setToSetupPose();
    if (m_current.animation) {
        skeleton.apply(*m_current.animation, m_current.time);
    }
}

}  // namespace engine
