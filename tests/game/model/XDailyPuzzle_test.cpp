#include "game/model/XDailyPuzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "game/model/XBoardAnswers.h"
#include "game/model/XGameClick.h"
#include "game/model/XModelGuass.h"

namespace {

// Whether tapping `answer` on the board clears it.
bool Clears(const XLevelInfo& level, const std::vector<int>& answer) {
    std::vector<int> lit = level.MapStatus();
    for (int c : answer) {
        XGameClick::Toggle(lit, XGameClick::SwitchedCells(level.Row(), level.Col(), (c - 1) / level.Col(),
                                                          (c - 1) % level.Col()));
    }
    return lit.empty();
}

std::string BoardText(const XLevelInfo& level) {
    std::string s = std::to_string(level.Col()) + "," + std::to_string(level.Row()) + ";";
    for (size_t i = 0; i < level.MapStatus().size(); ++i) {
        if (i) s += ',';
        s += std::to_string(level.MapStatus()[i]);
    }
    return s;
}

// The boards the generator gives for these dates. The browser's suite runs this same table:
// a board that differs between the platforms fails on one of them.
struct DailyCase {
    XDate date;
    const char* board;
    int par;
};
const DailyCase kDailyBoards[] = {
    {{2027, 1, 4}, "4,4;5,6,7,8,10,11,13,14,15,16", 4},
    {{2027, 1, 5}, "5,5;1,2,4,5,6,8,9,10,11,12,13,16,17,21,22,23", 5},
    {{2027, 1, 6}, "5,5;1,2,3,6,7,8,11,13,14,17,18,19,20", 7},
    {{2027, 1, 7}, "6,6;1,3,4,7,10,11,18,19,20,22,24,25,28,30,33", 8},
    {{2027, 1, 8}, "6,6;1,2,3,5,6,9,10,13,15,16,21,22,23,26,27,30,31,33,34,35", 10},
    {{2027, 1, 9}, "7,7;1,8,9,14,15,20,21,26,28,30,31,34,36,38,41,42,43,44,45,47,48", 12},
    {{2027, 1, 10},
     "8,8;1,2,7,8,9,14,15,16,19,23,24,26,27,28,29,30,36,37,40,41,45,46,48,49,53,54,55,58,59,61,64",
     14},
    {{2024, 2, 29}, "6,6;1,3,4,7,9,14,17,20,22,25,26,27,29,31,33,35,36", 8},
    {{2026, 12, 31}, "6,6;1,3,4,7,9,10,11,15,18,20,21,22,23,25,29,32,36", 8},
    {{2030, 6, 15}, "7,7;5,6,11,14,15,16,17,18,19,21,26,27,32,33,37,38,39,40,42,44,49", 12},
};

TEST(XDailyPuzzle, GivesTheSameBoardForADateOnEveryPlatform) {
    for (const DailyCase& c : kDailyBoards) {
        const XDailyPuzzle::Board board = XDailyPuzzle::BoardFor(c.date);
        EXPECT_EQ(BoardText(board.level), c.board) << c.date.ToString();
        EXPECT_EQ(board.par, c.par) << c.date.ToString();
        // Asked again, the same: nothing but the date goes in.
        EXPECT_EQ(BoardText(XDailyPuzzle::BoardFor(c.date).level), c.board) << c.date.ToString();
    }
}

// A year of days from a month's middle: every board is solvable, its par the fewest taps over
// every answer (the null space walked), and the week harder day by day.
TEST(XDailyPuzzle, EveryDayOfAYearIsProvedSolvableWithAMinimalPar) {
    XModelGuass solver;
    XDate date{2027, 3, 15};
    for (int i = 0; i < 365; ++i, date = date.AddDays(1)) {
        const XDailyPuzzle::Board board = XDailyPuzzle::BoardFor(date);
        const XLevelInfo& level = board.level;
        ASSERT_FALSE(level.MapStatus().empty()) << date.ToString();
        ASSERT_TRUE(Clears(level, solver.Work(level.Col(), level.Row(), level.MapStatus())))
            << date.ToString();
        const XBoardAnswers answers = XBoardAnswers::Of(level.Col(), level.Row(), level.MapStatus());
        ASSERT_TRUE(answers.Solvable()) << date.ToString();
        ASSERT_TRUE(answers.ShortestKnown()) << date.ToString();
        EXPECT_TRUE(Clears(level, answers.Shortest())) << date.ToString();
        EXPECT_EQ(answers.ShortestSteps(), board.par) << date.ToString();
        const XLevelGenerator::Plan plan = XDailyPuzzle::PlanFor(date);
        EXPECT_EQ(board.par, plan.clicks) << date.ToString();
        EXPECT_EQ(level.Col(), plan.col) << date.ToString();
        if (date.Weekday() > 0) {
            const XLevelGenerator::Plan before = XDailyPuzzle::PlanFor(date.AddDays(-1));
            EXPECT_GT(plan.clicks, before.clicks) << date.ToString();
            EXPECT_GE(plan.col * plan.row, before.col * before.row) << date.ToString();
        }
    }
}

TEST(XDailyPuzzle, FreeBoardsOfEverySizeAreSolvableWithTheirShortestAnswerAsPar) {
    XModelGuass solver;
    for (int size = 3; size <= 10; ++size) {
        std::vector<std::string> seen;
        for (int index = 0; index < 12; ++index) {
            const XDailyPuzzle::Board board = XDailyPuzzle::FreeBoard(size, index);
            const XLevelInfo& level = board.level;
            ASSERT_EQ(level.Col(), size);
            ASSERT_EQ(level.Row(), size);
            ASSERT_FALSE(level.MapStatus().empty());
            ASSERT_TRUE(Clears(level, solver.Work(size, size, level.MapStatus()))) << size << " #" << index;
            const XBoardAnswers answers = XBoardAnswers::Of(size, size, level.MapStatus());
            EXPECT_TRUE(Clears(level, answers.Shortest())) << size << " #" << index;
            EXPECT_EQ(board.par, answers.ShortestSteps()) << size << " #" << index;
            EXPECT_GE(board.par, 1);
            EXPECT_EQ(BoardText(XDailyPuzzle::FreeBoard(size, index).level), BoardText(level));
            seen.push_back(BoardText(level));
        }
        std::sort(seen.begin(), seen.end());
        // Endless means new boards: a handful of repeats on 3 x 3 at most.
        EXPECT_GE(std::unique(seen.begin(), seen.end()) - seen.begin(), size == 3 ? 6 : 12) << size;
    }
}

std::string ShareText(const char* language) {
    std::ifstream in(std::string(UNLIT_SOURCE_DIR) + "/assets/il8n/" + language);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("DailyShare,", 0) == 0) return line.substr(11);
    }
    return {};
}

// What a player shares gives away nothing of the board: the date, the steps, the par and the
// stars, in every language, and the same line for two different boards with the same score.
TEST(XDailyPuzzle, TheShareLineTellsTheScoreAndNoCell) {
    const XDate monday{2027, 1, 4};
    const XDate tuesday{2027, 1, 5};
    EXPECT_EQ(XDailyPuzzle::ShareLine(ShareText("English"), monday, 6, 4, XDailyPuzzle::StarText(2)),
              "Unlit daily 2027-01-04: 6 steps, par 4 \u2605\u2605\u2606");
    for (const char* language : {"English", "Chinese", "ChineseSimplified", "ChineseTraditional"}) {
        const std::string pattern = ShareText(language);
        ASSERT_FALSE(pattern.empty()) << language;
        const std::string line = XDailyPuzzle::ShareLine(pattern, monday, 6, 4, XDailyPuzzle::StarText(2));
        // Every number in it is the date's, the steps' or the par's: no cell index.
        std::string digits;
        for (char c : line) {
            if (c >= '0' && c <= '9') digits += c;
            else if (!digits.empty() && digits.back() != ' ') digits += ' ';
        }
        while (!digits.empty() && digits.back() == ' ') digits.pop_back();
        EXPECT_EQ(digits, "2027 01 04 6 4") << language << ": " << line;
        // No grid of squares or lights either: only the three star glyphs beyond text.
        EXPECT_EQ(line.find("\u25A0"), std::string::npos);
        EXPECT_EQ(line.find("\u2B1B"), std::string::npos);
        EXPECT_EQ(line, XDailyPuzzle::ShareLine(pattern, monday, 6, 4, XDailyPuzzle::StarText(2)));
    }
    EXPECT_NE(BoardText(XDailyPuzzle::BoardFor(monday).level),
              BoardText(XDailyPuzzle::BoardFor(tuesday).level));
    EXPECT_EQ(XDailyPuzzle::StarText(3), "\u2605\u2605\u2605");
    EXPECT_EQ(XDailyPuzzle::StarText(1, "*", "."), "*..");
}

}  // namespace
