// Scaling pictures down by area: each target pixel is the average of the source pixels it
// covers (parts of pixels counted by their share), weighted by alpha so that transparent
// pixels lend no colour to the edges they border. Rows are fed one at a time, so a decoder
// can scale a picture as it reads it, without ever holding it whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Graphics.h"

namespace engine {

class AreaResampler {
public:
    // Scales a srcWidth x srcHeight picture into `target`, which is no larger either way.
    AreaResampler(int srcWidth, int srcHeight, const PixelTarget& target);
    // The next row of the source: srcWidth pixels, RGBA. The target is complete after the
    // last row.
    void PushRow(const uint8_t* rgba);

private:
    void Emit(const uint64_t* sums, int row);
    void Copy(const uint8_t* rgba, int row);

    int m_srcWidth, m_srcHeight;
    PixelTarget m_target;
    int m_row = 0;  // source rows pushed so far
    // Per source column: the first target column it falls in, and its weight there (in
    // 1/targetWidth of a pixel); the rest of it goes to the next column.
    std::vector<int> m_column;
    std::vector<uint32_t> m_columnWeight;
    // Premultiplied red, green, blue and alpha sums of the target row being filled and of
    // the one after it; one source row's contribution before it is spread over those.
    std::vector<uint64_t> m_current, m_next, m_line;
    int m_currentRow = 0;
};

// Scales `rgba` (width x height, rows `pitch` bytes apart) into `target`, no larger.
void ResamplePixels(const uint8_t* rgba, int width, int height, size_t pitch, const PixelTarget& target);

}  // namespace engine
