/*
 * Turns a skeleton's setup values and an animation's keys into bone transforms, slot states and a
 * draw order. A full pose takes setToSetupPose, then apply, then updateWorldTransforms;
 * attachmentCorners and bounds read the world transforms that the last step left. Keys are
 * combined with setup values, not with the current pose, so repeated calls do not accumulate. Two
 * flags record whether slots and draw order still match the setup, and apply clears them when it
 * writes there.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

/// Index of the last key at or before `time`, -1 before the first key.
int keyBefore(const std::vector<float>& times, float time) {
    // upper_bound finds the first key later than `time`, so the one in front of it counts. With
    // times 0, 0.5, 1 and time 0.5 it points at index 2 and the result is 1. Of several keys at
    // one time the last wins, and an empty list gives -1.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(it - times.begin()) - 1;
}

/// Linear interpolation of a timeline's `stride` values at `time` into `out`; false before the
/// first key (the setup pose stands). Inlined: the values go to the bones from registers, not
/// through a store and a wider load of the caller.
template <std::size_t Stride>
[[gnu::always_inline]] inline bool sample(const Timeline& tl, float time, float (&out)[Stride]) {
    int k = keyBefore(tl.times, time);
    if (k < 0) {
        return false;
    }
    const float* a = &tl.values[static_cast<std::size_t>(k) * Stride];
    // From the last key on its values are held, as there is no next key to blend with.
    if (static_cast<std::size_t>(k) + 1 >= tl.times.size()) {
        std::copy(a, a + Stride, out);
        return true;
    }
    const float* b = a + Stride;
    float span = tl.times[k + 1] - tl.times[k];
    // With keys 10 at 0 s and 30 at 2 s, time 0.5 gives f = 0.25 and the value 15. Angles are
    // blended the same plain way, so 350 to 10 turns back through 180 instead of forward by 20
    // degrees.
    float f = span > 0.f ? (time - tl.times[k]) / span : 1.f;
    for (std::size_t i = 0; i < Stride; ++i) {
        out[i] = a[i] + (b[i] - a[i]) * f;
    }
    return true;
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    m_setupSlots.reserve(m_data->slots.size());
    for (const SlotData& s : m_data->slots) {
        m_setupSlots.push_back({s.attachment, Color4F(s.color)});
    }
    m_bones.resize(m_data->bones.size());
    // m_slots needs its full size before setToSetupPose, which copies over existing elements. Both
    // flags start false, so that first call fills the slots and the draw order.
    m_slots.resize(m_setupSlots.size());
    setToSetupPose();
    updateWorldTransforms();
}

void Skeleton::setToSetupPose() {
    const BoneData* setup = m_data->bones.data();
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        const BoneData& b = setup[i];
        m_bones[i].x = b.x;
        m_bones[i].y = b.y;
        m_bones[i].rotation = b.rotation;
        m_bones[i].scaleX = b.scaleX;
        m_bones[i].scaleY = b.scaleY;
    }
    if (!m_slotsAtSetup) {
        std::copy(m_setupSlots.begin(), m_setupSlots.end(), m_slots.begin());
        m_slotsAtSetup = true;
    }
    if (!m_drawOrderAtSetup) {
        m_drawOrder.resize(m_slots.size());
        for (std::size_t i = 0; i < m_drawOrder.size(); ++i) {
            m_drawOrder[i] = static_cast<int>(i);
        }
        m_drawOrderAtSetup = true;
    }
}

void Skeleton::apply(const SkeletonAnimation& animation, float time) {
    const BoneData* setup = m_data->bones.data();
    // A target with no key at or before `time` keeps what it had, which is why the setup pose has
    // to be restored first.
    for (const Timeline& tl : animation.rotate) {
        float v[1];
        if (sample(tl, time, v)) {
            m_bones[tl.target].rotation = setup[tl.target].rotation + v[0];
        }
    }
    for (const Timeline& tl : animation.translate) {
        float v[2];
        if (sample(tl, time, v)) {
            m_bones[tl.target].x = setup[tl.target].x + v[0];
            m_bones[tl.target].y = setup[tl.target].y + v[1];
        }
    }
    for (const Timeline& tl : animation.scale) {
        float v[2];
        if (sample(tl, time, v)) {
            m_bones[tl.target].scaleX = setup[tl.target].scaleX * v[0];
            m_bones[tl.target].scaleY = setup[tl.target].scaleY * v[1];
        }
    }
    for (const Timeline& tl : animation.attachment) {
        int k = keyBefore(tl.times, time);
        if (k >= 0) {
            m_slots[tl.target].attachment = static_cast<int>(tl.values[k]);
            m_slotsAtSetup = false;
        }
    }
    for (const Timeline& tl : animation.color) {
        float v[4];
        if (sample(tl, time, v)) {
            // The factors go onto the setup colour, not the slot's present one; otherwise a tint
            // would grow stronger with each call.
            const Color4F& c = m_setupSlots[tl.target].color;
            m_slots[tl.target].color = {c.r * v[0], c.g * v[1], c.b * v[2], c.a * v[3]};
            m_slotsAtSetup = false;
        }
    }
    const DrawOrderKey* order = nullptr;
    for (const DrawOrderKey& key : animation.drawOrder) {
        if (key.time <= time) {
            order = &key;
        }
    }
    if (order) {
        m_drawOrder = order->order;
        m_drawOrderAtSetup = false;
    }
}

void Skeleton::updateWorldTransforms() {
    const BoneData* setup = m_data->bones.data();
    // One forward pass is enough: readBones stores a parent ahead of its children, so
    // m_bones[parent].world already holds this pass's value.
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        Bone& bone = m_bones[i];
        float r = bone.rotation * kDegToRad;
        float c = std::cos(r);
        float s = std::sin(r);
        AffineTransform local{c * bone.scaleX, s * bone.scaleX, -s * bone.scaleY,
                              c * bone.scaleY, bone.x,          bone.y};
        int parent = setup[i].parent;
        bone.world = parent < 0 ? local : local.concat(m_bones[parent].world);
    }
}

void Skeleton::attachmentCorners(int slot, Vec2 (&corners)[4]) const {
    const AttachmentData& att = m_data->attachments[m_slots[slot].attachment];
    const AffineTransform& world = m_bones[m_data->slots[slot].bone].world;
    for (int i = 0; i < 4; ++i) {
        corners[i] = world.apply(att.corners[i]);
    }
}

Rect Skeleton::bounds() const {
    bool any = false;
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        // A hidden slot has index -1, which attachmentCorners would use unchecked.
        if (m_slots[i].attachment < 0) {
            continue;
        }
        Vec2 corners[4];
        attachmentCorners(static_cast<int>(i), corners);
        for (const Vec2& p : corners) {
            // The first corner seeds both extremes; starting from the zeros would pull the origin
            // into the box. Corners spanning (10, 5) to (30, 15) give {10, 5, 20, 10}.
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
