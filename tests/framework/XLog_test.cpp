// The log: line shape and channel per level, the mask, non-single levels, contexts,
// placeholder mismatches, and the tolerant formatter.
#include "framework/XLog.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>

#include "EngineFixture.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"

using namespace Corvane;
using engine::LogChannel;
using LT = XLog::LogType;

namespace {

// Opens all levels around each test, because closing a level in one test would otherwise silence
// the log in the next.
class XLogTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        XLog::OpenLog(XLog::All);
    }
    void TearDown() override {
        XLog::OpenLog(XLog::All);  // the mask is process-wide
        EngineFixture::TearDown();
    }
    // Seconds between a "HH:mm:ss" text and the local time now, across midnight too.
    static int SecondsFromNow(const std::string& clock) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // The fields sit at fixed places: hours at 0, minutes at 3, seconds at 6.
        const int h = std::stoi(clock.substr(0, 2)), m = std::stoi(clock.substr(3, 2)),
                  s = std::stoi(clock.substr(6, 2));
        const int diff =
            std::abs(h * 3600 + m * 60 + s - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec));
        // A day has 86400 seconds. For 23:59:59 against 00:00:01 the plain difference is 86398,
        // and the shorter way round is 2.
        return std::min(diff, 86400 - diff);
    }
};

TEST_F(XLogTest, EachLevelWritesOneStampedLineOnItsChannel) {
    // The number in square brackets is the frame count, so three frames make the expected text
    // "[3]".
    Frames(3);
    struct Case {
        // This pointer type selects the overload that takes a text and values from the four that
        // share each name.
        void (*write)(std::string_view, const engine::Values&);
        const char* tag;
        LogChannel channel;
    };
    // Debug and Info share the Info channel, so only the tag tells their lines apart.
    const Case cases[] = {{&XLog::Debug, "<DEBUG>", LogChannel::Info},
                          {&XLog::Info, "<INFO>", LogChannel::Info},
                          {&XLog::Warn, "<WARN>", LogChannel::Warning},
                          {&XLog::Error, "<ERROR>", LogChannel::Error}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        log.Clear();
        c.write("Send event fail, because the {0} name not find.", {engine::Value("AppPause")});
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].channel, c.channel);
        EXPECT_EQ(log.entries[0].context, "");
        std::smatch m;
        // The raw part escapes the brackets of the stamp, and the groups catch the clock and the
        // frame. regex_match has to cover the whole line, so nothing may stand before the tag or
        // after the final line feed.
        const std::regex shape(std::string(c.tag) + R"(-\((\d\d:\d\d:\d\d)\)-\[(\d+)\]:)"
                                                    "Send event fail, because the AppPause name not find.\n");
        ASSERT_TRUE(std::regex_match(log.entries[0].line, m, shape)) << log.entries[0].line;
        EXPECT_EQ(m[2].str(), "3");
        // The clock may move on between writing the line and this check, so two seconds are
        // allowed.
        EXPECT_LE(SecondsFromNow(m[1].str()), 2);
    }
}

// The four calls log in order, which lets the indices below pair each line with its context. Only
// the overloads given an object record its name, and a bool value prints as "True" with a capital.
TEST_F(XLogTest, AllFourOverloadsOfALevelReachTheSameChannel) {
    auto* board = engine::SceneObject::Create("Board");
    XLog::Warn("plain");
    XLog::Warn("values {0}", {engine::Value(7)});
    XLog::Warn(board, "context");
    XLog::Warn(board, "both {0}", {engine::Value(true)});
    const auto lines = log.Lines(LogChannel::Warning);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].ends_with("]:plain\n"));
    EXPECT_TRUE(lines[1].ends_with("]:values 7\n"));
    EXPECT_TRUE(lines[2].ends_with("]:context\n"));
    EXPECT_TRUE(lines[3].ends_with("]:both True\n"));
    EXPECT_EQ(log.entries[0].context, "");
    EXPECT_EQ(log.entries[1].context, "");
    EXPECT_EQ(log.entries[2].context, "Board");
    EXPECT_EQ(log.entries[3].context, "Board");
}

// Losing the object does not lose the message: the line is still written, with an empty context in
// place of "Board".
TEST_F(XLogTest, ADestroyedContextIsDropped) {
    auto* board = engine::SceneObject::Create("Board");
    engine::SceneObject::Destroy(board);
    XLog::Error(board, "late");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].context, "");
}

TEST_F(XLogTest, ClosedLevelsWriteNothingFromAnyOverload) {
    auto* board = engine::SceneObject::Create("Board");
    // Four levels times four overloads make sixteen calls, so with one level open exactly four
    // lines are expected.
    auto writeEverything = [board] {
        XLog::Debug("d");
        XLog::Debug("d {0}", {engine::Value(1)});
        XLog::Debug(board, "d");
        XLog::Debug(board, "d {0}", {engine::Value(1)});
        XLog::Info("i");
        XLog::Info("i {0}", {engine::Value(1)});
        XLog::Info(board, "i");
        XLog::Info(board, "i {0}", {engine::Value(1)});
        XLog::Warn("w");
        XLog::Warn("w {0}", {engine::Value(1)});
        XLog::Warn(board, "w");
        XLog::Warn(board, "w {0}", {engine::Value(1)});
        XLog::Error("e");
        XLog::Error("e {0}", {engine::Value(1)});
        XLog::Error(board, "e");
        XLog::Error(board, "e {0}", {engine::Value(1)});
    };
    XLog::CloseLog(XLog::All);
    writeEverything();
    EXPECT_TRUE(log.entries.empty());

    // Opening adds to the mask. It was emptied above, so Warn is now the one open level.
    XLog::OpenLog(LT::Warn);
    writeEverything();
    ASSERT_EQ(log.entries.size(), 4u);
    for (const auto& e : log.entries) {
        EXPECT_EQ(e.channel, LogChannel::Warning);
        EXPECT_TRUE(e.line.starts_with("<WARN>")) << e.line;
    }
}

// IsLog asks for an overlap, not for a full match: with Error alone open, Debug | Error is true
// and Debug | Warn is false. Closing a level leaves the others as they were.
TEST_F(XLogTest, IsLogTellsWhetherAnyOfTheGivenLevelsIsOpen) {
    EXPECT_TRUE(XLog::IsLog(XLog::All));
    XLog::CloseLog(LT::Debug);
    EXPECT_FALSE(XLog::IsLog(LT::Debug));
    EXPECT_TRUE(XLog::IsLog(LT::Info));
    EXPECT_TRUE(XLog::IsLog(XLog::All));
    XLog::CloseLog(LT::Info | LT::Warn | LT::Error);
    EXPECT_FALSE(XLog::IsLog(XLog::All));
    XLog::OpenLog(LT::Error);
    EXPECT_TRUE(XLog::IsLog(XLog::All));
    EXPECT_TRUE(XLog::IsLog(LT::Debug | LT::Error));
    EXPECT_FALSE(XLog::IsLog(LT::Debug | LT::Warn));
}

// All levels are open here, so it is not the mask that stops these calls. LogImpl drops a level
// that is no single flag: none at all, combinations such as 3, and values outside the set such as
// 16 or -1.
TEST_F(XLogTest, OnlySingleLevelsWrite) {
    for (int level : {0, 3, 5, 6, 7, 9, 15, 16, -1}) { XLog::LogImpl(nullptr, level, "x", {}); }
    XLog::LogImpl(nullptr, XLog::All, "x", {});
    EXPECT_TRUE(log.entries.empty());
}

// The mask is checked before the text is formatted. A wrong pattern therefore goes unnoticed while
// its level is closed and throws once the level is opened, even in a call that passes no values.
TEST_F(XLogTest, PlaceholderMismatchRaisesOnlyAtAnOpenLevel) {
    EXPECT_THROW(XLog::Warn("missing {1}", {engine::Value(1)}), engine::FormatError);
    EXPECT_THROW(XLog::Info("unpaired {"), engine::FormatError);
    XLog::CloseLog(XLog::All);
    EXPECT_NO_THROW(XLog::Warn("missing {1}", {engine::Value(1)}));
    EXPECT_NO_THROW(XLog::Info("unpaired {"));
}

// The stamp goes in front and the text is not formatted at this step, so placeholders and doubled
// braces remain for later. No frame has run, hence "[0]".
TEST_F(XLogTest, AddTimeStampLeavesTheMessageUntouched) {
    const std::string stamped = XLog::AddTimeStamp("a {0} b {{");
    EXPECT_TRUE(std::regex_match(stamped, std::regex(R"(-\(\d\d:\d\d:\d\d\)-\[0\]:a \{0\} b \{\{)")))
        << stamped;
}

// Unlike the level functions, this one does not throw on a mismatch and logs nothing. It returns a
// marker followed by the pattern as given, so in "{0} and {1}" with one value not even {0} is
// filled in.
TEST_F(XLogTest, ParseMessageFormatsOrReportsThePatternUnchanged) {
    EXPECT_EQ(XLog::ParseMessage("levelId ({0}) of {1}", {engine::Value(7), engine::Value("x")}),
              "levelId (7) of x");
    EXPECT_EQ(XLog::ParseMessage("{0} and {1}", {engine::Value(1)}), "<Parse Log Error> : {0} and {1}");
    EXPECT_EQ(XLog::ParseMessage("brace {", {}), "<Parse Log Error> : brace {");
    EXPECT_TRUE(log.entries.empty());
}

}  // namespace
