/*
 * Models a board where a click switches a cell and its side neighbours, with sets of cells held as
 * bits and combined by XOR. The constructor builds what each click switches, reduces that matrix
 * once and keeps the click sets that switch nothing; the other methods only read these tables.
 * FromCells turns cell numbers into bits, Press turns clicks into lit cells, and MinimalWeight
 * starts from one solution and tries every other by adding null space vectors.
 */
#include "BoardSpace.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {
// Bit i lives in word i / 64 at place i % 64, so i = 70 is bit 6 of word 1.
void Set(BoardSpace::Bits& b, int i) { b[static_cast<size_t>(i >> 6)] |= uint64_t{1} << (i & 63); }
bool Get(const BoardSpace::Bits& b, int i) { return (b[static_cast<size_t>(i >> 6)] >> (i & 63)) & 1u; }
void Xor(BoardSpace::Bits& a, const BoardSpace::Bits& b) {
    for (size_t w = 0; w < a.size(); ++w) a[w] ^= b[w];
}
}  // namespace

BoardSpace::BoardSpace(int col, int row) : m_col(col), m_row(row) {
    if (col < 1 || row < 1) throw std::invalid_argument("a board needs at least one cell");
    const int n = Cells();
    for (int k = 0; k < n; ++k) {
        Bits c = Empty();
        // x is the row and y the place within it, so the four tests stop a click from wrapping
        // round an edge. On a 3 x 3 board k = 4 gives x = 1, y = 1 and switches bits 1, 3, 4, 5
        // and 7.
        const int x = k / col;
        const int y = k % col;
        Set(c, k);
        if (x > 0) Set(c, k - col);
        if (x < row - 1) Set(c, k + col);
        if (y > 0) Set(c, k - 1);
        if (y < col - 1) Set(c, k + 1);
        m_columns.push_back(std::move(c));
    }
    // Reduce the (symmetric) matrix to row echelon form; each free column gives one basis
    // vector of the null space.
    std::vector<Bits> rows = m_columns;
    std::vector<int> pivotOfRow;
    std::vector<int> pivotRowOfColumn(static_cast<size_t>(n), -1);
    int r = 0;
    for (int c = 0; c < n && r < n; ++c) {
        int p = r;
        while (p < n && !Get(rows[static_cast<size_t>(p)], c)) ++p;
        if (p == n) continue;
        std::swap(rows[static_cast<size_t>(p)], rows[static_cast<size_t>(r)]);
        // Clearing the column above the pivot as well as below leaves each pivot row with no other
        // pivot column, which is what lets the null vectors be read off directly.
        for (int k = 0; k < n; ++k) {
            if (k != r && Get(rows[static_cast<size_t>(k)], c)) {
                Xor(rows[static_cast<size_t>(k)], rows[static_cast<size_t>(r)]);
            }
        }
        pivotRowOfColumn[static_cast<size_t>(c)] = r;
        ++r;
    }
    for (int f = 0; f < n; ++f) {
        if (pivotRowOfColumn[static_cast<size_t>(f)] >= 0) continue;
        Bits v = Empty();
        // With free cell f clicked and the other free cells not, a pivot cell must be clicked
        // exactly when its row has a 1 in column f.
        Set(v, f);
        for (int c = 0; c < n; ++c) {
            const int pr = pivotRowOfColumn[static_cast<size_t>(c)];
            if (pr >= 0 && Get(rows[static_cast<size_t>(pr)], f)) Set(v, c);
        }
        m_nullBasis.push_back(std::move(v));
    }
    for (const Bits& v : m_nullBasis) {
        if (Weight(Press(v)) != 0) throw std::logic_error("null space basis does not switch nothing");
    }
}

BoardSpace::Bits BoardSpace::Press(const Bits& clicks) const {
    Bits lit = Empty();
    for (int j = 0; j < Cells(); ++j) {
        if (Get(clicks, j)) Xor(lit, m_columns[static_cast<size_t>(j)]);
    }
    return lit;
}

int BoardSpace::MinimalWeight(const Bits& solution) const {
    // Gray code walk: each step adds one basis vector, visiting all 2^k solutions.
    if (Nullity() > 30) throw std::length_error("null space too large to enumerate");
    Bits current = solution;
    int best = Weight(current);
    const uint64_t count = uint64_t{1} << Nullity();
    for (uint64_t i = 1; i < count; ++i) {
        // The lowest set bit of i picks the vector: i = 1, 2, 3 adds vectors 0, 1, 0 and so visits
        // v0, v0 + v1 and v1.
        Xor(current, m_nullBasis[static_cast<size_t>(std::countr_zero(i))]);
        best = std::min(best, Weight(current));
    }
    return best;
}

BoardSpace::Bits BoardSpace::FromCells(const std::vector<int>& cells) const {
    Bits b = Empty();
    for (int c : cells) {
        if (c < 1 || c > Cells()) throw std::out_of_range("cell outside the board");
        // XOR rather than Set makes a cell listed twice cancel out, just as clicking it twice
        // does.
        b[static_cast<size_t>((c - 1) >> 6)] ^= uint64_t{1} << ((c - 1) & 63);
    }
    return b;
}

std::vector<int> BoardSpace::ToCells(const Bits& bits) {
    std::vector<int> cells;
    for (size_t w = 0; w < bits.size(); ++w) {
        for (int i = 0; i < 64; ++i) {
            if ((bits[w] >> i) & 1u) cells.push_back(static_cast<int>(w * 64) + i + 1);
        }
    }
    return cells;
}

int BoardSpace::Weight(const Bits& bits) {
    int n = 0;
    for (uint64_t w : bits) n += std::popcount(w);
    return n;
}
