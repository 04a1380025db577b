/*
 * Takes taps back newest first and reduces them to the cells that still count.
 */
#include "game/model/XTapHistory.h"

#include <algorithm>

#include "engine/core/Errors.h"

XTapHistory::Tap XTapHistory::Pop() {
    if (m_taps.empty()) throw engine::OutOfRangeError("no tap to take back");
    const Tap last = m_taps.back();
    m_taps.pop_back();
    return last;
}

std::vector<int> XTapHistory::Reduced(int col) const {
    std::vector<int> cells;
    cells.reserve(m_taps.size());
    for (const Tap& t : m_taps) cells.push_back(t.x * col + t.y + 1);
    std::sort(cells.begin(), cells.end());
    std::vector<int> odd;
    // Sorting has put equal cells side by side, so each run is counted: at width 3, taps (0,1),
    // (1,0), (0,1) give 2, 2, 4 and leave 4.
    for (size_t i = 0; i < cells.size();) {
        size_t j = i;
        while (j < cells.size() && cells[j] == cells[i]) ++j;
        if ((j - i) % 2 == 1) odd.push_back(cells[i]);
        i = j;
    }
    return odd;
}
