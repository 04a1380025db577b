/*
 * Paints distance shapes and coverage masks onto an Image. The shape painters visit every pixel,
 * sample the signed distance at its centre (negative inside, in pixels), turn it into a coverage
 * and pass that to Image::Blend. Painters differ only in how distance becomes coverage, while a
 * Shader supplies the colour where it varies. Calls layer over each other, so glows and shadows
 * belong before the shape they surround.
 */
#include "Paint.h"

#include <cmath>

namespace assetgen {

namespace {

Vec2 PixelCentre(int x, int y) { return {float(x) + 0.5f, float(y) + 0.5f}; }

}  // namespace

void Fill(Image& image, const Sdf& shape, Rgba colour, float softness) {
    Fill(
        image, shape, [colour](Vec2, float) { return colour; }, softness);
}

void Fill(Image& image, const Sdf& shape, const Shader& shader, float softness) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const Vec2 p = PixelCentre(x, y);
            const float d = shape(p);
            // The edge is a ramp `softness` pixels wide, centred on the outline. At softness 1 a
            // distance of -0.5 gives 1, 0 gives 0.5 and 0.25 gives 0.25. Softness must not be
            // zero.
            const float coverage = Clamp01(0.5f - d / softness);
            if (coverage > 0) image.Blend(x, y, shader(p, d), coverage);
        }
}

void Glow(Image& image, const Sdf& shape, Rgba colour, float radius) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            // Everything inside counts as distance 0 and gets the full colour. Outside it falls to
            // about 0.22 at one radius and 0.002 at two, so the radius is no hard limit.
            const float d = std::max(shape(PixelCentre(x, y)), 0.f) / radius;
            image.Blend(x, y, colour, std::exp(-d * d * 1.5f));
        }
}

void Shadow(Image& image, const Sdf& shape, Vec2 offset, float blur, Rgba colour) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            // Sampling at the point minus the offset moves the shape by plus the offset.
            const float d = shape(PixelCentre(x, y) - offset);
            image.Blend(x, y, colour, 1 - SmoothStep(-blur, blur, d));
        }
}

void InnerShade(Image& image, const Sdf& shape, Vec2 offset, float blur, Rgba colour) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const Vec2 p = PixelCentre(x, y);
            const float inside = Clamp01(0.5f - shape(p));
            if (inside <= 0) continue;
            const float moved = 1 - SmoothStep(-blur, blur, shape(p - offset));
            // Shades what is inside the shape but outside its moved copy. With offset (0, 9) and
            // blur 7, a point 1 pixel below a flat top edge is 8 outside the copy and gets full
            // shade; 20 below, it is 11 inside and gets none.
            image.Blend(x, y, colour, inside * (1 - moved));
        }
}

Shader LinearGradient(Vec2 from, Rgba a, Vec2 to, Rgba b) {
    const Vec2 axis = to - from;
    const float len2 = Dot(axis, axis);
    // Projects the point onto the axis, so colour is constant across it and clamped beyond both
    // ends. The two ends must differ, or the length is zero.
    return [=](Vec2 p, float) { return Mix(a, b, Clamp01(Dot(p - from, axis) / len2)); };
}

// Needs at least one stop, in ascending order. With stops at 0.4 and 1, t = 0.55 gives u = 0.25,
// which the smoothing turns into about 0.16.
Shader RadialGradient(Vec2 centre, float radius, std::vector<std::pair<float, Rgba>> stops) {
    return [=](Vec2 p, float) {
        const float t = Length(p - centre) / radius;
        if (t <= stops.front().first) return stops.front().second;
        for (std::size_t i = 1; i < stops.size(); ++i)
            if (t <= stops[i].first) {
                // Here t is above the previous stop and not above this one, so the divisor is
                // positive even if other stops coincide.
                const float u = (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
                return Mix(stops[i - 1].second, stops[i].second, SmoothStep(0, 1, u));
            }
        return stops.back().second;
    };
}

Mask::Mask(int width, int height)
    : m_width(width), m_height(height), m_values(std::size_t(width) * height, 0.f) {}

// Reading outside gives 0, which lets Blurred run its kernel past the edges.
float Mask::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_values[std::size_t(y) * m_width + x];
}

void Mask::Max(int x, int y, float value) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    float& v = m_values[std::size_t(y) * m_width + x];
    v = std::max(v, value);
}

// Blurs along rows and then columns, which equals a full two-dimensional Gaussian at far less
// cost. Sigma must be above zero; 2 gives a radius of 6 and 13 weights. Coverage spreading past
// the border is lost, so leave a margin.
Mask Mask::Blurred(float sigma) const {
    const int radius = int(std::ceil(sigma * 3));
    std::vector<float> kernel(std::size_t(radius) * 2 + 1);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        kernel[std::size_t(i + radius)] = std::exp(-float(i * i) / (2 * sigma * sigma));
        sum += kernel[std::size_t(i + radius)];
    }
    // Weights that sum to 1 keep flat areas at their value.
    for (float& k : kernel) k /= sum;
    Mask across(m_width, m_height), out(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            float acc = 0;
            for (int i = -radius; i <= radius; ++i) acc += At(x + i, y) * kernel[std::size_t(i + radius)];
            across.m_values[std::size_t(y) * m_width + x] = acc;
        }
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            float acc = 0;
            for (int i = -radius; i <= radius; ++i)
                acc += across.At(x, y + i) * kernel[std::size_t(i + radius)];
            out.m_values[std::size_t(y) * m_width + x] = acc;
        }
    return out;
}

void Fill(Image& image, const Mask& mask, int x, int y, const Shader& shader, float opacity) {
    for (int my = 0; my < mask.Height(); ++my)
        for (int mx = 0; mx < mask.Width(); ++mx) {
            const float coverage = mask.At(mx, my);
            if (coverage <= 0) continue;
            const int px = x + mx, py = y + my;
            // The shader gets picture coordinates, so a gradient is laid out on the picture and
            // not on the mask. A mask has no distance to offer, hence the 0.
            image.Blend(px, py, shader(PixelCentre(px, py), 0), coverage * opacity);
        }
}

}  // namespace assetgen
