#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

TEST(Log, CaptureSeesLinesBelowTheConsoleLevel) {
    engine::log::Capture capture;
    engine::log::debug("quiet {}", 1);
    engine::log::warn("missing file {}", "a.png");
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.count(engine::LogLevel::Warn), 1u);
    EXPECT_EQ(capture.countContaining("a.png"), 1u);
}

// A thread of its own (the local server inside a test's process) logs while the main thread
// does and reads the capture: no line is lost or torn.
TEST(Log, CaptureTakesLinesFromSeveralThreads) {
    engine::log::Capture capture;
    constexpr int kLines = 20000;
    std::atomic<bool> go{false};
    std::thread other([&go] {
        while (!go) {
        }
        for (int i = 0; i < kLines; ++i) {
            engine::log::debug("other {}", i);
        }
    });
    std::size_t seen = 0;
    go = true;
    for (int i = 0; i < kLines; ++i) {
        engine::log::debug("main {}", i);
        seen = std::max(seen, capture.count(engine::LogLevel::Debug));
    }
    other.join();
    EXPECT_GE(capture.lines().size(), seen);
    EXPECT_EQ(capture.countContaining("other "), std::size_t(kLines));
    EXPECT_EQ(capture.countContaining("main "), std::size_t(kLines));
}
