// The hint solver's elimination exactly as written, on n + 1 rows of n + 1 booleans (one bool
// per coefficient): the yardstick of the solver benchmark, and the oracle the packed solver is
// tested against.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace reference {

// The cells (1-based) to click on a col x row board whose lit cells (1-based) are `lit`.
inline std::vector<int> PlainElimination(int col, int row, const std::vector<int>& lit) {
    const int n = col * row;
    const size_t w = static_cast<size_t>(n) + 1;
    std::unique_ptr<bool[]> m(new bool[w * w]());
    auto at = [&](int r, int c) -> bool& { return m[static_cast<size_t>(r) * w + static_cast<size_t>(c)]; };
    for (int v : lit) at(v - 1, n) = true;
    for (int k = 0; k < n; ++k) {
        at(k, k) = true;
        if (k % col != 0) at(k - 1, k) = true;
        if (k % col != col - 1) at(k + 1, k) = true;
        if (k - col >= 0) at(k - col, k) = true;
        if (k + col < n) at(k + col, k) = true;
    }
    for (int i = 0; i < n; ++i) {
        int j = i;
        while (!at(j, i)) {
            if (++j > n - 1) {
                j = n - 1;
                break;
            }
        }
        if (j != i) {
            for (int c = 0; c <= n; ++c) std::swap(at(i, c), at(j, c));
        }
        for (int k = 0; k < n; ++k) {
            if (k == i || !at(k, i)) continue;
            for (int c = 0; c <= n; ++c) at(k, c) = at(k, c) != at(i, c);
        }
    }
    std::vector<int> out;
    for (int r = 0; r < n; ++r) {
        if (at(r, n)) out.push_back(r + 1);
    }
    return out;
}

}  // namespace reference
