// One posed instance of a SkeletonData: the bones' local values and world transforms, the
// slots' current attachment and colour, and the draw order. SkeletonNode owns one and poses it
// every frame from its AnimationState.
#pragma once

#include "engine/base/Types.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <vector>

namespace engine {

class Skeleton {
public:
    struct Bone {
        float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
        AffineTransform world;  ///< bone space to skeleton space
    };
    struct Slot {
        int attachment = -1;
        Color4F color;
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *m_data; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return m_data; }

    /// Back to the setup pose (bones, slots and draw order); world transforms are not updated.
    void setToSetupPose();
    /// Poses the skeleton with `animation` at `time` seconds, over the setup pose.
    void apply(const SkeletonAnimation& animation, float time);
    /// Recomputes every bone's world transform from the local values (parents first).
    void updateWorldTransforms();

    const std::vector<Bone>& bones() const { return m_bones; }
    const std::vector<Slot>& slots() const { return m_slots; }
    const std::vector<int>& drawOrder() const { return m_drawOrder; }

    /// Bounding box, in skeleton space, of the attachments shown in the current pose; an empty
    /// rectangle at the origin when nothing shows.
    Rect bounds() const;
    /// The four corners of a slot's attachment in skeleton space: bottom-left, bottom-right,
    /// top-right, top-left. The slot must show an attachment.
    void attachmentCorners(int slot, Vec2 (&corners)[4]) const;

private:
    // What only a slot or draw-order key touches comes first; the fields every frame's pose
    // reads come last, so that they share cache lines with the owner's per-frame fields that
    // follow (see SkeletonNode).
    std::vector<Slot> m_setupSlots;
    std::vector<int> m_drawOrder;
    std::vector<Slot> m_slots;
    // The bones' setup values are read from the data, which every instance of a skeleton
    // shares: a crowd of one kind of unit keeps one copy of them in the cache, not one each.
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Bone> m_bones;
    // Most animations key only bones: slots and draw order that no key changed since they were
    // last put back are not written again every frame.
    bool m_slotsAtSetup = false;
    bool m_drawOrderAtSetup = false;
};

}  // namespace engine
