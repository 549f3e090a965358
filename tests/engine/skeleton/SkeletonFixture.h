// A small skeleton shared by the skeleton tests: a body with an arm, three slots and a few
// animations with events.
#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <memory>

namespace skeletonfixture {

// The tests rely on these exact numbers and also on the exact text: the broken-file cases search
// it for pieces such as "[0.5, -90]", spaces included. In the setup pose the body is at (0, 10),
// the arm at (10, 10) pointing up, and the hand at (10, 15).
inline constexpr const char* kSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 10},
    {"name": "arm", "parent": "body", "x": 10, "rotation": 90},
    {"name": "hand", "parent": "arm", "x": 5}
  ],
  "attachments": [
    {"name": "torso", "width": 20, "height": 20, "color": "ff0000"},
    {"name": "sleeve", "width": 10, "height": 4},
    {"name": "flash", "region": "glow", "width": 8, "height": 8}
  ],
  "slots": [
    {"name": "torso", "bone": "body", "attachment": "torso"},
    {"name": "arm", "bone": "arm", "attachment": "sleeve", "color": "ffffff80"},
    {"name": "fx", "bone": "hand", "blend": "additive"}
  ],
  "animations": {
    "attack": {
      "duration": 1.0,
      "bones": {"arm": {"rotate": [[0, 0], [0.5, -90], [1, 0]]},
                "body": {"translate": [[0, 0, 0], [1, 4, 0]], "scale": [[0, 1, 1], [1, 2, 1]]}},
      "slots": {"fx": {"attachment": [[0.4, "flash"], [0.6, null]]},
                "torso": {"color": [[0, "ffffffff"], [1, "ffffff00"]]}},
      "drawOrder": [[0.5, ["arm", "fx", "torso"]]],
      "events": [[0, "swing"], [0.4, "hit"], [1.0, "recover"]]
    },
    "stand": {"duration": 0.5, "bones": {"body": {"translate": [[0, 0, 0], [0.5, 0, 2]]}}},
    "dead": {"duration": 0.3, "events": [[0.1, "fall"]]}
  }
})";

// One region, given as x, y, width and height; the flash attachment refers to it by name.
inline constexpr const char* kAtlas = R"({"image": "fx.png", "regions": {"glow": [2, 4, 8, 8]}})";

// Parses afresh on every call. The third argument is the name used in error lines, the fourth the
// folder put before the image name.
inline std::shared_ptr<const engine::SkeletonData> load() {
    return engine::SkeletonData::parse(kSkeleton, kAtlas, "fixture", "spine/");
}

}  // namespace skeletonfixture
