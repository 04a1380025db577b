// A texture on the render device, kept by the scene object it belongs to (an engine
// Texture's backendHandle, a label's cache). It may outlive its renderer: then it only
// forgets the handle, since destroying the renderer freed its textures.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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
    // What a row of the picture holds: its longest run of pixels with full alpha, and its
    // longest run of one colour (ARGB), each [begin, end).
    struct Row {
        int opaqueBegin = 0, opaqueEnd = 0;
        int sameBegin = 0, sameEnd = 0;
        uint32_t same = 0;
    };

    // Whether every pixel of `r` has full alpha, so it can be drawn without blending: the
    // middle of a panel with round corners is, even though the whole is not.
    [[nodiscard]] bool OpaqueIn(const SDL_Rect& r) const noexcept {
        if (opaque) return true;
        if (!Covers(r)) return false;
        for (int y = r.y; y < r.y + r.h; ++y) {
            const Row& row = rows[static_cast<size_t>(y)];
            if (r.x < row.opaqueBegin || r.x + r.w > row.opaqueEnd) return false;
        }
        return true;
    }
    // The one colour (ARGB) of every pixel of `r`, if it has one.
    [[nodiscard]] std::optional<uint32_t> UniformIn(const SDL_Rect& r) const noexcept {
        if (!Covers(r) || r.w <= 0 || r.h <= 0) return std::nullopt;
        const uint32_t colour = rows[static_cast<size_t>(r.y)].same;
        for (int y = r.y; y < r.y + r.h; ++y) {
            const Row& row = rows[static_cast<size_t>(y)];
            if (r.x < row.sameBegin || r.x + r.w > row.sameEnd || row.same != colour) return std::nullopt;
        }
        return colour;
    }
    // Whether each row of `r` is of one colour (rows may differ); likewise each column.
    [[nodiscard]] bool RowsUniform(const SDL_Rect& r) const noexcept {
        if (!Covers(r)) return false;
        for (int y = r.y; y < r.y + r.h; ++y) {
            const Row& row = rows[static_cast<size_t>(y)];
            if (r.x < row.sameBegin || r.x + r.w > row.sameEnd) return false;
        }
        return true;
    }
    [[nodiscard]] bool ColumnsUniform(const SDL_Rect& r) const noexcept {
        if (r.x < 0 || r.x + r.w > static_cast<int>(columns.size())) return false;
        for (int x = r.x; x < r.x + r.w; ++x) {
            const Row& column = columns[static_cast<size_t>(x)];
            if (r.y < column.sameBegin || r.y + r.h > column.sameEnd) return false;
        }
        return true;
    }
    [[nodiscard]] bool Covers(const SDL_Rect& r) const noexcept {
        return r.y >= 0 && r.y + r.h <= static_cast<int>(rows.size());
    }

    bool opaque = false;  // every pixel's alpha is full: drawn without blending when it can be
    std::vector<Row> rows;     // of the picture as uploaded (none for scaled copies)
    std::vector<Row> columns;  // the same down each column (begin and end are rows)
    uint64_t lastFrame = 0;  // the renderer's frame that last drew it
    float scale = 1;         // device pixels a texture pixel (a picture from a file is kept as shown)
};

}  // namespace engine::sdl
