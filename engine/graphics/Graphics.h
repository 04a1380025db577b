// Pictures and fonts as the scene sees them. Pixels live here; the backend keeps its own
// copy on the device and refreshes it when a texture's version changes. A texture read from
// a file may hold its pixels only while they are needed: they are decoded on first access
// and may be released once the device has its copy, to be decoded again when asked for. The
// device copy can be read from the file straight at the size it is shown at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Where pixels are to be written: width x height, rows `pitch` bytes apart, four bytes a
// pixel in `order` (BGRA is how a little-endian ARGB word lies in memory).
struct PixelTarget {
    enum class Order { RGBA, BGRA };
    uint8_t* data = nullptr;
    int width = 0, height = 0;
    ptrdiff_t pitch = 0;
    Order order = Order::RGBA;
};

class Texture {
public:
    enum class Filter { Linear, Point };
    enum class Wrap { Clamp, Repeat };

    // Writes the picture from where it came from into `target` (transparent to begin with),
    // scaled down to the target's size when that is smaller (engine/graphics/Resample.h); false
    // when it could not.
    using PixelSource = std::function<bool(const PixelTarget& target)>;

    Texture(int width, int height);
    // A texture whose pixels `source` reads (a file): none are held until first asked for.
    Texture(int width, int height, PixelSource source);
    [[nodiscard]] int Width() const noexcept { return m_width; }
    [[nodiscard]] int Height() const noexcept { return m_height; }
    // RGBA, 8 bits a channel, rows from the top. The writable form makes the pixels the
    // texture's own: they are never released after it.
    [[nodiscard]] std::vector<uint8_t>& Pixels();
    [[nodiscard]] const std::vector<uint8_t>& Pixels() const;
    // Whether the pixels are in memory now.
    [[nodiscard]] bool PixelsLoaded() const noexcept { return m_loaded; }
    // Whether the pixels can be read again from where they came from (a file).
    [[nodiscard]] bool HasSource() const noexcept { return static_cast<bool>(m_source); }
    // The picture scaled into `target` (no larger than the texture): from the pixels when
    // they are in memory, else straight from the source, never holding the full-size
    // pixels. False when the source failed; the target is then transparent.
    bool ReadInto(const PixelTarget& target) const;
    // Frees the pixels when they can be read again from the source and nobody has had them
    // for writing; true if it did. Width, height and version stay.
    bool ReleasePixels() noexcept;
    [[nodiscard]] Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Call after changing the pixels (uploads them anew).
    void Apply() noexcept { ++m_version; }
    [[nodiscard]] uint64_t Version() const noexcept { return m_version; }

    [[nodiscard]] Filter GetFilter() const noexcept { return m_filter; }
    void SetFilter(Filter f) noexcept {
        m_filter = f;
        ++m_version;
    }
    [[nodiscard]] Wrap GetWrap() const noexcept { return m_wrap; }
    void SetWrap(Wrap w) noexcept {
        m_wrap = w;
        ++m_version;
    }

    std::string path;  // resource path, empty for made textures
    // The backend's device texture; rebuilt when backendVersion != Version().
    std::shared_ptr<void> backendHandle;
    uint64_t backendVersion = 0;

private:
    void Load() const;

    int m_width, m_height;
    mutable std::vector<uint8_t> m_pixels;
    PixelSource m_source;  // empty once the pixels are the texture's own
    mutable bool m_loaded = true;
    uint64_t m_version = 1;
    Filter m_filter = Filter::Linear;
    Wrap m_wrap = Wrap::Clamp;
};

// A region of a texture with a pivot (0..1, from the lower left).
struct Sprite {
    // The edges a sliced image keeps at their size while its middle stretches, in texture
    // pixels inward from each side of the sprite's rectangle.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        [[nodiscard]] bool IsZero() const noexcept {
            return left <= 0 && bottom <= 0 && right <= 0 && top <= 0;
        }
    };
    std::shared_ptr<Texture> texture;
    Rect rect;  // in texture pixels, y from the bottom
    Vec2 pivot{0.5f, 0.5f};
    Border border;
    std::string path;
    [[nodiscard]] Vec2 PixelSize() const noexcept { return {rect.w, rect.h}; }
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot);
};

// A typeface: a font file and a face within it.
struct Font {
    std::string name;
    std::string file;
    int face = 0;
};

}  // namespace engine
