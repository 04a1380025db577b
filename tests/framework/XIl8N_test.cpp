// The language-resource format: how lines become keys and values, and what makes the whole
// resource invalid.
#include "framework/XIl8N.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Errors.h"

namespace {

using Corvane::XIl8N;

// An absent expected value means the key is not found, which differs from an empty string: "k,"
// has the key k with an empty value.
struct Lookup {
    const char* name;
    std::string text;
    std::string key;
    std::optional<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const Lookup& c, std::ostream* os) { *os << c.name; }

class XIl8NLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(XIl8NLookup, FindsTheValueOfTheKey) {
    const Lookup& c = GetParam();
    const XIl8N table(c.text);
    EXPECT_EQ(table.ValueByKey(c.key), c.expected);
}

// Nothing is trimmed and a key ends at its first comma, so "k ,v" is found under "k " and not
// under "k". Only backslash plus n is an escape, and only in values; a backslash does not escape
// another. A value of two backslashes and an n therefore keeps the first backslash and turns the
// rest into a line feed. A comment needs its # as the very first character of the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, XIl8NLookup,
    ::testing::Values(
        Lookup{"KeyEndsAtTheFirstComma", "k,a,b,,c", "k", "a,b,,c"},
        Lookup{"BlankBeforeCommaBelongsToTheKey", "k ,v", "k ", "v"},
        Lookup{"KeyWithoutItsBlankIsAMiss", "k ,v", "k", std::nullopt},
        Lookup{"LeadingBlankOfTheValueStays", "k, v ", "k", " v "}, Lookup{"EmptyValue", "k,", "k", ""},
        Lookup{"EmptyKey", ",v", "", "v"}, Lookup{"KeysAreCaseSensitive", "Key,v", "key", std::nullopt},
        Lookup{"BackslashNIsALineFeed", "k,one\\ntwo\\n", "k", "one\ntwo\n"},
        Lookup{"OtherBackslashesStay", "k,a\\tb\\Nc\\\\", "k", "a\\tb\\Nc\\\\"},
        Lookup{"LoneBackslashAtTheEndStays", "k,end\\", "k", "end\\"},
        Lookup{"BackslashBeforeBackslashN", "k,\\\\n", "k", "\\\n"},
        Lookup{"BackslashNInTheKeyStays", "a\\nb,v", "a\\nb", "v"}, Lookup{"CutAtCR", "a,1\rk,2", "k", "2"},
        Lookup{"CutAtCRLF", "a,1\r\nk,2\r\n", "k", "2"}, Lookup{"CutAtLF", "a,1\n\n\nk,2", "k", "2"},
        Lookup{"CommentIsSkipped", "#k,1\nk,2", "k", "2"},
        Lookup{"CommentWithoutCommaIsSkipped", "# just a note\nk,2", "k", "2"},
        Lookup{"HashAfterTheStartIsAnEntry", " #k,1", " #k", "1"},
        Lookup{"BracesAreKeptForTheFormatter", "k,{0} {{", "k", "{0} {{"},
        Lookup{"Utf8Passes", "k,\xe6\xad\xa5\xe6\x95\xb0", "k", "\xe6\xad\xa5\xe6\x95\xb0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The second check shows that skipped lines did not slip in as an entry with an empty key, which
// ",v" would legally create.
TEST(XIl8N, CommentsAndEmptyLinesOnlyGiveAnEmptyTable) {
    const XIl8N table(std::string("# one\n\r\n#two,with comma\r\r"));
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_EQ(table.ValueByKey(""), std::nullopt);
}

TEST(XIl8N, EmptyTextGivesAnEmptyTable) { EXPECT_EQ(XIl8N(std::string()).Count(), 0u); }

// The message is compared in full, so its wording is part of what callers and logs may rely on.
struct Invalid {
    const char* name;
    std::string text;
    std::string message;
};

void PrintTo(const Invalid& c, std::ostream* os) { *os << c.name; }

class XIl8NInvalid : public ::testing::TestWithParam<Invalid> {};

// The failure comes from the constructor, so no half-filled table can exist. Getting past it fails
// the test and shows how many entries were accepted.
TEST_P(XIl8NInvalid, InvalidatesTheWholeResource) {
    const Invalid& c = GetParam();
    try {
        XIl8N table(c.text);
        FAIL() << "parsed " << table.Count() << " entries";
    } catch (const engine::ParseError& e) { EXPECT_STREQ(e.what(), c.message.c_str()); }
}

// A line of blanks or tabs is not an empty line, so it needs a comma like any other. Repeating a
// key is a fault even with an equal value. Parsing stops at the first fault: in "a,1\na,2\nbad"
// the repeated a on the second line is reported, not the missing comma on the third.
INSTANTIATE_TEST_SUITE_P(
    Lines, XIl8NInvalid,
    ::testing::Values(Invalid{"LineWithoutComma", "a,1\nno comma here\nb,2", "Parse Il8N error"},
                      Invalid{"LineOfOneBlank", "a,1\n \nb,2", "Parse Il8N error"},
                      Invalid{"LineOfTabs", "a,1\n\t\t", "Parse Il8N error"},
                      Invalid{"RepeatedKey", "a,1\nb,2\na,3", "Parse Il8N dump key : a"},
                      Invalid{"RepeatedKeyWithTheSameValue", "a,1\na,1", "Parse Il8N dump key : a"},
                      Invalid{"RepeatedEmptyKey", ",1\n,2", "Parse Il8N dump key : "},
                      Invalid{"BadLineAfterARepeatedKeyReportsTheFirstFault", "a,1\na,2\nbad",
                              "Parse Il8N dump key : a"}),
    [](const auto& info) { return std::string(info.param.name); });

// Absent text is an error, whereas an empty string is a valid resource without entries.
TEST(XIl8N, AbsentTextIsRefused) {
    EXPECT_THROW({ XIl8N table(std::nullopt); }, engine::Error);
}

}  // namespace
