/*
 * Shrinks an RGBA picture row by row, keeping only running sums for two target rows. The
 * constructor works out where every source column lands, then PushRow spreads a row across the
 * target columns into m_line and down into m_current and m_next. Once the source moves past a
 * target row, Emit divides its sums into finished pixels and the two buffers change places. When
 * source and target sizes match, the sums are never allocated and rows go straight through Copy.
 */
#include "engine/Resample.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Writes one pixel, given as red, green, blue, alpha, in the target's byte order.
inline void Put(uint8_t* p, PixelTarget::Order order, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (order == PixelTarget::Order::RGBA) {
        p[0] = r;
        p[2] = b;
    } else {
        p[0] = b;
        p[2] = r;
    }
    p[1] = g;
    p[3] = a;
}

}  // namespace

// Coordinates are counted in parts of a pixel small enough that every edge is whole: a
// source pixel spans targetWidth parts, a target pixel sourceWidth parts (likewise down).
AreaResampler::AreaResampler(int srcWidth, int srcHeight, const PixelTarget& target)
    : m_srcWidth(std::max(0, srcWidth)), m_srcHeight(std::max(0, srcHeight)), m_target(target) {
    // A target no larger than the source means a source pixel touches at most two target columns
    // and two target rows; the single "next" share kept throughout relies on this.
    m_target.width = std::clamp(m_target.width, 0, m_srcWidth);
    m_target.height = std::clamp(m_target.height, 0, m_srcHeight);
    // Leaves m_column empty, which PushRow takes as the sign to copy.
    if (m_target.width == m_srcWidth && m_target.height == m_srcHeight) return;  // copied as it comes
    const auto sw = static_cast<uint64_t>(m_srcWidth), dw = static_cast<uint64_t>(m_target.width);
    m_column.resize(static_cast<size_t>(m_srcWidth));
    m_columnWeight.resize(static_cast<size_t>(m_srcWidth));
    for (uint64_t i = 0; i < sw && dw > 0; ++i) {
        // For 3 source columns into 2, the weights are 2, 1 and 2: the middle pixel gives 1 part
        // to column 0 and the remaining 1 to column 1.
        const uint64_t j = i * dw / sw;
        m_column[i] = static_cast<int>(j);
        m_columnWeight[i] = static_cast<uint32_t>(std::min((i + 1) * dw, (j + 1) * sw) - i * dw);
    }
    const size_t n = static_cast<size_t>(m_target.width) * 4;
    m_current.assign(n, 0);
    m_next.assign(n, 0);
    m_line.assign(n, 0);
}

void AreaResampler::Copy(const uint8_t* rgba, int row) {
    uint8_t* out = m_target.data + static_cast<ptrdiff_t>(row) * m_target.pitch;
    if (m_target.order == PixelTarget::Order::RGBA) {
        std::memcpy(out, rgba, static_cast<size_t>(m_srcWidth) * 4);
        return;
    }
    for (int i = 0; i < m_srcWidth; ++i, rgba += 4, out += 4) Put(out, m_target.order, rgba[0], rgba[1], rgba[2], rgba[3]);
}

// The parts in a target pixel add up to srcWidth * srcHeight, so alpha is divided by that, but
// colour by the alpha sum. Opaque red beside a clear pixel, shrunk to one, gives red 65025 / 255 =
// 255 and alpha 255 / 2, rounded to 128.
void AreaResampler::Emit(const uint64_t* sums, int row) {
    const uint64_t total = static_cast<uint64_t>(m_srcWidth) * static_cast<uint64_t>(m_srcHeight);
    uint8_t* out = m_target.data + static_cast<ptrdiff_t>(row) * m_target.pitch;
    for (int j = 0; j < m_target.width; ++j, sums += 4, out += 4) {
        const uint64_t a = sums[3];
        if (a == 0) {
            Put(out, m_target.order, 0, 0, 0, 0);
            continue;
        }
        auto colour = [a](uint64_t s) { return static_cast<uint8_t>((s + a / 2) / a); };
        Put(out, m_target.order, colour(sums[0]), colour(sums[1]), colour(sums[2]),
            static_cast<uint8_t>((a + total / 2) / total));
    }
}

void AreaResampler::PushRow(const uint8_t* rgba) {
    if (m_row >= m_srcHeight || m_target.width == 0 || m_target.height == 0) return;
    const int r = m_row++;
    if (m_column.empty()) {
        Copy(rgba, r);
        return;
    }
    // This row across: premultiplied sums per target column.
    std::fill(m_line.begin(), m_line.end(), 0);
    const uint64_t dw = static_cast<uint64_t>(m_target.width);
    for (int i = 0; i < m_srcWidth; ++i, rgba += 4) {
        const uint64_t a = rgba[3];
        if (a == 0) continue;
        uint64_t* first = &m_line[static_cast<size_t>(m_column[static_cast<size_t>(i)]) * 4];
        const uint64_t w0 = m_columnWeight[static_cast<size_t>(i)];
        const uint64_t px[4] = {rgba[0] * a, rgba[1] * a, rgba[2] * a, a};
        if (w0 == dw) {  // wholly inside one target column: most of them
            for (int c = 0; c < 4; ++c) first[c] += px[c] * w0;
            continue;
        }
        for (int c = 0; c < 4; ++c) {
            first[c] += px[c] * w0;
            // Stays inside m_line: the last target column ends where the last source pixel does,
            // so pixels starting there have no remainder.
            first[4 + c] += px[c] * (dw - w0);
        }
    }
    // And down: its share of the target row it falls in, the rest to the next one.
    const auto sh = static_cast<uint64_t>(m_srcHeight), dh = static_cast<uint64_t>(m_target.height);
    const auto row = static_cast<uint64_t>(r);
    const uint64_t y = row * dh / sh;
    // The target row advances by at most one per source row, so one Emit is enough. The swap turns
    // the share already saved for the next row into the current sums.
    if (static_cast<int>(y) > m_currentRow) {
        Emit(m_current.data(), m_currentRow++);
        std::swap(m_current, m_next);
        std::fill(m_next.begin(), m_next.end(), 0);
    }
    const uint64_t v0 = std::min((row + 1) * dh, (y + 1) * sh) - row * dh, v1 = dh - v0;
    for (size_t k = 0; k < m_line.size(); ++k) m_current[k] += m_line[k] * v0;
    if (v1 > 0) {
        for (size_t k = 0; k < m_line.size(); ++k) m_next[k] += m_line[k] * v1;
    }
    // No later row comes to push out the last target row, so it is written here.
    if (m_row == m_srcHeight) Emit(m_current.data(), m_currentRow);
}

void ResamplePixels(const uint8_t* rgba, int width, int height, size_t pitch, const PixelTarget& target) {
    AreaResampler resampler(width, height, target);
    for (int y = 0; y < height; ++y) resampler.PushRow(rgba + static_cast<size_t>(y) * pitch);
}

}  // namespace engine
