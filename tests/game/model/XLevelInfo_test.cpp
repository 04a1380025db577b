/*
 * Checks how a level line, a free first field, then "columns,rows", then the lit cells, becomes a
 * size and a cell list, and how bad lines fail. A wrong number of fields or size numbers raises
 * AssertionError with an exact text. An unreadable number, a board too large or too small, or a
 * cell off the board raises ParseError. ParseInt is also tested alone for blanks, signs and the
 * range of an int.
 */
#include "game/model/XLevelInfo.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"

namespace {

TEST(XLevelInfo, ParsesSizeAndLitCellsInWrittenOrder) {
    // Columns come first, so this board is 3 wide and 2 high, and cell 6 is its last. The cells
    // are not sorted: 6 stays ahead of 1.
    const XLevelInfo level("x;3,2;6,1");
    EXPECT_EQ(level.Col(), 3);
    EXPECT_EQ(level.Row(), 2);
    EXPECT_EQ(level.MapStatus(), (std::vector<int>{6, 1}));
}

TEST(XLevelInfo, IgnoresTheFirstFieldAndBlanksAroundNumbers) {
    // Passes only if equality leaves the first field out of the comparison.
    EXPECT_EQ(XLevelInfo("a;3 , 3;\t1, +5 "), XLevelInfo(";3,3;1,5"));
    EXPECT_EQ(XLevelInfo("anything at all;4,2;8"), XLevelInfo("1-1;4,2;8"));
}

TEST(XLevelInfo, ParseReplacesTheCellList) {
    XLevelInfo level("x;3,3;1,2");
    level.Parse("y;2,2;4");
    // Were the new cells appended, this would read 1, 2, 4.
    EXPECT_EQ(level.MapStatus(), (std::vector<int>{4}));
}

struct BadLine {
    const char* line;
    const char* message;  // exact for assertions; empty for a parse error
    // gtest picks this up to show the line itself in a failure rather than the raw bytes of the
    // struct.
    friend void PrintTo(const BadLine& c, std::ostream* os) { *os << '"' << c.line << '"'; }
};

class XLevelInfoErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(XLevelInfoErrors, FailWithTheirMessage) {
    const BadLine& c = GetParam();
    if (*c.message) {
        try {
            XLevelInfo level(c.line);
            FAIL() << "parsed " << c.line;
        } catch (const engine::AssertionError& e) { EXPECT_STREQ(e.what(), c.message); }
    } else {
        EXPECT_THROW(XLevelInfo{c.line}, engine::ParseError) << c.line;
    }
}

// The trailing semicolon in "x;3,3;1;" makes a fourth field, so it fails as a whole line. "x;3,3;"
// has its three fields but an empty number in the last, so it fails in the number parse instead.
INSTANTIATE_TEST_SUITE_P(
    Lines, XLevelInfoErrors,
    ::testing::Values(BadLine{"x;3,3", "info is error : x;3,3"},
                      BadLine{"x;3,3;1;", "info is error : x;3,3;1;"}, BadLine{"   ", "info is error :    "},
                      BadLine{"", "info is error : "}, BadLine{"x;3;5", "size is erro"},
                      BadLine{"x;3,3,3;5", "size is erro"}, BadLine{"x;3,3;", ""}, BadLine{"x;3,3;1,,2", ""},
                      BadLine{"x;3,3;1,a", ""}, BadLine{"x;3,3;5.0", ""}, BadLine{"x;,3;5", ""},
                      BadLine{"x;3,3;- 5", ""}, BadLine{"x;3,3;++5", ""}, BadLine{"x;3,3;2147483648", ""},
                      BadLine{"x;3,3;99999999999999999999", ""}));

// A declared size is checked before anything is made of it: a board the game could not
// build or solve in a moment, or a cell off the board, is refused with what was wrong.
TEST(XLevelInfo, BoardsAndCellsOutsideWhatTheGameCanPlayAreRefused) {
    // The limit holds for each side, not for the area: 33 x 2 has just 66 cells and is still
    // refused. The messages here are fragments, looked up inside the full text.
    const std::pair<const char*, const char*> cases[] = {
        {"x;1000,1000;1", "The board 1000 x 1000 is outside 1 x 1 to 32 x 32"},
        {"x;2147483647,2147483647;1", "The board 2147483647 x 2147483647 is outside"},
        {"x;33,2;1", "The board 33 x 2 is outside"},
        {"x;0,3;1", "The board 0 x 3 is outside"},
        {"x;3,-3;1", "The board 3 x -3 is outside"},
        {"x;3,2;7", "The cell 7 is not on the 3 x 2 board"},
        {"x;3,3;0", "The cell 0 is not on the 3 x 3 board"},
        {"x;3,3;1,-4", "The cell -4 is not on the 3 x 3 board"},
    };
    for (const auto& [line, message] : cases) {
        try {
            (void)XLevelInfo(line);
            ADD_FAILURE() << "parsed " << line;
        } catch (const engine::ParseError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(line), std::string::npos) << "names the line: " << e.what();
        }
    }
    // Both ends of the range are allowed, and 32 x 32 = 1024 is the number of the last cell.
    EXPECT_EQ(XLevelInfo("x;32,32;1024").MapStatus(), (std::vector<int>{1024}));
    EXPECT_EQ(XLevelInfo("x;1,1;1").Col(), 1);
}

TEST(XLevelInfo, ParseIntReadsAsTheStandardParse) {
    EXPECT_EQ(XLevelInfo::ParseInt("42"), 42);
    EXPECT_EQ(XLevelInfo::ParseInt(" \t-7\t "), -7);
    EXPECT_EQ(XLevelInfo::ParseInt("+0"), 0);
    EXPECT_EQ(XLevelInfo::ParseInt("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 alone does not fit an int.
    EXPECT_EQ(XLevelInfo::ParseInt("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(XLevelInfo::ParseInt("007"), 7);
    for (const char* bad : {"", " ", "+", "-", "1 2", "0x10", "2147483648", "-2147483649", "1e3"}) {
        EXPECT_THROW((void)XLevelInfo::ParseInt(bad), engine::ParseError) << '"' << bad << '"';
    }
}

}  // namespace
