#include "game/model/XModelGuass.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Errors.h"
#include "framework/ObjectExtension.h"

std::vector<int> XModelGuass::Work(int col, int row, const std::vector<int>& mapStatus) {
    Init(col, row, mapStatus);
    Eliminate();
    return Result();
}

void XModelGuass::Init(int col, int row, const std::vector<int>& mapStatus) {
    const long long cells = static_cast<long long>(col) * row;
    if (col < 0 || row < 0 || cells > kMaxCells) {
        throw engine::OutOfRangeError("board " + std::to_string(col) + " x " + std::to_string(row) +
                                      " is outside what the solver takes (0 to " +
                                      std::to_string(kMaxCells) + " cells)");
    }
    m_col = col;
    m_row = row;
    const int n = Count();
    m_words = n / 64 + 1;
    // assign keeps the capacity: repeated solves allocate nothing here.
    m_ans.assign(static_cast<size_t>(n) + 1, false);
    m_datas.assign(Offset(n + 1), 0);

    for (int v : mapStatus) On(v - 1);

    // Column k holds the equations clicking cell k + 1 switches: k itself and its neighbours.
    for (int k = 0, x = 0; k < n; ++k, x = (x + 1 == m_col ? 0 : x + 1)) {
        SetBit(k, k);
        if (x != 0) SetBit(k - 1, k);
        if (x != m_col - 1) SetBit(k + 1, k);
        if (k - m_col >= 0) SetBit(k - m_col, k);
        if (k + m_col < n) SetBit(k + m_col, k);
    }
}

void XModelGuass::On(int index) {
    if (index > Count()) Corvane::ObjectExtension::Assert(false, "index is out of range");
    RequireMatrix();
    if (index < 0) {
        throw engine::OutOfRangeError("Index was outside the bounds of the array: cell " +
                                      std::to_string(index + 1));
    }
    SetBit(index, Count());
}

namespace {

// Swaps bits a and b of the bitset v.
inline void SwapBits(uint64_t* v, int qa, int sa, int qb, int sb) {
    const uint64_t differ = ((v[qa] >> sa) ^ (v[qb] >> sb)) & 1u;
    v[qa] ^= differ << sa;
    v[qb] ^= differ << sb;
}

// The elimination on fewer than 64 unknowns, row by row: `rows` holds n rows of one word
// each, the right-hand side in bit n. A swap is a swap of two words and every row's update
// a masked XOR, so the loop over the rows has no data-dependent branch.
void EliminateRows(uint64_t* rows, int n) {
    for (int i = 0; i < n; ++i) {
        // Pivot search; with no 1 at or below row i the last equation row stands in.
        int j = i;
        while (((rows[j] >> i) & 1u) == 0) {
            if (++j > n - 1) {
                j = n - 1;
                break;
            }
        }
        const uint64_t pivot = rows[j];
        rows[j] = rows[i];
        // Every row with a 1 in column i gets row i added; row i itself is put back after.
        for (int k = 0; k < n; ++k) rows[k] ^= pivot & (uint64_t{0} - ((rows[k] >> i) & 1u));
        rows[i] = pivot;
    }
}

// The elimination on `n` coefficient columns of w words each (kWords > 0 fixes w at compile
// time, 0 takes `words`), followed by the right-hand side. `occupied` holds, per group of
// kGroup columns, a bitset of the rows that may have a 1 in one of them; `scratch` w words.
//
// A column left of i is never read again once step i begins (the pivot search and the
// choice of rows read column i only, the answer reads the right-hand side), so step i
// updates the columns right of i and the right-hand side only; those end exactly as the
// row-by-row procedure leaves them.
template <int kWords>
void EliminateColumns(uint64_t* datas, uint64_t* occupied, int n, int words, uint64_t* scratch) {
    constexpr int kGroup = XModelGuass::kGroup;
    const int w = kWords > 0 ? kWords : words;
    uint64_t local[kWords > 0 ? kWords : 1];
    uint64_t* target = kWords > 0 ? local : scratch;
    const int groups = (n + kGroup - 1) / kGroup;
    uint64_t* rhs = datas + static_cast<size_t>(n) * static_cast<size_t>(w);
    auto column = [&](int c) { return datas + static_cast<size_t>(c) * static_cast<size_t>(w); };
    auto group = [&](int g) { return occupied + static_cast<size_t>(g) * static_cast<size_t>(w); };

    for (int c = 0; c < n; ++c) {
        uint64_t* o = group(c / kGroup);
        for (int q = 0; q < w; ++q) o[q] |= column(c)[q];
    }

    for (int i = 0; i < n; ++i) {
        const int qi = i >> 6;
        const int si = i & 63;
        const uint64_t bit = uint64_t{1} << si;
        uint64_t* pivotColumn = column(i);

        // Pivot search: the first row at or below i with a 1 in column i; with none, the
        // last equation row stands in. The spare row never has a coefficient.
        int j = n - 1;
        uint64_t word = pivotColumn[qi] & (~uint64_t{0} << si);
        for (int q = qi;;) {
            if (word != 0) {
                j = q * 64 + __builtin_ctzll(word);
                break;
            }
            if (++q == w) break;
            word = pivotColumn[q];
        }

        // Swap rows i and j: in column i, the right-hand side, the occupancy, and the
        // columns right of i where either row may have a 1.
        const int firstGroup = (i + 1) / kGroup;
        if (j != i) {
            const int qj = j >> 6;
            const int sj = j & 63;
            SwapBits(pivotColumn, qi, si, qj, sj);
            SwapBits(rhs, qi, si, qj, sj);
            for (int g = firstGroup; g < groups; ++g) {
                uint64_t* o = group(g);
                if ((((o[qi] >> si) | (o[qj] >> sj)) & 1u) == 0) continue;
                SwapBits(o, qi, si, qj, sj);
                const int end = std::min(g * kGroup + kGroup, n);
                for (int c = std::max(g * kGroup, i + 1); c < end; ++c) {
                    SwapBits(column(c), qi, si, qj, sj);
                }
            }
        }

        // The rows that get row i added: every other row with a 1 in column i. Row i has
        // a 0 there when no pivot was found, and those rows keep their 1.
        for (int q = 0; q < w; ++q) target[q] = pivotColumn[q];
        target[qi] &= ~bit;

        const uint64_t rhsMask = uint64_t{0} - ((rhs[qi] >> si) & 1u);
        for (int q = 0; q < w; ++q) rhs[q] ^= target[q] & rhsMask;

        for (int g = firstGroup; g < groups; ++g) {
            uint64_t* o = group(g);
            if ((o[qi] & bit) == 0) continue;
            const int first = std::max(g * kGroup, i + 1);
            const int end = std::min(g * kGroup + kGroup, n);
            uint32_t row = 0;  // row i's bits in this group's columns from `first` on
            for (int c = first; c < end; ++c) {
                row |= static_cast<uint32_t>((column(c)[qi] >> si) & 1u) << (c - first);
            }
            if (row == 0) {
                // Row i has nothing left here; the group's other columns are behind us.
                o[qi] &= ~bit;
                continue;
            }
            for (int q = 0; q < w; ++q) o[q] |= target[q];
            for (; row != 0; row &= row - 1) {
                uint64_t* c = column(first + __builtin_ctz(row));
                for (int q = 0; q < w; ++q) c[q] ^= target[q];
            }
        }
    }
}

}  // namespace

void XModelGuass::Eliminate() {
    const int n = Count();
    uint64_t* datas = m_datas.data();
    if (m_words == 1) {
        // The coefficient block is symmetric, so column r as built is row r; the right-hand
        // side moves into bit n for the elimination and back after it.
        uint64_t rows[64];
        uint64_t& rhs = datas[n];
        for (int r = 0; r < n; ++r) rows[r] = datas[r] | (((rhs >> r) & 1u) << n);
        EliminateRows(rows, n);
        rhs &= uint64_t{1} << n;  // the spare row's, never read
        for (int r = 0; r < n; ++r) rhs |= ((rows[r] >> n) & 1u) << r;
        return;
    }
    const int groups = (n + kGroup - 1) / kGroup;
    m_occupied.assign(static_cast<size_t>(groups) * static_cast<size_t>(m_words), 0);
    uint64_t* occupied = m_occupied.data();
    switch (m_words) {
        case 2: return EliminateColumns<2>(datas, occupied, n, 2, nullptr);
        case 3: return EliminateColumns<3>(datas, occupied, n, 3, nullptr);
        case 4: return EliminateColumns<4>(datas, occupied, n, 4, nullptr);
        case 5: return EliminateColumns<5>(datas, occupied, n, 5, nullptr);
        case 6: return EliminateColumns<6>(datas, occupied, n, 6, nullptr);
        case 7: return EliminateColumns<7>(datas, occupied, n, 7, nullptr);
        case 8: return EliminateColumns<8>(datas, occupied, n, 8, nullptr);
        default: {
            std::vector<uint64_t> scratch(static_cast<size_t>(m_words));
            return EliminateColumns<0>(datas, occupied, n, m_words, scratch.data());
        }
    }
}

std::vector<int> XModelGuass::Result() {
    RequireMatrix();
    const int n = Count();
    const uint64_t* rhs = &m_datas[Offset(n)];
    int count = 0;
    for (int q = 0; q < m_words; ++q) {
        const uint64_t equations = q == n >> 6 ? rhs[q] & ((uint64_t{1} << (n & 63)) - 1) : rhs[q];
        count += __builtin_popcountll(equations);
    }
    std::vector<int> result;
    result.reserve(static_cast<size_t>(count));
    for (int j = 0; j < n; ++j) {
        const bool set = (rhs[j >> 6] >> (j & 63)) & 1u;
        m_ans[static_cast<size_t>(j)] = set;
        if (set) result.push_back(j + 1);
    }
    return result;
}

void XModelGuass::RequireMatrix() const {
    // Col and Row have public setters; a matrix of another size must not be read.
    const int n = Count();
    if (n < 0 || m_words != n / 64 + 1 || m_datas.size() != Offset(n + 1)) {
        throw engine::NullReferenceError("the solver holds no matrix for a board of " +
                                         std::to_string(m_col) + " x " + std::to_string(m_row) +
                                         " cells; Init builds one");
    }
}
