/*
 * Builds each icon as one signed-distance shape, joined from segments, arcs, boxes and polygons;
 * painting is left to the caller. Glyph wraps the centre and size in a Frame and hands it to the
 * builder for the kind asked for. Builders work in design units with y pointing down, so negative
 * y is up and growing angles run clockwise. Positions must go through P and lengths through L, or
 * a part would not scale with the rest.
 */
#include "Glyphs.h"

namespace assetgen {

namespace {

using namespace shape;

// Glyphs are designed on a square from -1 to 1; these map that square into pixels.
struct Frame {
    Vec2 centre;
    float size;
    // With centre (80, 80) and size 46, P(0.5, -0.5) is (103, 57), and L(0.11) is 5.06 pixels.
    [[nodiscard]] Vec2 P(float x, float y) const { return centre + Vec2{x, y} * size; }
    [[nodiscard]] float L(float v) const { return v * size; }
};

constexpr float kStroke = 0.11f;  // half width of a line stroke

// The tip lies at x = -0.64 * dir, so 1 points left and -1 mirrors the arrow to the right; y needs
// no sign, as the barbs are symmetric.
Sdf Arrow(const Frame& f, float dir) {
    return Union({Segment(f.P(-0.62f * dir, 0), f.P(0.66f * dir, 0), f.L(kStroke)),
                  Segment(f.P(-0.64f * dir, 0), f.P(-0.12f * dir, -0.52f), f.L(kStroke)),
                  Segment(f.P(-0.64f * dir, 0), f.P(-0.12f * dir, 0.52f), f.L(kStroke))});
}

Sdf Restart(const Frame& f) {
    const float r = 0.6f;
    // The arc runs clockwise from the upper right round to the top, where the head points on.
    const Sdf arc = Arc(f.centre, f.L(r), f.L(kStroke), Radians(-35), Radians(270));
    // The base sits at x = -0.06, just behind the arc's end at x = 0, so the two overlap without a
    // seam. The tip reaches into the 55-degree gap between the top and the arc's start.
    const Sdf head =
        Offset(Polygon({f.P(0.36f, -r), f.P(-0.06f, -r - 0.3f), f.P(-0.06f, -r + 0.3f)}), f.L(0.03f));
    return Union({arc, head});
}

Sdf Undo(const Frame& f) {
    const float r = 0.5f;
    const float cx = 0.06f, cy = 0.14f;
    // From the left over the top round to the lower right; the head, at the left end,
    // points down: the way back.
    const Sdf arc = Arc(f.P(cx, cy), f.L(r), f.L(kStroke), Radians(185), Radians(400));
    // The arc's left end lies near (-0.44, 0.10), just inside the head's base at y = 0.08. Moving
    // cx, cy or r moves both parts together. The arc's end is written as 400 degrees, not 40, to
    // keep it above its start.
    const Sdf head = Offset(
        Polygon({f.P(cx - r, cy + 0.34f), f.P(cx - r - 0.3f, cy - 0.06f), f.P(cx - r + 0.3f, cy - 0.06f)}),
        f.L(0.03f));
    return Union({arc, head});
}

Sdf Bulb(const Frame& f) {
    // The smooth union blends the round glass into its neck; a plain one would leave a sharp
    // corner there.
    const Sdf glass = SmoothUnion(Circle(f.P(0, -0.22f), f.L(0.52f)),
                                  Box(f.P(0, 0.28f), Vec2{f.L(0.24f), f.L(0.16f)}, f.L(0.06f)), f.L(0.16f));
    // A filament cut out of the glass makes the silhouette a bulb and not a balloon.
    const Sdf filament = Union({Arc(f.P(0, -0.16f), f.L(0.17f), f.L(0.05f), Radians(200), Radians(340)),
                                Segment(f.P(-0.16f, -0.22f), f.P(-0.12f, 0.3f), f.L(0.05f)),
                                Segment(f.P(0.16f, -0.22f), f.P(0.12f, 0.3f), f.L(0.05f))});
    // The two bars span y from 0.505 to 0.655 and from 0.705 to 0.855, which leaves a thin gap
    // between them.
    const Sdf screw = Union({Segment(f.P(-0.21f, 0.58f), f.P(0.21f, 0.58f), f.L(0.075f)),
                             Segment(f.P(-0.15f, 0.78f), f.P(0.15f, 0.78f), f.L(0.075f))});
    return Union({Subtract(glass, filament), screw});
}

Sdf Gear(const Frame& f) {
    std::vector<Sdf> parts = {Circle(f.centre, f.L(0.6f))};
    for (int i = 0; i < 8; ++i) {
        // Each tooth starts at the top and is then turned into place. It spans y from -0.94 to
        // -0.54, so its root sinks into the body of radius 0.6.
        const Sdf tooth = Box(f.P(0, -0.74f), Vec2{f.L(0.15f), f.L(0.2f)}, f.L(0.06f));
        parts.push_back(RotateAbout(tooth, f.centre, Radians(45.f * float(i))));
    }
    return Subtract(Union(std::move(parts)), Circle(f.centre, f.L(0.25f)));
}

Sdf Close(const Frame& f) {
    return Union({Segment(f.P(-0.55f, -0.55f), f.P(0.55f, 0.55f), f.L(0.125f)),
                  Segment(f.P(0.55f, -0.55f), f.P(-0.55f, 0.55f), f.L(0.125f))});
}

Sdf Trophy(const Frame& f) {
    // The box is wider than the circle and reaches below it, so it only cuts the top off, at y =
    // -0.76. The rim, from -0.81 to -0.63, covers that flat cut.
    const Sdf bowl =
        Intersect(Circle(f.P(0, -0.5f), f.L(0.58f)), Box(f.P(0, -0.2f), Vec2{f.L(0.7f), f.L(0.56f)}, 0));
    const Sdf rim = Box(f.P(0, -0.72f), Vec2{f.L(0.6f), f.L(0.09f)}, f.L(0.05f));
    const Sdf handles = Union({Arc(f.P(-0.56f, -0.42f), f.L(0.2f), f.L(0.065f), Radians(90), Radians(270)),
                               Arc(f.P(0.56f, -0.42f), f.L(0.2f), f.L(0.065f), Radians(-90), Radians(90))});
    const Sdf stem = Box(f.P(0, 0.3f), Vec2{f.L(0.09f), f.L(0.22f)}, 0);
    const Sdf plinth = Box(f.P(0, 0.56f), Vec2{f.L(0.26f), f.L(0.07f)}, f.L(0.03f));
    const Sdf base = Box(f.P(0, 0.74f), Vec2{f.L(0.42f), f.L(0.1f)}, f.L(0.05f));
    return Union({bowl, rim, handles, stem, plinth, base});
}

Sdf Music(const Frame& f) {
    const Sdf heads = Union({Ellipse(f.P(-0.42f, 0.55f), Vec2{f.L(0.24f), f.L(0.17f)}, Radians(-22)),
                             Ellipse(f.P(0.48f, 0.4f), Vec2{f.L(0.24f), f.L(0.17f)}, Radians(-22))});
    const Sdf stems = Union({Box(f.P(-0.22f, -0.05f), Vec2{f.L(0.065f), f.L(0.6f)}, 0),
                             Box(f.P(0.68f, -0.2f), Vec2{f.L(0.065f), f.L(0.6f)}, 0)});
    // The beam's ends, x = -0.285 and 0.745, are the outer edges of the stems (-0.22 - 0.065 and
    // 0.68 + 0.065), so a change to the stems must be repeated here.
    const Sdf beam =
        Polygon({f.P(-0.285f, -0.6f), f.P(0.745f, -0.85f), f.P(0.745f, -0.58f), f.P(-0.285f, -0.33f)});
    return Union({heads, stems, beam});
}

Sdf Sound(const Frame& f) {
    const Sdf speaker = Offset(Polygon({f.P(-0.72f, -0.2f), f.P(-0.4f, -0.2f), f.P(-0.02f, -0.56f),
                                        f.P(-0.02f, 0.56f), f.P(-0.4f, 0.2f), f.P(-0.72f, 0.2f)}),
                               f.L(0.05f));
    // Both waves share one centre near the speaker's mouth, with 0.15 of clear space between their
    // strokes.
    const Sdf waves = Union({Arc(f.P(-0.05f, 0), f.L(0.38f), f.L(0.085f), Radians(-42), Radians(42)),
                             Arc(f.P(-0.05f, 0), f.L(0.7f), f.L(0.085f), Radians(-45), Radians(45))});
    return Union({speaker, waves});
}

Sdf Start(const Frame& f) {
    // The corners average x = -0.06, so the triangle looks centred although it reaches further
    // right than left.
    return Offset(Polygon({f.P(-0.4f, -0.58f), f.P(0.62f, 0), f.P(-0.4f, 0.58f)}), f.L(0.1f));
}

Sdf Question(const Frame& f) {
    const float r = 0.36f;
    const Vec2 hookCentre = f.P(0, -0.36f);
    const float end = Radians(35);
    // Taken from the same centre, radius and angle as the arc, so the slanted stroke begins
    // exactly where the hook ends.
    const Vec2 hookEnd = hookCentre + Polar(f.L(r), end);
    return Union({Arc(hookCentre, f.L(r), f.L(0.12f), Radians(-180), end),
                  Segment(hookEnd, f.P(0, 0.1f), f.L(0.12f)),
                  Segment(f.P(0, 0.1f), f.P(0, 0.24f), f.L(0.12f)), Circle(f.P(0, 0.62f), f.L(0.14f))});
}

Sdf Levels(const Frame& f) {
    std::vector<Sdf> tiles;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            // A pitch of 0.52 with tiles 0.4 wide leaves gaps of 0.12.
            tiles.push_back(
                Box(f.P(0.52f * float(x), 0.52f * float(y)), Vec2{f.L(0.2f), f.L(0.2f)}, f.L(0.07f)));
        }
    return Union(std::move(tiles));
}

Sdf Lock(const Frame& f) {
    const Sdf shackle = Arc(f.P(0, -0.3f), f.L(0.34f), f.L(0.1f), Radians(180), Radians(360));
    // The legs carry on from the shackle's ends at y = -0.3 and run down to 0.05, past the body's
    // top edge at -0.08, so lock and shackle join.
    const Sdf legs = Union({Segment(f.P(-0.34f, -0.3f), f.P(-0.34f, 0.05f), f.L(0.1f)),
                            Segment(f.P(0.34f, -0.3f), f.P(0.34f, 0.05f), f.L(0.1f))});
    const Sdf body = Box(f.P(0, 0.34f), Vec2{f.L(0.6f), f.L(0.42f)}, f.L(0.12f));
    const Sdf keyhole =
        Union({Circle(f.P(0, 0.26f), f.L(0.11f)), Segment(f.P(0, 0.3f), f.P(0, 0.5f), f.L(0.05f))});
    return Union({shackle, legs, Subtract(body, keyhole)});
}

}  // namespace

Sdf Glyph(GlyphKind kind, Vec2 centre, float size) {
    const Frame f{centre, size};
    // There is no default case, so compilers that check enum switches can report a kind left out
    // here.
    switch (kind) {
        case GlyphKind::Back: return Arrow(f, 1);
        case GlyphKind::Next: return Arrow(f, -1);
        case GlyphKind::Restart: return Restart(f);
        case GlyphKind::Bulb: return Bulb(f);
        case GlyphKind::Gear: return Gear(f);
        case GlyphKind::Close: return Close(f);
        case GlyphKind::GameCenter: return Trophy(f);
        case GlyphKind::Music: return Music(f);
        case GlyphKind::Sound: return Sound(f);
        case GlyphKind::Start: return Start(f);
        case GlyphKind::Tutorial: return Question(f);
        case GlyphKind::Levels: return Levels(f);
        case GlyphKind::Lock: return Lock(f);
        case GlyphKind::Undo: return Undo(f);
    }
    // Reached only by a value outside the enum; it gets a circle of radius zero.
    return Circle(centre, 0);
}

}  // namespace assetgen
