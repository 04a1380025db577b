// The one reader of whole numbers: what is a number, what is too large, and what a command
// line is told when a value is not one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Numbers.h"

namespace {

using engine::NumberError;

TEST(Numbers, ParseIntReadsASignAndDigitsAndBlanksOnlyWhenAsked) {
    // The blanks flag is passed on to ParseInt, and value is what out must hold afterwards, on
    // failure too.
    struct Case {
        const char* text;
        bool blanks;
        NumberError error;
        int value;
    };
    // The rows sit on both edges of a 32-bit int: 2147483647 is read and 2147483648 is a Range
    // error. The lowest value is spelled -2147483647 - 1 because 2147483648 does not fit an int
    // before the minus applies. With blanks allowed they may surround the number but not split it,
    // so "- 5" and "1 2" are Format errors.
    const Case cases[] = {
        {"42", false, NumberError::None, 42},
        {"+7", false, NumberError::None, 7},
        {"-0", false, NumberError::None, 0},
        {"007", false, NumberError::None, 7},
        {"2147483647", false, NumberError::None, 2147483647},
        {"-2147483648", false, NumberError::None, -2147483647 - 1},
        {" \t-7\r\n", true, NumberError::None, -7},
        {" 7", false, NumberError::Format, 0},
        {"7 ", false, NumberError::Format, 0},
        {"", false, NumberError::Format, 0},
        {"  ", true, NumberError::Format, 0},
        {"-", false, NumberError::Format, 0},
        {"++5", false, NumberError::Format, 0},
        {"- 5", true, NumberError::Format, 0},
        {"1 2", true, NumberError::Format, 0},
        {"0x10", false, NumberError::Format, 0},
        {"1e3", false, NumberError::Format, 0},
        {"5.0", false, NumberError::Format, 0},
        {"2147483648", false, NumberError::Range, 0},
        {"-2147483649", false, NumberError::Range, 0},
        {"99999999999999999999", false, NumberError::Range, 0},
        {"99999999999999999999x", false, NumberError::Format, 0},  // malformed before too large
    };
    for (const Case& c : cases) {
        // Fresh for each row and starting at the 0 that failing rows expect, so a failed parse
        // must not leave part of a number behind, such as the 1 of "1e3".
        int out = 0;
        EXPECT_EQ(engine::ParseInt(c.text, out, c.blanks), c.error) << '"' << c.text << '"';
        EXPECT_EQ(out, c.value) << '"' << c.text << '"';
    }
}

TEST(Numbers, ACommandLineValueOutOfItsRangeNamesTheRange) {
    EXPECT_EQ(engine::ArgumentInt("--frames", "12", 1), 12);
    // The upper bound is inclusive: 4 is accepted with a maximum of 4. The call above gives no
    // maximum at all.
    EXPECT_EQ(engine::ArgumentInt("--help-count", "4", 0, 4), 4);
    struct Case {
        const char* text;
        int min, max;
        const char* message;
    };
    // A bound left at INT_MIN or INT_MAX is dropped from the message, which gives four wordings:
    // at least, from-to, at most, and no range. Text that is not a number, like 'x', gets the same
    // wording as a number out of range, and ' 3' shows that blanks are refused here.
    const Case cases[] = {
        {"0", 1, INT_MAX, "--n expects a whole number of at least 1, not '0'"},
        {"5", 0, 4, "--n expects a whole number from 0 to 4, not '5'"},
        {"x", 0, 4, "--n expects a whole number from 0 to 4, not 'x'"},
        {" 3", INT_MIN, INT_MAX, "--n expects a whole number, not ' 3'"},
        {"9", INT_MIN, 8, "--n expects a whole number of at most 8, not '9'"},
    };
    for (const Case& c : cases) {
        // The failure below is reached only if ArgumentInt returns. It is not fatal, so the
        // remaining rows still run.
        try {
            (void)engine::ArgumentInt("--n", c.text, c.min, c.max);
            ADD_FAILURE() << "accepted '" << c.text << "'";
        } catch (const engine::ParseError& e) { EXPECT_EQ(std::string(e.what()), c.message); }
    }
}

}  // namespace
