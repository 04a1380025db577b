/*
 * Judges a catalogue's text line by line and collects a message for each rule broken, rather than
 * stopping at the first. Lines splits the text and keeps file line numbers, and Check takes each
 * line through parsing, board size, lit cells, repetition and solving. A failure that would make
 * the later steps meaningless ends that level with a continue; the others are reported and the
 * level goes on. Check also refills the members behind LevelCount and ManyAnswers, so those
 * describe its latest run.
 */
#include "LevelChecker.h"

#include <algorithm>
#include <exception>
#include <set>

#include "BoardSpace.h"
#include "game/model/XLevelGenerator.h"
#include "game/model/XLevelInfo.h"
#include "game/model/XModelGuass.h"

// Blank lines are dropped but still counted: "a\r\n\nb" gives {1, "a"} and {3, "b"}. The flush
// lambda sees start and number by reference, so it has to run before they move on to the next
// line.
std::vector<LevelChecker::Line> LevelChecker::Lines(std::string_view text) {
    std::vector<Line> lines;
    int number = 1;
    size_t start = 0;
    size_t i = 0;
    auto flush = [&](size_t end) {
        if (end > start) lines.push_back({number, std::string(text.substr(start, end - start))});
    };
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            flush(i);
            // Steps over the CR here and the LF below, so that a CR LF pair advances the line
            // number once.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++i;
            ++number;
            start = i;
            continue;
        }
        ++i;
    }
    flush(text.size());
    return lines;
}

std::vector<LevelChecker::Problem> LevelChecker::Check(std::string_view text) {
    std::vector<Problem> problems;
    const auto lines = Lines(text);
    m_levels = static_cast<int>(lines.size());
    m_manyAnswers.clear();
    if (lines.size() < 2) {
        problems.push_back({lines.empty() ? 1 : lines.back().number, static_cast<int>(lines.size()),
                            "the catalogue needs the tutorial board and at least one regular level"});
    }
    // One solver and one set of boards serve the whole catalogue; the set has to outlive the loop
    // body for repeats to be noticed.
    XModelGuass solver;
    std::set<std::string> seen;
    for (size_t id = 0; id < lines.size(); ++id) {
        const Line& line = lines[id];
        const int levelId = static_cast<int>(id);
        auto report = [&](std::string message) {
            problems.push_back({line.number, levelId, std::move(message)});
        };
        XLevelInfo level;
        try {
            level.Parse(line.text);
        } catch (const std::exception& e) {
            report(std::string("does not parse: ") + e.what());
            continue;
        }
        const int col = level.Col();
        const int row = level.Row();
        if (levelId == 0 && (col != 3 || row != 3)) report("level 0 must be the 3 x 3 tutorial board");
        if (col < 2 || row < 2) {
            report("the board must be at least 2 x 2");
            continue;
        }
        // The product is widened before multiplying because two large int sides could overflow;
        // past this check col * row is small enough for plain int.
        if (static_cast<long long>(col) * row > XModelGuass::kMaxCells) {
            report("the board is too large for the solver");
            continue;
        }
        const int n = col * row;
        std::vector<int> cells = level.MapStatus();
        std::sort(cells.begin(), cells.end());
        if (std::adjacent_find(cells.begin(), cells.end()) != cells.end()) {
            report("a lit cell is listed twice");
        }
        if (cells.front() < 1 || cells.back() > n) {
            report("a lit cell lies outside the board (1 to " + std::to_string(n) + ")");
            continue;
        }
        // Once reported, duplicates are removed, so that the tutorial comparison, the key and the
        // solvability test work on a sorted set of cells.
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        if (levelId == 0 &&
            !std::equal(cells.begin(), cells.end(), std::begin(XLevelGenerator::kTutorialCells),
                        std::end(XLevelGenerator::kTutorialCells))) {
            report("level 0 must light cells 2, 4, 5, 6, 8, which the tutorial's centre click clears");
        }
        // The tutorial board's key is "3x3:2,4,5,6,8,". The commas keep cells 1,12 apart from
        // 11,2, and the size keeps a 2 x 3 board apart from a 3 x 2 one.
        std::string key = std::to_string(col) + "x" + std::to_string(row) + ":";
        for (int c : cells) key += std::to_string(c) + ",";
        if (!seen.insert(key).second) report("the same board as an earlier level");

        const std::vector<int> answer = solver.Work(col, row, level.MapStatus());
        if (answer.empty()) {
            report("the solver's answer is empty");
            continue;
        }
        const BoardSpace space(col, row);
        const BoardSpace::Bits clicks = space.FromCells(answer);
        // Clicks are their own inverse over GF(2): if they light exactly the start's cells on a
        // dark board, the same clicks put the start out.
        if (space.Press(clicks) != space.FromCells(cells)) {
            report("the start cannot be cleared");
            continue;
        }
        // At nullity 30 a solvable start already has 2^30, or 1,073,741,824, solutions.
        if (space.Nullity() > 30) {
            report("too many solutions to prove the answer shortest");
            continue;
        }
        const int shortest = space.MinimalWeight(clicks);
        if (XBoardAnswers answers = XBoardAnswers::Of(col, row, cells); answers.AnswerCount() > 1) {
            m_manyAnswers.emplace_back(levelId, std::move(answers));
        }
        if (shortest < static_cast<int>(answer.size())) {
            report("the solver's answer has " + std::to_string(answer.size()) + " clicks but " +
                   std::to_string(shortest) + " suffice");
        }
    }
    return problems;
}
