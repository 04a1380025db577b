// Pictures of the interface: white, tintable shapes, the stars, the particle and the hand.
#include "Paint.h"
#include "Pictures.h"

namespace assetgen {

namespace {

using namespace shape;

}  // namespace

Image DrawWhiteIcon(GlyphKind glyph) {
    Image image(kIconSize, kIconSize);
    Fill(image, Glyph(glyph, {kIconSize / 2.f, kIconSize / 2.f}, 62), kWhite);
    return image;
}

// The button and the panel are drawn sliced (game/scene/Pictures.h names their borders):
// their corners keep their size and the middle stretches, so they are drawn small.
Image DrawButton() {
    constexpr int w = 160, h = 140;
    Image image(w, h);
    // A white key on a slightly darker base: the tint keeps the depth.
    const Sdf base = Box({w / 2.f, h / 2.f + 1}, {w / 2.f - 6, h / 2.f - 7}, 44);
    const Sdf face = Box({w / 2.f, h / 2.f - 4}, {w / 2.f - 6, h / 2.f - 12}, 42);
    Shadow(image, base, {0, 2}, 4, kBlack.WithAlpha(0.25f));
    Fill(image, base, Hex(0xc9c9c9));
    Fill(image, face, LinearGradient({0, 8}, kWhite, {0, 124}, Hex(0xeeeeee)));
    InnerShade(image, face, {0, 5}, 4, kWhite.WithAlpha(0.9f));
    return image;
}

Image DrawPanel() {
    constexpr int w = 240, h = 280;
    Image image(w, h);
    const Sdf body = Box({w / 2.f, h / 2.f - 4}, {w / 2.f - 28, h / 2.f - 32}, 60);
    Shadow(image, body, {0, 8}, 18, kBlack.WithAlpha(0.35f));
    // One colour inside: the stretched middle is then drawn as a plain rectangle.
    Fill(image, body, Hex(0xf8f8f8), 2.5f);
    Fill(image, Outline(Offset(body, -3), 1.5f), Hex(0xdcdcdc).WithAlpha(0.8f));
    return image;
}

// The ring that shows which button the keys are on: a rounded outline with a soft glow,
// drawn sliced around the button (game/scene/Pictures.h names its border).
Image DrawFocusRing() {
    constexpr int size = 128;
    Image image(size, size);
    const Sdf ring = Outline(Box({size / 2.f, size / 2.f}, {size / 2.f - 16, size / 2.f - 16}, 34), 4);
    Glow(image, ring, kWhite.WithAlpha(0.6f), 10);
    Fill(image, ring, kWhite);
    return image;
}

Image DrawHintMark() {
    constexpr int size = 160;
    Image image(size, size);
    const Vec2 c{size / 2.f, size / 2.f};
    const Sdf frame = Box(c, {size / 2.f - 14, size / 2.f - 14}, 30);
    Glow(image, Outline(frame, 6), Hex(0xffc94a).WithAlpha(0.7f), 12);
    Fill(image, Outline(frame, 9), Hex(0x10131f).WithAlpha(0.9f));
    Fill(image, Outline(frame, 5), Hex(0xffc94a));
    return image;
}

Image DrawStar(bool earned) {
    constexpr int size = 256;
    Image image(size, size);
    const Vec2 c{size / 2.f, size / 2.f + 8};
    const Sdf star = Offset(Star(c, 5, 104, 46), 10);
    if (!earned) {
        // A slot the gold star will land in: a dim fill and a soft light outline.
        Fill(image, star, Hex(0x1a1f2e).WithAlpha(0.45f));
        Fill(image, Outline(Offset(star, -4), 4), Hex(0xc8d0e0).WithAlpha(0.75f));
        return image;
    }
    Glow(image, star, Hex(0xffd34d).WithAlpha(0.5f), 8);
    Fill(image, star, Hex(0xb8680a));
    const Sdf face = Offset(star, -6);
    Fill(image, face, LinearGradient({0, 20}, Hex(0xfff08a), {0, 230}, Hex(0xf59a1b)));
    // Facets: one side of each point catches the light, as if the star were cut like a gem.
    for (int i = 0; i < 5; ++i) {
        const float tip = Radians(-90 + 72.f * float(i));
        const Sdf facet = Polygon({c, c + Polar(130, tip), c + Polar(60, tip - Radians(36))});
        Fill(image, Intersect(face, facet), kWhite.WithAlpha(0.22f));
    }
    Fill(image, Ellipse({c.x - 30, c.y - 40}, {26, 12}, Radians(-35)), kWhite.WithAlpha(0.55f), 6);
    return image;
}

Image DrawParticle() {
    constexpr int size = 64;
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float r = Length(Vec2{float(x) + 0.5f, float(y) + 0.5f} - Vec2{32, 32}) / 32;
            // A bright core in a soft halo that reaches nothing at the edge.
            const float halo = std::pow(Clamp01(1 - r), 2.2f);
            const float core = std::exp(-r * r * 40);
            image.Blend(x, y, kWhite, Clamp01(halo * 0.8f + core * 0.6f));
        }
    return image;
}

Image DrawHand() {
    constexpr int size = 200;
    Image image(size, size);
    const Vec2 pivot{100, 100};
    const float tilt = Radians(-12);
    auto turned = [&](Sdf s) { return RotateAbout(std::move(s), pivot, tilt); };
    // A cartoon glove pointing up: a fist with the index finger out and the thumb folded across
    // the front. The fingertip, the point that touches, ends up near (69, 11).
    const Sdf index = turned(Segment({88, 24}, {88, 120}, 18));
    const Sdf palm = turned(Box({108, 142}, {44, 40}, 24));
    const Sdf curled[3] = {turned(Segment({110, 104}, {140, 104}, 15)),
                           turned(Segment({110, 132}, {146, 132}, 15)),
                           turned(Segment({110, 158}, {140, 158}, 13.5f))};
    const Sdf thumb = turned(Segment({62, 138}, {104, 150}, 15));
    const Sdf cuff = turned(Box({110, 186}, {38, 11}, 6));
    const Sdf silhouette = Union({palm, curled[0], curled[1], curled[2], thumb, index, cuff});
    const Rgba ink = Hex(0x2a2e3a);
    const Shader glove = LinearGradient({60, 20}, kWhite, {150, 190}, Hex(0xdde3ee));
    Shadow(image, silhouette, {4, 5}, 6, kBlack.WithAlpha(0.3f));
    Fill(image, Offset(silhouette, 4.5f), ink);
    for (const Sdf& part : {cuff, palm, curled[2], curled[1], curled[0], index, thumb}) {
        Fill(image, Offset(part, 2.5f), ink);
        Fill(image, part, glove);
    }
    // The cuff's band and the nail make it a hand at small sizes too.
    Fill(image, turned(Segment({80, 186}, {140, 186}, 2.2f)), ink.WithAlpha(0.6f));
    Fill(image, turned(Ellipse({88, 32}, {8, 10}, 0)), Hex(0xcfd6e4));
    return image;
}

Image DrawTipBox() {
    constexpr int w = 860, h = 260;
    Image image(w, h);
    // Body above, the tail below pointing down at what the tip is about.
    const Sdf body = Box({w / 2.f, 112}, {w / 2.f - 10, 100}, 44);
    const Sdf tail = Offset(Polygon({{150, 190}, {250, 190}, {168, 248}}), 4);
    const Sdf bubble = SmoothUnion(body, tail, 14);
    Shadow(image, bubble, {0, 4}, 6, kBlack.WithAlpha(0.28f));
    Fill(image, bubble, LinearGradient({0, 12}, kWhite, {0, 250}, Hex(0xf0f0f0)));
    return image;
}

}  // namespace assetgen
