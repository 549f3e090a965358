// One frame of 2,000 sprites (eight 32x32 textures with alpha, a quarter of them scaled 1.5x)
// through the scene graph and the software backend, against the floor: SDL's own blit
// (SDL_BlitSurface / SDL_BlitScaled with alpha blending) of the same sprites onto a software
// surface with no scene graph. The "ratio" counter is engine time / SDL time; the goal is <= 2.
// SDL's scaled blit is slow, so the same frame with no sprite scaled is also compared with SDL's
// unscaled fast path alone (SDL_BlitSurface); the goal there is <= 1.5.
#include "engine/core/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"

#include "InTurn.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 1136, kHeight = 640, kSprites = 2000, kTextureSize = 32;

struct Placement {
    int texture;
    float x, y;  ///< centre, world space (y up)
    float scale;
};

struct Fixture {
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<SDL_Surface*> surfaces;
    std::vector<Placement> placements;
    Ptr<Scene> scene;
    SoftwareRenderer renderer{kWidth, kHeight};
    SDL_Surface* target = nullptr;

    explicit Fixture(bool someScaled) {
        for (int t = 0; t < 8; ++t) {
            Image img(kTextureSize, kTextureSize);
            float r = kTextureSize * 0.5f;
            for (int y = 0; y < kTextureSize; ++y) {
                for (int x = 0; x < kTextureSize; ++x) {
                    float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
                    // Opaque inside, a soft rim, transparent corners: every blend case.
                    auto a = uint8_t(d < r - 3 ? 255 : d < r ? 255 * (r - d) / 3 : 0);
                    img.setPixel(x, y, {uint8_t(40 * t), uint8_t(255 - 30 * t), 128, a});
                }
            }
            textures.push_back(std::make_shared<Texture>(img, "bench"));
        }
        for (auto& t : textures) {
            SDL_Surface* view = t->image().makeSurfaceView();
            SDL_Surface* copy = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(view);
            SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_BLEND);
            surfaces.push_back(copy);
        }
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> px(0, kWidth), py(0, kHeight);
        scene = Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            Placement p{i % 8, std::floor(px(rng)), std::floor(py(rng)), someScaled && i % 4 == 0 ? 1.5f : 1.f};
            placements.push_back(p);
            auto sprite = Sprite::createWithTexture(textures[std::size_t(p.texture)]);
            sprite->setPosition(p.x, p.y);
            sprite->setScale(p.scale);
            scene->addChild(sprite);
        }
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    }
    ~Fixture() {
        for (SDL_Surface* s : surfaces) {
            SDL_FreeSurface(s);
        }
        SDL_FreeSurface(target);
    }

    void engineFrame() {
        renderer.beginFrame({30, 40, 50, 255});
        scene->visit(&renderer, AffineTransform::identity(), false);
        renderer.endFrame();
        benchmark::DoNotOptimize(renderer.image().pixels());
    }

    void sdlFrame() {
        SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 30, 40, 50, 255));
        for (const Placement& p : placements) {
            int size = int(kTextureSize * p.scale);
            SDL_Rect dst{int(p.x - size / 2.f), int(kHeight - p.y - size / 2.f), size, size};
            SDL_Surface* src = surfaces[std::size_t(p.texture)];
            if (p.scale == 1.f) {
                SDL_BlitSurface(src, nullptr, target, &dst);
            } else {
                SDL_BlitScaled(src, nullptr, target, &dst);
            }
        }
        benchmark::DoNotOptimize(target->pixels);
    }
};

Fixture& fixture() {
    static Fixture f(true);
    return f;
}

Fixture& unscaledFixture() {
    static Fixture f(false);
    return f;
}

void BM_SpritesSoftwareBackend(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.engineFrame();
    }
}
BENCHMARK(BM_SpritesSoftwareBackend)->Unit(benchmark::kMillisecond);

void BM_SpritesSdlBlitFloor(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.sdlFrame();
    }
}
BENCHMARK(BM_SpritesSdlBlitFloor)->Unit(benchmark::kMillisecond);

/// Both frames in turn; the counters compare them under the same conditions.
void compareWithSdl(benchmark::State& state, Fixture& f) {
    const InTurn times = timeInTurn(state, [&] { f.engineFrame(); }, [&] { f.sdlFrame(); });
    state.counters["engine_ms"] = times.first * 1e3;
    state.counters["sdl_ms"] = times.second * 1e3;
    state.counters["ratio"] = times.ratio();
}

void BM_SpritesRatioToSdlBlit(benchmark::State& state) {
    compareWithSdl(state, fixture());
}
BENCHMARK(BM_SpritesRatioToSdlBlit)->Unit(benchmark::kMillisecond)->Apply(Steady);

void BM_UnscaledSpritesRatioToSdlFastBlit(benchmark::State& state) {
    compareWithSdl(state, unscaledFixture());
}
BENCHMARK(BM_UnscaledSpritesRatioToSdlFastBlit)->Unit(benchmark::kMillisecond)->Apply(Steady);

}  // namespace

BENCHMARK_MAIN();
