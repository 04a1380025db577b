// What the player's statistics need beyond the progress record and the daily puzzles, kept in
// a file of their own: hints used, and the boards of free play.
#pragma once

#include "framework/XStorageData.h"

class XPlayerStats : public Corvane::XStorageData {
public:
    [[nodiscard]] int HintsUsed() const noexcept { return m_hintsUsed; }
    void AddHintUsed() noexcept { ++m_hintsUsed; }
    // Boards of free play handed out so far; the next one is made from this count.
    [[nodiscard]] int FreeBoards() const noexcept { return m_freeBoards; }
    void AddFreeBoard() noexcept { ++m_freeBoards; }
    [[nodiscard]] int FreeCleared() const noexcept { return m_freeCleared; }
    void AddFreeCleared() noexcept { ++m_freeCleared; }

    void Members(Corvane::XStorageMembers& members) override;

    friend bool operator==(const XPlayerStats& a, const XPlayerStats& b) {
        return a.m_hintsUsed == b.m_hintsUsed && a.m_freeBoards == b.m_freeBoards &&
               a.m_freeCleared == b.m_freeCleared;
    }

private:
    int m_hintsUsed = 0;
    int m_freeBoards = 0;
    int m_freeCleared = 0;
};
