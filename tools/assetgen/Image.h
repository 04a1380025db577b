// An RGBA picture being drawn: float pixels with premultiplied alpha, composited "over".
#pragma once

#include <cstdint>
#include <vector>

#include "Geometry.h"

namespace assetgen {

class Image {
public:
    Image() = default;
    Image(int width, int height);

    [[nodiscard]] int Width() const noexcept { return m_width; }
    [[nodiscard]] int Height() const noexcept { return m_height; }

    // Composites `colour` over the pixel with the given coverage (0..1).
    void Blend(int x, int y, Rgba colour, float coverage);
    // The pixel with straight alpha.
    [[nodiscard]] Rgba At(int x, int y) const;
    // Composites `src` over this picture, scaled by `scale` about its top left corner placed at
    // (x, y) and multiplied by `tint` as a game tints white pictures; downscaling averages the
    // covered source pixels so previews do not shimmer.
    void Draw(const Image& src, float x, float y, float scale = 1, float opacity = 1, Rgba tint = kWhite);
    void FillAll(Rgba colour);

    // 8-bit straight-alpha RGBA rows. Fully transparent pixels take the colour of their nearest
    // visible neighbours, so a filtering renderer does not pull dark fringes into the edges.
    [[nodiscard]] std::vector<std::uint8_t> ToRgba8() const;

private:
    int m_width = 0, m_height = 0;
    std::vector<float> m_pixels;  // r, g, b, a premultiplied
};

}  // namespace assetgen
