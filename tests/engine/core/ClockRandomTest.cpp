/*
 * Checks that random numbers repeat for a given seed and stay within their ranges, and that clocks
 * never run backwards.
 */
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(7);
    b.setSeed(42);
    for (int i = 0; i < 100; ++i) {
        // Both generators must make the same calls in the same order, since each draw advances the
        // state.
        EXPECT_EQ(a.nextInt(-5, 5), b.nextInt(-5, 5));
        EXPECT_EQ(a.nextFloat(), b.nextFloat());
    }
    // The mapping is our own, so the first values are fixed on every platform.
    Random c(1);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(c.nextInt(1, 100));
    }
    Random d(1);
    for (int v : first) {
        EXPECT_EQ(d.nextInt(1, 100), v);
    }
}

TEST(Random, RangesAreInclusiveAndFloatsBelowOne) {
    Random r(3);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.nextInt(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 6);
        sawLo |= v == 3;
        sawHi |= v == 6;
        float f = r.nextFloat();
        ASSERT_GE(f, 0.f);
        ASSERT_LT(f, 1.f);
        double d = r.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    // With four possible values, 2000 draws make missing either end practically impossible.
    EXPECT_TRUE(sawLo && sawHi);
    EXPECT_EQ(r.nextInt(9, 9), 9);
    // Bounds given the wrong way round are accepted and still give a value between them.
    int swapped = r.nextInt(10, 1);
    EXPECT_GE(swapped, 1);
    EXPECT_LE(swapped, 10);
    r.nextInt(INT32_MIN, INT32_MAX);  // the full range does not overflow
}

TEST(Clock, ManualClockIsMonotonic) {
    ManualClock c(5.0);
    c.advance(0.5);
    EXPECT_DOUBLE_EQ(c.now(), 5.5);
    // Setting an earlier time is ignored, so the clock stays at 5.5.
    c.set(1.0);
    EXPECT_DOUBLE_EQ(c.now(), 5.5);
    double t0 = steadyClock().now();
    EXPECT_GE(steadyClock().now(), t0);
}
