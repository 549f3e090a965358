// The battle's geometry: path progress, ranges against ellipse and rectangle bases, rectangle
// overlap, nearest path point and the direction angle.
// Setup: points and shapes chosen on and around the boundaries.
// Expected: the answers the battle's ranges are tuned to, odd cases included.
#include "app/utils/MathUtils.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Vec2;

TEST(MathUtils, IsIn2PointCountsEqualDistance) {
    EXPECT_TRUE(IsIn2Point({5, 0}, {0, 0}, {10, 0}));
    EXPECT_TRUE(IsIn2Point({10, 10}, {0, 0}, {10, 0}));  // as far from b as a is
    EXPECT_FALSE(IsIn2Point({-1, 0}, {0, 0}, {10, 0}));
}

TEST(MathUtils, CircleAgainstEllipse) {
    EXPECT_TRUE(IsCircleAndEllipseCross(0, 0, 40, 20, 30, 0, 20));
    EXPECT_FALSE(IsCircleAndEllipseCross(0, 0, 40, 20, 70, 0, 20));
    EXPECT_TRUE(IsCircleAndEllipseCross(0, 0, 40, 20, 0, 0, 5));  // same centre
    // A big circle around a small ellipse: its nearest point lies beyond the ellipse.
    EXPECT_FALSE(IsCircleAndEllipseCross(0, 0, 10, 5, 20, 0, 100));
    EXPECT_FALSE(IsCircleAndEllipseCross(0, 0, 40, 20, 0, 50, 20));
}

TEST(MathUtils, PointInEllipseIncludesTheEdge) {
    EXPECT_TRUE(IsInEllipse(0, 0, 40, 20, {0, 20}));
    EXPECT_TRUE(IsInEllipse(0, 0, 40, 20, {0, -20}));
    EXPECT_TRUE(IsInEllipse(0, 0, 40, 20, {40, 0}));
    EXPECT_FALSE(IsInEllipse(0, 0, 40, 20, {30, 15}));
    EXPECT_FALSE(IsInEllipse(0, 0, 40, 20, {0, 21}));
}

TEST(MathUtils, RectanglesTouchingAtAnEdgeCross) {
    EXPECT_TRUE(IsRectCross(Rect(0, 0, 10, 10), Rect(10, 0, 5, 5)));
    EXPECT_TRUE(IsRectCross(Rect(0, 0, 10, 10), Rect(2, 2, 2, 2)));
    EXPECT_FALSE(IsRectCross(Rect(0, 0, 10, 10), Rect(10.5f, 0, 5, 5)));
    EXPECT_FALSE(IsRectCross(Rect(0, 0, 10, 10), Rect(0, 11, 5, 5)));
}

TEST(MathUtils, CircleAgainstRectangle) {
    // Centre in the middle of a 100 x 100 box: a small circle reaches no corner and misses.
    EXPECT_FALSE(IsRectAndCircleCross(50, 50, 10, 0, 0, 100, 100));
    EXPECT_TRUE(IsRectAndCircleCross(50, 50, 75, 0, 0, 100, 100));
    EXPECT_TRUE(IsRectAndCircleCross(-10, 50, 10, 0, 0, 100, 100));  // left side, touching
    EXPECT_FALSE(IsRectAndCircleCross(-11, 50, 10, 0, 0, 100, 100));
    EXPECT_TRUE(IsRectAndCircleCross(50, 105, 5, 0, 0, 100, 100));   // above
    EXPECT_TRUE(IsRectAndCircleCross(103, 104, 5, 0, 0, 100, 100));  // near a corner
    EXPECT_FALSE(IsRectAndCircleCross(104, 104, 5, 0, 0, 100, 100));
}

TEST(MathUtils, NearestPathPoint) {
    EXPECT_EQ(GetMinCountForPath({}, {0, 0}), 0);
    EXPECT_EQ(GetMinCountForPath({{10, 0}, {-10, 0}}, {0, 0}), 1);  // tie: the first
    EXPECT_EQ(GetMinCountForPath({{10, 0}, {3, 0}, {0, 0}, {0, 0}}, {0, 0}), 3);
    EXPECT_EQ(GetMinCountForPath({{2000000, 0}}, {0, 0}), 0);
}

TEST(MathUtils, AzimuthIsClockwiseFromRight) {
    struct Case {
        Vec2 target;
        double degrees;
    };
    const Case cases[] = {{{10, 0}, 0},  {{0, 10}, -90},  {{0, -10}, 90},    {{-10, 0}, -180},
                          {{0, 0}, -90}, {{10, 10}, -45}, {{-10, 10}, -135}, {{-10, -10}, -225}};
    for (const Case& c : cases) {
        EXPECT_NEAR(GetAzimuth({0, 0}, c.target), c.degrees, 1e-9)
            << c.target.x << "," << c.target.y;
    }
}

}  // namespace
