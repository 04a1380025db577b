// Scaling pictures down by area: the averages, the share of a pixel split between two
// targets, alpha weighting at transparent edges, and the byte orders.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Resample.h"

using namespace engine;

namespace {

using Pixels = std::vector<uint8_t>;

// Runs ResamplePixels over small pictures worked out by hand and compares the resulting bytes.
// Scaled packs source and target rows without padding and fills the target with 0xee first, so a
// byte left unwritten shows up as a difference. The last test calls ResamplePixels directly,
// because it needs a target whose rows are longer than the picture.
Pixels Scaled(const Pixels& src, int w, int h, int tw, int th,
              PixelTarget::Order order = PixelTarget::Order::RGBA) {
    Pixels out(static_cast<size_t>(tw) * th * 4, 0xee);
    ResamplePixels(src.data(), w, h, static_cast<size_t>(w) * 4, {out.data(), tw, th, tw * 4, order});
    return out;
}

TEST(Resample, TargetPixelsAverageWhatTheyCover) {
    struct Case {
        const char* what;
        int w, h, tw, th;
        Pixels src, expected;
    };
    // In the first case red is (0 + 100 + 0 + 100) / 4 = 50, green 400 / 4 = 100 and blue 40 / 4 =
    // 10. In the transparent case colour is weighted by alpha, so red stays 255 instead of falling
    // to half, while alpha is 255 / 2 = 127.5, rounded up to 128.
    const Case cases[] = {
        {"2x2 into 1: the mean",
         2,
         2,
         1,
         1,
         {0, 0, 0, 255, 100, 0, 0, 255, 0, 200, 0, 255, 100, 200, 40, 255},
         {50, 100, 10, 255}},
        {"3 into 2: the middle pixel halved between both",
         3,
         1,
         2,
         1,
         {90, 0, 0, 255, 30, 0, 0, 255, 0, 0, 0, 255},
         // (90 + 30/2) / 1.5 = 70, (30/2 + 0) / 1.5 = 10
         {70, 0, 0, 255, 10, 0, 0, 255}},
        {"a transparent neighbour lends no colour, only its alpha",
         2,
         1,
         1,
         1,
         {255, 0, 0, 255, 0, 0, 0, 0},
         {255, 0, 0, 128}},
        {"all transparent stays transparent black", 2, 2, 1, 1, Pixels(16, 0), {0, 0, 0, 0}},
        {"the same size is a copy", 2, 1, 2, 1, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) EXPECT_EQ(Scaled(c.src, c.w, c.h, c.tw, c.th), c.expected) << c.what;
}

TEST(Resample, BgraSwapsRedAndBlueAtAnySize) {
    // Both pixels are equal, so averaging them changes nothing and a difference can only come from
    // the byte order.
    const Pixels src = {10, 20, 30, 255, 10, 20, 30, 255};
    EXPECT_EQ(Scaled(src, 2, 1, 2, 1, PixelTarget::Order::BGRA), (Pixels{30, 20, 10, 255, 30, 20, 10, 255}));
    EXPECT_EQ(Scaled(src, 2, 1, 1, 1, PixelTarget::Order::BGRA), (Pixels{30, 20, 10, 255}));
}

TEST(Resample, EveryTargetRowIsWrittenOnceAndNothingBeyondIt) {
    // 7 x 5 into 3 x 2 of a larger buffer: rows split unevenly; the padding past each row
    // and below the last stays as it was.
    const int w = 7, h = 5, tw = 3, th = 2, pitch = 5 * 4;
    Pixels src(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < src.size(); i += 4) src[i] = src[i + 3] = 255;
    // Rows of 5 pixels and one row more than the target has: 15 pixels, of which 3 x 2 = 6 belong
    // to the picture and 9 must keep their 0xee.
    Pixels out(static_cast<size_t>(pitch) * (th + 1), 0xee);
    ResamplePixels(src.data(), w, h, static_cast<size_t>(w) * 4, {out.data(), tw, th, pitch});
    // y runs up to and including th, to take in the spare row below the picture.
    for (int y = 0; y <= th; ++y) {
        for (int x = 0; x < pitch / 4; ++x) {
            const uint8_t* p = &out[static_cast<size_t>(y) * pitch + x * 4];
            if (y < th && x < tw) {
                EXPECT_EQ(Pixels(p, p + 4), (Pixels{255, 0, 0, 255})) << x << "," << y;
            } else {
                EXPECT_EQ(Pixels(p, p + 4), Pixels(4, 0xee)) << "outside " << x << "," << y;
            }
        }
    }
}

}  // namespace
