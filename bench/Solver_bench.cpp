// The hint solver on 5 x 5, 10 x 10 and 20 x 20 boards, against its limit (a precomputed
// map of lit cells to answer, applied as a product over bitsets), the same elimination on
// a plain boolean matrix (built at -O3, where the compiler vectorises it) and, where
// Debian's libm4ri-dev is installed, M4RI's mzd_echelonize on the same augmented system.
// M4RI is only ever linked into this benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "PlainElimination.h"
#include "game/model/XModelGuass.h"

#ifdef UNLIT_HAVE_M4RI
#include <m4ri/m4ri.h>
#endif

namespace {

// A fixed start for each size, made by clicking random cells of a dark board, so that it
// can be cleared (on dependent boards an unsolvable start has no answer M4RI could match).
std::vector<int> Start(int size) {
    std::mt19937 random(static_cast<unsigned>(size));
    const int n = size * size;
    std::vector<bool> lit(static_cast<size_t>(n));
    auto flip = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < size && y < size) {
            lit[static_cast<size_t>(x * size + y)] = !lit[static_cast<size_t>(x * size + y)];
        }
    };
    for (int k = 0; k < n; ++k) {
        if (!(random() & 1u)) continue;
        const int x = k / size, y = k % size;
        flip(x, y);
        flip(x - 1, y);
        flip(x + 1, y);
        flip(x, y - 1);
        flip(x, y + 1);
    }
    std::vector<int> cells;
    for (int k = 0; k < n; ++k) {
        if (lit[static_cast<size_t>(k)]) cells.push_back(k + 1);
    }
    return cells;
}

// The solver's procedure on n + 1 rows of n + 1 booleans, one bool per coefficient.
using reference::PlainElimination;

void BM_SolverPacked(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const auto lit = Start(size);
    XModelGuass solver;
    for (auto _ : state) benchmark::DoNotOptimize(solver.Work(size, size, lit));
}

void BM_SolverBoolean(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const auto lit = Start(size);
    XModelGuass solver;
    if (PlainElimination(size, size, lit) != solver.Work(size, size, lit)) {
        state.SkipWithError("the boolean form disagrees with the solver");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(PlainElimination(size, size, lit));
}

// The floor of any solver: the answer of every single lit cell known beforehand, as
// bitsets, and a query the XOR of those of the lit cells, read out as cell numbers.
void BM_SolverInverseLimit(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const int n = size * size;
    const auto lit = Start(size);
    const size_t words = static_cast<size_t>(n) / 64 + 1;
    std::vector<uint64_t> inverse(static_cast<size_t>(n) * words);
    XModelGuass solver;
    for (int j = 0; j < n; ++j) {
        for (int c : solver.Work(size, size, {j + 1})) {
            inverse[static_cast<size_t>(j) * words + static_cast<size_t>((c - 1) / 64)] |= uint64_t{1}
                                                                                           << ((c - 1) % 64);
        }
    }
    std::vector<uint64_t> answer(words);
    auto query = [&] {
        std::fill(answer.begin(), answer.end(), 0);
        for (int v : lit) {
            const uint64_t* column = &inverse[static_cast<size_t>(v - 1) * words];
            for (size_t q = 0; q < words; ++q) answer[q] ^= column[q];
        }
        std::vector<int> out;
        for (size_t q = 0; q < words; ++q) {
            for (uint64_t bits = answer[q]; bits != 0; bits &= bits - 1) {
                out.push_back(static_cast<int>(q) * 64 + __builtin_ctzll(bits) + 1);
            }
        }
        return out;
    };
    if (query() != PlainElimination(size, size, lit)) {
        state.SkipWithError("the precomputed map disagrees with the elimination");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(query());
}

BENCHMARK(BM_SolverPacked)->Arg(5)->Arg(10)->Arg(20);
BENCHMARK(BM_SolverInverseLimit)->Arg(5)->Arg(10)->Arg(20);
BENCHMARK(BM_SolverBoolean)->Arg(5)->Arg(10)->Arg(20);

#ifdef UNLIT_HAVE_M4RI
// The same augmented system [A | b], built and reduced to reduced row echelon form.
mzd_t* M4riReduce(int col, int row, const std::vector<int>& lit) {
    const int n = col * row;
    mzd_t* m = mzd_init(n, n + 1);
    for (int v : lit) mzd_write_bit(m, v - 1, n, 1);
    for (int k = 0; k < n; ++k) {
        mzd_write_bit(m, k, k, 1);
        if (k % col != 0) mzd_write_bit(m, k - 1, k, 1);
        if (k % col != col - 1) mzd_write_bit(m, k + 1, k, 1);
        if (k - col >= 0) mzd_write_bit(m, k - col, k, 1);
        if (k + col < n) mzd_write_bit(m, k + col, k, 1);
    }
    mzd_echelonize(m, 1);
    return m;
}

// The answer with every free unknown 0: the right-hand side of each pivot row.
std::vector<int> M4riAnswer(const mzd_t* m, int n) {
    std::vector<int> out;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (mzd_read_bit(m, r, c)) {
                if (mzd_read_bit(m, r, n)) out.push_back(c + 1);
                break;
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Times building and reducing the matrix; reading the answer back is left out, which
// favours M4RI.
void BM_SolverM4ri(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const auto lit = Start(size);
    mzd_t* check = M4riReduce(size, size, lit);
    XModelGuass solver;
    const bool same = M4riAnswer(check, size * size) == solver.Work(size, size, lit);
    mzd_free(check);
    if (!same) {
        state.SkipWithError("M4RI disagrees with the solver");
        return;
    }
    for (auto _ : state) {
        mzd_t* m = M4riReduce(size, size, lit);
        benchmark::DoNotOptimize(m);
        mzd_free(m);
    }
}
BENCHMARK(BM_SolverM4ri)->Arg(5)->Arg(10)->Arg(20);
#endif

}  // namespace
