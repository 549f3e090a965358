/*
 * Draws a node tree through a temporary software renderer and returns the picture or saves it as
 * PNG.
 */
#include "engine/render/FrameCapture.h"

#include "engine/core/Node.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {

Image renderNodeToImage(Node& root, int width, int height, Size designSize, Color4B clearColor) {
    SoftwareRenderer renderer(width, height);
    if (designSize.width > 0 && designSize.height > 0) {
        renderer.setDesignSize(designSize);
    }
    renderer.beginFrame(clearColor);
    root.visit(&renderer, AffineTransform::identity(), true);
    // Has to precede image(): endFrame flushes the last queued batch, which the picture would
    // otherwise lack.
    renderer.endFrame();
    return renderer.image();
}

bool saveFrameAsPng(Node& root, const std::string& path, int width, int height, Size designSize) {
    return renderNodeToImage(root, width, height, designSize).savePng(path);
}

}  // namespace engine
