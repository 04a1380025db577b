// The hint solver: Gauss-Jordan elimination over GF(2) of the board's flip equations.
// Coefficients are packed 64 to a word. The matrix is kept as columns of words (word w of
// every row side by side), and the elimination runs 64 columns at a time: the steps are
// carried out exactly on the word holding those columns, while what they do to the words
// further right is recorded per row and applied once per block through lookup tables of
// combined pivot rows (the "four Russians" trick). Every row ends as the step-by-step
// procedure leaves it, in every column still to be read.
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

private:
    [[nodiscard]] bool Bit(int row, int column) const noexcept {
        return (m_datas[Offset(column >> 6) + static_cast<size_t>(row)] >> (column & 63)) & 1u;
    }
    void SetBit(int row, int column) noexcept {
        m_datas[Offset(column >> 6) + static_cast<size_t>(row)] |= uint64_t{1} << (column & 63);
    }
    // Start of word `word` of row 0; the rows' words follow one another.
    [[nodiscard]] size_t Offset(int word) const noexcept {
        return static_cast<size_t>(word) * static_cast<size_t>(Count() + 1);
    }
    void Eliminate();
    // Applies the steps of the block just eliminated to word `word` of every row.
    void ApplyBlock(int word, int sources);
    void RequireMatrix() const;

    int m_col = 0;
    int m_row = 0;
    int m_words = 0;                // words per row: columns 0 to n, n being the right-hand side
    std::vector<uint64_t> m_datas;  // m_words blocks of n + 1 words, one word per row
    std::vector<bool> m_ans;        // n + 1 answer bits; 0 to n - 1 are used

    // Bookkeeping of the block being eliminated, per row position: which row stood there
    // when the block began, and which of the block's pivot rows have been added to it.
    std::vector<int> m_origin;
    std::vector<uint64_t> m_added;
    // Per step of the block: the origin and additions of its pivot row at that step.
    int m_sourceOrigin[64] = {};
    uint64_t m_sourceAdded[64] = {};
    std::vector<uint64_t> m_scratch;
    // The block's word as bitsets over the rows, and which rows were given each pivot row.
    std::vector<uint64_t> m_columns;
    std::vector<uint64_t> m_sources;
};
