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
    m_datas.assign(static_cast<size_t>(n + 1) * static_cast<size_t>(m_words), 0);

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

void XModelGuass::Eliminate() {
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        // Pivot search; with no 1 at or below row i the last equation row stands in.
        int j = i;
        while (!Bit(j, i)) {
            ++j;
            if (j > n - 1) {
                j = n - 1;
                break;
            }
        }
        uint64_t* pivot = &m_datas[Offset(i)];
        if (j != i) std::swap_ranges(pivot, pivot + m_words, &m_datas[Offset(j)]);

        // Columns left of i are never read again, so the XOR starts at the word holding
        // column i; the columns from i on, and with them the answer, are exactly those of
        // the full-row procedure.
        const int first = i >> 6;
        const int shift = i & 63;
        for (int k = 0; k < n; ++k) {
            if (k == i) continue;
            uint64_t* target = &m_datas[Offset(k)];
            if (!((target[first] >> shift) & 1u)) continue;
            for (int w = first; w < m_words; ++w) target[w] ^= pivot[w];
        }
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
    if (n < 0 || m_words != n / 64 + 1 ||
        m_datas.size() != static_cast<size_t>(n + 1) * static_cast<size_t>(m_words)) {
        throw engine::NullReferenceError("the solver holds no matrix for a board of " +
                                         std::to_string(m_col) + " x " + std::to_string(m_row) +
                                         " cells; Init builds one");
    }
}
