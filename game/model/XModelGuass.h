// The hint solver: Gauss-Jordan elimination over GF(2) of the board's flip equations.
// The coefficients depend on the board's size alone, and so do the row operations the
// elimination makes (which pivot, which swap, which rows combined): the right-hand side
// only rides along. Those operations, taken together, are one linear map of the lit cells
// onto the answer. For a size asked for again, that map is worked out once, by eliminating
// the coefficients beside one unit right-hand side per cell, and kept in a small shared
// cache; a solve is then the XOR of the map's columns of the lit cells. The answer is the
// elimination's own, bit for bit, on every board.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/XModel.h"

class XModelGuass : public Corvane::XModel {
public:
    using Corvane::XModel::Init;

    [[nodiscard]] int Col() const noexcept { return m_col; }
    void SetCol(int col) noexcept { m_col = col; }
    [[nodiscard]] int Row() const noexcept { return m_row; }
    void SetRow(int row) noexcept { m_row = row; }
    [[nodiscard]] int Count() const noexcept { return m_col * m_row; }

    // The cells to click (1-based, ascending) for the board `col` wide and `row` high whose
    // lit cells are `mapStatus`; free unknowns are taken as 0. Empty for a dark board.
    [[nodiscard]] std::vector<int> Work(int col, int row, const std::vector<int>& mapStatus);
    // Sets up the board's system: its size and the right-hand side (n + 1 rows; the last
    // one is spare). The coefficients are the flip rule's for that size.
    void Init(int col, int row, const std::vector<int>& mapStatus);
    // Sets the right-hand side of equation `index` (0-based cell).
    void On(int index);
    // The answer read from the right-hand sides of equations 0 to n - 1.
    [[nodiscard]] std::vector<int> Result();
    // Whether clicking `clicks` on the board `col` wide and `row` high with `lit` lit leaves
    // nothing lit. Some boards no clicks clear: Work's answer then leaves lights on.
    [[nodiscard]] static bool Clears(int col, int row, const std::vector<int>& lit,
                                     const std::vector<int>& clicks);

    // Largest board the solver accepts, in cells; far above any level.
    static constexpr int kMaxCells = 4096;
    // Columns per occupancy group in the elimination.
    static constexpr int kGroup = 16;

    // The elimination's map from lit cells to answer for one board size: column j, of
    // `words` words, is the answer for cell j + 1 alone.
    struct Reduction {
        int col = 0;
        int row = 0;
        int words = 0;
        std::vector<uint64_t> columns;
    };

private:
    void Eliminate();
    void RequireMatrix() const;

    int m_col = 0;
    int m_row = 0;
    int m_cells = -1;  // n of the system held; -1 before the first Init
    int m_words = 0;   // words of the right-hand side: rows 0 to n, n being spare
    // The right-hand side; after an elimination, the answer.
    std::vector<uint64_t> m_rhs;
    std::vector<bool> m_ans;  // n + 1 answer bits; 0 to n - 1 are used
    // The last size's map, kept here too, so that a run of solves on one size never
    // touches the shared cache.
    std::shared_ptr<const Reduction> m_reduction;
};
