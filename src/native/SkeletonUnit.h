// The skeletal-animation node every unit, building and effect of the battle is drawn with: a
// skeleton node with the game's calls (PlayAni, one event handler per kind, a logical content
// size, bone nodes), and SkeletonManager, which loads skeletons ahead of a battle.
#pragma once

#include "engine/skeleton/SkeletonNode.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace native {

/// What an event handler gets: the animation's name and, for custom events, the event's name.
struct SpineEvent {
    struct EventData {
        std::string name;  ///< "hit", "shoot", ... (custom events only)
    };
    engine::AnimationEventKind type;
    std::string animation;
    EventData eventData;
    int loopCount = 0;  ///< completed loops so far (complete events)
};

class SkeletonUnit : public engine::SkeletonNode {
public:
    using Handler = std::function<void(const SpineEvent&)>;

    /// The skeleton `file` (path without extension below the skeleton folder); null when it
    /// cannot be loaded.
    static engine::Ptr<SkeletonUnit> create(const std::string& file);

    using SkeletonNode::SkeletonNode;

    /// Plays `name`: with `queue` after the current animation, else at once in its place.
    /// False when the skeleton has no such animation.
    bool PlayAni(const std::string& name, bool loop = true, bool queue = false) {
        return playAnimation(name, loop, queue);
    }
    bool FindAnimation(const std::string& name) const { return findAnimation(name); }
    /// The one handler of `kind` (start, end, complete, custom event); a later one replaces it.
    void registerSpineEventHandler(Handler handler, engine::AnimationEventKind kind);
    /// A further handler of `kind`, called after the registered one for the node's whole life
    /// (effect attributes that wait for their own animations side by side add theirs).
    void addSpineEventHandler(Handler handler, engine::AnimationEventKind kind);

    /// A logical size (actors set it from their model size). Unset, it is the size of what the
    /// current pose shows. The node's own content size and anchor stay untouched.
    void SetContentSize(float width, float height) { m_logicalSize = engine::Size(width, height); }
    engine::Size GetContentSize() const;

    /// A node that follows the bone (its children move with it); null for a missing bone.
    engine::Node* FindBoneNode(const std::string& bone) { return findBoneNode(bone); }
    /// The bone's position in this node's own unscaled space; the origin for a missing bone.
    engine::Vec2 FindBonePos(const std::string& bone) const { return findBonePos(bone); }

private:
    static constexpr std::size_t kKinds = 4;
    void installDispatcher(engine::AnimationEventKind kind);

    std::optional<engine::Size> m_logicalSize;
    std::array<Handler, kKinds> m_handlers;
    std::array<std::vector<Handler>, kKinds> m_addedHandlers;
    std::array<bool, kKinds> m_dispatching{};  ///< the node's listener of the kind is ours
};

class SkeletonManager {
public:
    static SkeletonManager* GetInstance();
    /// Loads the skeleton now, so a later SkeletonUnit::create of it reads no file. False when
    /// it cannot be loaded.
    bool PreloadData(const std::string& file);
};

}  // namespace native
