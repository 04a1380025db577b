// A texture on the render device, kept by the scene object it belongs to (an engine
// Texture's backendHandle, a label's cache). It may outlive its renderer: then it only
// forgets the handle, since destroying the renderer freed its textures.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/backends/sdl/FlatRuns.h"

namespace engine::sdl {

struct DeviceTexture {
    DeviceTexture(SDL_Texture* t, const void* o, std::weak_ptr<const void> a)
        : texture(t), owner(o), alive(std::move(a)), serial(NextSerial()) {}
    ~DeviceTexture() {
        if (texture && !alive.expired()) SDL_DestroyTexture(texture);
    }
    DeviceTexture(const DeviceTexture&) = delete;
    DeviceTexture& operator=(const DeviceTexture&) = delete;

    // Whether it was made by `renderer` and that renderer still lives.
    [[nodiscard]] bool BelongsTo(const void* renderer) const noexcept {
        return owner == renderer && !alive.expired();
    }

    static uint64_t NextSerial() noexcept {
        static uint64_t next = 0;
        return ++next;
    }

    SDL_Texture* texture;
    const void* owner;
    std::weak_ptr<const void> alive;
    const uint64_t serial;  // never reused, unlike an address: names it in caches
    // Whether every pixel of `r` has full alpha, so it can be drawn without blending.
    [[nodiscard]] bool OpaqueIn(const SDL_Rect& r) const noexcept { return opaque || runs.OpaqueIn(r); }

    bool opaque = false;     // every pixel's alpha is full: drawn without blending when it can be
    FlatRuns runs;           // of the picture as uploaded (none for scaled copies)
    uint64_t lastFrame = 0;  // the renderer's frame that last drew it
    float scale = 1;         // device pixels a texture pixel (a picture from a file is kept as shown)
};

}  // namespace engine::sdl
