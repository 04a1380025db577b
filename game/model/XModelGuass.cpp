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
    m_ans.assign(static_cast<size_t>(n) + 1, false);
    m_datas.assign(Offset(m_words), 0);

    for (int v : mapStatus) On(v - 1);

    for (int k = 0; k < n; ++k) {
        const int y = k % m_col;
        SetBit(k, k);
        if (y != 0) SetBit(k - 1, k);
        if (y != m_col - 1) SetBit(k + 1, k);
        if (k - m_col >= 0) SetBit(k - m_col, k);
        if (k + m_col < n) SetBit(k + m_col, k);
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

// a[r] bit c becomes a[c] bit r.
void Transpose64(uint64_t a[64]) {
    uint64_t m = 0x00000000FFFFFFFFULL;
    for (int j = 32; j != 0; j >>= 1, m ^= m << j) {
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const uint64_t t = ((a[k] >> j) ^ a[k | j]) & m;
            a[k] ^= t << j;
            a[k | j] ^= t;
        }
    }
}

// rows[0 .. n) (64 bits each) into 64 bitsets over the rows, `stride` words apart.
void ToBitsets(const uint64_t* rows, int n, uint64_t* bitsets, int stride) {
    uint64_t chunk[64];
    for (int q = 0; q * 64 < n; ++q) {
        const int count = std::min(64, n - q * 64);
        std::copy(rows + q * 64, rows + q * 64 + count, chunk);
        std::fill(chunk + count, chunk + 64, 0);
        Transpose64(chunk);
        for (int c = 0; c < 64; ++c) bitsets[c * stride + q] = chunk[c];
    }
}

// The inverse of ToBitsets.
void FromBitsets(const uint64_t* bitsets, int stride, int n, uint64_t* rows) {
    uint64_t chunk[64];
    for (int q = 0; q * 64 < n; ++q) {
        for (int c = 0; c < 64; ++c) chunk[c] = bitsets[c * stride + q];
        Transpose64(chunk);
        std::copy(chunk, chunk + std::min(64, n - q * 64), rows + q * 64);
    }
}

bool Test(const uint64_t* set, int k) { return (set[k >> 6] >> (k & 63)) & 1u; }

// Swaps bits i and j of `count` bitsets `stride` words apart.
inline void SwapBits(uint64_t* sets, int count, int stride, int i, int j) {
    const int qi = i >> 6, si = i & 63, qj = j >> 6, sj = j & 63;
    for (int c = 0; c < count; ++c, sets += stride) {
        const uint64_t differ = ((sets[qi] >> si) ^ (sets[qj] >> sj)) & 1u;
        sets[qi] ^= differ << si;
        sets[qj] ^= differ << sj;
    }
}

}  // namespace

void XModelGuass::Eliminate() {
    const int n = Count();
    const int stride = (n + 63) / 64;  // words of a bitset over the rows
    m_origin.resize(static_cast<size_t>(n));
    m_added.resize(static_cast<size_t>(n));
    // Within a block, the block's word is handled as 64 bitsets over the rows, one per bit
    // position: "every row with a 1 in column i gets row i added" is then one bitset XOR
    // per position where row i has a 1, instead of a test of every row.
    m_columns.assign(static_cast<size_t>(64 * stride), 0);
    m_sources.assign(static_cast<size_t>(64 * stride), 0);
    for (int block = 0; block * 64 < n; ++block) {
        uint64_t* b = &m_datas[Offset(block)];  // this block's word of every row
        uint64_t* columns = m_columns.data();   // columns[c * stride ...]: rows with bit c set
        uint64_t* sources = m_sources.data();   // sources[t * stride ...]: rows given pivot t
        ToBitsets(b, n, columns, stride);
        std::fill(m_sources.begin(), m_sources.end(), 0);
        for (int r = 0; r < n; ++r) m_origin[static_cast<size_t>(r)] = r;

        const int first = block * 64;
        const int steps = std::min(64, n - first);
        // Bit positions of this word that are columns of the matrix (the right-hand side
        // included); the others stay 0.
        const int positions = std::min(64, n + 1 - first);
        for (int t = 0; t < steps; ++t) {
            const int i = first + t;
            uint64_t* column = columns + t * stride;
            // Pivot search: the first row at or below i with a 1 in column i; with none,
            // the last equation row stands in.
            int j = n - 1;
            for (int q = i >> 6; q < stride; ++q) {
                uint64_t word = column[q];
                if (q == (i >> 6)) word &= ~uint64_t{0} << (i & 63);
                if (word != 0) {
                    j = q * 64 + __builtin_ctzll(word);
                    break;
                }
            }
            if (j != i) {
                SwapBits(columns, positions, stride, i, j);
                SwapBits(sources, t, stride, i, j);
                std::swap(m_origin[static_cast<size_t>(i)], m_origin[static_cast<size_t>(j)]);
            }
            uint64_t pivotAdded = 0;
            for (int s = 0; s < t; ++s) {
                pivotAdded |= static_cast<uint64_t>(Test(sources + s * stride, i)) << s;
            }
            m_sourceOrigin[t] = m_origin[static_cast<size_t>(i)];
            m_sourceAdded[t] = pivotAdded;
            // The rows that get row i added: those other than i with a 1 in column i.
            uint64_t* target = sources + t * stride;
            std::copy(column, column + stride, target);
            target[i >> 6] &= ~(uint64_t{1} << (i & 63));
            // Row i's bits across the word, then each position where it has a 1.
            uint64_t pivotRow = 0;
            for (int c = 0; c < positions; ++c) {
                pivotRow |= static_cast<uint64_t>(Test(columns + c * stride, i)) << c;
            }
            for (; pivotRow != 0; pivotRow &= pivotRow - 1) {
                uint64_t* set = columns + __builtin_ctzll(pivotRow) * stride;
                for (int q = 0; q < stride; ++q) set[q] ^= target[q];
            }
        }
        // Only the last block's word holds a column read later: the right-hand side.
        if (block == m_words - 1) FromBitsets(columns, stride, n, b);
        if (block + 1 == m_words) break;
        FromBitsets(sources, stride, n, m_added.data());
        for (int word = block + 1; word < m_words; ++word) ApplyBlock(word, steps);
    }
}

void XModelGuass::ApplyBlock(int word, int sources) {
    const int n = Count();
    uint64_t* c = &m_datas[Offset(word)];
    m_scratch.assign(c, c + n);  // the word as the block found it
    const uint64_t* before = m_scratch.data();
    // tables[g][x]: this word of the sum of the pivot rows 8g + k for the bits k of x.
    uint64_t tables[8][256];
    uint64_t pivots[64] = {};
    const int groups = (sources + 7) / 8;
    for (int g = 0; g < groups; ++g) {
        for (int t = g * 8; t < std::min(sources, g * 8 + 8); ++t) {
            // Pivot row t as it was at its step: its origin plus the pivot rows added to
            // it, all of them from earlier steps.
            const uint64_t added = m_sourceAdded[t];
            uint64_t v = before[m_sourceOrigin[t]];
            for (int h = 0; h < g; ++h) v ^= tables[h][(added >> (8 * h)) & 0xFF];
            for (int s = g * 8; s < t; ++s) v ^= pivots[s] & (uint64_t{0} - ((added >> s) & 1u));
            pivots[t] = v;
        }
        // All 256 sums from those of the low and of the high four pivot rows.
        const uint64_t* v = pivots + g * 8;
        uint64_t low[16];
        uint64_t high[16];
        low[0] = high[0] = 0;
        for (int x = 1; x < 16; ++x) {
            const int bit = __builtin_ctz(static_cast<unsigned>(x));
            low[x] = low[x & (x - 1)] ^ v[bit];
            high[x] = high[x & (x - 1)] ^ v[4 + bit];
        }
        uint64_t* table = tables[g];
        for (int h = 0; h < 16; ++h) {
            for (int l = 0; l < 16; ++l) table[h * 16 + l] = high[h] ^ low[l];
        }
    }
    if (groups == 8) {  // a whole block: the loop unrolled
        for (int p = 0; p < n; ++p) {
            const uint64_t a = m_added[static_cast<size_t>(p)];
            c[p] = before[m_origin[static_cast<size_t>(p)]] ^ tables[0][a & 0xFF] ^
                   tables[1][(a >> 8) & 0xFF] ^ tables[2][(a >> 16) & 0xFF] ^
                   tables[3][(a >> 24) & 0xFF] ^ tables[4][(a >> 32) & 0xFF] ^
                   tables[5][(a >> 40) & 0xFF] ^ tables[6][(a >> 48) & 0xFF] ^ tables[7][a >> 56];
        }
        return;
    }
    for (int p = 0; p < n; ++p) {
        const uint64_t added = m_added[static_cast<size_t>(p)];
        uint64_t v = before[m_origin[static_cast<size_t>(p)]];
        for (int g = 0; g < groups; ++g) v ^= tables[g][(added >> (8 * g)) & 0xFF];
        c[p] = v;
    }
}

std::vector<int> XModelGuass::Result() {
    RequireMatrix();
    const int n = Count();
    std::vector<int> result;
    for (int j = 0; j < n; ++j) {
        m_ans[static_cast<size_t>(j)] = Bit(j, n);
        if (m_ans[static_cast<size_t>(j)]) result.push_back(j + 1);
    }
    return result;
}

void XModelGuass::RequireMatrix() const {
    // Col and Row have public setters; a matrix of another size must not be read.
    const int n = Count();
    if (n < 0 || m_words != n / 64 + 1 || m_datas.size() != Offset(m_words)) {
        throw engine::NullReferenceError("the solver holds no matrix for a board of " +
                                         std::to_string(m_col) + " x " + std::to_string(m_row) +
                                         " cells; Init builds one");
    }
}
