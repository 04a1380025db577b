// Textures whose pixels come from a source (a picture file): read when first needed,
// released only while nobody holds them for writing, and read again after a release.
#include <gtest/gtest.h>

#include <utility>

#include "engine/graphics/Graphics.h"

using namespace engine;

namespace {

// Checks when a Texture built on a pixel source calls that source, and when it may let the pixels
// go again. Counted hands out the source and counts its calls, so the tests tell a fresh read from
// pixels still held by looking at reads. The returned callback captures this, so a Counted has to
// outlive the textures using it; the tests declare it before the Texture.
struct Counted {
    int reads = 0;
    bool fail = false;
    Texture::PixelSource Source() {
        return [this](const PixelTarget& target) {
            ++reads;
            if (fail) {
                target.data[0] = 99;  // a partial write is not kept
                return false;
            }
            for (int y = 0; y < target.height; ++y) {
                for (int x = 0; x < target.width; ++x) {
                    uint8_t* p = target.data + y * target.pitch + x * 4;
                    // Red is byte 0 in RGBA and byte 2 in BGRA; alpha is byte 3 in both. Green and
                    // blue are not written, so the opaque red expected below relies on the target
                    // arriving zeroed.
                    p[target.order == PixelTarget::Order::RGBA ? 0 : 2] = p[3] = 255;  // opaque red
                }
            }
            return true;
        };
    }
};

TEST(Texture, PixelsFromASourceAreReadOnFirstUseAndAgainAfterARelease) {
    Counted src;
    Texture t(2, 3, src.Source());
    EXPECT_EQ(t.Width(), 2);
    EXPECT_EQ(t.Height(), 3);
    EXPECT_FALSE(t.PixelsLoaded());
    EXPECT_EQ(src.reads, 0);

    EXPECT_EQ(t.GetPixel(1, 2), (Color{1, 0, 0, 1}));
    // as_const picks the reading overload. The writable one would count as taking the pixels for
    // writing, and the release below would be refused.
    EXPECT_EQ(std::as_const(t).Pixels().size(), 2u * 3 * 4);
    EXPECT_EQ(src.reads, 1) << "read once, then held";

    const uint64_t version = t.Version();
    EXPECT_TRUE(t.ReleasePixels());
    EXPECT_FALSE(t.PixelsLoaded());
    EXPECT_EQ(t.Version(), version) << "a release is no change of the picture";
    EXPECT_FALSE(t.ReleasePixels()) << "nothing left to release";
    EXPECT_EQ(t.GetPixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(src.reads, 2);
}

TEST(Texture, PixelsTakenForWritingAreNeverReleased) {
    for (int way = 0; way < 2; ++way) {
        Counted src;
        Texture t(2, 2, src.Source());
        if (way == 0) t.SetPixel(0, 0, {0, 1, 0, 1});
        else t.Pixels()[1] = 200;
        // Apply does not end the hold that writing put on the pixels: the release after it is
        // still refused.
        t.Apply();
        EXPECT_FALSE(t.ReleasePixels()) << "way " << way;
        EXPECT_TRUE(t.PixelsLoaded());
        EXPECT_EQ(src.reads, 1);
        // Byte 1 is the green of pixel (0, 0), so way 1 keeps the source's red and gets green 200
        // / 255.
        EXPECT_EQ(t.GetPixel(0, 0), way == 0 ? (Color{0, 1, 0, 1}) : (Color{1, 200 / 255.f, 0, 1}));
    }
    Texture made(1, 1);
    EXPECT_TRUE(made.PixelsLoaded());
    EXPECT_FALSE(made.ReleasePixels()) << "a made texture has nowhere to read its pixels from";
}

TEST(Texture, ASourceThatFailsLeavesThePictureTransparent) {
    Counted src;
    src.fail = true;
    Texture t(2, 2, src.Source());
    EXPECT_EQ(t.GetPixel(0, 0), (Color{0, 0, 0, 0}));
    EXPECT_EQ(std::as_const(t).Pixels()[0], 0);
}

}  // namespace
