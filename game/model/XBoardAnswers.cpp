/*
 * Treats clearing a board as linear equations over single bits, one per cell, and solves them by
 * elimination. Of checks the size, then builds an Echelon whose constructor fills the rows and
 * reduces them, so that the nullity, the contradiction test, one answer and the patterns that
 * switch nothing can be read straight off the rows. If the board can be cleared and the nullity is
 * small enough, Of walks every combination of those patterns on top of the one answer and keeps
 * the lightest.
 */
#include "game/model/XBoardAnswers.h"

#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "game/model/XModelGuass.h"

namespace {

// The flip equations of one size brought to reduced row echelon form, with one right-hand
// side riding along in column n. Rows are bitsets of n + 1 bits.
class Echelon {
public:
    // A row needs n + 1 bits, hence n / 64 + 1 words: 64 cells take two words here, but one in
    // CellWords. On a board 2 wide and 1 high both equations read x0 + x1; with only cell 1 lit
    // they demand 1 and 0, which cannot both hold.
    Echelon(int col, int row, const std::vector<int>& lit) : m_n(col * row), m_words(m_n / 64 + 1) {
        m_rows.assign(static_cast<size_t>(m_n) * static_cast<size_t>(m_words), 0);
        // Equation i: the clicks that switch cell i, which are cell i and its neighbours
        // (the rule is symmetric).
        for (int i = 0, x = 0; i < m_n; ++i, x = (x + 1 == col ? 0 : x + 1)) {
            Set(i, i);
            // The tests on x keep the end of one row from being tied to the start of the next,
            // which is adjacent by index only.
            if (x != 0) Set(i, i - 1);
            if (x != col - 1) Set(i, i + 1);
            if (i - col >= 0) Set(i, i - col);
            if (i + col < m_n) Set(i, i + col);
        }
        for (int v : lit) {
            if (v < 1 || v > m_n) {
                throw engine::OutOfRangeError("cell " + std::to_string(v) + " is outside the board " +
                                              std::to_string(col) + " x " + std::to_string(row));
            }
            // Setting the bit instead of flipping it is what makes a repeated cell count once.
            Set(v - 1, m_n);
        }
        Reduce();
    }

    [[nodiscard]] int Nullity() const noexcept { return m_n - static_cast<int>(m_pivots.size()); }

    // Some equation reads 0 = 1.
    [[nodiscard]] bool Contradicts() const noexcept {
        // Rows past the rank have lost all their unknowns, so only column n can still hold a 1.
        for (int r = static_cast<int>(m_pivots.size()); r < m_n; ++r) {
            if (Get(r, m_n)) return true;
        }
        return false;
    }

    // The answer with every free unknown 0, as a bitset of n bits.
    [[nodiscard]] std::vector<uint64_t> Particular() const {
        std::vector<uint64_t> x(static_cast<size_t>(CellWords()), 0);
        for (size_t r = 0; r < m_pivots.size(); ++r) {
            // With the free unknowns at 0, row r says that its pivot unknown equals its right-hand
            // side.
            if (Get(static_cast<int>(r), m_n)) Flip(x, m_pivots[r]);
        }
        return x;
    }

    // One click pattern that switches nothing per free unknown: that unknown 1, the other
    // free ones 0.
    [[nodiscard]] std::vector<std::vector<uint64_t>> NullBasis() const {
        std::vector<std::vector<uint64_t>> basis;
        std::vector<bool> pivot(static_cast<size_t>(m_n), false);
        for (int c : m_pivots) pivot[static_cast<size_t>(c)] = true;
        for (int f = 0; f < m_n; ++f) {
            if (pivot[static_cast<size_t>(f)]) continue;
            std::vector<uint64_t> v(static_cast<size_t>(CellWords()), 0);
            Flip(v, f);
            for (size_t r = 0; r < m_pivots.size(); ++r) {
                // Row r contains f, so its pivot must be clicked together with f to keep the row's
                // sum at 0.
                if (Get(static_cast<int>(r), f)) Flip(v, m_pivots[r]);
            }
            basis.push_back(std::move(v));
        }
        return basis;
    }

    [[nodiscard]] int CellWords() const noexcept { return (m_n + 63) / 64; }

    static void Flip(std::vector<uint64_t>& v, int bit) {
        v[static_cast<size_t>(bit >> 6)] ^= uint64_t{1} << (bit & 63);
    }

private:
    uint64_t* Row(int r) { return m_rows.data() + static_cast<size_t>(r) * static_cast<size_t>(m_words); }
    [[nodiscard]] const uint64_t* Row(int r) const {
        return m_rows.data() + static_cast<size_t>(r) * static_cast<size_t>(m_words);
    }
    void Set(int r, int c) { Row(r)[c >> 6] |= uint64_t{1} << (c & 63); }
    [[nodiscard]] bool Get(int r, int c) const { return ((Row(r)[c >> 6] >> (c & 63)) & 1u) != 0; }

    void Reduce() {
        int rank = 0;
        // Column n is never chosen as a pivot; the right-hand side just follows the row
        // operations.
        for (int c = 0; c < m_n && rank < m_n; ++c) {
            int p = rank;
            while (p < m_n && !Get(p, c)) ++p;
            // No row from rank down has this column, so its unknown stays free and the rank does
            // not move.
            if (p == m_n) continue;
            if (p != rank) {
                uint64_t* a = Row(p);
                uint64_t* b = Row(rank);
                for (int q = 0; q < m_words; ++q) std::swap(a[q], b[q]);
            }
            const uint64_t* pr = Row(rank);
            // Clearing the column above the pivot as well as below it lets Particular and
            // NullBasis read the rows without back substitution.
            for (int r = 0; r < m_n; ++r) {
                if (r == rank || !Get(r, c)) continue;
                uint64_t* target = Row(r);
                // Bits left of c are 0 in the pivot row.
                for (int q = c >> 6; q < m_words; ++q) target[q] ^= pr[q];
            }
            m_pivots.push_back(c);
            ++rank;
        }
    }

    int m_n;
    int m_words;
    std::vector<uint64_t> m_rows;
    std::vector<int> m_pivots;  // pivot column of rows 0, 1, ...
};

void RequireSize(int col, int row) {
    // Multiplied as long long, so the check itself cannot overflow. The signs are tested
    // separately because two negative sides give a positive product.
    const long long cells = static_cast<long long>(col) * row;
    if (col < 0 || row < 0 || cells > XModelGuass::kMaxCells) {
        throw engine::OutOfRangeError("board " + std::to_string(col) + " x " + std::to_string(row) +
                                      " is outside what the solver takes (0 to " +
                                      std::to_string(XModelGuass::kMaxCells) + " cells)");
    }
}

int Weight(const std::vector<uint64_t>& v) {
    int w = 0;
    for (uint64_t q : v) w += __builtin_popcountll(q);
    return w;
}

// a comes before b as ascending cell lists of one length: the lowest cell in one and not
// the other is a's.
bool ComesFirst(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    for (size_t q = 0; q < a.size(); ++q) {
        const uint64_t d = a[q] ^ b[q];
        // d & (~d + 1) isolates the lowest differing bit. Cells {1, 4} and {2, 3} give 1001 and
        // 0110; the lowest difference is cell 1, which a has, so a comes first.
        if (d != 0) return (a[q] & (d & (~d + 1))) != 0;
    }
    return false;
}

}  // namespace

XBoardAnswers XBoardAnswers::Of(int col, int row, const std::vector<int>& lit) {
    RequireSize(col, row);
    const Echelon echelon(col, row, lit);
    XBoardAnswers answers;
    answers.m_col = col;
    answers.m_row = row;
    answers.m_nullity = echelon.Nullity();
    answers.m_solvable = !echelon.Contradicts();
    // The nullity is already stored, so it is reported for an unsolvable board and for one too
    // costly to search.
    if (!answers.m_solvable || answers.m_nullity > kMaxSearchNullity) return answers;

    // Every answer, in Gray code order: each step adds one basis pattern.
    const std::vector<std::vector<uint64_t>> basis = echelon.NullBasis();
    std::vector<uint64_t> current = echelon.Particular();
    std::vector<uint64_t> best = current;
    int bestWeight = Weight(best);
    const uint64_t total = uint64_t{1} << basis.size();
    for (uint64_t i = 1; i < total; ++i) {
        // The count of trailing zeros of i runs 0, 1, 0, 2, ..., which visits each combination
        // once with a single pattern added per step. With nullity 2 the steps give b0, b0 + b1,
        // b1; the starting answer covers the empty combination.
        const std::vector<uint64_t>& step = basis[static_cast<size_t>(__builtin_ctzll(i))];
        for (size_t q = 0; q < current.size(); ++q) current[q] ^= step[q];
        const int weight = Weight(current);
        if (weight < bestWeight || (weight == bestWeight && ComesFirst(current, best))) {
            best = current;
            bestWeight = weight;
        }
    }
    answers.m_shortestKnown = true;
    answers.m_shortest.reserve(static_cast<size_t>(bestWeight));
    for (size_t q = 0; q < best.size(); ++q) {
        // Clearing the lowest set bit each round lists the cells in ascending order.
        for (uint64_t bits = best[q]; bits != 0; bits &= bits - 1) {
            answers.m_shortest.push_back(static_cast<int>(q) * 64 + __builtin_ctzll(bits) + 1);
        }
    }
    return answers;
}

int XBoardAnswers::NullityOf(int col, int row) {
    RequireSize(col, row);
    // The lit cells only affect the right-hand side, so an empty list gives the same nullity.
    return Echelon(col, row, {}).Nullity();
}

uint64_t XBoardAnswers::AnswerCount() const noexcept {
    if (!m_solvable) return 0;
    // Shifting a 64-bit value by 64 or more is undefined, so the count saturates first.
    if (m_nullity >= 64) return UINT64_MAX;
    return uint64_t{1} << m_nullity;
}
