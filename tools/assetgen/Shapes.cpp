/*
 * Builds shapes as closures that return a signed distance for a point. Primitives capture their
 * measurements by value, and combinators capture the functions given to them, so a composed shape
 * is a tree evaluated anew for each point. Moving, turning, scaling or mirroring a shape applies
 * the inverse change to the point before asking the inner shape.
 */
#include "Shapes.h"

#include <cmath>

namespace assetgen::shape {

Sdf Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return Length(p - centre) - radius; };
}

Sdf Box(Vec2 centre, Vec2 half, float radius) {
    return [=](Vec2 p) {
        // Folds the point into one quadrant and measures from a box shrunk by `radius`, which is
        // added back at the end. With half = (10, 5), radius 2 and a point 13 to the right, q is
        // (5, -3) and the distance 5 - 2 = 3.
        const Vec2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
        const Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - radius;
    };
}

Sdf Segment(Vec2 a, Vec2 b, float halfWidth) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        const float len2 = Dot(ba, ba);
        // A segment of no length falls back to h = 0 and becomes a circle round `a`.
        const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.f;
        return Length(pa - ba * h) - halfWidth;
    };
}

Sdf Ring(Vec2 centre, float radius, float halfWidth) {
    return [=](Vec2 p) { return std::abs(Length(p - centre) - radius) - halfWidth; };
}

Sdf Arc(Vec2 centre, float radius, float halfWidth, float from, float to) {
    const float span = to - from;
    const Vec2 capA = centre + Polar(radius, from), capB = centre + Polar(radius, to);
    return [=](Vec2 p) {
        const Vec2 d = p - centre;
        float angle = std::atan2(d.y, d.x) - from;
        // Wraps the angle into one turn from `from`, so arcs may cross the atan2 seam: -1.5
        // becomes about 4.78. `to` must not be below `from`.
        angle -= 2 * kPi * std::floor(angle / (2 * kPi));
        if (angle <= span) return std::abs(Length(d) - radius) - halfWidth;
        return std::min(Length(p - capA), Length(p - capB)) - halfWidth;
    };
}

Sdf Polygon(std::vector<Vec2> pts) {
    return [pts = std::move(pts)](Vec2 p) {
        // Needs at least one point, and neighbouring points must differ, since each edge divides
        // by its squared length. Distances stay squared until the end, so one root is enough.
        float best = Dot(p - pts[0], p - pts[0]);
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 e = pts[j] - pts[i], w = p - pts[i];
            const float h = Clamp01(Dot(w, e) / Dot(e, e));
            const Vec2 b = w - e * h;
            best = std::min(best, Dot(b, b));
            // Even-odd crossing test of a ray to the right.
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        const float d = std::sqrt(best);
        return inside ? -d : d;
    };
}

Sdf Star(Vec2 centre, int points, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // y grows downward, so -90 degrees points up. Five points give steps of 36 degrees,
        // alternating outer and inner.
        const float angle = -kPi / 2 + kPi * float(i) / float(points);
        pts.push_back(centre + Polar(i % 2 == 0 ? outer : inner, angle));
    }
    return Polygon(std::move(pts));
}

Sdf Ellipse(Vec2 centre, Vec2 radii, float rotation) {
    // Not exact, but close to the edge, which is all anti-aliasing needs.
    return [=](Vec2 p) {
        const Vec2 q = Rotate(p - centre, -rotation);
        const Vec2 n{q.x / radii.x, q.y / radii.y};
        const float k = Length(n);
        // The gradient is zero at the centre, and the division below would be 0 / 0.
        if (k <= 0) return -std::min(radii.x, radii.y);
        const Vec2 grad{n.x / radii.x, n.y / radii.y};
        return (k - 1) * k / Length(grad);
    };
}

Sdf Union(std::vector<Sdf> parts) {
    return [parts = std::move(parts)](Vec2 p) {
        // The list must not be empty.
        float d = parts[0](p);
        for (std::size_t i = 1; i < parts.size(); ++i) d = std::min(d, parts[i](p));
        return d;
    };
}

Sdf SmoothUnion(Sdf a, Sdf b, float k) {
    return [=](Vec2 p) {
        const float da = a(p), db = b(p);
        // `k` must be above 0. Where the distances differ by `k` or more this is the plain
        // minimum; where they are equal the result is k / 4 lower, which fills the joint.
        const float h = Clamp01(0.5f + 0.5f * (db - da) / k);
        return Mix(db, da, h) - k * h * (1 - h);
    };
}

Sdf Subtract(Sdf from, Sdf cut) {
    // Negating `cut` turns it inside out, so only points inside `from` and outside `cut` stay
    // negative.
    return [=](Vec2 p) { return std::max(from(p), -cut(p)); };
}

Sdf Intersect(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Sdf Offset(Sdf s, float amount) {
    return [=](Vec2 p) { return s(p) - amount; };
}

Sdf Outline(Sdf s, float halfWidth) {
    return [=](Vec2 p) { return std::abs(s(p)) - halfWidth; };
}

Sdf Translate(Sdf s, Vec2 by) {
    return [=](Vec2 p) { return s(p - by); };
}

Sdf RotateAbout(Sdf s, Vec2 pivot, float radians) {
    return [=](Vec2 p) { return s(pivot + Rotate(p - pivot, -radians)); };
}

Sdf ScaleAbout(Sdf s, Vec2 pivot, float factor) {
    // For a circle of radius 5 doubled about its centre, a point 14 away is asked for at 7, giving
    // 2, then 4 = 14 - 10.
    return [=](Vec2 p) { return s(pivot + (p - pivot) / factor) * factor; };
}

Sdf MirrorX(Sdf s, float axisX) {
    return [=](Vec2 p) { return s({2 * axisX - p.x, p.y}); };
}

}  // namespace assetgen::shape
