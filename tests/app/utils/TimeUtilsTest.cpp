// Time functions: the day-change rule around local midnight, countdown texts, the timestamp of
// a future hour, ages against the server clock and local date and time texts.
// Setup: a manual wall clock in a time zone three hours east of UTC; a fake server clock.
// Expected: calendar answers in that time zone.
#include "app/utils/FormulaLinks.h"
#include "app/utils/TimeUtils.h"
#include "engine/platform/WallClock.h"

#include <gtest/gtest.h>

namespace {

constexpr int kOffset = 3 * 3600;
// 2015-03-07 00:00:00 local time (UTC+3).
constexpr double kMidnight = 1425686400.0 - kOffset;

class ServerClock : public td::PlayerLookup {
public:
    double now = 0;
    double GetStamina() const override { return 0; }
    double GetServerTime() const override { return now; }
};

class TimeUtils : public ::testing::Test {
protected:
    void SetUp() override { engine::WallClock::set(&clock); }
    void TearDown() override {
        engine::WallClock::set(nullptr);
        td::GetFormulaLinks().player = nullptr;
    }
    engine::ManualWallClock clock{kMidnight, kOffset};
};

TEST_F(TimeUtils, DayChangesAtLocalMidnight) {
    EXPECT_TRUE(td::TimeCompare(kMidnight + 300, kMidnight - 300));
    EXPECT_FALSE(td::TimeCompare(kMidnight + 23 * 3600, kMidnight + 60));
    EXPECT_TRUE(td::TimeCompare(kMidnight + 86400 + 60, kMidnight + 60));
    EXPECT_FALSE(td::TimeCompare(kMidnight + 100, kMidnight + 100));
    // New month and new year, less than a day apart.
    double newYear = kMidnight + (365 - 65) * 86400.0;  // 2016-01-01 local
    EXPECT_EQ(td::timeStampToStr(newYear), "2016-01-01");
    EXPECT_TRUE(td::TimeCompare(newYear + 10, newYear - 10));
    double april = kMidnight + 25 * 86400.0;
    EXPECT_EQ(td::timeStampToStr(april), "2015-04-01");
    EXPECT_TRUE(td::TimeCompare(april + 10, april - 10));
}

TEST_F(TimeUtils, CountdownTexts) {
    EXPECT_EQ(td::GetStrForTime(59.9), "00:59");
    EXPECT_EQ(td::GetStrForTime(61), "01:01");
    EXPECT_EQ(td::GetStrForTime(3600), "60:00");
    EXPECT_EQ(td::GetStrForTime(0), "00:00");
}

TEST_F(TimeUtils, FutureHourIsLocal) {
    double now = kMidnight + 15 * 3600 + 7;
    EXPECT_EQ(td::GetFutureTimeStamp(now, 1, 0), kMidnight + 86400);
    EXPECT_EQ(td::GetFutureTimeStamp(now, 0, 5), kMidnight + 5 * 3600);
    EXPECT_EQ(td::GetFutureTimeStamp(now, 2, 21), kMidnight + 2 * 86400 + 21 * 3600);
}

TEST_F(TimeUtils, AgesAgainstTheServerClock) {
    ServerClock server;
    server.now = kMidnight + 500000;
    td::GetFormulaLinks().player = &server;
    EXPECT_EQ(td::GetSimpleTime(server.now - 59), "0 minites ago");
    EXPECT_EQ(td::GetSimpleTime(server.now - 3599), "59 minites ago");
    EXPECT_EQ(td::GetSimpleTime(server.now - 3600), "1 hours ago");
    EXPECT_EQ(td::GetSimpleTime(server.now - 2 * 86400 - 5), "2 days ago");
}

TEST_F(TimeUtils, DateAndTimeTexts) {
    EXPECT_EQ(td::timeStampToStr(kMidnight), "2015-03-07");
    EXPECT_EQ(td::timeStampToStr(kMidnight - 1), "2015-03-06");
    EXPECT_EQ(td::TimeStampToStr2(kMidnight + 9 * 3600 + 5 * 60 + 3), "09:05:03");
}

}  // namespace
