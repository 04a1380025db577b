// What a picture holds in runs of plain pixels, found once when it is uploaded: per row its
// longest run of full alpha and its longest run of one colour, per column its longest run
// of one colour. A part of a picture that the runs show to be plain is drawn as filled
// rectangles: no copy, no stretching, no blending where it is opaque.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine::sdl {

class DrawList;

class FlatRuns {
public:
    // A row (or a column) of the picture: [begin, end) runs.
    struct Run {
        int opaqueBegin = 0, opaqueEnd = 0;
        int sameBegin = 0, sameEnd = 0;
        uint32_t same = 0;  // ARGB
    };

    // Scans w x h ARGB pixels, rows `pitch` bytes apart.
    void Scan(const uint8_t* pixels, int w, int h, ptrdiff_t pitch);
    // Whether every row is opaque from end to end.
    [[nodiscard]] bool AllOpaque(int w) const noexcept;

    // Whether every pixel of `r` has full alpha: the middle of a panel with round corners
    // does, even though the whole does not.
    [[nodiscard]] bool OpaqueIn(const SDL_Rect& r) const noexcept;
    // The one colour (ARGB) of every pixel of `r`, if it has one.
    [[nodiscard]] std::optional<uint32_t> UniformIn(const SDL_Rect& r) const noexcept;
    // Whether each row of `r` is of one colour (rows may differ); likewise each column.
    [[nodiscard]] bool RowsUniform(const SDL_Rect& r) const noexcept;
    [[nodiscard]] bool ColumnsUniform(const SDL_Rect& r) const noexcept;

    // `from` (of the picture scanned) over `at` as filled rectangles tinted by `color`, when
    // it is plain enough; false when it is not.
    bool Draw(DrawList& list, const SDL_Rect& from, const SDL_Rect& at, Color color) const;

private:
    [[nodiscard]] bool Covers(const SDL_Rect& r) const noexcept {
        return r.y >= 0 && r.y + r.h <= static_cast<int>(m_rows.size());
    }

    std::vector<Run> m_rows;
    std::vector<Run> m_columns;  // begin and end are rows
};

// A colour channel in [0, 1] as a byte.
[[nodiscard]] inline Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// `at` filled with the colour `argb` tinted by `color`: unblended where the result is opaque.
void FillTinted(DrawList& list, const SDL_Rect& at, Color color, uint32_t argb);

}  // namespace engine::sdl
