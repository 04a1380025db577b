/*
 * Checks the solver that turns a board size and its lit cells into the cells to click. Fixed
 * answers pin small boards, and a plain elimination kept as a reference checks random ones. Later
 * tests share the solver's kept maps between solvers and threads, then click the answers to see
 * the board go dark. One solver is used for many sizes in a row, so anything left over from the
 * last board would show. The random seeds are fixed, so a failure repeats.
 */
#include "game/model/XModelGuass.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <numeric>
#include <random>
#include <thread>

#include "bench/PlainElimination.h"
#include "engine/core/Errors.h"

namespace {

std::vector<int> AllCells(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 1);
    return v;
}

// One board with the answer expected for it. The name becomes part of the test's name, so it has
// to be unique and made of letters, digits and underscores.
struct SolveCase {
    const char* name;
    int col;
    int row;
    std::vector<int> lit;
    std::vector<int> answer;
    friend void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }
};

class SolverTable : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolverTable, GivesTheAnswerOfTheElimination) {
    const SolveCase& c = GetParam();
    XModelGuass solver;
    EXPECT_EQ(solver.Work(c.col, c.row, c.lit), c.answer);
    EXPECT_EQ(solver.Col(), c.col);
    EXPECT_EQ(solver.Row(), c.row);
}

// In the 2 x 2 example, clicks on 1, 2 and 3 switch cell 1 three times and each other cell twice,
// leaving just cell 1 changed. On 1 x 2 either click switches both cells, so one lit cell cannot
// be cleared: the solver still returns an answer there, and the table pins which. A cell listed
// twice counts once and does not cancel out.
INSTANTIATE_TEST_SUITE_P(
    Boards, SolverTable,
    ::testing::Values(
        SolveCase{"AllLit3x3", 3, 3, AllCells(9), {1, 3, 5, 7, 9}},
        SolveCase{"Centre3x3", 3, 3, {5}, {2, 4, 5, 6, 8}},
        SolveCase{"Corner3x3", 3, 3, {1}, {1, 3, 6, 7, 8}},
        SolveCase{"TwoWideThreeHigh", 2, 3, AllCells(6), {1, 2, 3, 4}},
        SolveCase{"AllLit4x4", 4, 4, AllCells(16), {1, 2, 3, 4, 5, 8, 9, 10, 11, 12}},
        SolveCase{"AllLit5x5", 5, 5, AllCells(25), {2, 3, 5, 7, 8, 9, 13, 14, 15, 16, 17, 19, 20, 21, 22}},
        SolveCase{"WorkedExample2x2", 2, 2, {1}, {1, 2, 3}}, SolveCase{"NoPivotBothLit", 1, 2, {1, 2}, {1}},
        SolveCase{"NoPivotTopLit", 1, 2, {1}, {2}}, SolveCase{"Dark", 3, 3, {}, {}},
        SolveCase{"ListedTwice", 3, 3, {5, 5}, {2, 4, 5, 6, 8}},
        // One past the last cell lands in the spare row, which is never read.
        SolveCase{"SpareRowIgnored", 3, 3, {5, 10}, {2, 4, 5, 6, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

// On 3 x 3, cells 1 to 9 are the board and 10 is the spare row, so 11 is the first number too
// high. Numbers below 1 fail with a different error type.
TEST(XModelGuass, RejectsCellsOutsideTheMatrix) {
    XModelGuass solver;
    try {
        (void)solver.Work(3, 3, {11});
        FAIL() << "no error";
    } catch (const engine::AssertionError& e) { EXPECT_STREQ(e.what(), "index is out of range"); }
    EXPECT_THROW((void)solver.Work(3, 3, {0}), engine::OutOfRangeError);
    EXPECT_THROW((void)solver.Work(3, 3, {-4}), engine::OutOfRangeError);
}

TEST(XModelGuass, ResultBeforeAnyBoardIsAnError) {
    XModelGuass solver;
    EXPECT_THROW((void)solver.Result(), engine::NullReferenceError);
    (void)solver.Work(2, 2, {1});
    // Changing the size after Work leaves the old matrix behind, so Result refuses instead of
    // reading it with the wrong dimensions.
    solver.SetCol(5);  // the matrix is for 2 x 2
    EXPECT_THROW((void)solver.Result(), engine::NullReferenceError);
}

using reference::PlainElimination;

TEST(XModelGuass, AgreesWithThePlainEliminationUpTo20x20) {
    std::mt19937 random(7);
    XModelGuass solver;
    for (int col = 1; col <= 20; ++col) {
        // Up to 6 columns each row count is tried, beyond that every third (1, 4, 7 and so on),
        // which keeps the slow reference affordable.
        for (int row = 1; row <= 20; row += (col <= 6 ? 1 : 3)) {
            const int n = col * row;
            std::vector<int> lit;
            for (int c = 1; c <= n; ++c) {
                if (random() % 2) lit.push_back(c);
            }
            ASSERT_EQ(solver.Work(col, row, lit), PlainElimination(col, row, lit)) << col << " x " << row;
        }
    }
    // A size asked for again is answered from its kept map, by this solver and any other.
    for (const auto& [col, row] : {std::pair{5, 5}, std::pair{4, 4}, std::pair{2, 3}, std::pair{1, 2},
                                   std::pair{20, 20}, std::pair{19, 19}, std::pair{9, 7}}) {
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<int> lit;
            // The bool adds one in the last pass: for 5 x 5 the loop then runs to 26, one past the
            // board.
            for (int c = 1; c <= col * row + (pass == 2); ++c) {  // one pass with the spare row
                if (random() % 2) lit.push_back(c);
            }
            // A new solver for each pass, so its agreement does not rest on anything held by the
            // solver used so far.
            XModelGuass other;
            const auto expected = PlainElimination(col, row, lit);
            ASSERT_EQ(solver.Work(col, row, lit), expected) << col << " x " << row << " pass " << pass;
            ASSERT_EQ(other.Work(col, row, lit), expected) << col << " x " << row << " pass " << pass;
        }
    }
    // Where the solver changes form (63 / 64 cells, 7, 8 and 9 words a column), and larger
    // boards, as the tool may ask.
    for (const auto& [col, row] :
         {std::pair{9, 7}, std::pair{8, 8}, std::pair{1, 64}, std::pair{63, 1}, std::pair{21, 21},
          std::pair{22, 22}, std::pair{32, 16}, std::pair{23, 29}}) {
        std::vector<int> lit;
        for (int c = 1; c <= col * row; ++c) {
            if (random() % 3 == 0) lit.push_back(c);
        }
        // The sizes sit around multiples of 64: 9 x 7 has 63 cells and 8 x 8 has 64, 21 x 21 = 441
        // needs 7 words of 64 bits, and 22 x 22 = 484 needs 8.
        ASSERT_EQ(solver.Work(col, row, lit), PlainElimination(col, row, lit)) << col << " x " << row;
        // Asked twice so that both the first solve of a size and a repeated one are compared.
        ASSERT_EQ(solver.Work(col, row, lit), PlainElimination(col, row, lit)) << col << " x " << row;
    }
}

// Solvers on several threads share the kept maps; more sizes than are kept, so that maps
// are built, dropped and built again while others read them.
TEST(XModelGuass, SolversOnSeveralThreadsAgree) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the browser build has no threads";
#endif
    struct Board {
        int col, row;
        std::vector<int> lit, answer;
    };
    std::mt19937 random(13);
    std::vector<Board> boards;
    for (int size = 2; size <= 19; ++size) {
        // Eighteen sizes, some square and some not: 2 x 4, 3 x 3, 4 x 5, 5 x 7 and so on.
        Board b{size, size + size % 3, {}, {}};
        for (int c = 1; c <= b.col * b.row; ++c) {
            if (random() % 2) b.lit.push_back(c);
        }
        // The expected answers are worked out before any thread starts, so the threads only read
        // `boards` and need no lock for it.
        b.answer = PlainElimination(b.col, b.row, b.lit);
        boards.push_back(std::move(b));
    }
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            XModelGuass solver;
            for (int round = 0; round < 6; ++round) {
                for (size_t k = 0; k < boards.size(); ++k) {
                    // Each thread walks the boards with its own stride, and each round shifts the
                    // start, so the threads ask for different sizes at the same moment. Thread 1
                    // takes the even places in one round and the odd ones in the next.
                    const Board& b = boards[(k * (t + 1) + round) % boards.size()];
                    if (solver.Work(b.col, b.row, b.lit) != b.answer) ++wrong;
                }
            }
        });
    }
    // All threads must be done before the count is read and before the boards they refer to go out
    // of scope.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

// Where a board can be cleared, clicking the answer clears it.
TEST(XModelGuass, AnswerClearsEverySolvableStart) {
    std::mt19937 random(11);
    XModelGuass solver;
    for (int size = 2; size <= 20; ++size) {
        const int n = size * size;
        // A start made by clicks is solvable by construction.
        std::vector<bool> lit(static_cast<size_t>(n));
        // The click rule written out again, apart from the game's own, with cells from 0. The
        // checks on y stop a click from wrapping into another row: with size 3, cell 3 starts a
        // row, and 3 - 1 = 2 is the end of the row above.
        auto press = [&](std::vector<bool>& board, int k) {
            const int x = k / size, y = k % size;
            board[static_cast<size_t>(k)] = !board[static_cast<size_t>(k)];
            if (x > 0) board[static_cast<size_t>(k - size)] = !board[static_cast<size_t>(k - size)];
            if (x < size - 1) board[static_cast<size_t>(k + size)] = !board[static_cast<size_t>(k + size)];
            if (y > 0) board[static_cast<size_t>(k - 1)] = !board[static_cast<size_t>(k - 1)];
            if (y < size - 1) board[static_cast<size_t>(k + 1)] = !board[static_cast<size_t>(k + 1)];
        };
        for (int i = 0; i < n / 3; ++i) press(lit, static_cast<int>(random() % static_cast<unsigned>(n)));
        std::vector<int> cells;
        for (int k = 0; k < n; ++k) {
            if (lit[static_cast<size_t>(k)]) cells.push_back(k + 1);
        }
        // The answer counts from 1 and `press` from 0. The solver worked from `cells`, so changing
        // `lit` in the loop does not affect the answer being walked.
        for (int c : solver.Work(size, size, cells)) press(lit, c - 1);
        EXPECT_EQ(std::count(lit.begin(), lit.end(), true), 0) << size << " x " << size;
    }
}

}  // namespace
