/*
 * Turns a date, or a size and index, into a seed, and the seed into a board with its par. The same
 * input repeats the same draws, so nothing has to be stored to get a board back. The text helpers
 * build the stars and the shared line from a finished result.
 */
#include "game/model/XDailyPuzzle.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Format.h"
#include "game/model/XBoardAnswers.h"

namespace {

// Monday to Sunday: the board grows and the shortest answer grows longer.
constexpr std::array<XLevelGenerator::Plan, 7> kWeek{{
    {4, 4, 4},
    {5, 5, 5},
    {5, 5, 7},
    {6, 6, 8},
    {6, 6, 10},
    {7, 7, 12},
    {8, 8, 14},
}};

// The two salts differ in their top 16 bits, so daily and free seeds stay apart while the rest of
// the seed fits in the lower 48.
constexpr uint64_t kDailySalt = 0xDA11'0000'0000'0000ULL;
constexpr uint64_t kFreeSalt = 0xF4EE'0000'0000'0000ULL;

// Writes name;col,row;cells, for example "free-3-0;3,3;2,4,5,6,8", the text an XLevelInfo is built
// from.
std::string Line(const std::string& name, int col, int row, const std::vector<int>& cells) {
    std::string s = name + ";" + std::to_string(col) + "," + std::to_string(row) + ";";
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(cells[i]);
    }
    return s;
}

// The fewest taps over every answer of a start.
int ShortestOf(int col, int row, const std::vector<int>& lit) {
    return XBoardAnswers::Of(col, row, lit).ShortestSteps();
}

}  // namespace

XLevelGenerator::Plan XDailyPuzzle::PlanFor(const XDate& date) noexcept {
    return kWeek[static_cast<size_t>(date.Weekday())];
}

uint64_t XDailyPuzzle::SeedFor(const XDate& date) noexcept {
    return kDailySalt ^ static_cast<uint64_t>(date.DayNumber());
}

XDailyPuzzle::Board XDailyPuzzle::BoardFor(const XDate& date) {
    const XLevelGenerator::Plan plan = PlanFor(date);
    XLevelGenerator::Random random(SeedFor(date));
    const std::string name = "daily-" + date.ToString();
    if (const auto lit = XLevelGenerator::FindStart(random, plan.col, plan.row, plan.clicks)) {
        // FindStart only returns a start whose shortest answer is exactly plan.clicks, so that is
        // the par.
        return {XLevelInfo(Line(name, plan.col, plan.row, *lit)), plan.clicks};
    }
    // Never met on the calendar's dates (a test walks a year of them); still a proved board.
    std::vector<int> lit;
    while (lit.empty()) lit = XLevelGenerator::RandomStart(random, plan.col, plan.row, plan.clicks);
    // These clicks were not checked, so a shorter answer may exist and the par is computed.
    return {XLevelInfo(Line(name, plan.col, plan.row, lit)), ShortestOf(plan.col, plan.row, lit)};
}

XDailyPuzzle::Board XDailyPuzzle::FreeBoard(int size, int index) {
    // The size sits above bit 32. Casting the index to 32 bits first keeps a negative one from
    // spreading its sign over the size.
    XLevelGenerator::Random random(kFreeSalt ^ (static_cast<uint64_t>(size) << 32) ^
                                   static_cast<uint32_t>(index));
    const int n = size * size;
    // From a few taps on a small board to about a third of a large one.
    const int fewest = std::max(2, n / 6);
    // Size 5 has 25 cells, so the draw is from 4 to 8 clicks.
    const int most = std::max(fewest + 1, n / 3);
    std::vector<int> lit;
    // Clicks can cancel out and leave a dark board, which would be no puzzle; the next draw
    // continues the same random sequence.
    while (lit.empty()) {
        lit = XLevelGenerator::RandomStart(random, size, size, fewest + random.Below(most - fewest + 1));
    }
    return {XLevelInfo(Line("free-" + std::to_string(size) + "-" + std::to_string(index), size, size, lit)),
            ShortestOf(size, size, lit)};
}

std::string XDailyPuzzle::StarText(int stars, std::string_view full, std::string_view empty) {
    std::string text;
    // Always three glyphs: a count below 0 shows none full, one above 3 shows all full.
    for (int i = 0; i < 3; ++i) text += i < stars ? full : empty;
    return text;
}

std::string XDailyPuzzle::ShareLine(std::string_view pattern, const XDate& date, int steps, int par,
                                    const std::string& stars) {
    const engine::Values values = ShareValues(date, steps, par, stars);
    return engine::Format(pattern, values);
}

engine::Values XDailyPuzzle::ShareValues(const XDate& date, int steps, int par, const std::string& stars) {
    // The order is fixed by the pattern's placeholders {0} to {3}.
    return {engine::Value(date.ToString()), engine::Value(steps), engine::Value(par), engine::Value(stars)};
}
