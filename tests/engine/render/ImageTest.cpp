// Saving a picture: a reader of the path meets the old picture or the new one, never part of
// one, and nothing is left beside it.
// Setup: pictures written into a TempDir while another thread reads the path.
#include "engine/render/Image.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

using namespace engine;

TEST(Image, SavingOverAPictureNeverShowsAHalfWrittenFile) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "frame.png").string();
    const Image small(8, 8, Color4B::WHITE);
    const Image large(256, 256, Color4B{10, 200, 30, 255});
    ASSERT_TRUE(small.savePng(path));
    std::atomic<bool> done{false};
    int torn = 0;
    std::thread reader([&] {
        while (!done) {
            std::ifstream in(path, std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            torn += !Image::decode(bytes.data(), bytes.size()).has_value();
        }
    });
    for (int i = 0; i < 60; ++i) {
        EXPECT_TRUE((i % 2 ? small : large).savePng(path));
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1u);  // no part file left beside it
    EXPECT_FALSE(small.savePng((dir.path() / "no-such-folder" / "frame.png").string()));
}
