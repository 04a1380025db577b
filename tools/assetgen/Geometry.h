// Small value types of the asset generator: points, straight-alpha colours and easing helpers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

constexpr float kPi = 3.14159265358979323846f;

struct Vec2 {
    float x = 0, y = 0;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
};

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// Rotation by `radians`; with y pointing down a positive angle turns clockwise on screen.
inline Vec2 Rotate(Vec2 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
inline Vec2 Polar(float radius, float radians) {
    return {radius * std::cos(radians), radius * std::sin(radians)};
}
inline float Radians(float degrees) { return degrees * kPi / 180.f; }

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline float SmoothStep(float edge0, float edge1, float v) {
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// A colour with straight (not premultiplied) alpha; components are sRGB-encoded, 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    [[nodiscard]] Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1) {
    return {float((rgb >> 16) & 0xff) / 255.f, float((rgb >> 8) & 0xff) / 255.f, float(rgb & 0xff) / 255.f,
            alpha};
}
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kBlack{0, 0, 0, 1};

inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Relative luminance as the accessibility guidelines define it (sRGB in, linear light out).
inline float Luminance(Rgba c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
inline float ContrastRatio(float luminanceA, float luminanceB) {
    const float hi = std::max(luminanceA, luminanceB), lo = std::min(luminanceA, luminanceB);
    return (hi + 0.05f) / (lo + 0.05f);
}
inline float ContrastRatio(Rgba a, Rgba b) { return ContrastRatio(Luminance(a), Luminance(b)); }

}  // namespace assetgen
