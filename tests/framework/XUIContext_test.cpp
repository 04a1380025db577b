// The screen stack: the order of lifecycle calls for every kind of change, and what the
// stack holds afterwards.
#include "framework/XUIContext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "engine/core/Log.h"

namespace {

using Strings = std::vector<std::string>;

// One row of the table: the operations run in order on a fresh fixture, then the complete call
// journal and the number of contexts left are compared. The number after the slash follows the
// stack depth at the moment of the call. A first screen enters at /1 and leaves at /0, so its
// context is already off the stack when OnExit runs.
struct StackCase {
    const char* name;
    Strings ops;  // "push X", "swap X" (PopAndPush), "pop"
    Strings calls;
    size_t depth;
};

// googletest finds this overload by argument-dependent lookup and prints the row's name in
// messages. Without it the struct would be dumped as raw bytes.
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

class XUIContextOrder : public ui_test::UiSceneFixture, public ::testing::WithParamInterface<StackCase> {
protected:
    // Each operation is split at white space into a verb and a screen name, and a bare "pop"
    // leaves the name empty. Every verb other than "push" and "swap" ends in the last branch and
    // pops, so a new kind of operation needs a branch of its own here.
    void Run(const Strings& ops) {
        for (const auto& op : ops) {
            std::istringstream in(op);
            std::string verb, name;
            in >> verb >> name;
            if (verb == "push") manager->Push(name);
            else if (verb == "swap") manager->PopAndPush(name);
            else manager->Pop();
        }
    }
};

TEST_P(XUIContextOrder, CallsTheViewsInOrder) {
    const StackCase& c = GetParam();
    Run(c.ops);
    // The two lists are compared whole, so a missing, extra or misplaced call fails the row, for
    // instance an OnPause that arrives after the Init of the next screen.
    EXPECT_EQ(journal.Texts(), c.calls);
    EXPECT_EQ(manager->UIContext()->Count(), c.depth);
    for (const auto& call : journal.calls) {
        // Only OnEnter has to find its screen on top of the drawing order. Init, pause, resume and
        // exit entries are skipped, and a row with an empty journal checks nothing here.
        if (call.text.find(".OnEnter") == std::string::npos) continue;
        EXPECT_TRUE(call.onTopOfDrawing) << call.text << " entered below another screen";
    }
}

// Each row becomes a test of its own, and the lambda at the end turns its name into the suffix, so
// names must be unique and made of letters, digits or underscores. Three rules are easy to miss in
// the lists. A swap over two screens sends no OnResume to the lower one: SettingPanel exits at /1
// and GameOverPanel enters at /2. A screen that comes back, or is pushed twice, has no second
// Init. An unknown name leaves no OnPause behind, so it is refused before the current top is
// touched.
INSTANTIATE_TEST_SUITE_P(
    Cases, XUIContextOrder,
    ::testing::Values(
        StackCase{"PushOntoEmpty", {"push GamePanel"}, {"GamePanel.Init", "GamePanel.OnEnter/1"}, 1},
        StackCase{"PushPausesBeforeEnter",
                  {"push GamePanel", "push SettingPanel"},
                  {"GamePanel.Init", "GamePanel.OnEnter/1", "GamePanel.OnPause/1", "SettingPanel.Init",
                   "SettingPanel.OnEnter/2"},
                  2},
        StackCase{"PushOverTwoPausesOnlyTheTop",
                  {"push GamePanel", "push SettingPanel", "push GameOverPanel"},
                  {"GamePanel.Init", "GamePanel.OnEnter/1", "GamePanel.OnPause/1", "SettingPanel.Init",
                   "SettingPanel.OnEnter/2", "SettingPanel.OnPause/2", "GameOverPanel.Init",
                   "GameOverPanel.OnEnter/3"},
                  3},
        StackCase{"PopOfOneExitsWithoutResume",
                  {"push GamePanel", "pop"},
                  {"GamePanel.Init", "GamePanel.OnEnter/1", "GamePanel.OnExit/0"},
                  0},
        StackCase{"PopOnEmptyChangesNothing", {"pop"}, {}, 0},
        StackCase{"PopExitsBeforeResume",
                  {"push GamePanel", "push GameOverPanel", "pop"},
                  {"GamePanel.Init", "GamePanel.OnEnter/1", "GamePanel.OnPause/1", "GameOverPanel.Init",
                   "GameOverPanel.OnEnter/2", "GameOverPanel.OnExit/1", "GamePanel.OnResume/1"},
                  1},
        StackCase{"PopAndPushOnEmptyIsAPushWithoutPause",
                  {"swap IntroPanel"},
                  {"IntroPanel.Init", "IntroPanel.OnEnter/1"},
                  1},
        StackCase{"PopAndPushExitsBeforeEnter",
                  {"push IntroPanel", "swap GamePanel"},
                  {"IntroPanel.Init", "IntroPanel.OnEnter/1", "IntroPanel.OnExit/0", "GamePanel.Init",
                   "GamePanel.OnEnter/1"},
                  1},
        StackCase{"PopAndPushOverTwoLeavesTheLowerPaused",
                  {"push GamePanel", "push SettingPanel", "swap GameOverPanel"},
                  {"GamePanel.Init", "GamePanel.OnEnter/1", "GamePanel.OnPause/1", "SettingPanel.Init",
                   "SettingPanel.OnEnter/2", "SettingPanel.OnExit/1", "GameOverPanel.Init",
                   "GameOverPanel.OnEnter/2"},
                  2},
        StackCase{"SameNameTwiceSharesOneView",
                  {"push GamePanel", "push GamePanel", "pop"},
                  {"GamePanel.Init", "GamePanel.OnEnter/1", "GamePanel.OnPause/1", "GamePanel.OnEnter/2",
                   "GamePanel.OnExit/1", "GamePanel.OnResume/1"},
                  1},
        StackCase{"FullScreensReplaceEachOther",
                  {"push GamePanel", "swap StartPanel", "swap GamePanel"},
                  {"GamePanel.Init", "GamePanel.OnEnter/1", "GamePanel.OnExit/0", "StartPanel.Init",
                   "StartPanel.OnEnter/1", "StartPanel.OnExit/0", "GamePanel.OnEnter/1"},
                  1},
        StackCase{"PushOfAnUnknownScreenIsRefused",
                  {"push GamePanel", "push NoSuchPanel"},
                  {"GamePanel.Init", "GamePanel.OnEnter/1"},
                  1},
        StackCase{"PopAndPushOfAnUnknownScreenIsRefused",
                  {"push GamePanel", "swap NoSuchPanel"},
                  {"GamePanel.Init", "GamePanel.OnEnter/1"},
                  1},
        StackCase{"UnknownScreenOnEmptyStackIsRefused", {"push NoSuchPanel", "pop"}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class XUIContextTest : public ui_test::UiSceneFixture {};

// Both contexts name the same screen and so share one view. Only the context pointer tells which
// stack entry a call belongs to, which is why pointers are compared and not texts.
TEST_F(XUIContextTest, ContextsTravelWithTheirScreen) {
    auto first = Corvane::XContext::Create("GamePanel");
    auto second = Corvane::XContext::Create("GamePanel");
    manager->Push(first);
    manager->Push(second);
    manager->Pop();
    // The six calls are Init, OnEnter, OnPause, OnEnter, OnExit and OnResume. Entry 0 is the
    // single Init and is not examined below. The assertion stops the test before a shorter journal
    // could be indexed out of range.
    ASSERT_EQ(journal.calls.size(), 6u);
    EXPECT_EQ(journal.calls[1].context, first.get());   // OnEnter
    EXPECT_EQ(journal.calls[2].context, first.get());   // OnPause
    EXPECT_EQ(journal.calls[3].context, second.get());  // OnEnter
    EXPECT_EQ(journal.calls[4].context, second.get());  // OnExit
    EXPECT_EQ(journal.calls[5].context, first.get());   // OnResume
    EXPECT_EQ(manager->UIContext()->Top(), first.get());
}

// An operation that changes nothing still leaves its warning. The push fills the stack to one, the
// refused swap keeps it at one, the first pop empties it and the second finds it empty, yet all
// four are logged.
TEST_F(XUIContextTest, EveryOperationLogsItsWarningFirst) {
    manager->Push("GamePanel");
    manager->PopAndPush("NoSuchPanel");
    manager->Pop();
    manager->Pop();
    const auto warnings = log.Lines(engine::LogChannel::Warning);
    // Exactly one warning for each operation. The message about the failed lookup is checked
    // separately below and must not add to this count.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("Push : GamePanel"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("PopAndPush : NoSuchPanel"), std::string::npos) << warnings[1];
    // "Pop" is also part of "PopAndPush", so it is the position in the list, not the text alone,
    // that ties this line to the first pop.
    EXPECT_NE(warnings[2].find("Pop"), std::string::npos) << warnings[2];
    EXPECT_NE(warnings[3].find("Pop"), std::string::npos) << warnings[3];
    EXPECT_TRUE(log.Contains("Get View Failed. because the NoSuchPanel not exist info."));
}

TEST_F(XUIContextTest, EnteredScreenIsShownAndDrawnOnTop) {
    manager->Push("GameOverPanel");
    manager->Push("IntroPanel");
    // The last child of the canvas is the one drawn on top, so entering a screen has to leave it
    // at the end of the child list.
    EXPECT_EQ(canvas->Child(canvas->ChildCount() - 1)->Name(), "IntroPanel");
    EXPECT_TRUE(View("IntroPanel")->Owner()->ActiveSelf());
    // Covered, not hidden.
    EXPECT_TRUE(View("GameOverPanel")->Owner()->ActiveSelf());
    // This screen belongs to the scene but was never pushed, so it must still be hidden.
    EXPECT_FALSE(View("GamePanel")->Owner()->ActiveSelf());
}

// Being open means having an entry anywhere in the stack. It depends neither on being the top
// screen nor on whether the object is visible.
TEST_F(XUIContextTest, IsOpenLooksAtTheWholeStack) {
    EXPECT_FALSE(manager->IsOpen("GamePanel"));
    manager->Push("GamePanel");
    manager->Push("SettingPanel");
    EXPECT_TRUE(manager->IsOpen("GamePanel"));
    EXPECT_TRUE(manager->IsOpen("SettingPanel"));
    // Names are matched with their exact case.
    EXPECT_FALSE(manager->IsOpen("gamepanel"));
    // The exit delay leaves the object visible after the pop. This separates the two states: the
    // entry is gone from the stack at once, while the object is hidden only later.
    View("SettingPanel")->m_exitDelta = 1;
    manager->Pop();
    EXPECT_FALSE(manager->IsOpen("SettingPanel"));
    EXPECT_TRUE(View("SettingPanel")->Owner()->ActiveSelf()) << "still closing";
}

}  // namespace
