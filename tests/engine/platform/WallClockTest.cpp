// WallClock: the system clock has sub-second resolution and agrees with itself between the
// calendar and back; a ManualWallClock gives the calendar of a fixed zone (weekday 0 is
// Sunday), carries out-of-range fields over, and can be installed and removed.
#include "engine/platform/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::LocalTime;
using engine::ManualWallClock;
using engine::WallClock;

TEST(WallClock, SystemClockHasFractionsAndRoundTripsTheLocalCalendar) {
    engine::SystemWallClock clock;
    double a = clock.now();
    bool sawFraction = false;
    for (int i = 0; i < 1000 && !sawFraction; ++i) {
        sawFraction = std::fmod(clock.now(), 1.0) != 0.0;
    }
    EXPECT_TRUE(sawFraction);
    EXPECT_GT(a, 1.6e9);

    auto t = static_cast<std::int64_t>(a);
    LocalTime lt = clock.toLocal(t);
    EXPECT_EQ(clock.fromLocal(lt.year, lt.month, lt.day, lt.hour, lt.minute, lt.second), t);
}

TEST(WallClock, ManualClockCalendarInAFixedZone) {
    ManualWallClock clock(1425686400.25, 8 * 3600);  // 2015-03-07 00:00:00.25 UTC
    EXPECT_EQ(clock.now(), 1425686400.25);
    LocalTime lt = clock.toLocal(1425686400 - 3600);  // 23:00 UTC the day before, 07:00 local
    EXPECT_EQ(lt.year, 2015);
    EXPECT_EQ(lt.month, 3);
    EXPECT_EQ(lt.day, 7);
    EXPECT_EQ(lt.weekday, 6);  // Saturday
    EXPECT_EQ(lt.hour, 7);

    EXPECT_EQ(clock.fromLocal(2015, 3, 7, 8, 0, 0), 1425686400);
    // Day 32 of December is the first of January; midnight of the next local day.
    EXPECT_EQ(clock.fromLocal(2014, 12, 32, 0, 0, 0), clock.fromLocal(2015, 1, 1, 0, 0, 0));
    EXPECT_EQ(clock.toLocal(clock.fromLocal(2016, 2, 30, 0, 0, 0)).month, 3);
}

TEST(WallClock, InstalledClockIsTheOneInForceUntilRemoved) {
    ManualWallClock manual(100.5);
    WallClock::set(&manual);
    EXPECT_EQ(WallClock::get().now(), 100.5);
    manual.advance(1.25);
    EXPECT_EQ(WallClock::get().now(), 101.75);
    WallClock::set(nullptr);
    EXPECT_GT(WallClock::get().now(), 1.6e9);
}
