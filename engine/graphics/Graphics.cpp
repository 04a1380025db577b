/*
 * Keeps pictures as four bytes a pixel in rows without gaps, either allocated at construction or
 * drawn by a source when first needed. Load fills the buffer, ReleasePixels drops it for as long
 * as a source can draw it again, and ReadInto can serve a target without filling it.
 */
#include "engine/graphics/Graphics.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/Resample.h"

namespace engine {

Texture::Texture(int width, int height)
    : m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0) {}

Texture::Texture(int width, int height, PixelSource source)
    : m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_source(std::move(source)),
      m_loaded(false) {
    // Without a source there is nothing to wait for, so the blank buffer is made now.
    if (!m_source) Load();
}

void Texture::Load() const {
    if (m_loaded) return;
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0);
    m_loaded = true;
    const PixelTarget all{m_pixels.data(), m_width, m_height, static_cast<ptrdiff_t>(m_width) * 4};
    // A failed source may have drawn part of the picture, so it is wiped; the texture still counts
    // as loaded and later calls don't retry.
    if (m_source && !m_source(all)) { std::fill(m_pixels.begin(), m_pixels.end(), uint8_t{0}); }
}

namespace {
void Clear(const PixelTarget& target) {
    // Goes row by row because the pitch may exceed the row's own bytes.
    for (int y = 0; y < target.height; ++y) {
        std::memset(target.data + y * target.pitch, 0, static_cast<size_t>(target.width) * 4);
    }
}
}  // namespace

bool Texture::ReadInto(const PixelTarget& target) const {
    Clear(target);
    if (m_loaded || !m_source) {
        ResamplePixels(m_pixels.data(), m_width, m_height, static_cast<size_t>(m_width) * 4, target);
        return true;
    }
    // The source draws straight at the target's size, leaving m_pixels empty.
    if (m_source(target)) return true;
    Clear(target);
    return false;
}

std::vector<uint8_t>& Texture::Pixels() {
    Load();
    // The caller may now edit the pixels, so the source goes: ReleasePixels then refuses, and no
    // reload can overwrite the edits.
    m_source = nullptr;
    return m_pixels;
}

const std::vector<uint8_t>& Texture::Pixels() const {
    Load();
    return m_pixels;
}

bool Texture::ReleasePixels() noexcept {
    if (!m_source || !m_loaded) return false;
    m_loaded = false;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(m_pixels);
    return true;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
    const uint8_t* p = &Pixels()[(static_cast<size_t>(y) * m_width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* p = &Pixels()[(static_cast<size_t>(y) * m_width + x) * 4];
    // Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    p[0] = q(c.r);
    p[1] = q(c.g);
    p[2] = q(c.b);
    p[3] = q(c.a);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    if (s->texture) s->path = s->texture->path;
    return s;
}

}  // namespace engine
