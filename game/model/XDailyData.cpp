/*
 * Keeps the best result per day in an unordered list that Find and Add scan by date key. Both
 * streaks are worked out afresh from Days, which turns the keys into sorted day numbers, so that
 * neighbouring days differ by exactly 1.
 */
#include "game/model/XDailyData.h"

#include <algorithm>

#include "framework/XStorageMembers.h"

const XDailyItem* XDailyData::Find(const XDate& date) const {
    for (const XDailyItem& item : m_items) {
        if (item.Date() == date.Key()) return &item;
    }
    return nullptr;
}

void XDailyData::Add(const XDate& date, int steps, int par, int star) {
    for (XDailyItem& item : m_items) {
        if (item.Date() != date.Key()) continue;
        // An equal or worse solve changes nothing, and the first par is kept.
        if (steps < item.Steps()) item.SetResult(steps, star);
        return;
    }
    m_items.emplace_back(date.Key(), steps, par, star);
}

std::vector<long long> XDailyData::Days() const {
    std::vector<long long> days;
    for (const XDailyItem& item : m_items) {
        if (const auto date = XDate::FromKey(item.Date())) days.push_back(date->DayNumber());
    }
    std::sort(days.begin(), days.end());
    // A repeated day would otherwise break a run, as its difference is 0.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

int XDailyData::Streak(const XDate& today) const {
    const std::vector<long long> days = Days();
    long long day = today.DayNumber();
    // Skips days after today. With today 100 and days 97, 98, 99, 101, the step back lands on 99
    // and the streak is 3.
    auto it = std::upper_bound(days.begin(), days.end(), day);
    // Nothing solved today yet: the streak up to yesterday is still alive.
    if (it == days.begin()) return 0;
    --it;
    if (*it != day && *it != day - 1) return 0;
    day = *it;
    int streak = 0;
    for (;; --it) {
        if (*it != day) break;
        ++streak;
        --day;
        if (it == days.begin()) break;
    }
    return streak;
}

int XDailyData::BestStreak() const {
    const std::vector<long long> days = Days();
    int best = 0;
    int run = 0;
    for (size_t i = 0; i < days.size(); ++i) {
        // A gap starts a new run at 1; with no days the result stays 0.
        run = i > 0 && days[i] == days[i - 1] + 1 ? run + 1 : 1;
        best = std::max(best, run);
    }
    return best;
}

void XDailyData::Members(Corvane::XStorageMembers& members) { members.List("Items", m_items); }
