// Painting shapes into a picture: fills with flat colours or shaders, glows, drop shadows,
// inner shading, and single-channel masks (text) with blur.
#pragma once

#include <functional>
#include <vector>

#include "Image.h"
#include "Shapes.h"

namespace assetgen {

// Colour of a point inside a shape; `distance` is the shape's signed distance there.
using Shader = std::function<Rgba(Vec2 point, float distance)>;

// Fills the shape; the edge is anti-aliased over `softness` pixels.
void Fill(Image& image, const Sdf& shape, Rgba colour, float softness = 1);
void Fill(Image& image, const Sdf& shape, const Shader& shader, float softness = 1);
// A halo fading outward from the shape's edge over about `radius` pixels (full inside).
void Glow(Image& image, const Sdf& shape, Rgba colour, float radius);
// The shape moved by `offset` with a soft edge of `blur` pixels, for drop shadows.
void Shadow(Image& image, const Sdf& shape, Vec2 offset, float blur, Rgba colour);
// Shading inside `shape` wherever the shape moved by `offset` does not reach: an inner shadow
// (or light) along the edge facing away from the offset.
void InnerShade(Image& image, const Sdf& shape, Vec2 offset, float blur, Rgba colour);

Shader LinearGradient(Vec2 from, Rgba a, Vec2 to, Rgba b);
Shader RadialGradient(Vec2 centre, float radius, std::vector<std::pair<float, Rgba>> stops);

// A coverage mask, 0..1 per pixel (text is drawn into one).
class Mask {
public:
    Mask() = default;
    Mask(int width, int height);
    [[nodiscard]] int Width() const noexcept { return m_width; }
    [[nodiscard]] int Height() const noexcept { return m_height; }
    [[nodiscard]] float At(int x, int y) const;
    // Keeps the larger coverage, so overlapping glyphs stay within 0..1.
    void Max(int x, int y, float value);
    // A Gaussian blur of standard deviation `sigma` pixels.
    [[nodiscard]] Mask Blurred(float sigma) const;

private:
    int m_width = 0, m_height = 0;
    std::vector<float> m_values;
};

// Paints the mask placed at (x, y) with the shader (the distance passed is 0).
void Fill(Image& image, const Mask& mask, int x, int y, const Shader& shader, float opacity = 1);

}  // namespace assetgen
