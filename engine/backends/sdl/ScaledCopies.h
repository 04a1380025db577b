// Pictures scaled once to the size they are drawn at, for the software renderer, which
// otherwise scales a blended picture through temporary surfaces on every copy. A copy is
// shared by every draw of the same part of the same device texture at the same size, and
// dropped when no frame has drawn it for a while.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/DeviceTexture.h"

namespace engine {
class Graphic;
}

namespace engine::sdl {

class ScaledCopies {
public:
    ScaledCopies(SDL_Renderer* renderer, std::weak_ptr<const void> alive)
        : m_renderer(renderer), m_alive(std::move(alive)) {}

    void NextFrame();

    // Whether `piece` of `graphic` (0 a whole picture, 1 to 9 the pieces of a sliced one)
    // is drawn over `at` at the size it had in the last frame: one changing size (an
    // animation passing through) is not worth a copy. A first draw counts as steady.
    [[nodiscard]] static bool Steady(const Graphic& graphic, size_t piece, const SDL_Rect& at);
    // Whether `from` drawn over `at` is worth a copy: one drawn larger would outweigh its
    // picture, but for the thin edges of a sliced one, made to be stretched, and for a
    // picture over the whole target (`whole`: a backdrop), magnified once and copied after.
    [[nodiscard]] static bool Worth(const SDL_Rect& from, const SDL_Rect& at, size_t piece, bool whole);

    // `source` of `device` scaled to w x h if a copy is kept; Make makes it when not (null
    // when it cannot be made).
    // A copy over the whole target (`whole`) weighs a screen: it goes as soon as a frame
    // does not draw it.
    [[nodiscard]] const DeviceTexture* Find(const DeviceTexture& device, const SDL_Rect& source, int w,
                                            int h);
    const DeviceTexture* Make(const DeviceTexture& device, const SDL_Rect& source, int w, int h, bool whole);

private:
    struct Key {
        uint64_t serial;  // of the device texture scaled
        int x, y, w, h;   // its part
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept;
    };
    struct Entry {
        std::unique_ptr<DeviceTexture> device;
        uint64_t lastFrame;
    };
    static constexpr uint64_t kKeepFrames = 60;
    static constexpr int64_t kThinPiece = 256 * 256;  // pixels of a stretched edge kept as a copy

    SDL_Renderer* m_renderer;
    std::weak_ptr<const void> m_alive;
    uint64_t m_frame = 0;
    std::unordered_map<Key, Entry, KeyHash> m_copies;
    std::vector<Key> m_whole;  // of the copies over the whole target
};

}  // namespace engine::sdl
