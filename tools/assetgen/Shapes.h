// Shapes as signed distance functions in pixels (negative inside), and ways to combine them.
// Exact distances give analytic anti-aliasing: a pixel's coverage is 0.5 - distance.
#pragma once

#include <functional>
#include <vector>

#include "Geometry.h"

namespace assetgen {

using Sdf = std::function<float(Vec2)>;

namespace shape {

Sdf Circle(Vec2 centre, float radius);
// Axis-aligned box of half size `half`, corners rounded by `radius`.
Sdf Box(Vec2 centre, Vec2 half, float radius);
// A stroke from a to b with round caps.
Sdf Segment(Vec2 a, Vec2 b, float halfWidth);
Sdf Ring(Vec2 centre, float radius, float halfWidth);
// Part of a ring from angle `from` to `to` (radians, clockwise on screen), with round caps.
Sdf Arc(Vec2 centre, float radius, float halfWidth, float from, float to);
// A simple polygon (either winding).
Sdf Polygon(std::vector<Vec2> points);
// A star of `points` tips; the first tip points up.
Sdf Star(Vec2 centre, int points, float outer, float inner);
Sdf Ellipse(Vec2 centre, Vec2 radii, float rotation);

Sdf Union(std::vector<Sdf> parts);
Sdf SmoothUnion(Sdf a, Sdf b, float k);
Sdf Subtract(Sdf from, Sdf cut);
Sdf Intersect(Sdf a, Sdf b);
// Grows (positive) or shrinks (negative) a shape; growing rounds its corners.
Sdf Offset(Sdf s, float amount);
// The outline band of a shape, `halfWidth` either side of its edge.
Sdf Outline(Sdf s, float halfWidth);
Sdf Translate(Sdf s, Vec2 by);
// Turns a shape about `pivot` by `radians`.
Sdf RotateAbout(Sdf s, Vec2 pivot, float radians);
// Scales a shape about `pivot`; distances stay in pixels.
Sdf ScaleAbout(Sdf s, Vec2 pivot, float factor);
Sdf MirrorX(Sdf s, float axisX);

}  // namespace shape
}  // namespace assetgen
