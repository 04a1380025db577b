// Calendar days for the daily puzzle: a civil date, the days between two of them, the day of
// the week, and today on the local calendar (or on a clock that tests set).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct XDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length

    // Days since 1970-01-01 (negative before it), on the proleptic Gregorian calendar.
    [[nodiscard]] long long DayNumber() const noexcept;
    [[nodiscard]] static XDate FromDayNumber(long long days) noexcept;
    // 0 Monday to 6 Sunday.
    [[nodiscard]] int Weekday() const noexcept;
    [[nodiscard]] XDate AddDays(long long days) const noexcept { return FromDayNumber(DayNumber() + days); }
    // "2027-01-02".
    [[nodiscard]] std::string ToString() const;
    // The form ToString writes, for a real date; nothing for anything else.
    [[nodiscard]] static std::optional<XDate> Parse(std::string_view text);
    // 20270102: how a date is stored.
    [[nodiscard]] int Key() const noexcept { return year * 10000 + month * 100 + day; }
    [[nodiscard]] static std::optional<XDate> FromKey(int key);
    [[nodiscard]] static bool IsValid(int year, int month, int day) noexcept;

    friend bool operator==(const XDate&, const XDate&) = default;
};

class XCalendar {
public:
    using Clock = std::function<XDate()>;
    // The local date, or the clock's; an empty clock restores the local calendar.
    [[nodiscard]] static XDate Today();
    static void SetClock(Clock clock);
};
