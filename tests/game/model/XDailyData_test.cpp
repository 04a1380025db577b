/*
 * Checks the results kept per day and the calendar arithmetic under them. Today's date is passed
 * in by each case, so nothing depends on the real clock. The streak cases use dates whose
 * neighbours are easy to get wrong, and the XDate test covers the day numbers, parsing and keys on
 * their own.
 */
#include "game/model/XDailyData.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/model/XCalendar.h"

namespace {

// Every day gets the same result, since streaks depend on the dates alone. Days are added in the
// order listed, repeats included.
XDailyData Solved(const std::vector<XDate>& days) {
    XDailyData data;
    for (const XDate& d : days) data.Add(d, 9, 7, 2);
    return data;
}

// Streaks run across the ends of months and years, and a leap day, as over any other day.
TEST(XDailyData, StreaksRunAcrossTheEndsOfMonths) {
    struct Case {
        const char* what;
        std::vector<XDate> solved;
        XDate today;
        // Counted back from today, or from yesterday while today is unsolved: January 30 and 31
        // give 2 on February 1 but 0 on February 2.
        int streak;
        // The longest run anywhere, whatever today is: January 1 to 3 give 3 even when the current
        // streak is 1.
        int best;
    };
    const Case cases[] = {
        {"January into February", {{2027, 1, 30}, {2027, 1, 31}, {2027, 2, 1}}, {2027, 2, 1}, 3, 3},
        {"alive until today is solved", {{2027, 1, 30}, {2027, 1, 31}}, {2027, 2, 1}, 2, 2},
        {"broken by a missed day", {{2027, 1, 30}, {2027, 1, 31}}, {2027, 2, 2}, 0, 2},
        {"a thirty-day month",
         {{2027, 4, 29}, {2027, 4, 30}, {2027, 5, 1}, {2027, 5, 2}},
         {2027, 5, 2},
         4,
         4},
        {"no April 31", {{2027, 4, 30}, {2027, 5, 2}}, {2027, 5, 2}, 1, 1},
        {"a leap February", {{2028, 2, 28}, {2028, 2, 29}, {2028, 3, 1}}, {2028, 3, 1}, 3, 3},
        {"February without a leap day", {{2027, 2, 27}, {2027, 2, 28}, {2027, 3, 1}}, {2027, 3, 1}, 3, 3},
        {"over the new year", {{2026, 12, 30}, {2026, 12, 31}, {2027, 1, 1}}, {2027, 1, 1}, 3, 3},
        {"best is the longest run",
         {{2027, 1, 1}, {2027, 1, 2}, {2027, 1, 3}, {2027, 1, 10}},
         {2027, 1, 11},
         1,
         3},
        {"in any order, repeated",
         {{2027, 3, 2}, {2027, 2, 28}, {2027, 3, 1}, {2027, 3, 1}},
         {2027, 3, 2},
         3,
         3},
        {"nothing solved", {}, {2027, 3, 2}, 0, 0},
        {"a day in the future does not count for today", {{2027, 3, 5}}, {2027, 3, 2}, 0, 1},
    };
    for (const Case& c : cases) {
        const XDailyData data = Solved(c.solved);
        EXPECT_EQ(data.Streak(c.today), c.streak) << c.what;
        EXPECT_EQ(data.BestStreak(), c.best) << c.what;
    }
}

TEST(XDailyData, ASolveInFewerStepsReplacesTheDaysResult) {
    XDailyData data;
    const XDate day{2027, 1, 31};
    data.Add(day, 12, 7, 2);
    // 15 steps are worse than 12, so this result is dropped.
    data.Add(day, 15, 7, 1);
    ASSERT_NE(data.Find(day), nullptr);
    EXPECT_EQ(data.Find(day)->Steps(), 12);
    // Fewer steps replace the steps and the stars together, and the day keeps a single entry.
    data.Add(day, 7, 7, 3);
    EXPECT_EQ(data.Find(day)->Steps(), 7);
    EXPECT_EQ(data.Find(day)->Star(), 3);
    EXPECT_EQ(data.Items().size(), 1u);
    EXPECT_EQ(data.Find({2027, 2, 1}), nullptr);
}

TEST(XDate, CountsDaysAndWeekdaysOnTheCivilCalendar) {
    EXPECT_EQ((XDate{1970, 1, 1}).DayNumber(), 0);
    // Weekdays count from Monday as 0, so Saturday is 5.
    EXPECT_EQ((XDate{2027, 1, 2}).Weekday(), 5);  // a Saturday
    EXPECT_EQ((XDate{2027, 1, 4}).Weekday(), 0);  // a Monday
    EXPECT_EQ((XDate{2024, 2, 28}).AddDays(1), (XDate{2024, 2, 29}));
    EXPECT_EQ((XDate{2023, 2, 28}).AddDays(1), (XDate{2023, 3, 1}));
    EXPECT_EQ((XDate{2026, 12, 31}).AddDays(1), (XDate{2027, 1, 1}));
    EXPECT_EQ((XDate{2027, 1, 2}).ToString(), "2027-01-02");
    EXPECT_EQ(XDate::Parse("2027-01-02"), (XDate{2027, 1, 2}));
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-02", "20270102", "2027-0a-02", ""}) {
        EXPECT_FALSE(XDate::Parse(bad)) << bad;
    }
    // The key is the date's digits as one number, year * 10000 + month * 100 + day.
    EXPECT_EQ(XDate::FromKey(20280229), (XDate{2028, 2, 29}));
    EXPECT_FALSE(XDate::FromKey(20270229));
    XDate d{1999, 12, 25};
    // The round trip runs from December 1999 into September 2002, across February 29, 2000.
    for (int i = 0; i < 1000; ++i, d = d.AddDays(1)) ASSERT_EQ(XDate::FromDayNumber(d.DayNumber()), d);
}

}  // namespace
