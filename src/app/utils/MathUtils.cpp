/*
 * Answers the battle's range, progress and direction questions with plane geometry in doubles. The
 * functions keep no state, and the point, circle and path measurements share distanceSquared. The
 * range tests compare inclusively, so shapes that just touch count as crossing.
 */
#include "app/utils/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The odd answers below (a big circle around a small ellipse misses it, a circle inside a
// rectangle that reaches no corner misses it) are how the battle has always measured its
// ranges against main bases; unit and tower ranges are tuned to them, so they stay.

namespace {

double distanceSquared(double ax, double ay, double bx, double by) {
    double dx = ax - bx;
    double dy = ay - by;
    return dx * dx + dy * dy;
}

}  // namespace

bool IsIn2Point(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b) {
    // Squares keep the order of distances, so no root is needed. With b (10, 0) and a (4, 0), p
    // (5, 3) passes: 34 <= 36, although p is off the line.
    return distanceSquared(p.x, p.y, b.x, b.y) <= distanceSquared(a.x, a.y, b.x, b.y);
}

bool IsCircleAndEllipseCross(double x1, double y1, double r1, double r2, double x2, double y2,
                             double radius) {
    if (std::abs(x2 - x1) > r1 + radius || std::abs(y2 - y1) > r2 + radius) {
        return false;
    }
    // The circle's point nearest the ellipse centre.
    double px = x2 + radius;
    double py = y2;
    double distance = std::sqrt(distanceSquared(x1, y1, x2, y2));
    // Coinciding centres give no direction to divide by, so the point to the right of the centre
    // stands.
    if (distance > 0) {
        px = x2 + (x1 - x2) / distance * radius;
        py = y2 + (y1 - y2) / distance * radius;
    }
    if (std::abs(px - x1) > r1) {
        return false;
    }
    // Half the ellipse's height at px; the check above keeps the root's argument from going
    // negative. With r1 10, r2 5 and px 6 from the centre, h is 5 * 0.8 = 4.
    double h = r2 * std::sqrt(1 - (px - x1) * (px - x1) / (r1 * r1));
    return y1 - h <= py && py <= y1 + h;
}

bool IsInEllipse(double x, double y, double r1, double r2, const engine::Vec2& p) {
    if (std::abs(x - p.x) > r1 || std::abs(y - p.y) > r2) {
        return false;
    }
    double h = r2 * std::sqrt(1 - (p.x - x) * (p.x - x) / (r1 * r1));
    return std::abs(p.y - y) <= h;
}

bool IsRectCross(const engine::Rect& a, const engine::Rect& b) {
    double left = std::max(a.getMinX(), b.getMinX());
    double bottom = std::max(a.getMinY(), b.getMinY());
    double right = std::min(a.getMaxX(), b.getMaxX());
    double top = std::min(a.getMaxY(), b.getMaxY());
    return !(left > right || bottom > top);
}

bool IsRectAndCircleCross(double x1, double y1, double r, double x2, double y2, double w,
                          double h) {
    const double corners[4][2] = {{x2, y2 + h}, {x2, y2}, {x2 + w, y2}, {x2 + w, y2 + h}};
    for (const auto& corner : corners) {
        if (distanceSquared(corner[0], corner[1], x1, y1) <= r * r) {
            return true;
        }
    }
    // With the centre level with the rectangle, the gap to the left or right side is purely
    // horizontal. A centre inside falls through both tests.
    if (y2 <= y1 && y1 <= y2 + h) {
        if (x1 <= x2) {
            return x2 - x1 <= r;
        }
        if (x1 >= x2 + w) {
            return x1 - (x2 + w) <= r;
        }
    }
    if (x2 <= x1 && x1 <= x2 + w) {
        if (y1 <= y2) {
            return y2 - y1 <= r;
        }
        if (y1 >= y2 + h) {
            return y1 - (y2 + h) <= r;
        }
    }
    return false;
}

int GetMinCountForPath(const std::vector<engine::Vec2>& path, const engine::Vec2& p) {
    double best = 1000000;
    int index = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        double d = std::sqrt(distanceSquared(path[i].x, path[i].y, p.x, p.y));
        // The strict comparison keeps the earlier point on a tie.
        if (d < best) {
            best = d;
            index = static_cast<int>(i) + 1;
        }
        if (d == 0) {
            break;
        }
    }
    return index;
}

double GetAzimuth(const engine::Vec2& base, const engine::Vec2& target) {
    double a = 0;
    // A vertical direction has no slope to divide by; equal points also land here and take 90,
    // returned as -90.
    if (base.x == target.x) {
        a = base.y > target.y ? -90 : 90;
    } else {
        a = std::atan(static_cast<double>(target.y - base.y) / (target.x - base.x)) * 180 /
            std::numbers::pi;
        // atan only covers -90 to 90, so a target on the left needs half a turn more. From (0, 0)
        // to (-1, 1): -45 + 180 = 135, returned as -135.
        if (base.x > target.x) {
            a += 180;
        }
    }
    return -a;
}
