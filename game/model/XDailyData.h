// The daily puzzles solved, one entry a day, kept in a file of their own beside the progress
// record; the streaks are read from them.
#pragma once

#include <vector>

#include "framework/XStorageData.h"
#include "game/model/XCalendar.h"
#include "game/model/XDailyItem.h"

class XDailyData : public Corvane::XStorageData {
public:
    [[nodiscard]] const std::vector<XDailyItem>& Items() const noexcept { return m_items; }
    [[nodiscard]] const XDailyItem* Find(const XDate& date) const;
    // Records a solve of `date`'s puzzle; a later solve in fewer steps replaces the result.
    void Add(const XDate& date, int steps, int par, int star);

    // Days solved in a row up to `today`; a streak whose last day is yesterday still counts,
    // as today's puzzle may yet be solved.
    [[nodiscard]] int Streak(const XDate& today) const;
    // The longest run of days solved in a row.
    [[nodiscard]] int BestStreak() const;

    void Members(Corvane::XStorageMembers& members) override;

    friend bool operator==(const XDailyData& a, const XDailyData& b) { return a.m_items == b.m_items; }

private:
    // The solved days as day numbers, ascending, each once; entries that are not dates are
    // left out.
    [[nodiscard]] std::vector<long long> Days() const;

    std::vector<XDailyItem> m_items;
};
