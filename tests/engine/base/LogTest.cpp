#include "engine/platform/Log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesLinesBelowTheConsoleLevel) {
    engine::log::Capture capture;
    engine::log::debug("quiet {}", 1);
    engine::log::warn("missing file {}", "a.png");
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.count(engine::LogLevel::Warn), 1u);
    EXPECT_EQ(capture.countContaining("a.png"), 1u);
}
