/*
 * Scan boils an ARGB picture down to the longest runs of its rows and columns; the pixels
 * themselves are not kept. The rectangle queries then compare a rectangle's ends with those runs,
 * a step per row or column rather than per pixel, so a plain part outside the longest run is
 * answered with a no. Draw puts its questions from the fewest fills to the most and records the
 * result in a DrawList. Scan has to run first, on the picture that `from` refers to.
 */
#include "engine/backends/sdl/FlatRuns.h"

#include <tuple>
#include <utility>

#include "engine/backends/sdl/DrawList.h"

namespace engine::sdl {
namespace {

// The longest run [begin, end) of x in [0, w) for which `same(x)` holds of x and the run's
// first x.
template <class Same>
std::pair<int, int> LongestRun(int w, Same same) {
    std::pair<int, int> best{0, 0};
    for (int x = 0; x < w;) {
        const int begin = x;
        while (x < w && same(begin, x)) ++x;
        // Only the opacity test can fail at its own first pixel; without this step x would never
        // move on.
        if (x == begin) ++x;  // not a run at all
        else if (x - begin > best.second - best.first) best = {begin, x};
    }
    return best;
}

}  // namespace

void FlatRuns::Scan(const uint8_t* pixels, int w, int h, ptrdiff_t pitch) {
    m_rows.assign(static_cast<size_t>(h), {});
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(pixels + y * pitch);
        Run& r = m_rows[static_cast<size_t>(y)];
        std::tie(r.opaqueBegin, r.opaqueEnd) =
            LongestRun(w, [row](int, int x) { return row[x] >> 24 == 0xff; });
        std::tie(r.sameBegin, r.sameEnd) =
            LongestRun(w, [row](int begin, int x) { return row[x] == row[begin]; });
        // Read even without a longer run to choose, so w must be at least 1.
        r.same = row[r.sameBegin];
    }
    // And down each column: the longest run of one colour, row against the row above.
    m_columns.assign(static_cast<size_t>(w), {});
    std::vector<int> begin(static_cast<size_t>(w), 0);
    const auto* above = reinterpret_cast<const Uint32*>(pixels);
    // Goes one step past the last row, with `row` null, to close the run still open in each
    // column. A column A A B (h = 3) stores [0, 2) at y = 2; at y = 3 the run [2, 3) is shorter
    // and is dropped.
    for (int y = 1; y <= h; ++y) {
        const auto* row = y < h ? reinterpret_cast<const Uint32*>(pixels + y * pitch) : nullptr;
        for (int x = 0; x < w; ++x) {
            if (row && row[x] == above[x]) continue;  // the run goes on
            int& b = begin[static_cast<size_t>(x)];
            Run& best = m_columns[static_cast<size_t>(x)];
            if (y - b > best.sameEnd - best.sameBegin)
                best.sameBegin = b, best.sameEnd = y, best.same = above[x];
            b = y;
        }
        if (row) above = row;
    }
}

bool FlatRuns::AllOpaque(int w) const noexcept {
    for (const Run& r : m_rows) {
        if (r.opaqueBegin != 0 || r.opaqueEnd != w) return false;
    }
    return true;
}

// Covers checks rows only; columns outside the picture fail against the run's ends. With an opaque
// run [4, 60), x = 10 and w = 50 pass, w = 51 does not.
bool FlatRuns::OpaqueIn(const SDL_Rect& r) const noexcept {
    if (!Covers(r)) return false;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const Run& row = m_rows[static_cast<size_t>(y)];
        if (r.x < row.opaqueBegin || r.x + r.w > row.opaqueEnd) return false;
    }
    return true;
}

std::optional<uint32_t> FlatRuns::UniformIn(const SDL_Rect& r) const noexcept {
    if (!Covers(r) || r.w <= 0 || r.h <= 0) return std::nullopt;
    // Each row may be plain in a colour of its own, so all are held to the first row's.
    const uint32_t colour = m_rows[static_cast<size_t>(r.y)].same;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const Run& row = m_rows[static_cast<size_t>(y)];
        if (r.x < row.sameBegin || r.x + r.w > row.sameEnd || row.same != colour) return std::nullopt;
    }
    return colour;
}

bool FlatRuns::RowsUniform(const SDL_Rect& r) const noexcept {
    if (!Covers(r)) return false;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const Run& row = m_rows[static_cast<size_t>(y)];
        if (r.x < row.sameBegin || r.x + r.w > row.sameEnd) return false;
    }
    return true;
}

bool FlatRuns::ColumnsUniform(const SDL_Rect& r) const noexcept {
    if (r.x < 0 || r.x + r.w > static_cast<int>(m_columns.size())) return false;
    for (int x = r.x; x < r.x + r.w; ++x) {
        const Run& column = m_columns[static_cast<size_t>(x)];
        if (r.y < column.sameBegin || r.y + r.h > column.sameEnd) return false;
    }
    return true;
}

bool FlatRuns::Draw(DrawList& list, const SDL_Rect& from, const SDL_Rect& at, Color color) const {
    // Of one colour: a rectangle. Each row of one colour and not stretched down (the top and
    // bottom edges of a flat panel): a line a row; likewise by columns (its sides).
    if (const auto pixel = UniformIn(from)) {
        FillTinted(list, at, color, *pixel);
        return true;
    }
    // Equal heights pair each source row with one target line; the width may stretch freely, since
    // a row of one colour looks the same at any width.
    if (from.h == at.h && RowsUniform(from)) {
        for (int i = 0; i < at.h; ++i) {
            FillTinted(list, {at.x, at.y + i, at.w, 1}, color, m_rows[static_cast<size_t>(from.y + i)].same);
        }
        return true;
    }
    if (from.w == at.w && ColumnsUniform(from)) {
        for (int i = 0; i < at.w; ++i) {
            FillTinted(list, {at.x + i, at.y, 1, at.h}, color,
                       m_columns[static_cast<size_t>(from.x + i)].same);
        }
        return true;
    }
    return false;
}

void FillTinted(DrawList& list, const SDL_Rect& at, Color color, uint32_t argb) {
    auto times = [](float tint, uint32_t channel) {
        // Adding 127 rounds to nearest: tint 0.5 gives 128, and 128 * 200 = 25600 becomes 25727 /
        // 255 = 100.
        return static_cast<Uint8>((Channel(tint) * channel + 127) / 255);
    };
    const Uint8 a = times(color.a, argb >> 24);
    // Nothing would show, so nothing is recorded; Draw still reports the part as drawn.
    if (a == 0) return;
    const SDL_FRect dst{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                        static_cast<float>(at.h)};
    list.Fill(&dst,
              {times(color.r, (argb >> 16) & 0xff), times(color.g, (argb >> 8) & 0xff),
               times(color.b, argb & 0xff), a},
              a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

}  // namespace engine::sdl
