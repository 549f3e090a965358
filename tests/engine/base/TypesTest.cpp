/*
 * Checks the plane geometry types with small numbers that can be followed by hand: the order in
 * which transforms combine, their inverse, and rectangle edges.
 */
#include "engine/base/Types.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AffineTransform, ConcatAppliesChildFirstThenParent) {
    AffineTransform scale{2, 0, 0, 2, 0, 0};
    AffineTransform move = AffineTransform::translation(10, 5);
    // Scaling first gives (2, 2), then (12, 7). The other order moves to (11, 6) first and ends at
    // (22, 12).
    Vec2 p = scale.concat(move).apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12.f);
    EXPECT_FLOAT_EQ(p.y, 7.f);
    Vec2 q = move.concat(scale).apply({1, 1});
    EXPECT_FLOAT_EQ(q.x, 22.f);
    EXPECT_FLOAT_EQ(q.y, 12.f);
}

TEST(AffineTransform, InverseRoundTripsAndSingularGivesIdentity) {
    AffineTransform t{0, 1.5f, -2, 0, 3, 4};
    Vec2 p = t.inverted().apply(t.apply({5, -7}));
    EXPECT_NEAR(p.x, 5.f, 1e-4);
    EXPECT_NEAR(p.y, -7.f, 1e-4);
    AffineTransform zero{0, 0, 0, 0, 1, 1};
    EXPECT_EQ(zero.inverted().apply({3, 3}), Vec2(3, 3));
}

TEST(Rect, IntersectionAndUnion) {
    Rect a{0, 0, 10, 10}, b{5, 5, 10, 10}, c{20, 20, 1, 1};
    EXPECT_EQ(a.intersection(b), Rect(5, 5, 5, 5));
    EXPECT_EQ(a.intersection(c), Rect());
    EXPECT_EQ(a.unionWithRect(c), Rect(0, 0, 21, 21));
    // The far corner counts as inside.
    EXPECT_TRUE(a.containsPoint({10, 10}));
}
