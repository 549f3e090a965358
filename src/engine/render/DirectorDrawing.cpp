/*
 * Connects the Director to drawing through callbacks: a per-frame service for texture loads, an
 * overlay for fades, and hooks that open and close each renderer frame. saveFrameAsPng() takes the
 * running scene and frame size from the same Director.
 */
#include "engine/render/DirectorDrawing.h"

#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace engine {

void installDrawingServices() {
    Director* director = Director::getInstance();
    director->addFrameService([] { TextureCache::getInstance().processAsyncLoads(); });
    TransitionFade::setOverlayFactory([](const Size& size, Color3B color) -> Ptr<Node> {
        return LayerColor::create(Color4B(color, 255), size.width, size.height);
    });
}

void useRenderer(Renderer* renderer, Color4B clearColor) {
    Director* director = Director::getInstance();
    director->setRenderer(renderer);
    if (renderer == nullptr) {
        // The hooks hold the raw renderer pointer, so they must go with it; pass nullptr before
        // destroying the renderer.
        director->setDrawHooks(nullptr, nullptr);
        return;
    }
    director->setDrawHooks(
        [renderer, clearColor] {
            // Read anew each frame, so a changed frame size takes effect at the next one.
            renderer->setDesignSize(Director::getInstance()->getFrameSize());
            renderer->beginFrame(clearColor);
        },
        [renderer] { renderer->endFrame(); });
}

bool saveFrameAsPng(const std::string& path) {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (scene == nullptr) {
        log::error("saveFrameAsPng: no running scene to save to {}", path);
        return false;
    }
    Size frame = director->getFrameSize();
    // Rounds rather than truncates: 719.9998 gives 720 pixels, not 719.
    return saveFrameAsPng(*scene, path, int(std::lround(frame.width)),
                          int(std::lround(frame.height)));
}

}  // namespace engine
