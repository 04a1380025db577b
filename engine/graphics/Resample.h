// Scaling pictures down by area: each target pixel is the average of the source pixels it
// covers (parts of pixels counted by their share), weighted by alpha so that transparent
// pixels lend no colour to the edges they border. Rows are fed one at a time, so a decoder
// can scale a picture as it reads it, without ever holding it whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/Graphics.h"

namespace engine {

class AreaResampler {
public:
    // Scales a srcWidth x srcHeight picture, whose rows come in `source` order, into
    // `target`, which is no larger either way.
    AreaResampler(int srcWidth, int srcHeight, const PixelTarget& target,
                  PixelTarget::Order source = PixelTarget::Order::RGBA);
    // The next row of the source: srcWidth pixels. The target is complete after the last.
    void PushRow(const uint8_t* pixels);

private:
    [[nodiscard]] uint8_t* RowOut(int row) const;
    void Copy(const uint8_t* pixels, int row);
    void PushEven(const uint8_t* pixels, int row);
    // Writes target `row` from premultiplied sums over `total` parts of a pixel.
    template <class Sum>
    void Emit(const Sum* sums, int row, uint64_t total);

    int m_srcWidth, m_srcHeight;
    PixelTarget m_target;
    bool m_swap;    // red and blue change places on the way
    int m_row = 0;  // source rows pushed so far
    // An even division: kx x ky source pixels a target pixel, summed in m_even.
    int m_kx = 0, m_ky = 0;
    std::vector<uint32_t> m_even;
    // Otherwise, per source column: the first target column it falls in, and its weight
    // there (in 1/targetWidth of a pixel); the rest of it goes to the next column.
    std::vector<int> m_column;
    std::vector<uint32_t> m_columnWeight;
    // Premultiplied sums of the target row being filled and of the one after it; one
    // source row's contribution before it is spread over those.
    std::vector<uint64_t> m_current, m_next, m_line;
    int m_currentRow = 0;
};

// Scales `rgba` (width x height, rows `pitch` bytes apart) into `target`, no larger.
void ResamplePixels(const uint8_t* rgba, int width, int height, size_t pitch, const PixelTarget& target);

}  // namespace engine
