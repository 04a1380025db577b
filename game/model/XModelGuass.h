// The hint solver: Gauss-Jordan elimination over GF(2) of the board's flip equations.
// The matrix is held by columns, each a bitset over the rows packed 64 to a word: the pivot
// of a column is then one bit scan, and "add row i to every row with a 1 in column i" is
// one bitset XOR into each column where row i has a 1. Columns are grouped by kGroup, and
// per group a bitset over the rows marks those that may have a 1 in it, so a step only
// looks at the few columns row i reaches (the flip equations are banded).
#pragma once

#include <cstddef>
#include <cstdint>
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
    // Builds the augmented matrix of the board (n + 1 rows; the last one is spare).
    void Init(int col, int row, const std::vector<int>& mapStatus);
    // Sets the right-hand side of equation `index` (0-based cell).
    void On(int index);
    // The answer read from the right-hand sides of equations 0 to n - 1.
    [[nodiscard]] std::vector<int> Result();

    // Largest board the solver accepts, in cells; far above any level.
    static constexpr int kMaxCells = 4096;
    // Columns per occupancy group.
    static constexpr int kGroup = 16;

private:
    [[nodiscard]] bool Bit(int row, int column) const noexcept {
        return (m_datas[Offset(column) + static_cast<size_t>(row >> 6)] >> (row & 63)) & 1u;
    }
    void SetBit(int row, int column) noexcept {
        m_datas[Offset(column) + static_cast<size_t>(row >> 6)] |= uint64_t{1} << (row & 63);
    }
    // Start of column `column`'s bitset; column n is the right-hand side.
    [[nodiscard]] size_t Offset(int column) const noexcept {
        return static_cast<size_t>(column) * static_cast<size_t>(m_words);
    }
    void Eliminate();
    void RequireMatrix() const;

    int m_col = 0;
    int m_row = 0;
    int m_words = 0;                // words per column: rows 0 to n, n being the spare row
    // n + 1 columns of m_words words. After an elimination the right-hand side holds the
    // answer; the coefficient columns are working state (those behind a step are stale).
    std::vector<uint64_t> m_datas;
    std::vector<bool> m_ans;        // n + 1 answer bits; 0 to n - 1 are used
    // Per group of kGroup coefficient columns, the rows that may have a 1 in one of them
    // (a superset; m_words words each). Rebuilt by every elimination of 64 cells or more.
    std::vector<uint64_t> m_occupied;
};
