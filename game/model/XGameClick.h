// The flip rule without a model: switches the clicked cell and its four neighbours.
#pragma once

#include <vector>

#include "game/model/XGameClickData.h"

class XGameClick {
public:
    // Applies the rule to data.maps for the cell (click_x, click_y) of a row x col board
    // and returns data.maps itself; counts no step.
    static std::vector<int>& GameClick(XGameClickData& data);

    // The cells the click at (clickX, clickY) switches, in offset order: the cell, above,
    // right, below, left; cells off the board are skipped.
    [[nodiscard]] static std::vector<int> SwitchedCells(int row, int col, int clickX, int clickY);
    // Switches each of `cells` in `maps`: a lit one is removed where it stands, an unlit one
    // appended.
    static void Toggle(std::vector<int>& maps, const std::vector<int>& cells);
};
