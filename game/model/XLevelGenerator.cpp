/*
 * Produces level text from a seed and a plan of sizes and solution lengths. Generate takes the
 * plan entries in order and asks FindStart for each; FindStart draws boards with RandomStart until
 * one passes every check. One Random runs through the whole job, so the result depends on the
 * order of the draws: changing an early entry can change all the levels after it.
 */
#include "game/model/XLevelGenerator.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "game/model/XBoardAnswers.h"
#include "game/model/XGameClick.h"
#include "game/model/XModelGuass.h"

namespace {

// Ends in a newline because Generate joins the lines into one text.
std::string Line(const std::string& name, int col, int row, const std::vector<int>& cells) {
    std::string s = name + ";" + std::to_string(col) + "," + std::to_string(row) + ";";
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(cells[i]);
    }
    return s + "\n";
}

}  // namespace

// Gives twelve themes of ten levels each, 120 entries in play order. Generate's numbering counts
// on ten per theme.
std::vector<XLevelGenerator::Plan> XLevelGenerator::DefaultPlan() {
    // Sizes are width x height. Within a theme the solutions grow; each theme starts a
    // little above where the one before it began, on a larger board.
    struct Theme {
        std::vector<std::pair<int, int>> sizes;  // one per level
        int firstClicks;
        int lastClicks;
    };
    const std::vector<Theme> themes = {
        {{{3, 3}, {3, 3}, {3, 3}, {3, 3}, {4, 3}, {3, 4}, {4, 3}, {3, 4}, {4, 4}, {4, 4}}, 1, 4},
        {{{4, 4}, {4, 4}, {5, 4}, {5, 4}, {4, 5}, {5, 4}, {4, 5}, {5, 4}, {5, 5}, {5, 5}}, 3, 6},
        {{{5, 5}, {5, 5}, {6, 5}, {5, 6}, {6, 5}, {5, 6}, {6, 5}, {5, 6}, {6, 6}, {6, 6}}, 4, 8},
        {{{6, 6}, {6, 6}, {7, 6}, {6, 7}, {7, 6}, {6, 7}, {7, 6}, {6, 7}, {7, 7}, {7, 7}}, 5, 9},
        {{{7, 7}, {7, 7}, {8, 7}, {7, 8}, {8, 7}, {7, 8}, {8, 7}, {7, 8}, {8, 8}, {8, 8}}, 6, 11},
        {{{8, 8}, {8, 8}, {8, 8}, {8, 8}, {9, 8}, {8, 9}, {9, 8}, {8, 9}, {9, 8}, {8, 9}}, 7, 12},
        {{{8, 8}, {9, 8}, {8, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}}, 8, 13},
        {{{9, 9}, {9, 9}, {10, 9}, {9, 10}, {10, 9}, {9, 10}, {10, 9}, {9, 10}, {10, 9}, {9, 10}}, 9, 14},
        {{{10, 9}, {9, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}},
         10,
         16},
        {{{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}},
         11,
         18},
        {{{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}},
         13,
         20},
        {{{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}},
         15,
         22},
    };
    std::vector<Plan> plan;
    for (const Theme& t : themes) {
        const int count = static_cast<int>(t.sizes.size());
        for (int i = 0; i < count; ++i) {
            // Spreads the clicks evenly from first to last, rounding down: the first theme, 1 to
            // 4, gives 1 for levels 1 to 3, 2 for levels 4 to 6, 3 for levels 7 to 9 and 4 for
            // level 10. A theme needs at least two sizes, or the divisor is 0.
            const int clicks = t.firstClicks + (t.lastClicks - t.firstClicks) * i / (count - 1);
            plan.push_back(
                {t.sizes[static_cast<size_t>(i)].first, t.sizes[static_cast<size_t>(i)].second, clicks});
        }
    }
    return plan;
}

std::string XLevelGenerator::Generate(uint64_t seed, const std::vector<Plan>& plan) {
    Random random(seed);
    std::string text =
        Line("0", 3, 3, std::vector<int>(std::begin(kTutorialCells), std::end(kTutorialCells)));
    // The size is part of the key because the same cell numbers form another picture on another
    // width.
    std::set<std::vector<int>> seen;  // col, row, then the lit cells
    // Reserves the cross that one click on the centre of a 3 x 3 board lights, so no generated
    // level repeats it.
    seen.insert({3, 3, 2, 4, 5, 6, 8});
    int levelId = 0;
    for (const Plan& p : plan) {
        ++levelId;
        if (p.col < 2 || p.row < 2 || p.clicks < 1 || p.clicks > p.col * p.row) {
            throw std::runtime_error("level " + std::to_string(levelId) + ": impossible plan");
        }
        bool found = false;
        const auto lit = FindStart(random, p.col, p.row, p.clicks, [&](const std::vector<int>& start) {
            std::vector<int> key = {p.col, p.row};
            key.insert(key.end(), start.begin(), start.end());
            // False for a start already used, which makes FindStart go on drawing. The cells
            // arrive sorted, so equal boards have equal keys.
            return seen.insert(key).second;
        });
        if (lit) {
            // Level 10 becomes 1-10 and level 11 becomes 2-1.
            const int theme = (levelId - 1) / 10 + 1;
            const int inTheme = (levelId - 1) % 10 + 1;
            text += Line(std::to_string(theme) + "-" + std::to_string(inTheme), p.col, p.row, *lit);
            found = true;
        }
        if (!found) {
            // One level that cannot be found fails the whole run, so the caller never receives a
            // text with a gap in it.
            throw std::runtime_error("level " + std::to_string(levelId) + ": no start found for " +
                                     std::to_string(p.col) + " x " + std::to_string(p.row) +
                                     " with a shortest solution of " + std::to_string(p.clicks));
        }
    }
    return text;
}

std::optional<std::vector<int>> XLevelGenerator::FindStart(
    Random& random, int col, int row, int clicks, const std::function<bool(const std::vector<int>&)>& accept,
    int attempts) {
    XModelGuass solver;
    // Also guards RandomStart, which cannot draw more distinct clicks than there are cells.
    if (col < 1 || row < 1 || clicks < 1 || clicks > col * row) return std::nullopt;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::vector<int> lit = RandomStart(random, col, row, clicks);
        // Different clicks can cancel: on a board 2 wide and 1 high, clicking both cells leaves it
        // dark.
        if (lit.empty()) continue;
        // The list the solver returns must have the planned length too, not just the shortest
        // answer.
        if (static_cast<int>(solver.Work(col, row, lit).size()) != clicks) continue;
        // The drawn clicks are one answer, but a shorter one may exist. An unknown shortest gives
        // -1, which never equals clicks, so such a board is rejected.
        if (XBoardAnswers::Of(col, row, lit).ShortestSteps() != clicks) continue;
        // Asked last, because Generate's callback records the start as used; a board turned down
        // by an earlier check must not be recorded.
        if (accept && !accept(lit)) continue;
        return lit;
    }
    return std::nullopt;
}

std::vector<int> XLevelGenerator::RandomStart(Random& random, int col, int row, int clicks) {
    // Random distinct clicks on a dark board give a start that they clear.
    const int n = col * row;
    std::vector<int> cells(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) cells[static_cast<size_t>(i)] = i + 1;
    for (int i = 0; i < clicks; ++i) {
        // A shuffle that stops after the first `clicks` places. Each swap draws from the cells not
        // yet taken, so no cell is clicked twice.
        std::swap(cells[static_cast<size_t>(i)], cells[static_cast<size_t>(i + random.Below(n - i))]);
    }
    std::vector<int> lit;
    for (int i = 0; i < clicks; ++i) {
        const int c = cells[static_cast<size_t>(i)] - 1;
        // The row index goes first, then the column: cell 6 on a board 4 wide has c = 5, so row 1
        // and column 1. The order of the clicks does not affect which cells end up lit.
        XGameClick::Toggle(lit, XGameClick::SwitchedCells(row, col, c / col, c % col));
    }
    // Toggling leaves the cells in the order they were switched; sorting gives each board one
    // form, which Generate's duplicate check relies on.
    std::sort(lit.begin(), lit.end());
    return lit;
}
