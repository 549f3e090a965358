// Which animation of a skeleton plays, for how long, and what comes next: playing by name
// (looped or once, at once or queued), advancing time, and reporting start, end, completion
// (every loop) and the animations' named events to one listener. SkeletonNode drives it.
#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Skeleton;

enum class AnimationEventKind {
    Start,     ///< an animation became the current one
    End,       ///< the current animation was replaced (at once or by the queued one)
    Complete,  ///< the current animation reached its end (once per loop)
    Event,     ///< a named event key was passed
};

struct AnimationEvent {
    AnimationEventKind kind;
    std::string animation;  ///< the animation's name
    std::string name;       ///< the event key's name (Event only)
    int loop = 0;           ///< completed loops so far (Complete: counting this one)
};

class AnimationState {
public:
    using Listener = std::function<void(const AnimationEvent&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    /// The listener may play other animations and may even destroy this state.
    void setListener(Listener listener) { m_listener = std::move(listener); }

    /// Plays `name`: at once (`queue` false), dropping anything queued, or after the current
    /// animation's next completion (`queue` true; at once when nothing plays). Start and end
    /// are reported at the next update. False when the skeleton has no such animation.
    bool play(std::string_view name, bool loop, bool queue);
    /// Advances by `dt` seconds, reporting events in time order. Events whose time a large
    /// step passes over fire once per loop passed; loops beyond a sane count are dropped.
    void update(float dt);
    /// Poses `skeleton` (setup pose first) with the current animation at its current time.
    void apply(Skeleton& skeleton) const;

    const SkeletonAnimation* current() const { return m_current.animation; }
    float currentTime() const { return m_current.time; }
    bool isLooping() const { return m_current.loop; }

private:
    struct Entry {
        const SkeletonAnimation* animation = nullptr;
        bool loop = false;
        float time = 0.f;
        int loops = 0;
        bool finished = false;  ///< a once-played animation that reached its end
    };

    void emit(AnimationEvent event);
    /// Makes `next` current, reporting end and start now when `now`, else at the next update.
    void switchTo(const Entry& next, bool now);

    // What every frame's update reads comes first (the owner puts it next to its own
    // per-frame fields); what only plays and reports use follows.
    Entry m_current;
    std::vector<AnimationEvent> m_pending;  ///< start and end of plays outside update
    unsigned m_generation = 0;              ///< changes whenever another entry becomes current
    std::shared_ptr<const SkeletonData> m_data;
    Listener m_listener;
    std::deque<Entry> m_queue;
    /// Cleared by the destructor, so an update can tell that a listener destroyed it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace engine
