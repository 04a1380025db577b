// What part of the target a new recording must redraw over the last one played, and that
// playing only that part leaves the pixels drawing it whole would.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backends/sdl/DrawList.h"

using engine::sdl::DrawList;

namespace {

using Commands = std::vector<DrawList::Command>;
// Size of the target in pixels, 60000 in area; the cases below choose their rectangles against it.
constexpr int kW = 200, kH = 300;

DrawList::Command Fill(SDL_FRect dst, SDL_Color color, SDL_BlendMode blend = SDL_BLENDMODE_NONE) {
    DrawList::Command c;
    c.whole = false;
    c.dst = dst;
    c.color = color;
    c.blend = blend;
    return c;
}

// A default command stands for clearing the target; Fill above differs by turning `whole` off and
// giving a rectangle.
DrawList::Command Clear() { return DrawList::Command{}; }

// The serial stands for the texture's contents: the same pointer with a new serial counts as a
// change, as the re-rendered case below needs.
DrawList::Command Copy(SDL_Texture* texture, uint64_t serial, SDL_FRect dst, float angle = 0) {
    DrawList::Command c;
    c.kind = DrawList::Command::Kind::Copy;
    c.blend = SDL_BLENDMODE_BLEND;
    c.texture = texture;
    c.serial = serial;
    c.dst = dst;
    c.angle = angle;
    return c;
}

// Edges may coincide. The outer rectangle has whole pixels and the inner one fractions, so damage
// cut short by rounding down fails here.
bool Holds(const SDL_Rect& outer, const SDL_FRect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

// Never drawn: the damage only compares them.
SDL_Texture* const kLabel = reinterpret_cast<SDL_Texture*>(0x1000);
SDL_Texture* const kHand = reinterpret_cast<SDL_Texture*>(0x2000);

// Checks the damage from both sides: it must hold the rectangles listed for the case, and must
// stay within their union plus a small margin. Too little damage would leave stale pixels, too
// much would redraw for nothing.
TEST(DrawListDamage, CoversWhatDiffersAndNoMore) {
    const SDL_FRect tile{50, 60, 20, 20}, hand{100, 200, 30, 40}, moved{104.5f, 190.25f, 30, 40};
    const Commands base{Clear(), Fill(tile, {200, 100, 0, 255}), Copy(kLabel, 1, {10, 10, 80, 20}),
                        Copy(kHand, 7, hand)};
    struct Case {
        std::string name;
        Commands now;
        std::vector<SDL_FRect> damaged;  // each inside the damage, which keeps within them
    };
    // A moved command damages its old place, to uncover what lay beneath, as well as its new one.
    // Swapping two commands damages both rectangles even though these two do not overlap, because
    // the comparison goes by drawing order.
    const std::vector<Case> cases{
        {"the same", base, {}},
        {"moved", {base[0], base[1], base[2], Copy(kHand, 7, moved)}, {hand, moved}},
        {"recoloured",
         {base[0], Fill(tile, {200, 100, 0, 128}, SDL_BLENDMODE_BLEND), base[2], base[3]},
         {tile}},
        {"removed", {base[0], base[1], base[3]}, {{10, 10, 80, 20}}},
        {"added",
         {base[0], base[1], base[2], base[3], Fill(tile, {0, 0, 0, 90}, SDL_BLENDMODE_BLEND)},
         {tile}},
        {"re-rendered in the same texture",
         {base[0], base[1], Copy(kLabel, 2, {10, 10, 80, 20}), base[3]},
         {{10, 10, 80, 20}}},
        {"swapped", {base[0], base[2], base[1], base[3]}, {tile, {10, 10, 80, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<SDL_Rect> damage = DrawList::Damage(base, c.now, kW, kH);
        // A present but empty rectangle means nothing needs redrawing; no value at all means the
        // whole target must be drawn, as the next test expects.
        ASSERT_TRUE(damage.has_value());
        if (c.damaged.empty()) {
            EXPECT_TRUE(SDL_RectEmpty(&*damage));
            continue;
        }
        SDL_FRect bound = c.damaged[0];
        for (const SDL_FRect& r : c.damaged) {
            EXPECT_TRUE(Holds(*damage, r));
            SDL_UnionFRect(&bound, &r, &bound);
        }
        // A pixel's slack on each side for rounding, no more.
        const SDL_FRect slack{bound.x - 2, bound.y - 2, bound.w + 4, bound.h + 4};
        const SDL_FRect got{static_cast<float>(damage->x), static_cast<float>(damage->y),
                            static_cast<float>(damage->w), static_cast<float>(damage->h)};
        // The casts drop fractions, and the added 1 makes up for that in the size. In the moved
        // case the union is 100, 190.25, 34.5 x 49.75; widened by 2 on each side it is 98, 188.25,
        // 38.5 x 53.75, which becomes 98, 188, 39 x 54.
        const SDL_Rect around{static_cast<int>(slack.x), static_cast<int>(slack.y),
                              static_cast<int>(slack.w) + 1, static_cast<int>(slack.h) + 1};
        EXPECT_TRUE(Holds(around, got))
            << damage->x << "," << damage->y << " " << damage->w << "x" << damage->h;
    }
}

TEST(DrawListDamage, ALargeOrUnboundedChangeIsDrawnWhole) {
    const Commands base{Clear(), Copy(kHand, 1, {20, 20, 40, 40})};
    // The grown copy covers 190 x 200 = 38000 of the 60000 pixels. The turned one covers exactly
    // half, 200 x 150, when upright, but its corners lie 125 from its centre, so turning it
    // reaches further. An empty recording has no background to draw over the old picture.
    const std::vector<std::pair<std::string, Commands>> cases{
        {"the background recoloured", {Fill({0, 0, kW, kH}, {9, 9, 9, 255}), base[1]}},
        {"a copy grown past half the target", {base[0], Copy(kHand, 1, {0, 0, 190, 200})}},
        {"a copy turned about a large circle", {base[0], Copy(kHand, 1, {0, 50, 200, 150}, 30)}},
        {"everything gone", {}},
    };
    for (const auto& [name, now] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DrawList::Damage(base, now, kW, kH).has_value());
    }
}

// A software-rendered surface and a picture on it.
struct Target {
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        // Leaves the texture null, so a test that checks only the texture also learns of a failed
        // surface or renderer.
        if (!renderer) return;
        std::vector<Uint32> px(16 * 16);
        // Alpha varies from texel to texel, red grows by column and blue by row, so a shifted or
        // wrongly blended copy shows. For i = 18 alpha is 90, red 2 * 16 = 32 and blue 1 * 16 =
        // 16.
        for (Uint32 i = 0; i < 256; ++i) px[i] = (i * 5 % 256) << 24 | (i % 16) * 16 << 16 | (i / 16) * 16;
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
        SDL_UpdateTexture(texture, nullptr, px.data(), 16 * 4);
    }
    // The order matters: destroying a renderer also frees its textures, and the software renderer
    // draws into the surface, which must therefore go last.
    ~Target() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The struct owns raw SDL handles, so a copy would free them twice.
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    // A panel, a copy that changes tint, a piece that moves and a turned copy beside it.
    void Record(DrawList& list, const SDL_FRect& moving, SDL_Color tint) const {
        list.Begin();
        // Covers the target with opaque black first, so a full replay does not depend on what the
        // surface held before.
        list.Fill(nullptr, {0, 0, 0, 255}, SDL_BLENDMODE_NONE);
        // The fractional edges here and below make rounding matter: a partial replay must round
        // them as a full one does.
        const SDL_FRect panel{10.5f, 20.25f, 150.5f, 200.75f};
        list.Fill(&panel, {40, 60, 80, 255}, SDL_BLENDMODE_NONE);
        list.Copy(texture, 1, nullptr, {30.3f, 40.7f, 61.4f, 47.9f}, 0, tint, SDL_BLENDMODE_BLEND);
        const SDL_Rect part{2, 3, 9, 7};
        list.Copy(texture, 1, &part, moving, 0, {255, 255, 255, 200}, SDL_BLENDMODE_BLEND);
        // Placed relative to the moving piece, so both change together; in the later frames its x
        // is 5.2 - 20 = -14.8, partly off the target.
        list.Copy(texture, 1, nullptr, {moving.x - 20, moving.y + 30, 33, 21}, 25, {255, 255, 255, 255},
                  SDL_BLENDMODE_BLEND);
    }
    [[nodiscard]] std::vector<Uint32> Pixels() const {
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        // Reads the rows as one block, which holds because a row of 32-bit pixels needs no
        // padding.
        return {p, p + kW * kH};
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

TEST(DrawListPlay, PlayingOnlyWhatChangedLeavesTheSamePixelsAsPlayingAll) {
    const std::vector<std::pair<SDL_FRect, SDL_Color>> frames{
        {{60.6f, 70.2f, 37.3f, 29.9f}, {255, 255, 255, 255}},
        {{63.1f, 66.9f, 37.3f, 29.9f}, {255, 255, 255, 255}},  // moved a little
        {{63.1f, 66.9f, 39.8f, 31.2f}, {255, 200, 100, 180}},  // grown, the other copy tinted
        {{5.2f, 150.7f, 39.8f, 31.2f}, {255, 200, 100, 180}},  // across the panel's edge
        {{5.2f, 150.7f, 39.8f, 31.2f}, {255, 200, 100, 180}},  // still
    };
    Target kept, fresh;
    ASSERT_NE(kept.texture, nullptr);
    ASSERT_NE(fresh.texture, nullptr);
    // Lives across the loop because it must remember the last recording played, whose pixels are
    // still on the kept surface.
    DrawList inPart(kept.renderer);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        kept.Record(inPart, frames[i].first, frames[i].second);
        inPart.Play(true);
        // A new list for each frame has no earlier recording to compare with, and Play(false)
        // draws everything, which gives the reference picture.
        DrawList whole(fresh.renderer);
        fresh.Record(whole, frames[i].first, frames[i].second);
        whole.Play(false);
        EXPECT_TRUE(kept.Pixels() == fresh.Pixels());
    }
}

}  // namespace
