// Everything the flip equations say about a board's answers at once: whether it can be
// cleared, how many answers there are and a shortest one. Two answers differ by a pattern
// of clicks that switches nothing (a vector of the size's null space), so every answer is
// one answer plus such a pattern; the shortest is found by walking them all, which is cheap
// because the null space of a board is at most as large as its smaller side allows.
#pragma once

#include <cstdint>
#include <vector>

class XBoardAnswers {
public:
    // The answers of the board `col` wide and `row` high whose lit cells are `lit`
    // (1-based cell indices, in any order; a cell listed twice counts once). A size
    // outside 0 to XModelGuass::kMaxCells cells, or a cell outside the board, raises an
    // OutOfRangeError.
    [[nodiscard]] static XBoardAnswers Of(int col, int row, const std::vector<int>& lit);
    // The dimension of the null space of the size's flip equations: the patterns of
    // clicks that switch nothing number 2 to this power.
    [[nodiscard]] static int NullityOf(int col, int row);

    // Beyond this nullity the shortest answer is not searched for: Shortest stays empty
    // and ShortestKnown false. Every board of ten cells a side or less has a nullity of
    // ten at most.
    static constexpr int kMaxSearchNullity = 20;

    [[nodiscard]] int Col() const noexcept { return m_col; }
    [[nodiscard]] int Row() const noexcept { return m_row; }
    // The board can be cleared (a dark board can: by no click at all).
    [[nodiscard]] bool Solvable() const noexcept { return m_solvable; }
    // The size's nullity, also for a board that cannot be cleared.
    [[nodiscard]] int Nullity() const noexcept { return m_nullity; }
    // 0 when the board cannot be cleared, else 2 to the nullity; UINT64_MAX stands for
    // 2^64 and more.
    [[nodiscard]] uint64_t AnswerCount() const noexcept;
    // A shortest answer was found: the board can be cleared and its nullity is at most
    // kMaxSearchNullity.
    [[nodiscard]] bool ShortestKnown() const noexcept { return m_shortestKnown; }
    // The cells of a shortest answer, 1-based and ascending; of all the shortest answers,
    // the one first in that order (compared cell by cell). Empty for a dark board and
    // when not known.
    [[nodiscard]] const std::vector<int>& Shortest() const noexcept { return m_shortest; }
    // The length of Shortest, or -1 when it is not known.
    [[nodiscard]] int ShortestSteps() const noexcept {
        return m_shortestKnown ? static_cast<int>(m_shortest.size()) : -1;
    }

private:
    int m_col = 0;
    int m_row = 0;
    bool m_solvable = false;
    int m_nullity = 0;
    bool m_shortestKnown = false;
    std::vector<int> m_shortest;
};
