// The linear algebra of one board size over GF(2): what a set of clicks switches, and the
// clicks that switch nothing (the null space), so that every solution of a start can be
// enumerated and the shortest one known.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class BoardSpace {
public:
    using Bits = std::vector<uint64_t>;  // one bit per cell, cell index - 1

    BoardSpace(int col, int row);

    [[nodiscard]] int Col() const noexcept { return m_col; }
    [[nodiscard]] int Row() const noexcept { return m_row; }
    [[nodiscard]] int Cells() const noexcept { return m_col * m_row; }
    // Dimension of the null space: 2^Nullity() click sets solve each solvable start.
    [[nodiscard]] int Nullity() const noexcept { return static_cast<int>(m_nullBasis.size()); }

    // The lit cells after applying `clicks` to a dark board.
    [[nodiscard]] Bits Press(const Bits& clicks) const;
    // The fewest clicks among all solutions `solution` + null space.
    [[nodiscard]] int MinimalWeight(const Bits& solution) const;

    [[nodiscard]] Bits Empty() const { return Bits(static_cast<size_t>(Words()), 0); }
    [[nodiscard]] Bits FromCells(const std::vector<int>& cells) const;  // 1-based cells
    [[nodiscard]] static std::vector<int> ToCells(const Bits& bits);
    [[nodiscard]] static int Weight(const Bits& bits);

private:
    [[nodiscard]] int Words() const noexcept { return Cells() / 64 + 1; }

    int m_col;
    int m_row;
    std::vector<Bits> m_columns;    // column j: the cells that clicking cell j + 1 switches
    std::vector<Bits> m_nullBasis;  // click sets that switch nothing
};
