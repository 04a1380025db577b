// One day's daily puzzle, solved: the date, the fewest steps it was solved in, its par and
// the stars those steps earned.
#pragma once

#include "framework/XStorageData.h"

class XDailyItem : public Corvane::XStorageData {
public:
    XDailyItem() = default;
    XDailyItem(int date, int steps, int par, int star)
        : m_date(date), m_steps(steps), m_par(par), m_star(star) {}

    [[nodiscard]] int Date() const noexcept { return m_date; }  // as XDate::Key, 20270102
    [[nodiscard]] int Steps() const noexcept { return m_steps; }
    [[nodiscard]] int Par() const noexcept { return m_par; }
    [[nodiscard]] int Star() const noexcept { return m_star; }
    void SetResult(int steps, int star) noexcept {
        m_steps = steps;
        m_star = star;
    }

    void Members(Corvane::XStorageMembers& members) override;

    friend bool operator==(const XDailyItem& a, const XDailyItem& b) {
        return a.m_date == b.m_date && a.m_steps == b.m_steps && a.m_par == b.m_par && a.m_star == b.m_star;
    }

private:
    int m_date = 0;
    int m_steps = 0;
    int m_par = 0;
    int m_star = 0;
};
