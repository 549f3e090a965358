// Geometry of the battle: ranges against the two kinds of main base (an ellipse for the
// player's own, a rectangle for the enemy's), path progress, nearest path point and the
// direction angle that turns projectiles and casters toward their targets. Global functions;
// all arguments of one call share one space (map points or tile points), y growing upward.
#pragma once

#include "engine/base/Types.h"

#include <vector>

/// True when p is no farther from b than a is: a unit walking from a to b has reached or
/// passed a. Equal distances count.
bool IsIn2Point(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b);

/// Range of a circle (x2, y2, radius) against an ellipse (x1, y1, half-axes r1 across, r2 up).
/// Only the circle's point nearest the ellipse centre is tested, so a circle that swallows a
/// small ellipse gives false.
bool IsCircleAndEllipseCross(double x1, double y1, double r1, double r2, double x2, double y2,
                             double radius);

/// True when p lies in the ellipse or on its edge.
bool IsInEllipse(double x, double y, double r1, double r2, const engine::Vec2& p);

/// True when the rectangles (origin = lower-left corner) overlap or touch.
bool IsRectCross(const engine::Rect& a, const engine::Rect& b);

/// Range of a circle (x1, y1, r) against a rectangle (x2, y2, w, h). A circle whose centre lies
/// inside the rectangle but reaches no corner gives false.
bool IsRectAndCircleCross(double x1, double y1, double r, double x2, double y2, double w, double h);

/// Index, counted from 1, of the path point nearest p (the earlier one on a tie); 0 for an
/// empty path or when every point is 1000000 or more away.
int GetMinCountForPath(const std::vector<engine::Vec2>& path, const engine::Vec2& p);

/// Direction from base to target in degrees, clockwise from the positive x axis: 0 right,
/// -90 up, 90 down, -180 left; coinciding points give -90. The result lies in (-270, 90].
double GetAzimuth(const engine::Vec2& base, const engine::Vec2& target);
