/*
 * Keeps a picture as premultiplied float pixels and converts only at its borders. Every drawing
 * operation ends in Blend, which takes straight-alpha colours and composites them over what is
 * there, so the order of calls decides what lies on top. At and ToRgba8 divide the alpha back out
 * for readers that expect straight colour.
 */
#include "Image.h"

#include <cmath>

namespace assetgen {

Image::Image(int width, int height)
    : m_width(width), m_height(height), m_pixels(std::size_t(width) * height * 4, 0.f) {}

// Pixels outside the picture are ignored, so callers need not clip. White at coverage 0.5 on an
// empty pixel stores 0.5 in all four channels; a second time gives 0.75.
void Image::Blend(int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const float a = Clamp01(colour.a * coverage);
    if (a <= 0) return;
    float* p = &m_pixels[(std::size_t(y) * m_width + x) * 4];
    const float keep = 1 - a;
    p[0] = colour.r * a + p[0] * keep;
    p[1] = colour.g * a + p[1] * keep;
    p[2] = colour.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

Rgba Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
    const float* p = &m_pixels[(std::size_t(y) * m_width + x) * 4];
    // An empty pixel has no colour to recover, and dividing by its alpha would be a division by
    // zero.
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// Composites like any other drawing, so a translucent colour tints the old content and does not
// replace it.
void Image::FillAll(Rgba colour) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) Blend(x, y, colour, 1);
}

void Image::Draw(const Image& src, float x, float y, float scale, float opacity, Rgba tint) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const int x1 = int(std::ceil(x + src.m_width * scale)), y1 = int(std::ceil(y + src.m_height * scale));
    // The scale must be above zero. At 0.5 each destination pixel covers two source pixels a side:
    // with x at 0, column 3 averages source columns 6 and 7.
    const float inv = 1 / scale;
    for (int dy = std::max(y0, 0); dy < std::min(y1, m_height); ++dy) {
        for (int dx = std::max(x0, 0); dx < std::min(x1, m_width); ++dx) {
            // Box filter: average the source pixels under this destination pixel.
            const float sx0 = (float(dx) - x) * inv, sy0 = (float(dy) - y) * inv;
            const float sx1 = sx0 + inv, sy1 = sy0 + inv;
            float acc[4] = {0, 0, 0, 0};
            float weight = 0;
            for (int sy = int(std::floor(sy0)); sy < int(std::ceil(sy1)); ++sy) {
                const float wy = std::min(sy1, float(sy + 1)) - std::max(sy0, float(sy));
                for (int sx = int(std::floor(sx0)); sx < int(std::ceil(sx1)); ++sx) {
                    const float wx = std::min(sx1, float(sx + 1)) - std::max(sx0, float(sx));
                    const float w = wx * wy;
                    // Counted before the bounds check, so parts beyond the source weigh in as
                    // transparent and the picture's borders fade smoothly.
                    weight += w;
                    if (sx < 0 || sy < 0 || sx >= src.m_width || sy >= src.m_height) continue;
                    const float* p = &src.m_pixels[(std::size_t(sy) * src.m_width + sx) * 4];
                    for (int c = 0; c < 4; ++c) acc[c] += p[c] * w;
                }
            }
            if (weight <= 0 || acc[3] <= 0) continue;
            const float a = acc[3] / weight;
            // The sums are premultiplied, so dividing by the summed alpha gives the straight
            // colour that Blend expects, and transparent pixels do not darken it.
            Blend(dx, dy,
                  {acc[0] / acc[3] * tint.r, acc[1] / acc[3] * tint.g, acc[2] / acc[3] * tint.b, a * tint.a},
                  opacity);
        }
    }
}

std::vector<std::uint8_t> Image::ToRgba8() const {
    const std::size_t n = std::size_t(m_width) * m_height;
    std::vector<float> straight(n * 4, 0.f);
    std::vector<bool> known(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const float a = m_pixels[i * 4 + 3];
        // Alpha that would round to 0 in eight bits counts as invisible; such a pixel takes its
        // colour from its neighbours instead.
        if (std::lround(Clamp01(a) * 255) == 0) continue;
        for (int c = 0; c < 3; ++c) straight[i * 4 + c] = m_pixels[i * 4 + c] / a;
        straight[i * 4 + 3] = a;
        known[i] = true;
    }
    // Two rings of colour bleeding are enough for bilinear filtering at any scale above 1/2.
    for (int pass = 0; pass < 2; ++pass) {
        // New pixels are marked in a copy, so each pass grows by exactly one ring. Marking them in
        // place would let colour run on along the scan direction.
        std::vector<bool> next = known;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const std::size_t i = std::size_t(y) * m_width + x;
                if (known[i]) continue;
                float acc[3] = {0, 0, 0};
                int count = 0;
                for (int oy = -1; oy <= 1; ++oy)
                    for (int ox = -1; ox <= 1; ++ox) {
                        const int nx = x + ox, ny = y + oy;
                        if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height) continue;
                        const std::size_t j = std::size_t(ny) * m_width + nx;
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) acc[c] += straight[j * 4 + c];
                        ++count;
                    }
                if (count == 0) continue;
                // Only the colour is filled in; alpha stays 0, so the pixel remains invisible.
                for (int c = 0; c < 3; ++c) straight[i * 4 + c] = acc[c] / float(count);
                next[i] = true;
            }
        }
        known = std::move(next);
    }
    std::vector<std::uint8_t> out(n * 4);
    for (std::size_t i = 0; i < n * 4; ++i) out[i] = std::uint8_t(std::lround(Clamp01(straight[i]) * 255));
    return out;
}

}  // namespace assetgen
