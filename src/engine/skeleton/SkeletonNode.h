// The skeletal-animation node: shows a skeleton (SkeletonCache) posed by its AnimationState,
// tinted by the node's colour and opacity, and reports the animations' start, end, completion
// and named events ("hit", "shoot") to one listener per kind. Units, buildings, effects and
// many dialogs are made of these.
#pragma once

#include "engine/core/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Texture;
struct Vertex;

class SkeletonNode : public Node {
public:
    using Listener = std::function<void(const AnimationEvent&)>;

    /// The skeleton `file` (see SkeletonCache for names); null when it cannot be loaded.
    static Ptr<SkeletonNode> create(const std::string& file);
    /// A node for loaded data; `texture` is the sheet's image (null draws plain boxes).
    static Ptr<SkeletonNode> createWithData(std::shared_ptr<const SkeletonData> data,
                                            std::shared_ptr<Texture> texture = nullptr);

    SkeletonNode(std::shared_ptr<const SkeletonData> data, std::shared_ptr<Texture> texture);
    ~SkeletonNode() override;

    /// Plays the animation `name` looped or once, replacing the current one at once or queued
    /// after it (see AnimationState::play). False when the skeleton has no such animation.
    bool playAnimation(const std::string& name, bool loop = true, bool queue = false);
    bool findAnimation(const std::string& name) const;
    /// Name of the animation playing (or held at its end), empty when none.
    std::string getCurrentAnimation() const;

    /// Speed factor of the animations (1 by default).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    /// Sets the one listener for `kind`, replacing an earlier one; an empty function removes it.
    /// Listeners run from update() and may replace the animation or remove the node.
    void setListener(AnimationEventKind kind, Listener listener);

    /// The bone's transform from bone space to this node's own (unscaled, unmirrored) space.
    std::optional<AffineTransform> getBoneTransform(const std::string& bone) const;
    /// The bone's origin in this node's own space (the node's scale and mirroring are not
    /// applied); the origin for a missing bone.
    Vec2 findBonePos(const std::string& bone) const;
    /// A child node that follows the bone's position, rotation and scale each frame, so what is
    /// added to it moves with the bone; the same node on every call. Null for a missing bone.
    Node* findBoneNode(const std::string& bone);

    /// Bounding box in node space of what the current pose shows.
    Rect getDrawingExtent() const { return posed().bounds(); }

    /// Advances the animation by dt (times the time scale). The bones are posed when something
    /// reads them: drawing, a bone's transform or place, the extent, the skeleton, or the visit
    /// of a bone node that carries something.
    void update(float dt) override;
    void prefetchForUpdate() const override;
    /// Schedules the per-frame update.
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

    const Skeleton& skeleton() const { return posed(); }

private:
    class BoneNode;
    /// Poses the bones from the animation state and moves the bones' followers.
    void pose() const;
    /// The skeleton, posed first if the state changed since its last pose.
    const Skeleton& posed() const;
    void onAnimationEvent(const AnimationEvent& event);

    struct BoneFollower {
        int bone;
        WeakPtr<Node> node;  ///< a child: this node's children are owned by it alone
    };
    // A crowd of units updates every skeleton every frame: the fields each update reads stand
    // together (the time scale, then the state's current entry; a pose reads the followers and
    // the skeleton's bones between them, which Skeleton and AnimationState keep at their end
    // and start), so a frame reads few cache lines of each node; what drawing and listeners
    // use follows.
    float m_timeScale = 1.f;
    /// The state changed since the last pose. A unit nobody draws (a headless battle) or reads
    /// is not posed at all: its update only moves the state.
    mutable bool m_poseStale = false;
    std::vector<BoneFollower> m_followers;
    mutable Skeleton m_skeleton;  ///< the pose: a cache of what the state shows
    AnimationState m_state;
    std::shared_ptr<Texture> m_texture;
    std::array<Listener, 4> m_listeners;
    std::vector<Vertex> m_vertices;  ///< scratch for draw
    std::vector<uint16_t> m_indices;
};

}  // namespace engine
