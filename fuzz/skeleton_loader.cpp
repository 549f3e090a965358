// Fuzzes the skeleton loader and, for what loads, the posing and animation runtime. The input
// is the data file, then a NUL byte, then the image sheet.
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t split = input.find('\0');
    std::string_view json = input.substr(0, split);
    std::string_view atlas = split == std::string_view::npos ? "{}" : input.substr(split + 1);
    auto skeleton = engine::SkeletonData::parse(json, atlas, "fuzz");
    if (!skeleton) {
        return 0;
    }
    engine::Skeleton pose(skeleton);
    engine::AnimationState state(skeleton);
    int events = 0;
    state.setListener([&](const engine::AnimationEvent&) { ++events; });
    for (const engine::SkeletonAnimation& animation : skeleton->animations) {
        state.play(animation.name, true, events % 2 == 1);
        for (float dt : {0.f, 0.016f, 0.3f, 5.f}) {
            state.update(dt);
            state.apply(pose);
            pose.updateWorldTransforms();
        }
        (void)pose.bounds();
    }
    return 0;
}
