// The board cells and the themed button icons.
#include "Paint.h"
#include "Pictures.h"

namespace assetgen {

namespace {

using namespace shape;

constexpr Vec2 kCellCentre{kCellSize / 2.f, kCellSize / 2.f};
constexpr float kTileHalf = 120;  // leaves an 8-pixel margin for the glow and the board's gaps
constexpr float kTileRadius = 46;

Sdf Tile(float inset = 0) {
    return Box(kCellCentre, Vec2{kTileHalf - inset, kTileHalf - inset}, kTileRadius - inset);
}

// The radiant symbol of a lit cell: a round core with eight rays, long and short in turn.
Sdf Sunburst() {
    std::vector<Sdf> parts = {Circle(kCellCentre, 30)};
    for (int i = 0; i < 8; ++i) {
        const float angle = Radians(45.f * float(i) - 90);
        const float inner = 48, outer = i % 2 == 0 ? 84.f : 70.f;
        parts.push_back(Segment(kCellCentre + Polar(inner, angle), kCellCentre + Polar(outer, angle), 7.5f));
    }
    return Union(std::move(parts));
}

}  // namespace

Image DrawLitCell(const Theme& t) {
    Image image(kCellSize, kCellSize);
    const Sdf tile = Tile();
    Glow(image, tile, t.accent.WithAlpha(0.45f), 5);
    // Bright body, hottest in the middle where the light sits.
    const Rgba edge = Mix(t.light, t.accent, 0.6f);
    Fill(image, tile,
         RadialGradient(kCellCentre, 170, {{0.f, Mix(kWhite, t.light, 0.2f)}, {0.4f, t.light}, {1.f, edge}}));
    // Raised: light along the top inner edge, shade along the bottom.
    InnerShade(image, tile, {0, 9}, 7, kWhite.WithAlpha(0.55f));
    InnerShade(image, tile, {0, -8}, 8, Mix(t.accent, t.deep, 0.3f).WithAlpha(0.35f));
    // The light rim.
    Fill(image, Outline(Tile(5), 2.2f), kWhite.WithAlpha(0.8f));
    Fill(image, Outline(tile, 1.2f), Mix(t.accent, t.deep, 0.2f).WithAlpha(0.55f));
    // The light itself: a soft bloom, a coloured halo that outlines the rays, then the rays.
    Glow(image, Circle(kCellCentre, 24), kWhite.WithAlpha(0.7f), 70);
    const Sdf sun = Sunburst();
    Fill(image, Offset(sun, 5), Mix(t.accent, t.light, 0.25f).WithAlpha(0.75f), 6);
    Fill(image, Offset(sun, 2.5f), Mix(t.accent, t.deep, 0.35f).WithAlpha(0.85f));
    Fill(image, sun,
         RadialGradient(
             kCellCentre, 84,
             {{0.f, kWhite}, {0.55f, Mix(kWhite, t.light, 0.3f)}, {1.f, Mix(kWhite, t.light, 0.6f)}}));
    return image;
}

Image DrawUnlitCell(const Theme& t) {
    Image image(kCellSize, kCellSize);
    const Sdf tile = Tile();
    // A dark recessed well: darker at the top, where the rim shades it.
    Fill(image, tile,
         LinearGradient({0, 10}, Mix(t.deep, kBlack, 0.3f), {0, 246}, Mix(t.deep, t.accent, 0.08f)));
    InnerShade(image, tile, {0, 12}, 10, kBlack.WithAlpha(0.5f));
    InnerShade(image, tile, {0, -5}, 3, Mix(t.deep, t.accent, 0.55f).WithAlpha(0.45f));
    Fill(image, Outline(tile, 1.5f), kBlack.WithAlpha(0.45f));
    // The empty socket: a hollow ring, dim, sunk like the tile.
    const Sdf ring = Ring(kCellCentre, 44, 7.5f);
    Fill(image, Translate(ring, {0, -2}), kBlack.WithAlpha(0.45f), 2.5f);
    Fill(image, ring, Mix(t.deep, t.accent, 0.45f));
    return image;
}

Image DrawThemeIcon(const Theme& t, GlyphKind glyph) {
    Image image(kIconSize, kIconSize);
    const Vec2 c{kIconSize / 2.f, kIconSize / 2.f};
    const Sdf disc = Circle(c, 70);
    const Rgba base = t.Disc();
    Shadow(image, disc, {0, 4}, 5, kBlack.WithAlpha(0.35f));
    Fill(image, disc, LinearGradient({0, 10}, Mix(base, kWhite, 0.12f), {0, 150}, Mix(base, kBlack, 0.18f)));
    InnerShade(image, disc, {0, 4}, 3, kWhite.WithAlpha(0.3f));
    Fill(image, Outline(disc, 1.2f), Mix(base, kBlack, 0.35f).WithAlpha(0.6f));
    const Sdf mark = Glyph(glyph, c, 46);
    Fill(image, Translate(mark, {0, 2.5f}), Mix(base, kBlack, 0.5f).WithAlpha(0.5f), 2);
    Fill(image, mark, t.Glyph());
    return image;
}

}  // namespace assetgen
