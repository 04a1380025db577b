#include "game/model/XBoardAnswers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "engine/core/Errors.h"
#include "game/model/XModelGuass.h"

namespace {

std::vector<int> AllCells(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 1);
    return v;
}

std::vector<int> Cells(uint32_t bits) {
    std::vector<int> v;
    for (int i = 0; bits != 0; ++i, bits >>= 1) {
        if ((bits & 1u) != 0) v.push_back(i + 1);
    }
    return v;
}

// The cells switched by clicking the cells of `clicks` (bit i = cell i + 1).
uint32_t Switched(int col, int row, uint32_t clicks) {
    uint32_t lit = 0;
    for (int k = 0; k < col * row; ++k) {
        if (((clicks >> k) & 1u) == 0) continue;
        const int x = k % col;
        lit ^= 1u << k;
        if (x != 0) lit ^= 1u << (k - 1);
        if (x != col - 1) lit ^= 1u << (k + 1);
        if (k - col >= 0) lit ^= 1u << (k - col);
        if (k + col < col * row) lit ^= 1u << (k + col);
    }
    return lit;
}

struct NullityCase {
    int col;
    int row;
    int nullity;
};

// The known sizes of the null spaces of the square boards, and of one-row boards (a row
// of n cells has one pattern that switches nothing when n leaves 2 over by 3).
TEST(XBoardAnswers, NullityOfKnownSizes) {
    const NullityCase cases[] = {
        {1, 1, 0},   {2, 2, 0},   {3, 3, 0},    {4, 4, 4},    {5, 5, 2},    {6, 6, 0},   {7, 7, 0},
        {8, 8, 0},   {9, 9, 8},   {10, 10, 0},  {11, 11, 6},  {12, 12, 0},  {13, 13, 0}, {14, 14, 4},
        {16, 16, 8}, {17, 17, 2}, {19, 19, 16}, {30, 30, 20}, {39, 39, 32}, {1, 2, 1},   {2, 1, 1},
        {1, 5, 1},   {1, 6, 0},   {8, 1, 1},    {0, 0, 0},
    };
    for (const NullityCase& c : cases) {
        EXPECT_EQ(XBoardAnswers::NullityOf(c.col, c.row), c.nullity) << c.col << " x " << c.row;
        const XBoardAnswers all = XBoardAnswers::Of(c.col, c.row, {});
        EXPECT_EQ(all.Nullity(), c.nullity) << c.col << " x " << c.row;
        EXPECT_EQ(all.AnswerCount(), uint64_t{1} << c.nullity) << c.col << " x " << c.row;
        EXPECT_TRUE(all.Solvable());
        EXPECT_TRUE(all.Shortest().empty());
        EXPECT_EQ(all.ShortestSteps(), c.nullity <= XBoardAnswers::kMaxSearchNullity ? 0 : -1);
    }
}

// Every board of every size up to 16 cells, against the list of all click patterns: which
// boards can be cleared, by how many patterns, and the shortest (first in cell order among
// the shortest).
TEST(XBoardAnswers, MatchesEveryClickPatternOnSmallBoards) {
    for (int col = 1; col <= 5; ++col) {
        for (int row = 1; col * row <= 16; ++row) {
            const int n = col * row;
            const uint32_t boards = uint32_t{1} << n;
            std::vector<uint32_t> count(boards, 0);
            std::vector<uint32_t> shortest(boards, 0);
            for (uint32_t clicks = 0; clicks < boards; ++clicks) {
                const uint32_t lit = Switched(col, row, clicks);
                // Counting up, a pattern of the least weight seen first is the first in cell
                // order among equals only after a comparison: bit order is reversed.
                const auto first = [](uint32_t a, uint32_t b) {
                    const uint32_t d = a ^ b;
                    return (a & d & (~d + 1)) != 0;
                };
                if (count[lit]++ == 0 || __builtin_popcount(clicks) < __builtin_popcount(shortest[lit]) ||
                    (__builtin_popcount(clicks) == __builtin_popcount(shortest[lit]) &&
                     first(clicks, shortest[lit]))) {
                    shortest[lit] = clicks;
                }
            }
            int nullity = 0;
            while ((uint32_t{1} << nullity) < count[0]) ++nullity;
            ASSERT_EQ(XBoardAnswers::NullityOf(col, row), nullity) << col << " x " << row;
            for (uint32_t lit = 0; lit < boards; ++lit) {
                const XBoardAnswers a = XBoardAnswers::Of(col, row, Cells(lit));
                ASSERT_EQ(a.AnswerCount(), count[lit]) << col << " x " << row << " board " << lit;
                ASSERT_EQ(a.Solvable(), count[lit] != 0);
                ASSERT_EQ(a.ShortestKnown(), count[lit] != 0);
                if (count[lit] != 0) {
                    ASSERT_EQ(a.Shortest(), Cells(shortest[lit])) << col << " x " << row << " board " << lit;
                } else {
                    ASSERT_TRUE(a.Shortest().empty());
                    ASSERT_EQ(a.ShortestSteps(), -1);
                }
            }
        }
    }
}

// On the level sizes: the shortest answer clears the board, is no longer than the hint
// solver's answer, and takes every cell once at most.
TEST(XBoardAnswers, ShortestClearsLargerBoardsAndBeatsTheHintSolver) {
    std::mt19937 random(7);
    XModelGuass solver;
    const int sizes[][2] = {{4, 4}, {5, 5}, {9, 9}, {10, 10}, {7, 9}, {6, 8}};
    for (const auto& size : sizes) {
        const int col = size[0];
        const int row = size[1];
        const int n = col * row;
        for (int round = 0; round < 20; ++round) {
            // A board made by clicks can always be cleared.
            std::vector<bool> lit(static_cast<size_t>(n), false);
            for (int k = 0; k < n; ++k) {
                if (random() % 3 != 0) continue;
                const int x = k % col;
                lit[static_cast<size_t>(k)] = !lit[static_cast<size_t>(k)];
                if (x != 0) lit[static_cast<size_t>(k - 1)] = !lit[static_cast<size_t>(k - 1)];
                if (x != col - 1) lit[static_cast<size_t>(k + 1)] = !lit[static_cast<size_t>(k + 1)];
                if (k - col >= 0) lit[static_cast<size_t>(k - col)] = !lit[static_cast<size_t>(k - col)];
                if (k + col < n) lit[static_cast<size_t>(k + col)] = !lit[static_cast<size_t>(k + col)];
            }
            std::vector<int> board;
            for (int k = 0; k < n; ++k) {
                if (lit[static_cast<size_t>(k)]) board.push_back(k + 1);
            }
            const XBoardAnswers a = XBoardAnswers::Of(col, row, board);
            ASSERT_TRUE(a.Solvable());
            ASSERT_TRUE(a.ShortestKnown());
            std::vector<bool> after = lit;
            int previous = 0;
            for (int cell : a.Shortest()) {
                ASSERT_GT(cell, previous);
                previous = cell;
                const int k = cell - 1;
                const int x = k % col;
                after[static_cast<size_t>(k)] = !after[static_cast<size_t>(k)];
                if (x != 0) after[static_cast<size_t>(k - 1)] = !after[static_cast<size_t>(k - 1)];
                if (x != col - 1) after[static_cast<size_t>(k + 1)] = !after[static_cast<size_t>(k + 1)];
                if (k - col >= 0) after[static_cast<size_t>(k - col)] = !after[static_cast<size_t>(k - col)];
                if (k + col < n) after[static_cast<size_t>(k + col)] = !after[static_cast<size_t>(k + col)];
            }
            ASSERT_EQ(after, std::vector<bool>(static_cast<size_t>(n), false)) << col << " x " << row;
            ASSERT_LE(a.Shortest().size(), solver.Work(col, row, board).size());
            if (a.Nullity() == 0) { ASSERT_EQ(a.Shortest(), solver.Work(col, row, board)); }
        }
    }
}

TEST(XBoardAnswers, AllLitBoards) {
    // All 16 lit on 4 x 4: four clicks suffice (the hint solver's answer has ten).
    const XBoardAnswers four = XBoardAnswers::Of(4, 4, AllCells(16));
    EXPECT_EQ(four.AnswerCount(), 16u);
    EXPECT_EQ(four.ShortestSteps(), 4);
    // All 25 on 5 x 5 takes 15, whichever of its four answers.
    const XBoardAnswers five = XBoardAnswers::Of(5, 5, AllCells(25));
    EXPECT_EQ(five.AnswerCount(), 4u);
    EXPECT_EQ(five.ShortestSteps(), 15);
    // A cell listed twice counts once.
    EXPECT_EQ(XBoardAnswers::Of(3, 3, {5, 5}).Shortest(), (std::vector<int>{2, 4, 5, 6, 8}));
}

TEST(XBoardAnswers, UnsolvableBoardHasNoAnswer) {
    const XBoardAnswers a = XBoardAnswers::Of(1, 2, {1});
    EXPECT_FALSE(a.Solvable());
    EXPECT_EQ(a.Nullity(), 1);
    EXPECT_EQ(a.AnswerCount(), 0u);
    EXPECT_FALSE(a.ShortestKnown());
    EXPECT_EQ(a.ShortestSteps(), -1);
}

TEST(XBoardAnswers, SearchesUpToItsBound) {
    // 30 x 30 has a nullity of 20, 39 x 39 one of 32.
    const XBoardAnswers within = XBoardAnswers::Of(30, 30, {});
    EXPECT_EQ(within.Nullity(), XBoardAnswers::kMaxSearchNullity);
    EXPECT_TRUE(within.ShortestKnown());
    EXPECT_EQ(within.ShortestSteps(), 0);
    const XBoardAnswers beyond = XBoardAnswers::Of(39, 39, AllCells(39 * 39));
    EXPECT_EQ(beyond.Nullity(), 32);
    EXPECT_TRUE(beyond.Solvable());
    EXPECT_EQ(beyond.AnswerCount(), uint64_t{1} << 32);
    EXPECT_FALSE(beyond.ShortestKnown());
    EXPECT_TRUE(beyond.Shortest().empty());
    EXPECT_EQ(beyond.ShortestSteps(), -1);
}

TEST(XBoardAnswers, RefusesWhatIsNotABoard) {
    EXPECT_THROW((void)XBoardAnswers::Of(3, 3, {10}), engine::OutOfRangeError);
    EXPECT_THROW((void)XBoardAnswers::Of(3, 3, {0}), engine::OutOfRangeError);
    EXPECT_THROW((void)XBoardAnswers::Of(-1, 3, {}), engine::OutOfRangeError);
    EXPECT_THROW((void)XBoardAnswers::NullityOf(65, 64), engine::OutOfRangeError);
}

}  // namespace
