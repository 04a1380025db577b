#include "game/model/XModelGuass.h"

#include <algorithm>
#include <string>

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
    // assign keeps the capacity: repeated solves of one size allocate nothing here.
    m_ans.assign(static_cast<size_t>(n) + 1, false);
    m_datas.assign(Offset(n + 1), 0);

    for (int v : mapStatus) On(v - 1);

    for (int k = 0; k < n; ++k) {
        const int y = k % m_col;
        SetBit(k, k);
        if (y != 0) SetBit(k - 1, k);
        if (y != m_col - 1) SetBit(k + 1, k);
        if (k - m_col >= 0) SetBit(k - m_col, k);
        if (k + m_col < n) SetBit(k + m_col, k);
    }

    const int groups = (n + kGroup - 1) / kGroup;
    const size_t words = static_cast<size_t>(m_words);
    m_occupied.assign(static_cast<size_t>(groups) * words, 0);
    for (int c = 0; c < n; ++c) {
        const uint64_t* column = &m_datas[Offset(c)];
        uint64_t* group = &m_occupied[static_cast<size_t>(c / kGroup) * words];
        for (size_t q = 0; q < words; ++q) group[q] |= column[q];
    }
}

void XModelGuass::On(int index) {
    Corvane::ObjectExtension::Assert(Count() >= index, "index is out of range");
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

// The elimination on `n` coefficient columns of `words` words each, followed by the
// right-hand side; kWords > 0 fixes the word count at compile time (small boards), 0 reads
// it from `words`. `scratch` holds `words` words.
//
// A column left of i is never read again once step i begins (the pivot search and the
// choice of rows read column i only, the answer reads the right-hand side), so step i
// updates the columns right of i and the right-hand side only. Every column still to be
// read ends exactly as the row-by-row procedure leaves it.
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

        // Swap rows i and j: in columns where either may have a 1, the right-hand side,
        // the occupancy, and column i itself.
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
            uint32_t row = 0;  // row i's bits in this group's live columns, from `first`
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
    uint64_t* occupied = m_occupied.data();
    switch (m_words) {
        case 1: return EliminateColumns<1>(datas, occupied, n, 1, nullptr);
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
    std::vector<int> result;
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
