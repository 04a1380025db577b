/*
 * Converts between civil dates, day numbers, stored keys and text, and supplies today's date. Day
 * arithmetic goes through DayNumber and FromDayNumber, which are inverses; Parse and FromKey let
 * outside input in only through IsValid. Today asks the clock kept in the current engine's context
 * and falls back to the system's local time when that clock is empty.
 */
#include "game/model/XCalendar.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/core/Engine.h"
namespace {

// A type of its own, since the context is asked for its entry by type.
struct ClockSlot {
    XCalendar::Clock clock;
};

XCalendar::Clock& TheClock() { return engine::Engine::Current().Context().Get<ClockSlot>().clock; }

// The month must be 1 to 12, as it indexes the table; IsValid tests it before calling. 2000 is a
// leap year, 1900 is not.
int DaysIn(int year, int month) noexcept {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

// Howard Hinnant's days_from_civil and civil_from_days: exact over the whole range of int.
long long XDate::DayNumber() const noexcept {
    // Years are counted from March, so the leap day falls at the end. For 1970-01-01 y is 1969,
    // era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (month + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

XDate XDate::FromDayNumber(long long days) noexcept {
    const long long z = days + 719468;
    // Division truncates toward zero, so negative values are shifted first to round down and keep
    // doe at 0 or above.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return XDate{y, m, d};
}

int XDate::Weekday() const noexcept {
    // 1970-01-01 was a Thursday.
    const long long w = (DayNumber() + 3) % 7;
    // The remainder takes the sign of the dividend: day -4 gives -1, which becomes 6, a Sunday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

std::string XDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::optional<XDate> XDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {};
    const std::string_view pieces[3] = {text.substr(0, 4), text.substr(5, 2), text.substr(8, 2)};
    for (int i = 0; i < 3; ++i) {
        for (char c : pieces[i]) {
            // Checked by hand because from_chars would accept a minus sign. At most four digits
            // remain, so the conversion cannot fail or overflow.
            if (c < '0' || c > '9') return std::nullopt;
        }
        std::from_chars(pieces[i].data(), pieces[i].data() + pieces[i].size(), parts[i]);
    }
    if (!IsValid(parts[0], parts[1], parts[2])) return std::nullopt;
    return XDate{parts[0], parts[1], parts[2]};
}

std::optional<XDate> XDate::FromKey(int key) {
    if (key <= 0) return std::nullopt;
    // 20270102 splits into 2027, 1 and 2.
    const int y = key / 10000;
    const int m = key / 100 % 100;
    const int d = key % 100;
    if (!IsValid(y, m, d)) return std::nullopt;
    return XDate{y, m, d};
}

bool XDate::IsValid(int year, int month, int day) noexcept {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysIn(year, month);
}

XDate XCalendar::Today() {
    if (TheClock()) return TheClock()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return XDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void XCalendar::SetClock(Clock clock) { TheClock() = std::move(clock); }
