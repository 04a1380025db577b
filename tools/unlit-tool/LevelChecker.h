// Checks a level catalogue: every line parses, level 0 is the tutorial board, every board
// is at least 2 x 2 with distinct lit cells on the board, every start can be cleared with
// a non-empty answer, and the solver's answer is a shortest solution.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/model/XBoardAnswers.h"

class LevelChecker {
public:
    struct Problem {
        int line;     // 1-based line of the file
        int levelId;  // position among the non-empty lines
        std::string message;
    };
    struct Line {
        int number;  // 1-based
        std::string text;
    };

    // The non-empty lines with their line numbers; a line ends at CR, LF or CR LF.
    [[nodiscard]] static std::vector<Line> Lines(std::string_view text);

    // Every problem of the catalogue, in line order; empty when it passes.
    [[nodiscard]] std::vector<Problem> Check(std::string_view text);

    [[nodiscard]] int LevelCount() const noexcept { return m_levels; }
    // The levels of the last check with more than one answer, in order, with their answers.
    [[nodiscard]] const std::vector<std::pair<int, XBoardAnswers>>& ManyAnswers() const noexcept {
        return m_manyAnswers;
    }

private:
    int m_levels = 0;
    std::vector<std::pair<int, XBoardAnswers>> m_manyAnswers;
};
