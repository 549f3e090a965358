// The window backend draws what the software backend draws: the same small scene through an
// SDL renderer on a hidden window (dummy video driver) and through the software backend.
// Expected: the same colours at points well inside each shape, clip and stencil included.
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

TEST(SdlRenderer, MatchesTheSoftwareBackend) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 120, 80, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    auto renderer = SdlRenderer::create(window);
    ASSERT_NE(renderer, nullptr);

    auto scene = Scene::create();
    auto sprite = Sprite::createWithTexture(
        std::make_shared<Texture>(Image(20, 20, {200, 100, 50, 255}), "box"));
    sprite->setPosition(30, 40);
    sprite->setRotation(45);
    sprite->setColor({255, 255, 0});
    scene->addChild(sprite);
    auto clip = ClippingRectangleNode::create({0, 0, 30, 30});
    clip->setPosition(70, 10);
    clip->addChild(LayerColor::create({0, 200, 100, 255}, 60, 60));
    scene->addChild(clip);

    renderer->captureNextFrame();
    renderer->beginFrame({10, 10, 10, 255});
    scene->visit(renderer.get(), AffineTransform::identity(), true);
    renderer->endFrame();
    ASSERT_TRUE(renderer->capturedFrame());
    const Image& window_ = *renderer->capturedFrame();
    Image soft = renderNodeToImage(*scene, 120, 80, {}, {10, 10, 10, 255});

    struct Point {
        int x, y;  // pixels
    };
    for (Point p : {Point{30, 40}, Point{30, 29}, Point{45, 40}, Point{85, 55}, Point{85, 30},
                    Point{110, 55}, Point{5, 5}}) {
        Color4B a = window_.pixelAt(p.x, p.y), b = soft.pixelAt(p.x, p.y);
        EXPECT_NEAR(a.r, b.r, 2) << p.x << "," << p.y;
        EXPECT_NEAR(a.g, b.g, 2) << p.x << "," << p.y;
        EXPECT_NEAR(a.b, b.b, 2) << p.x << "," << p.y;
    }
    EXPECT_EQ(soft.pixelAt(30, 40), (Color4B{200, 100, 0, 255}));
    renderer.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
}
