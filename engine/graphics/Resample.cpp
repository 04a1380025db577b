#include "engine/graphics/Resample.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

// Coordinates are counted in parts of a pixel small enough that every edge is whole: a
// source pixel spans targetWidth parts, a target pixel sourceWidth parts (likewise down).
// When the target divides the source evenly each way (half size, say), every source pixel
// falls in one target pixel and the sums fit 32 bits: that common case has a path of its own.
AreaResampler::AreaResampler(int srcWidth, int srcHeight, const PixelTarget& target,
                             PixelTarget::Order source)
    : m_srcWidth(std::max(0, srcWidth)),
      m_srcHeight(std::max(0, srcHeight)),
      m_target(target),
      m_swap(source != target.order) {
    m_target.width = std::clamp(m_target.width, 0, m_srcWidth);
    m_target.height = std::clamp(m_target.height, 0, m_srcHeight);
    if (m_target.width == 0 || m_target.height == 0) return;
    if (m_target.width == m_srcWidth && m_target.height == m_srcHeight) return;  // copied as it comes
    const size_t n = static_cast<size_t>(m_target.width) * 4;
    if (m_srcWidth % m_target.width == 0 && m_srcHeight % m_target.height == 0) {
        m_kx = m_srcWidth / m_target.width;
        m_ky = m_srcHeight / m_target.height;
        if (static_cast<int64_t>(m_kx) * m_ky <= 65536) {
            m_even.assign(n, 0);
            return;
        }
        m_kx = m_ky = 0;
    }
    const auto sw = static_cast<uint64_t>(m_srcWidth), dw = static_cast<uint64_t>(m_target.width);
    m_column.resize(static_cast<size_t>(m_srcWidth));
    m_columnWeight.resize(static_cast<size_t>(m_srcWidth));
    for (uint64_t i = 0; i < sw; ++i) {
        const uint64_t j = i * dw / sw;
        m_column[i] = static_cast<int>(j);
        m_columnWeight[i] = static_cast<uint32_t>(std::min((i + 1) * dw, (j + 1) * sw) - i * dw);
    }
    m_current.assign(n, 0);
    m_next.assign(n, 0);
    m_line.assign(n, 0);
}

uint8_t* AreaResampler::RowOut(int row) const {
    return m_target.data + static_cast<ptrdiff_t>(row) * m_target.pitch;
}

void AreaResampler::Copy(const uint8_t* px, int row) {
    uint8_t* out = RowOut(row);
    if (!m_swap) {
        std::memcpy(out, px, static_cast<size_t>(m_srcWidth) * 4);
        return;
    }
    for (int i = 0; i < m_srcWidth; ++i, px += 4, out += 4) {
        out[0] = px[2];
        out[1] = px[1];
        out[2] = px[0];
        out[3] = px[3];
    }
}

template <class Sum>
void AreaResampler::Emit(const Sum* sums, int row, uint64_t total) {
    // Rounded to the nearest; the sums are far inside a double's exact range, so a
    // reciprocal rounds as the division would, at a fraction of its cost.
    uint8_t* out = RowOut(row);
    const int first = m_swap ? 2 : 0, third = m_swap ? 0 : 2;
    const double perTotal = 1.0 / static_cast<double>(total);
    auto round = [](double v) { return static_cast<uint8_t>(v + 0.5); };
    for (int j = 0; j < m_target.width; ++j, sums += 4, out += 4) {
        const auto a = static_cast<double>(sums[3]);
        if (sums[3] == 0) {
            std::memset(out, 0, 4);
            continue;
        }
        const double perAlpha = 1.0 / a;
        out[first] = round(static_cast<double>(sums[0]) * perAlpha);
        out[1] = round(static_cast<double>(sums[1]) * perAlpha);
        out[third] = round(static_cast<double>(sums[2]) * perAlpha);
        out[3] = round(a * perTotal);
    }
}

void AreaResampler::PushEven(const uint8_t* px, int r) {
    uint32_t* sum = m_even.data();
    for (int j = 0; j < m_target.width; ++j, sum += 4) {
        for (int k = 0; k < m_kx; ++k, px += 4) {
            const uint32_t a = px[3];
            sum[0] += px[0] * a;
            sum[1] += px[1] * a;
            sum[2] += px[2] * a;
            sum[3] += a;
        }
    }
    if ((r + 1) % m_ky != 0) return;
    Emit(m_even.data(), r / m_ky, static_cast<uint64_t>(m_kx) * m_ky);
    std::fill(m_even.begin(), m_even.end(), 0);
}

void AreaResampler::PushRow(const uint8_t* px) {
    if (m_row >= m_srcHeight || m_target.width == 0 || m_target.height == 0) return;
    const int r = m_row++;
    if (!m_even.empty()) {
        PushEven(px, r);
        return;
    }
    if (m_column.empty()) {
        Copy(px, r);
        return;
    }
    // This row across: premultiplied sums per target column.
    std::fill(m_line.begin(), m_line.end(), 0);
    const uint64_t dw = static_cast<uint64_t>(m_target.width);
    for (int i = 0; i < m_srcWidth; ++i, px += 4) {
        const uint64_t a = px[3];
        if (a == 0) continue;
        uint64_t* first = &m_line[static_cast<size_t>(m_column[static_cast<size_t>(i)]) * 4];
        const uint64_t w0 = m_columnWeight[static_cast<size_t>(i)];
        const uint64_t v[4] = {px[0] * a, px[1] * a, px[2] * a, a};
        if (w0 == dw) {  // wholly inside one target column
            for (int c = 0; c < 4; ++c) first[c] += v[c] * w0;
            continue;
        }
        for (int c = 0; c < 4; ++c) {
            first[c] += v[c] * w0;
            first[4 + c] += v[c] * (dw - w0);
        }
    }
    // And down: its share of the target row it falls in, the rest to the next one.
    const auto sh = static_cast<uint64_t>(m_srcHeight), dh = static_cast<uint64_t>(m_target.height);
    const auto row = static_cast<uint64_t>(r);
    const uint64_t y = row * dh / sh;
    const uint64_t total = static_cast<uint64_t>(m_srcWidth) * static_cast<uint64_t>(m_srcHeight);
    if (static_cast<int>(y) > m_currentRow) {
        Emit(m_current.data(), m_currentRow++, total);
        std::swap(m_current, m_next);
        std::fill(m_next.begin(), m_next.end(), 0);
    }
    const uint64_t v0 = std::min((row + 1) * dh, (y + 1) * sh) - row * dh, v1 = dh - v0;
    for (size_t k = 0; k < m_line.size(); ++k) m_current[k] += m_line[k] * v0;
    if (v1 > 0) {
        for (size_t k = 0; k < m_line.size(); ++k) m_next[k] += m_line[k] * v1;
    }
    if (m_row == m_srcHeight) Emit(m_current.data(), m_currentRow, total);
}

void ResamplePixels(const uint8_t* rgba, int width, int height, size_t pitch, const PixelTarget& target) {
    AreaResampler resampler(width, height, target);
    for (int y = 0; y < height; ++y) resampler.PushRow(rgba + static_cast<size_t>(y) * pitch);
}

}  // namespace engine
