// Drawing: hierarchy order, colour and alpha, the turn about the vertical axis, turns
// about z, labels and their cache, raw images and the off-screen capture.
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "engine/anim/Animation.h"
#include "engine/graphics/Resample.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Input.h"

using namespace engine;

namespace {

using SceneRendererTest = testing_support::BackendFixture;

// A covers x from -300 to 100 and B from -100 to 300, so the centre belongs to both and -280 to A
// alone. The child's position counts from its parent: -100 inside A is -200 on the canvas.
TEST_F(SceneRendererTest, LaterSiblingsAndChildrenAreDrawnOnTop) {
    Rect("Back", {0, 0}, {1080, 1920}, Color::Hex(0x202020));
    Image* a = Rect("A", {-100, 0}, {400, 400}, Color::Hex(0xff0000));
    Image* b = Rect("B", {100, 0}, {400, 400}, Color::Hex(0x0000ff));
    Image* child = Rect("Child", {-100, 0}, {100, 100}, Color::Hex(0x00ff00), a->Owner());
    auto f = Frame();
    EXPECT_EQ(At(*f, {0, 0}), 0x0000ffu) << "the later sibling covers the earlier one";
    EXPECT_EQ(At(*f, {-280, 0}), 0xff0000u);
    EXPECT_EQ(At(*f, {-200, 0}), 0x00ff00u) << "a child is drawn over its parent";
    EXPECT_EQ(At(*f, {0, 500}), 0x202020u);
    // Hit tests follow the same order.
    EXPECT_EQ(Input::HitTest({0, 0}), b->Owner());
    EXPECT_EQ(Input::HitTest({-200, 0}), child->Owner());

    // Moving A to the end would be enough to uncover it at the centre; hiding B also lets the test
    // look at x = 250, which B alone covered.
    a->Owner()->SetAsLastSibling();
    b->Owner()->SetActive(false);
    f = Frame();
    EXPECT_EQ(At(*f, {0, 0}), 0xff0000u);
    EXPECT_EQ(At(*f, {250, 0}), 0x202020u) << "a hidden object is not drawn";
    EXPECT_EQ(Input::HitTest({0, 0}), a->Owner());
}

TEST_F(SceneRendererTest, ColourWithAlphaIsBlendedOverWhatLiesBeneath) {
    Rect("Back", {0, 0}, {1080, 1920}, Color::Black());
    Rect("Half", {0, 0}, {400, 400}, Color::Hex(0xffffff, 0.5f));
    Rect("Clear", {300, 300}, {200, 200}, Color::Hex(0xffffff, 0));
    auto f = Frame();
    const unsigned grey = At(*f, {0, 0});
    // Half of 255 is about 128; the 2 leaves room for rounding in the blend. The top and bottom
    // bytes are then compared, as grey has equal channels.
    EXPECT_NEAR(static_cast<int>(grey & 0xff), 128, 2);
    EXPECT_EQ(grey >> 16, grey & 0xff);
    EXPECT_EQ(At(*f, {300, 300}), 0u);
}

TEST_F(SceneRendererTest, WhatAnOpaqueCoverHidesIsNotDrawnAndWhatLiesOverItIs) {
    Rect("Below", {0, 0}, {1080, 1920}, Color::Hex(0xff0000));
    Rect("Cover", {0, 0}, {1080, 1920}, Color::Hex(0x0000ff));
    Rect("Veil", {0, 0}, {400, 400}, Color{1, 1, 1, 0.5f});
    auto f = Frame();
    EXPECT_EQ(At(*f, {0, 500}), 0x0000ffu);
    const unsigned veiled = At(*f, {0, 0});
    // White at half strength over blue gives red and green the same value. If the hidden red
    // rectangle were mixed in, red would be the larger.
    EXPECT_EQ(veiled >> 16, (veiled >> 8) & 0xff) << "white over blue, no red";
    EXPECT_NEAR(static_cast<int>(veiled & 0xff), 255, 2);
}

TEST_F(SceneRendererTest, AFrameLikeTheLastShowsTheSameWhateverWasDrawnInBetween) {
    Rect("Back", {0, 0}, {1080, 1920}, Color::Hex(0x204060));
    Rect("Veil", {0, 0}, {400, 400}, Color{1, 1, 1, 0.5f});
    const unsigned veiled = At(*Frame(), {0, 0});
    // The second frame is like the first, and its translucent part must not be laid over a screen
    // that already shows it.
    EXPECT_EQ(At(*Frame(), {0, 0}), veiled) << "the veil is not blended twice";
    auto red = std::make_shared<Texture>(540, 960);
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) red->SetPixel(x, y, Color::Hex(0xff0000));
    }
    red->Apply();
    // This puts another picture on the screen without touching the scene. The next scene frame
    // equals the last scene frame, yet it must be drawn, because the screen no longer shows it.
    backend->DrawBareFrame(*red);
    auto f = Frame();
    EXPECT_EQ(At(*f, {0, 500}), 0x204060u) << "drawn again over the other picture";
    EXPECT_EQ(At(*f, {0, 0}), veiled);
}

TEST_F(SceneRendererTest, TurnsAboutTheVerticalAxisSqueezeAndTurnsAboutZRotate) {
    Rect("Back", {0, 0}, {1080, 1920}, Color::Black());
    Image* card = Rect("Card", {0, 400}, {400, 200}, Color::White());
    Image* bar = Rect("Bar", {0, -400}, {600, 40}, Color::White());
    // The cosine of 60 degrees is 0.5, so the card reaches 100 units to each side of its centre: x
    // = 90 is on it and x = 115 is not.
    card->Owner()->SetLocalEulerAngles({0, 60, 0});  // half its width: 200 units
    // The 600-unit bar now reaches 300 up and down from y = -400, so 280 above the centre is lit,
    // while x = 200, on the bar before the turn, is empty.
    bar->Owner()->SetLocalEulerAngles({0, 0, 90});   // upright
    auto f = Frame();
    EXPECT_EQ(At(*f, {90, 400}), 0xffffffu);
    EXPECT_EQ(At(*f, {115, 400}), 0u);
    EXPECT_EQ(At(*f, {0, -400 + 280}), 0xffffffu);
    EXPECT_EQ(At(*f, {200, -400}), 0u);

    card->Owner()->SetLocalEulerAngles({0, 90, 0});  // edge-on: nothing shows
    f = Frame();
    EXPECT_EQ(At(*f, {0, 400}), 0u);
}

TEST_F(SceneRendererTest, SpritesAndRawImagesShowTheirTextures) {
    auto tex = std::make_shared<Texture>(2, 2);  // rows from the top: red green / blue white
    tex->SetPixel(0, 0, Color::Hex(0xff0000));
    tex->SetPixel(1, 0, Color::Hex(0x00ff00));
    tex->SetPixel(0, 1, Color::Hex(0x0000ff));
    tex->SetPixel(1, 1, Color::Hex(0xffffff));
    // Point filtering keeps the four enlarged pixels as flat squares; smooth filtering would mix
    // colours at the sampled places.
    tex->SetFilter(Texture::Filter::Point);
    tex->Apply();
    SceneObject* raw = SceneObject::Create("Raw", canvas);
    raw->SetLocalPosition({-300, 0, 0});
    raw->SetSize({200, 200});
    raw->AddComponent<RawImage>()->texture = tex;
    // A sprite of the lower right quarter (sprite rectangles count y from the bottom).
    Image* img = Rect("Sprite", {300, 0}, {200, 200}, Color::Hex(0xff8080));
    // Counted from the bottom, the rectangle at (1, 0) is the right pixel of the lower row, which
    // is the white one, so the tint comes through unchanged.
    img->sprite = Sprite::Create(tex, {1, 0, 1, 1}, {0.5f, 0.5f});
    auto f = Frame();
    EXPECT_EQ(At(*f, {-350, 50}), 0xff0000u);
    EXPECT_EQ(At(*f, {-250, 50}), 0x00ff00u);
    EXPECT_EQ(At(*f, {-350, -50}), 0x0000ffu);
    EXPECT_EQ(At(*f, {300, 0}), 0xff8080u) << "white tinted by the image's colour";

    tex->SetPixel(0, 0, Color::Hex(0x123456));
    tex->Apply();  // a changed texture is uploaded anew
    f = Frame();
    EXPECT_EQ(At(*f, {-350, 50}), 0x123456u);
}

TEST_F(SceneRendererTest, LabelsAreRenderedOnceUntilTheirTextChanges) {
    Rect("Back", {0, 0}, {1080, 1920}, Color::Black());
    SceneObject* o = SceneObject::Create("Label", canvas);
    o->SetSize({800, 200});
    auto* text = o->AddComponent<Text>();
    text->text = "Unlit 熄灭";
    text->fontSize = 100;
    auto f = Frame();
    int lit = 0;
    // The label's 800 x 200 units are 400 x 100 pixels around the screen centre (270, 480), which
    // gives x from 70 to 470 and y from 430 to 530.
    for (int y = 430; y < 530; ++y) {
        for (int x = 70; x < 470; ++x) lit += f->GetPixel(x, y).r > 0.5f;
    }
    EXPECT_GT(lit, 500) << "the label draws glyphs";
    EXPECT_EQ(At(*f, {0, 300}), 0u) << "and only in its rectangle";

    // The address alone is kept, to tell later whether the same cache entry is still in use.
    const void* cache = text->cache.handle.get();
    ASSERT_NE(cache, nullptr);
    // Colour and opacity are applied when the finished label is drawn, so this change must leave
    // the cached rendering alone.
    text->color = Color::Hex(0xff0000, 0.5f);
    Frame();
    EXPECT_EQ(text->cache.handle.get(), cache) << "a colour change needs no new rendering";
    text->text = "Changed";
    Frame();
    EXPECT_EQ(text->cache.handle.get(), cache) << "the cache entry is reused...";
    // ...with new content: a copy of the component starts without a cache of its own.
    SceneObject* copy = SceneObject::Instantiate(*o, canvas);
    EXPECT_EQ(copy->GetComponent<Text>()->cache.handle, nullptr);
}

TEST_F(SceneRendererTest, ALabelHiddenForAWhileLetsItsPixelsGoAndComesBackTheSame) {
    // The software renderer lets a label that no frame draws (its screen closed) give up
    // its pixels after a second, and renders it again when it is shown again.
    Rect("Back", {0, 0}, {1080, 1920}, Color::Black());
    SceneObject* o = SceneObject::Create("Label", canvas);
    o->SetSize({800, 200});
    auto* text = o->AddComponent<Text>();
    text->text = "Unlit 熄灭";
    text->fontSize = 100;
    const auto shown = Frame();
    o->SetActive(false);
    for (int i = 0; i < 150; ++i) Frame();
    o->SetActive(true);
    const auto again = Frame();
    int differ = 0, lit = 0;
    for (int y = 0; y < shown->Height(); ++y) {
        for (int x = 0; x < shown->Width(); ++x) {
            // Counts the pixels that differ at all, so the label rendered anew has to match the
            // first one exactly, in shape and position.
            differ += shown->GetPixel(x, y) != again->GetPixel(x, y);
            lit += again->GetPixel(x, y).r > 0.5f;
        }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(lit, 500) << "the label is drawn";
}

// The lit pixels of a frame: their bounding box, in pixels.
struct Box {
    int x, y, w, h;
};
// Goes by the red channel, so it suits white text on black. With nothing lit the corners keep
// their starting values and the width comes out negative (-540 on a 540-pixel frame), which is why
// callers check that it is above 0.
Box LitBox(const Texture& f) {
    int x0 = f.Width(), y0 = f.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < f.Height(); ++y) {
        for (int x = 0; x < f.Width(); ++x) {
            if (f.GetPixel(x, y).r < 0.5f) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(SceneRendererTest, ALabelShrinksToItsBoxRatherThanBreakAWordOrOverflowItsLines) {
    const struct {
        const char* what;
        std::string text;
        Vec2 box;
        int fontSize;
        bool shrinks;
    } cases[] = {
        {"fits as it is", "360 / 360", {1000, 120}, 88, false},
        {"would wrap onto a second line", "360 / 360", {300, 120}, 88, true},
        {"would break a word", "Everything", {260, 400}, 88, true},
        {"wraps between words where its box has the lines",
         "Every light of all 120 levels is out.",
         {500, 400},
         54,
         false},
        {"a box lower than one line keeps one line whole", "Lit: 5", {600, 40}, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing takes the fixture's canvas with it, so each case puts a new one in its place
        // before calling Rect, which builds on it.
        Scene::Clear();
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->SetSize({Canvas::kWidth, Canvas::kHeight});
        Rect("Back", {0, 0}, {1080, 1920}, Color::Black());
        SceneObject* o = SceneObject::Create("Label", canvas);
        o->SetSize(c.box);
        auto* text = o->AddComponent<Text>();
        text->text = c.text;
        text->fontSize = c.fontSize;
        const Box lit = LitBox(*Frame());
        // The same text on one line at its own size, in a box that holds it.
        o->SetSize({1080, 1920});
        // Takes the first word as the measure of one line: "360 / 360" gives "360". "Everything"
        // has no space, so find returns npos and substr keeps the whole word.
        text->text = c.text.substr(0, c.text.find(' '));
        const Box own = LitBox(*Frame());
        ASSERT_GT(lit.w, 0);
        // Boxes are in canvas units and the frame has half as many pixels, so a box of 300 allows
        // 150 pixels, plus one for the soft edge.
        EXPECT_LE(lit.w, c.box.x / 2 + 1) << "within its box's width";
        const int lineHeight = own.h;
        // Height tells the outcomes apart: a shrunk label is lower than the same text at full
        // size, a wrapped one is clearly higher, and one that simply fits has about the same
        // height. A box with room for three lines or more marks the wrapped case.
        if (c.shrinks) {
            EXPECT_LT(lit.h, lineHeight) << "smaller, on one line";
            EXPECT_GE(lit.h, lineHeight / 2 - 1) << "no smaller than half";
        } else if (c.box.y / 2 >= lineHeight * 3) {
            EXPECT_GT(lit.h, lineHeight * 1.5) << "wrapped onto the lines its box holds";
        } else {
            EXPECT_NEAR(lit.h, lineHeight, lineHeight / 4) << "its own size";
        }
    }
}

TEST_F(SceneRendererTest, ABoldLabelIsTheRegularOneThickenedInPlace) {
    // Bold keeps the regular layout: it starts where the regular label starts and reaches at
    // most a tenth of its size further, on the same lines, with more ink.
    const struct {
        const char* what;
        std::string text;
        Vec2 box;
    } cases[] = {
        {"one line", "Steps 0 · 1 · 4", {1000, 200}},
        {"wrapped", "Every light of all 120 levels is out.", {500, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rect("Back", {0, 0}, {1080, 1920}, Color::Black());
        SceneObject* o = SceneObject::Create("Label", canvas);
        o->SetSize(c.box);
        auto* text = o->AddComponent<Text>();
        text->text = c.text;
        text->fontSize = 60;
        // Aligned left, both versions start at the same edge, so extra width from bold shows on
        // the right alone and the left edges can be compared.
        text->align = Text::Align::Left;
        auto ink = [](const Texture& f) {
            int sum = 0;
            for (int y = 0; y < f.Height(); ++y) {
                for (int x = 0; x < f.Width(); ++x) sum += f.GetPixel(x, y).r > 0.5f;
            }
            return sum;
        };
        auto regularFrame = Frame();
        const Box regular = LitBox(*regularFrame);
        const int regularInk = ink(*regularFrame);
        text->bold = true;
        auto boldFrame = Frame();
        const Box bold = LitBox(*boldFrame);
        ASSERT_GT(regular.w, 0);
        EXPECT_EQ(bold.x, regular.x);
        EXPECT_GE(bold.w, regular.w);
        // A font size of 60 is 30 pixels on the half-size screen, and a tenth of that is 3; one
        // more pixel is allowed for rounding.
        EXPECT_LE(bold.w, regular.w + 60 / 2 / 10 + 1) << "a tenth of the size further at most (half scale)";
        EXPECT_EQ(bold.y, regular.y);
        EXPECT_EQ(bold.h, regular.h) << "on the same lines";
        // At least a quarter more lit pixels, so a bold that merely shifts the text would not
        // pass.
        EXPECT_GT(ink(*boldFrame), regularInk * 5 / 4) << "thicker";
        EXPECT_EQ(At(*boldFrame, {0, 900}), 0u);
        // The next case needs a scene without this label, and with it goes the canvas, which is
        // therefore built again.
        Scene::Clear();
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->SetSize({Canvas::kWidth, Canvas::kHeight});
    }
}

TEST_F(SceneRendererTest, TheOffscreenCaptureIsTheScreenAtTheRequestedSize) {
    Rect("Left", {-270, 0}, {540, 1920}, Color::Hex(0xff0000));
    Rect("Right", {270, 0}, {540, 1920}, Color::Hex(0x0000ff));
    Rect("Veil", {0, 0}, {1080, 1920}, Color{1, 1, 1, 0.3f});  // blended over both
    Frame();
    ASSERT_EQ(Screen::Width(), 540);
    // 0.03125 is 1/32: 540 gives 16.875, cut down to 16, and 960 gives exactly 30.
    const int w = static_cast<int>(Screen::Width() * 0.03125f),
              h = static_cast<int>(Screen::Height() * 0.03125f);
    auto t = Camera::RenderToTexture(w, h);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 16);
    EXPECT_EQ(t->Height(), 30);
    EXPECT_EQ(t->GetWrap(), Texture::Wrap::Clamp);
    EXPECT_EQ(t->GetFilter(), Texture::Filter::Linear);
    // Under the veil neither half is a pure colour, so the test compares red with blue: column 2
    // of 16 lies in the red half and column 13 in the blue one.
    EXPECT_GT(t->GetPixel(2, 15).r, t->GetPixel(2, 15).b);
    EXPECT_GT(t->GetPixel(13, 15).b, t->GetPixel(13, 15).r);
    // The screen has no transparency, so neither has its snapshot: it is drawn unblended.
    for (size_t i = 3; i < t->Pixels().size(); i += 4) ASSERT_EQ(t->Pixels()[i], 0xff) << "pixel " << i / 4;

    // Shown on a raw image it stretches over the whole picture, magnified smoothly.
    SceneObject* glass = SceneObject::Create("Glass", canvas);
    glass->SetSize({1080, 1920});
    glass->AddComponent<RawImage>()->texture = t;
    auto f = Frame();
    // The snapshot doesn't vary from top to bottom, so two points in one column must match once it
    // is stretched.
    EXPECT_EQ(At(*f, {-400, 0}), At(*f, {-400, 300}));
    // The centre lies where red meets blue. Smooth enlarging mixes the two there, so both channels
    // must be present.
    const unsigned mid = At(*f, {0, 0});
    EXPECT_TRUE((mid >> 16) > 0x20 && (mid & 0xff) > 0x20) << std::hex << mid << ": blended at the seam";
}

TEST_F(SceneRendererTest, TheSnapshotHoldsTheCanvasAloneOnScreensOfEveryShape) {
    // Stretched over the canvas, the snapshot lines up with what it blurs only if it holds
    // the canvas edge to edge, without the bars beside or above it.
    const struct { int w, h; } shapes[]{{540, 960}, {390, 844}, {768, 1024}, {800, 600}, {1170, 2532}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.w) + " x " + std::to_string(shape.h));
        Scene::Clear();
        // The old backend is closed before the new one opens. Assigning directly would have both
        // alive for a moment, as the new one is built before the old one is let go.
        backend.reset();
        backend = Open(sdl::BackendConfig::Mode::Headless, shape.w, shape.h);
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->SetSize({Canvas::kWidth, Canvas::kHeight});
        Rect("Left", {-270, 0}, {540, 1920}, Color::Hex(0xff0000));
        Rect("Right", {270, 0}, {540, 1920}, Color::Hex(0x0000ff));
        // The strip covers y from 840 to 960, a sixteenth of the canvas height. The lowest
        // snapshot here has 18 rows (600 / 32, cut down), so the strip fills at least its whole
        // top row.
        Rect("Top", {0, 900}, {1080, 120}, Color::Hex(0x00ff00));
        backend->DrawFrame();
        const int w = static_cast<int>(Screen::Width() * 0.03125f),
                  h = static_cast<int>(Screen::Height() * 0.03125f);
        auto t = Camera::RenderToTexture(w, h);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->Width(), w);
        // The outermost columns must have the full colour: a bar beside the canvas, even partly
        // included, would darken or replace it.
        EXPECT_EQ(t->GetPixel(0, h / 2), Color::Hex(0xff0000));
        EXPECT_EQ(t->GetPixel(w - 1, h / 2), Color::Hex(0x0000ff));
        EXPECT_EQ(t->GetPixel(w / 4, 0), Color::Hex(0x00ff00)) << "the canvas's top row";
        EXPECT_EQ(t->GetPixel(w / 4, h - 1), Color::Hex(0xff0000)) << "the canvas's bottom row";
    }
}

TEST_F(SceneRendererTest, TheFocusRingIsOnTheScreenButNotInItsSnapshot) {
    Rect("Back", {0, 0}, {1080, 1920}, Color::Hex(0x0000ff));
    // Created outside the canvas and after it, so it is drawn on top and covers the whole blue
    // rectangle.
    SceneObject* ring = SceneObject::Create("Ring");
    ring->SetSize({1080, 1920});
    ring->AddComponent<Image>()->color = Color::Hex(0xff0000);
    ring->AddComponent<FocusRing>()->SetEnabled(false);  // placed by hand, not by the focus
    auto f = Frame();
    EXPECT_EQ(At(*f, {0, 0}) & 0xffffff, 0xff0000u);
    // The FocusRing component keeps its object out of the capture even while it is disabled, so
    // the blue beneath is what the snapshot holds.
    auto t = Camera::RenderToTexture(16, 30);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetPixel(8, 15), Color::Hex(0x0000ff));
}

TEST_F(SceneRendererTest, ASnapshotIsTheSameWhetherTheScreenStillHoldsAPictureOrHasDroppedIt) {
    // A picture read from its source, striped finely enough that how it is made smaller
    // shows. Shown smaller than the screen keeps it, the screen draws it through a copy
    // scaled once and, after a while, drops the picture itself.
    constexpr int kSide = 256;
    auto pixels = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(kSide * kSide * 4), 0xff);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = pixels->data() + static_cast<size_t>((y * kSide + x) * 4);
            // A checked pattern of fields 24 pixels wide and 40 high: x = 30, y = 10 gives 1 + 0,
            // which is odd and so white. Alpha keeps the 0xff it was filled with.
            p[0] = p[1] = p[2] = (x / 24 + y / 40) % 2 != 0 ? 0xff : 0x00;
        }
    }
    // The texture gets a function that fills a target of whatever size is asked for, so its pixels
    // can be dropped and made again. Capturing the shared pointer keeps the source alive as long
    // as the texture may call it.
    auto tex = std::make_shared<Texture>(kSide, kSide, [pixels](const PixelTarget& target) {
        ResamplePixels(pixels->data(), kSide, kSide, kSide * 4, target);
        return true;
    });
    // 180 units are 90 screen pixels for a picture of 256, so it has to be made smaller.
    Image* img = Rect("Picture", {0, 0}, {180, 180}, Color::White());
    img->sprite = Sprite::Create(tex, {0, 0, kSide, kSide}, {0.5f, 0.5f});
    constexpr int kW = 34, kH = 60;
    Frame();
    // Taken right after the first frame, before the renderer has had time to drop the picture; the
    // second capture follows 150 frames later, after it has.
    auto held = Camera::RenderToTexture(kW, kH);
    for (int i = 0; i < 150; ++i) Frame();
    auto dropped = Camera::RenderToTexture(kW, kH);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(dropped, nullptr);
    // Compares bytes without any tolerance: a snapshot made from the screen's scaled copy instead
    // of from the picture would differ along the edges of the fields.
    EXPECT_EQ(held->Pixels(), dropped->Pixels());
}

TEST_F(SceneRendererTest, ParticlesAreDrawnAroundTheirObject) {
    Rect("Back", {0, 0}, {1080, 1920}, Color::Black());
    SceneObject* o = SceneObject::Create("Burst", canvas);
    auto* fx = o->AddComponent<ParticleEffect>();
    fx->count = 64;
    // Without speed the particles stay where they start, so the centre is covered in the first
    // frame after Play and a point 300 units away stays black.
    fx->speed = 0;
    fx->size = 80;
    Frame();
    fx->Play();
    auto f = Frame();
    EXPECT_GT(At(*f, {0, 0}) & 0xff, 0xf0u);
    EXPECT_EQ(At(*f, {300, 300}), 0u);
}

TEST_F(SceneRendererTest, PixelsMapToCanvasUnits) {
    EXPECT_EQ(backend->PixelToCanvas({270, 480}), (Vec2{0, 0}));
    // One pixel is two canvas units, counted from the centre, and y changes direction: pixel (0,
    // 0) gives (0 - 270) * 2 = -540 and (480 - 0) * 2 = 960.
    EXPECT_EQ(backend->PixelToCanvas({0, 0}), (Vec2{-540, 960}));
    EXPECT_EQ(backend->PixelToCanvas({540, 960}), (Vec2{540, -960}));
}

}  // namespace

namespace {

// A 30 x 30 picture in three bands each way: red corners, green edges, a blue middle.
std::shared_ptr<Sprite> NineBands() {
    auto t = std::make_shared<Texture>(30, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Adds up two tests that count as 0 or 1: x = 5, y = 5 gives 2, a corner; x = 5, y =
            // 15 gives 1, an edge; x = 15, y = 15 gives 0, the middle.
            const int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
            t->SetPixel(x, y,
                        edges == 2   ? Color::Hex(0xff0000)
                        : edges == 1 ? Color::Hex(0x00ff00)
                                     : Color::Hex(0x0000ff));
        }
    }
    t->Apply();
    auto s = Sprite::Create(t, {0, 0, 30, 30}, {0.5f, 0.5f});
    // The border matches the bands of 10 pixels, so each of the nine pieces has a single colour
    // and a sample tells which piece was drawn there.
    s->border = {10, 10, 10, 10};
    return s;
}

TEST_F(SceneRendererTest, ASlicedImageKeepsItsBorderAndStretchesTheMiddle) {
    Rect("Back", {0, 0}, {1080, 1920}, Color::Black());
    Image* panel = Rect("Panel", {0, 0}, {600, 300}, Color::White());  // 300 x 150 pixels
    panel->sprite = NineBands();
    panel->type = Image::Type::Sliced;
    for (int i = 0; i < 3; ++i) {  // drawn the same way through kept copies too
        auto f = Frame();
        // Corners stay 10 canvas units (5 pixels) whatever the size.
        EXPECT_EQ(At(*f, {-296, 146}), 0xff0000u) << "frame " << i;
        EXPECT_EQ(At(*f, {296, -146}), 0xff0000u);
        EXPECT_EQ(At(*f, {-280, 146}), 0x00ff00u) << "the top edge, stretched along";
        EXPECT_EQ(At(*f, {-296, 0}), 0x00ff00u) << "the left edge, stretched down";
        EXPECT_EQ(At(*f, {-280, 130}), 0x0000ffu) << "the middle, stretched both ways";
        EXPECT_EQ(At(*f, {0, 0}), 0x0000ffu);
        // Every pixel of the rectangle is covered: no seam between pieces.
        for (int y = 480 - 75; y < 480 + 75; ++y) {
            for (int x = 270 - 150; x < 270 + 150; ++x)
                ASSERT_NE(f->GetPixel(x, y), Color::Black()) << x << "," << y;
        }
        EXPECT_EQ(At(*f, {0, 160}), 0x000000u) << "nothing outside";
    }
    // Smaller than its border: the corners shrink to fit; simple stretches the whole.
    panel->Owner()->SetSize({20, 20});
    auto f = Frame();
    EXPECT_EQ(At(*f, {-6, 6}), 0xff0000u);
    EXPECT_EQ(At(*f, {0, 30}), 0x000000u);
    panel->Owner()->SetSize({600, 300});
    panel->type = Image::Type::Simple;
    f = Frame();
    // Stretched as a whole, each band is a third of the panel, 200 x 100 units, so the point that
    // showed the middle before now falls in a red corner.
    EXPECT_EQ(At(*f, {-280, 130}), 0xff0000u) << "a simple image stretches its corners too";
}

}  // namespace

namespace {

TEST_F(SceneRendererTest, PlainPartsOfASlicedImageAreTintedAndBlendedLikeTheRest) {
    // A 30 x 30 panel: a top border whose rows step in brightness, plain sides and bottom,
    // and a middle shading left to right (nothing plain to take a short cut on).
    auto t = std::make_shared<Texture>(30, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            Color c = Color::Hex(0x00ff00);
            // The ten rows go from a tenth of full blue at the outer edge to full blue next to the
            // middle, so rows drawn out of order or merged into one colour would show.
            if (y < 10) c = Color{0, 0, (y + 1) / 10.f, 1};
            else if (x >= 10 && x < 20 && y < 20)
                c = Color{(x - 10) / 9.f, (x - 10) / 9.f, (x - 10) / 9.f, 1};
            t->SetPixel(x, y, c);
        }
    }
    t->Apply();
    auto sprite = Sprite::Create(t, {0, 0, 30, 30}, {0.5f, 0.5f});
    sprite->border = {10, 10, 10, 10};
    Rect("Back", {0, 0}, {1080, 1920}, Color::Black());
    Image* panel = Rect("Panel", {0, 0}, {400, 400}, Color{1, 0.5f, 1, 0.5f});  // 200 x 200 pixels
    panel->sprite = sprite;
    panel->type = Image::Type::Sliced;
    for (int i = 0; i < 3; ++i) {
        auto f = Frame();
        // Full green times the tint's 0.5 and the alpha of 0.5 over black gives a quarter of 255,
        // about 0x40.
        EXPECT_EQ(At(*f, {-196, -100}), 0x004000u) << "a plain side: green, tinted, half alpha; frame " << i;
        // The panel's top edge is at y = 200 and the border is 10 units high, so 199 falls on its
        // dark outer rows and 191 on its brightest, where half alpha leaves about 0x80 of blue.
        const unsigned top = At(*f, {0, 199}), lower = At(*f, {0, 191});
        EXPECT_EQ(top & 0xffff00u, 0u);
        EXPECT_LT(top & 0xff, lower & 0xff) << "the rows of the top border keep their order";
        EXPECT_NEAR(static_cast<int>(lower & 0xff), 0x80, 16);
        // The middle reaches from -190 to 190, so these two points lie near its dark left end and
        // its bright right end.
        const unsigned left = At(*f, {-170, 0}), right = At(*f, {170, 0});
        EXPECT_LT(left & 0xff, right & 0xff) << "the middle still shades left to right";
        // The picture's grey has equal green and blue, and the tint halves the green alone, so
        // green must come out lower.
        EXPECT_LT((right >> 8) & 0xff, right & 0xff) << "and is tinted";
    }
}

}  // namespace
