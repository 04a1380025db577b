/*
 * Flips cells in a list holding the numbers of the lit ones. Cells are numbered from 1, row by
 * row, and clickX is the row, clickY the column.
 */
#include "game/model/XGameClick.h"

#include <algorithm>

namespace {
// (row, column) offsets of a click, in the order the switched cells are reported.
constexpr int kOffsets[5][2] = {{0, 0}, {-1, 0}, {0, 1}, {1, 0}, {0, -1}};
}  // namespace

std::vector<int>& XGameClick::GameClick(XGameClickData& data) {
    Toggle(data.maps, SwitchedCells(data.row, data.col, data.click_x, data.click_y));
    return data.maps;
}

std::vector<int> XGameClick::SwitchedCells(int row, int col, int clickX, int clickY) {
    std::vector<int> result;
    for (const auto& o : kOffsets) {
        // Widened first, so adding an offset to an extreme click cannot overflow.
        const long long x = static_cast<long long>(clickX) + o[0];
        const long long y = static_cast<long long>(clickY) + o[1];
        // On a 3 x 3 board a click at (0, 0) gives 1, 2, 4.
        if (x >= 0 && y >= 0 && x < row && y < col) result.push_back(static_cast<int>(x * col + y + 1));
    }
    return result;
}

// Order matters to callers comparing lists: {2, 5} switched with 1, 2, 4 becomes {5, 1, 4}.
void XGameClick::Toggle(std::vector<int>& maps, const std::vector<int>& cells) {
    for (int index : cells) {
        auto it = std::find(maps.begin(), maps.end(), index);
        if (it != maps.end()) {
            maps.erase(it);
        } else {
            maps.push_back(index);
        }
    }
}
