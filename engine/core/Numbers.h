// Whole numbers read from text: one reader for every file format and command line of the
// game, so that they agree on what a number is and say the same when it is not one.
#pragma once

#include <climits>
#include <string_view>

namespace engine {

enum class NumberError { None, Format, Range };

// A decimal 32-bit integer: an optional sign, then digits. With `blanks`, white space (space,
// tab to carriage return) may surround it, as the standard int.Parse of .NET allows. `out` is
// left alone unless the result is NumberError::None.
[[nodiscard]] NumberError ParseInt(std::string_view text, int& out, bool blanks = false) noexcept;

// A command-line value: throws ParseError "WHAT expects a whole number from MIN to MAX, not
// 'TEXT'" (or "of at least MIN", or just "a whole number") unless `text` is one in range.
[[nodiscard]] int ArgumentInt(std::string_view what, std::string_view text, int min = INT_MIN,
                              int max = INT_MAX);

}  // namespace engine
