#include "game/model/XModelGuass.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "framework/ObjectExtension.h"

namespace {

// Swaps bits a and b of the bitset v.
inline void SwapBits(uint64_t* v, int qa, int sa, int qb, int sb) {
    const uint64_t differ = ((v[qa] >> sa) ^ (v[qb] >> sb)) & 1u;
    v[qa] ^= differ << sa;
    v[qb] ^= differ << sb;
}

// The elimination on a matrix held by columns, each a bitset over the rows packed 64 to a
// word (kWords > 0 fixes the words a column at compile time, 0 takes `words`): `n`
// coefficient columns, then right-hand sides up to `columns`. The pivot of a column is one
// bit scan, and "add row i to every row with a 1 in column i" one XOR into each column
// where row i has a 1. `occupied` holds, per group of kGroup columns, a bitset of the rows
// that may have a 1 in one of them, so a step only looks at the few columns row i reaches
// (the flip equations are banded); `scratch` is one column.
//
// A column left of i is never read again once step i begins (the pivot search and the
// choice of rows read column i only, the answer reads the right-hand sides), so step i
// updates the columns right of i only; those end exactly as the row-by-row procedure
// leaves them.
template <int kWords>
void EliminateColumns(uint64_t* datas, uint64_t* occupied, int n, int columns, int words, uint64_t* scratch) {
    constexpr int kGroup = XModelGuass::kGroup;
    const int w = kWords > 0 ? kWords : words;
    uint64_t local[kWords > 0 ? kWords : 1];
    uint64_t* target = kWords > 0 ? local : scratch;
    const int groups = (columns + kGroup - 1) / kGroup;
    auto column = [&](int c) { return datas + static_cast<size_t>(c) * static_cast<size_t>(w); };
    auto group = [&](int g) { return occupied + static_cast<size_t>(g) * static_cast<size_t>(w); };

    for (int c = 0; c < columns; ++c) {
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

        // Swap rows i and j: in column i, the occupancy, and the columns right of i where
        // either row may have a 1.
        const int firstGroup = (i + 1) / kGroup;
        if (j != i) {
            const int qj = j >> 6;
            const int sj = j & 63;
            SwapBits(pivotColumn, qi, si, qj, sj);
            for (int g = firstGroup; g < groups; ++g) {
                uint64_t* o = group(g);
                if ((((o[qi] >> si) | (o[qj] >> sj)) & 1u) == 0) continue;
                SwapBits(o, qi, si, qj, sj);
                const int end = std::min(g * kGroup + kGroup, columns);
                for (int c = std::max(g * kGroup, i + 1); c < end; ++c) {
                    SwapBits(column(c), qi, si, qj, sj);
                }
            }
        }

        // The rows that get row i added: every other row with a 1 in column i. Row i has
        // a 0 there when no pivot was found, and those rows keep their 1.
        for (int q = 0; q < w; ++q) target[q] = pivotColumn[q];
        target[qi] &= ~bit;

        for (int g = firstGroup; g < groups; ++g) {
            uint64_t* o = group(g);
            if ((o[qi] & bit) == 0) continue;
            const int first = std::max(g * kGroup, i + 1);
            const int end = std::min(g * kGroup + kGroup, columns);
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

// The board's augmented matrix by columns, `words` words each: the n coefficient columns
// (column k holds the equations that clicking cell k + 1 switches: k and its neighbours),
// then `rhsColumns` right-hand sides, left empty.
std::vector<uint64_t> Coefficients(int col, int row, int words, int rhsColumns) {
    const int n = col * row;
    std::vector<uint64_t> datas(static_cast<size_t>(n + rhsColumns) * static_cast<size_t>(words));
    auto set = [&](int r, int c) {
        datas[static_cast<size_t>(c) * static_cast<size_t>(words) + static_cast<size_t>(r >> 6)] |=
            uint64_t{1} << (r & 63);
    };
    for (int k = 0, x = 0; k < n; ++k, x = (x + 1 == col ? 0 : x + 1)) {
        set(k, k);
        if (x != 0) set(k - 1, k);
        if (x != col - 1) set(k + 1, k);
        if (k - col >= 0) set(k - col, k);
        if (k + col < n) set(k + col, k);
    }
    return datas;
}

void EliminateMatrix(std::vector<uint64_t>& datas, int n, int columns, int words) {
    constexpr int kGroup = XModelGuass::kGroup;
    const int groups = (columns + kGroup - 1) / kGroup;
    std::vector<uint64_t> occupied(static_cast<size_t>(groups) * static_cast<size_t>(words));
    uint64_t* d = datas.data();
    uint64_t* o = occupied.data();
    switch (words) {
        case 1: return EliminateColumns<1>(d, o, n, columns, 1, nullptr);
        case 2: return EliminateColumns<2>(d, o, n, columns, 2, nullptr);
        case 3: return EliminateColumns<3>(d, o, n, columns, 3, nullptr);
        case 4: return EliminateColumns<4>(d, o, n, columns, 4, nullptr);
        case 5: return EliminateColumns<5>(d, o, n, columns, 5, nullptr);
        case 6: return EliminateColumns<6>(d, o, n, columns, 6, nullptr);
        case 7: return EliminateColumns<7>(d, o, n, columns, 7, nullptr);
        case 8: return EliminateColumns<8>(d, o, n, columns, 8, nullptr);
        default: {
            std::vector<uint64_t> scratch(static_cast<size_t>(words));
            return EliminateColumns<0>(d, o, n, columns, words, scratch.data());
        }
    }
}

// The map of one size: the elimination run beside n unit right-hand sides, one per cell.
std::shared_ptr<const XModelGuass::Reduction> BuildReduction(int col, int row, int words) {
    const int n = col * row;
    std::vector<uint64_t> datas = Coefficients(col, row, words, n);
    const size_t first = static_cast<size_t>(n) * static_cast<size_t>(words);
    for (int j = 0; j < n; ++j) {
        datas[first + static_cast<size_t>(j) * static_cast<size_t>(words) + static_cast<size_t>(j >> 6)] |=
            uint64_t{1} << (j & 63);
    }
    EliminateMatrix(datas, n, 2 * n, words);
    auto reduction = std::make_shared<XModelGuass::Reduction>();
    reduction->col = col;
    reduction->row = row;
    reduction->words = words;
    reduction->columns.assign(datas.begin() + static_cast<std::ptrdiff_t>(first), datas.end());
    return reduction;
}

// The maps of the sizes solved lately, shared by every solver and thread. A map costs
// about as much as a few eliminations on boards of 64 cells and more (some twenty at
// 64 x 64), so there it is built the second time the size is asked for, and a single
// solve of a large board costs no more than one elimination; under 64 cells it takes a
// few microseconds and is built at once. Bounded in sizes and in bytes, the least
// recently used size leaving first.
class ReductionCache {
public:
    static ReductionCache& Instance() {
        static ReductionCache cache;
        return cache;
    }

    // The map of the size, or null when a board of 64 cells or more is asked for the first
    // time.
    std::shared_ptr<const XModelGuass::Reduction> Find(int col, int row, int words) {
        {
            std::lock_guard lock(m_mutex);
            auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) { return e.col == col && e.row == row; });
            if (it != m_entries.end()) {
                m_entries.splice(m_entries.begin(), m_entries, it);
                if (it->reduction) return it->reduction;
            } else if (words > 1) {
                m_entries.push_front({col, row, nullptr});
                Trim();
                return nullptr;
            }
        }
        // Built outside the lock; two threads may both build it, and either result serves.
        auto reduction = BuildReduction(col, row, words);
        std::lock_guard lock(m_mutex);
        auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [&](const Entry& e) { return e.col == col && e.row == row; });
        if (it == m_entries.end()) {
            m_entries.push_front({col, row, reduction});
        } else if (!it->reduction) {
            it->reduction = reduction;
        }
        Trim();
        return reduction;
    }

    static constexpr size_t kMaxSizes = 16;
    // Eight maps of the largest board.
    static constexpr size_t kMaxBytes = size_t{16} << 20;

private:
    struct Entry {
        int col;
        int row;
        std::shared_ptr<const XModelGuass::Reduction> reduction;
    };

    void Trim() {
        auto bytes = [](const Entry& e) {
            return e.reduction ? e.reduction->columns.size() * sizeof(uint64_t) : size_t{0};
        };
        size_t total = 0;
        for (const Entry& e : m_entries) total += bytes(e);
        // The front entry, just used, always stays.
        while (m_entries.size() > 1 && (m_entries.size() > kMaxSizes || total > kMaxBytes)) {
            total -= bytes(m_entries.back());
            m_entries.pop_back();
        }
    }

    std::mutex m_mutex;
    std::list<Entry> m_entries;  // most recently used first
};

}  // namespace

std::vector<int> XModelGuass::Work(int col, int row, const std::vector<int>& mapStatus) {
    Init(col, row, mapStatus);
    Eliminate();
    return Result();
}

void XModelGuass::Init(int col, int row, const std::vector<int>& mapStatus) {
    const long long cells = static_cast<long long>(col) * row;
    if (col < 0 || row < 0 || cells > kMaxCells) {
        throw engine::OutOfRangeError("board " + std::to_string(col) + " x " + std::to_string(row) +
                                      " is outside what the solver takes (0 to " + std::to_string(kMaxCells) +
                                      " cells)");
    }
    m_col = col;
    m_row = row;
    m_cells = Count();
    m_words = m_cells / 64 + 1;
    // assign keeps the capacity: repeated solves allocate nothing here.
    m_ans.assign(static_cast<size_t>(m_cells) + 1, false);
    m_rhs.assign(static_cast<size_t>(m_words), 0);
    for (int v : mapStatus) On(v - 1);
}

void XModelGuass::On(int index) {
    if (index > Count()) Corvane::ObjectExtension::Assert(false, "index is out of range");
    RequireMatrix();
    if (index < 0) {
        throw engine::OutOfRangeError("Index was outside the bounds of the array: cell " +
                                      std::to_string(index + 1));
    }
    m_rhs[static_cast<size_t>(index >> 6)] |= uint64_t{1} << (index & 63);
}

void XModelGuass::Eliminate() {
    const int n = m_cells;
    if (n == 0) return;
    if (!m_reduction || m_reduction->col != m_col || m_reduction->row != m_row) {
        m_reduction = ReductionCache::Instance().Find(m_col, m_row, m_words);
    }
    if (!m_reduction) {
        // First sight of this size: one elimination with the board's own right-hand side.
        std::vector<uint64_t> datas = Coefficients(m_col, m_row, m_words, 1);
        std::copy(m_rhs.begin(), m_rhs.end(), datas.begin() + static_cast<std::ptrdiff_t>(n) * m_words);
        EliminateMatrix(datas, n, n + 1, m_words);
        std::copy(datas.end() - m_words, datas.end(), m_rhs.begin());
        return;
    }
    // The answer is the XOR of the map's columns of the lit cells; the spare row's bit,
    // never read, stays as it was.
    const int w = m_words;
    const uint64_t* columns = m_reduction->columns.data();
    uint64_t answer[kMaxCells / 64 + 1];
    std::fill_n(answer, w, 0);
    answer[n >> 6] = m_rhs[static_cast<size_t>(n >> 6)] & (uint64_t{1} << (n & 63));
    for (int q = 0; q < w; ++q) {
        uint64_t lit = m_rhs[static_cast<size_t>(q)];
        if (q == n >> 6) lit &= (uint64_t{1} << (n & 63)) - 1;
        for (; lit != 0; lit &= lit - 1) {
            const uint64_t* c = columns + static_cast<size_t>(q * 64 + __builtin_ctzll(lit)) * w;
            for (int k = 0; k < w; ++k) answer[k] ^= c[k];
        }
    }
    std::copy(answer, answer + w, m_rhs.begin());
}

std::vector<int> XModelGuass::Result() {
    RequireMatrix();
    const int n = m_cells;
    const uint64_t* rhs = m_rhs.data();
    int count = 0;
    for (int q = 0; q < m_words; ++q) {
        const uint64_t equations = q == n >> 6 ? rhs[q] & ((uint64_t{1} << (n & 63)) - 1) : rhs[q];
        count += __builtin_popcountll(equations);
    }
    std::vector<int> result;
    result.reserve(static_cast<size_t>(count));
    std::fill(m_ans.begin(), m_ans.end(), false);
    for (int q = 0; q < m_words; ++q) {
        uint64_t equations = q == n >> 6 ? rhs[q] & ((uint64_t{1} << (n & 63)) - 1) : rhs[q];
        for (; equations != 0; equations &= equations - 1) {
            const int j = q * 64 + __builtin_ctzll(equations);
            m_ans[static_cast<size_t>(j)] = true;
            result.push_back(j + 1);
        }
    }
    return result;
}

void XModelGuass::RequireMatrix() const {
    // Col and Row have public setters; a system of another size must not be read.
    if (m_cells < 0 || m_cells != Count()) {
        throw engine::NullReferenceError("the solver holds no matrix for a board of " +
                                         std::to_string(m_col) + " x " + std::to_string(m_row) +
                                         " cells; Init builds one");
    }
}

bool XModelGuass::Clears(int col, int row, const std::vector<int>& lit, const std::vector<int>& clicks) {
    const int n = col * row;
    std::vector<char> on(static_cast<size_t>(std::max(n, 0)), 0);
    for (int c : lit) {
        if (c >= 1 && c <= n) on[static_cast<size_t>(c - 1)] = 1;
    }
    for (int c : clicks) {
        if (c < 1 || c > n) return false;
        const int x = (c - 1) / col, y = (c - 1) % col;
        constexpr int kAround[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& d : kAround) {
            const int nx = x + d[0], ny = y + d[1];
            if (nx >= 0 && nx < row && ny >= 0 && ny < col) on[static_cast<size_t>(nx * col + ny)] ^= 1;
        }
    }
    return std::find(on.begin(), on.end(), 1) == on.end();
}
