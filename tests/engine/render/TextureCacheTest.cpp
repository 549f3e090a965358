// Texture loading: once per file, placeholders for missing files (one log line each, tint
// stable from the name), asynchronous loads answered once per request on the calling thread,
// cancelling, and dropping unused textures.
// Setup: PNGs written into a TempDir by the test.
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

using namespace engine;

namespace {

std::string writePng(const testsupport::TempDir& dir, const std::string& name, Color4B color) {
    std::string path = (dir.path() / name).string();
    EXPECT_TRUE(Image(4, 3, color).savePng(path));
    return path;
}

/// Runs the per-frame delivery until nothing is pending (bounded).
void deliverAll() {
    auto& cache = TextureCache::getInstance();
    for (int i = 0; i < 500 && cache.pendingAsyncLoads() > 0; ++i) {
        cache.processAsyncLoads();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

TEST(TextureCache, LoadsAFileOnceAndKeepsItsPixels) {
    testsupport::TempDir dir;
    std::string path = writePng(dir, "red.png", {255, 0, 0, 255});
    auto& cache = TextureCache::getInstance();
    auto a = cache.addImage(path);
    auto b = cache.addImage(path);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a->isPlaceholder());
    EXPECT_EQ(a->width(), 4);
    EXPECT_EQ(a->image().pixelAt(3, 2), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(cache.getTextureForKey(path), a);
}

TEST(TextureCache, MissingFileGivesANamedPlaceholderAndOneLogLine) {
    // A file is reported once per process: each run of this test asks for names of its own.
    static int run = 0;
    const std::string start = "btn_start" + std::to_string(++run) + ".png";
    const std::string stop = "btn_stop" + std::to_string(run) + ".png";
    log::Capture capture;
    auto& cache = TextureCache::getInstance();
    auto a = cache.addImage("UI/nowhere/" + start);
    auto again = cache.addImage("UI/nowhere/" + start);
    auto other = cache.addImage("UI/nowhere/" + stop);
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_EQ(a, again);
    EXPECT_EQ(capture.countContaining(start), 1u);
    EXPECT_GT(a->width(), 0);
    // The tint comes from the name: the same for the same name, different for another.
    Color4B tint = a->image().pixelAt(5, a->height() - 5);
    EXPECT_EQ(TextureCache::makePlaceholder("elsewhere/" + start)
                  ->image()
                  .pixelAt(5, a->height() - 5),
              tint);
    EXPECT_NE(other->image().pixelAt(5, other->height() - 5), tint);
    // The name is written small along the top, and the middle, where a button's title or a
    // label sits, stays plain.
    auto letteredRows = [&](int from, int to) {
        int rows = 0;
        for (int y = from; y < to; ++y) {
            bool lit = false;
            for (int x = 2; x < a->width() - 2 && !lit; ++x) {
                lit = a->image().pixelAt(x, y).r > tint.r + 40;
            }
            rows += lit ? 1 : 0;
        }
        return rows;
    };
    EXPECT_GT(letteredRows(0, 16), 0);
    EXPECT_EQ(letteredRows(16, a->height() - 2), 0);

    a.reset();
    again.reset();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("UI/nowhere/" + start), nullptr);
    cache.addImage("UI/nowhere/" + start);  // made again, not reported again
    EXPECT_EQ(capture.countContaining(start), 1u);
}

TEST(TextureCache, AsyncLoadsCallBackOncePerRequestIncludingFailures) {
    testsupport::TempDir dir;
    std::string good = writePng(dir, "good.png", {0, 255, 0, 255});
    std::string broken = dir.write("broken.png", "not a png").string();
    auto& cache = TextureCache::getInstance();
    std::thread::id mainThread = std::this_thread::get_id();
    std::map<std::string, int> calls;
    std::map<std::string, std::shared_ptr<Texture>> got;
    auto request = [&](const std::string& file, const std::string& tag) {
        cache.addImageAsync(file, [&, tag](const std::shared_ptr<Texture>& t) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            ++calls[tag];
            got[tag] = t;
        });
    };
    request(good, "good1");
    request(good, "good2");
    request(broken, "broken");
    request((dir.path() / "absent.png").string(), "absent");
    EXPECT_TRUE(calls.empty());  // never from inside the request
    deliverAll();
    EXPECT_EQ(calls, (std::map<std::string, int>{
                         {"absent", 1}, {"broken", 1}, {"good1", 1}, {"good2", 1}}));
    EXPECT_FALSE(got["good1"]->isPlaceholder());
    EXPECT_EQ(got["good1"], got["good2"]);
    EXPECT_TRUE(got["broken"]->isPlaceholder());
    EXPECT_TRUE(got["absent"]->isPlaceholder());

    // Already loaded: answered at the next delivery, with the cached texture.
    request(good, "cached");
    EXPECT_EQ(calls["cached"], 0);
    cache.processAsyncLoads();
    EXPECT_EQ(calls["cached"], 1);
    EXPECT_EQ(got["cached"], got["good1"]);
}

TEST(TextureCache, CancelledLoadsNeverCallBack) {
    testsupport::TempDir dir;
    auto& cache = TextureCache::getInstance();
    int calls = 0;
    for (int i = 0; i < 5; ++i) {
        cache.addImageAsync(writePng(dir, "c" + std::to_string(i) + ".png", Color4B::WHITE),
                            [&](const std::shared_ptr<Texture>&) { ++calls; });
    }
    cache.cancelAsyncLoads();
    EXPECT_EQ(cache.pendingAsyncLoads(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cache.processAsyncLoads();
    EXPECT_EQ(calls, 0);
    // A new request after cancelling is served.
    cache.addImageAsync(writePng(dir, "after.png", Color4B::WHITE),
                        [&](const std::shared_ptr<Texture>&) { ++calls; });
    deliverAll();
    EXPECT_EQ(calls, 1);
}

TEST(TextureCache, RemoveUnusedKeepsTexturesStillHeld) {
    testsupport::TempDir dir;
    auto& cache = TextureCache::getInstance();
    cache.removeAllTextures();
    auto held = cache.addImage(writePng(dir, "held.png", Color4B::WHITE));
    cache.addImage(writePng(dir, "dropped.png", Color4B::WHITE));
    EXPECT_EQ(cache.textureCount(), 2u);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureCount(), 1u);
    EXPECT_EQ(cache.getTextureForKey((dir.path() / "held.png").string()), held);
}
