// Drawing a node tree (normally the running scene) through the software backend into an image
// or a PNG file, for screenshots, tools and tests.
#pragma once

#include "engine/base/Types.h"
#include "engine/render/Image.h"

#include <string>

namespace engine {

class Node;

/// Draws `root` and its subtree into a `width` x `height` image showing `designSize` (empty:
/// the image size) letterboxed, over `clearColor`.
Image renderNodeToImage(Node& root, int width, int height, Size designSize = {},
                        Color4B clearColor = Color4B::BLACK);
/// renderNodeToImage, written to `path` as PNG; false (and a log line) on failure.
bool saveFrameAsPng(Node& root, const std::string& path, int width, int height,
                    Size designSize = {});

}  // namespace engine
