// The shared, read-only description of one skeleton: bones with their setup pose, slots with
// their box attachments, the image sheet's regions and the named animations with keyframed
// timelines and events. Loaded once (SkeletonCache) and shared by every SkeletonNode that shows
// it. The file format is described in README.md beside this file.
#pragma once

#include "engine/base/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  ///< index of the parent bone; parents come before their children
    float x = 0.f, y = 0.f;
    float rotation = 0.f;  ///< degrees, counter-clockwise
    float scaleX = 1.f, scaleY = 1.f;
};

/// A rectangle of the image sheet in pixels from its top-left corner.
struct AtlasRegion {
    std::string name;
    Rect rect;
};

/// A box drawn in its bone's space: the region's image, or a plain box in its colour when the
/// sheet has no image or no such region.
struct AttachmentData {
    std::string name;
    int region = -1;         ///< index into SkeletonData::regions, -1 for a plain box
    float x = 0.f, y = 0.f;  ///< centre in bone space
    float rotation = 0.f;    ///< degrees
    float width = 0.f, height = 0.f;
    Color4B color = Color4B::WHITE;
    /// The box's corners in bone space (bottom-left, bottom-right, top-right, top-left), made
    /// from the fields above when the file is read, so posing and drawing need no trigonometry.
    Vec2 corners[4];
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;  ///< setup attachment, -1 for none
    Color4B color = Color4B::WHITE;
    bool additive = false;  ///< drawn with additive blending (glows)
};

/// Keys of one timeline; `values` holds `stride` numbers per key.
struct Timeline {
    int target = 0;  ///< bone or slot index
    std::vector<float> times;
    std::vector<float> values;
};

struct EventKey {
    float time = 0.f;
    std::string name;
};

struct DrawOrderKey {
    float time = 0.f;
    std::vector<int> order;  ///< slot indices, back to front
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0.f;
    std::vector<Timeline> rotate;         ///< 1 value: degrees added to the setup rotation
    std::vector<Timeline> translate;      ///< 2 values: offset added to the setup position
    std::vector<Timeline> scale;          ///< 2 values: factors on the setup scale
    std::vector<Timeline> attachment;     ///< 1 value: attachment index, -1 hides; stepped
    std::vector<Timeline> color;          ///< 4 values: r, g, b, a in 0..1 times the setup colour
    std::vector<DrawOrderKey> drawOrder;  ///< stepped
    std::vector<EventKey> events;         ///< by ascending time
};

struct SkeletonData {
    std::string name;  ///< the path it was loaded from, for log lines
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  ///< in setup draw order, back to front
    std::vector<AttachmentData> attachments;
    std::string imagePath;  ///< the sheet's image file, empty when every box is plain
    std::vector<AtlasRegion> regions;
    std::vector<SkeletonAnimation> animations;

    int findBone(std::string_view boneName) const;
    int findSlot(std::string_view slotName) const;
    int findAttachment(std::string_view attachmentName) const;
    const SkeletonAnimation* findAnimation(std::string_view animationName) const;

    /// Builds a skeleton from the data file's JSON and the image sheet's JSON text. A broken
    /// file gives null and one error line naming `name`. `imageFolder` is prefixed to the
    /// sheet's image path (the sheet's own folder).
    static std::shared_ptr<const SkeletonData> parse(std::string_view skeletonJson,
                                                     std::string_view atlasJson,
                                                     std::string_view name,
                                                     std::string_view imageFolder = {});
};

}  // namespace engine
