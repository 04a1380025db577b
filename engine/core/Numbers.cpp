/*
 * Reads whole numbers strictly, with ParseInt reporting a result code and ArgumentInt turning any
 * failure into a ParseError worded for the command line.
 */
#include "engine/core/Numbers.h"

#include <string>

#include "engine/core/Errors.h"

namespace engine {

NumberError ParseInt(std::string_view text, int& out, bool blanks) noexcept {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t b = 0, e = text.size();
    if (blanks) {
        while (b < e && blank(text[b])) ++b;
        while (e > b && blank(text[e - 1])) --e;
    }
    bool negative = false;
    if (b < e && (text[b] == '+' || text[b] == '-')) negative = text[b++] == '-';
    // Empty text and a sign without digits both end here.
    if (b == e) return NumberError::Format;
    long long value = 0;
    bool tooLarge = false;
    for (size_t i = b; i < e; ++i) {
        if (text[i] < '0' || text[i] > '9') return NumberError::Format;
        // Keep reading past the limit: "99999999999x" is malformed before it is too large.
        if (!tooLarge) value = value * 10 + (text[i] - '0');
        // The limit is one above INT_MAX so that "-2147483648" can be read. Stopping there keeps
        // value below 21474836490, far from overflowing a long long.
        tooLarge = tooLarge || value > 2147483648LL;
    }
    if (negative) value = -value;
    // An unsigned "2147483648" is not tooLarge, but is refused here.
    if (tooLarge || value > INT_MAX || value < INT_MIN) return NumberError::Range;
    out = static_cast<int>(value);
    return NumberError::None;
}

int ArgumentInt(std::string_view what, std::string_view text, int min, int max) {
    int n = 0;
    // Malformed, too large and outside min to max all give the same message.
    if (ParseInt(text, n) == NumberError::None && n >= min && n <= max) return n;
    std::string range;
    if (min != INT_MIN && max != INT_MAX)
        range = " from " + std::to_string(min) + " to " + std::to_string(max);
    else if (min != INT_MIN) range = " of at least " + std::to_string(min);
    else if (max != INT_MAX) range = " of at most " + std::to_string(max);
    throw ParseError(std::string(what) + " expects a whole number" + range + ", not '" + std::string(text) +
                     "'");
}

}  // namespace engine
