// The event bus: registration order, duplicates, changes during a send, nested sends,
// argument reading; models and commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "framework/XController.h"

using namespace Corvane;

namespace {

// A handler target that appends its name and the first argument to a trace shared between
// recorders, so one vector shows the order of calls across objects. Null params are written as a
// dash.
struct Recorder {
    Recorder(std::vector<std::string>* t, std::string n) : trace(t), name(std::move(n)) {}
    std::vector<std::string>* trace;
    std::string name;
    // Runs after the call is traced, so a test can change registrations, send again or throw from
    // inside a handler; when empty it is skipped.
    std::function<void()> extra;
    void On(XEventParams* p) {
        trace->push_back(name + ":" + (p ? p->GetArgv<std::string>(0) : std::string("-")));
        if (extra) extra();
    }
    void Other(XEventParams*) { trace->push_back(name + ":other"); }
};

class XControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        XLog::OpenLog(XLog::LogType::All);
        c.Init();
    }
    XController c;
    std::vector<std::string> trace;
};

TEST_F(XControllerTest, SameHandlerTwiceIsCalledOnceAndEqualityIsTargetAndOperation) {
    Recorder a{&trace, "a"};
    c.RegisterEvent("E", XEventHandler::Bind(&a, &Recorder::On));
    // Bind makes a new handler object here, so recognising the duplicate depends on comparing
    // target and member function, not identity. Other on the same target counts as a different
    // handler, and event F has a list of its own.
    c.RegisterEvent("E", XEventHandler::Bind(&a, &Recorder::On));
    c.RegisterEvent("E", XEventHandler::Bind(&a, &Recorder::Other));
    c.RegisterEvent("F", XEventHandler::Bind(&a, &Recorder::On));
    c.SendEvent("E", {"x"});
    c.SendEvent("F", {"y"});
    EXPECT_EQ(trace, (std::vector<std::string>{"a:x", "a:other", "a:y"}));
}

TEST_F(XControllerTest, RemovalAndRegistrationDuringASendTakeEffectFromTheNextSend) {
    Recorder a{&trace, "a"}, b{&trace, "b"}, late{&trace, "late"};
    // Runs while a handles the event. The first send goes on with the handlers it started with, so
    // b is still called and late is not; the second calls a and late.
    a.extra = [&] {
        c.RemoveEvent("E", XEventHandler::Bind(&b, &Recorder::On));
        c.RegisterEvent("E", XEventHandler::Bind(&late, &Recorder::On));
    };
    c.RegisterEvent("E", XEventHandler::Bind(&a, &Recorder::On));
    c.RegisterEvent("E", XEventHandler::Bind(&b, &Recorder::On));
    c.SendEvent("E", {"1"});
    a.extra = nullptr;
    c.SendEvent("E", {"2"});
    EXPECT_EQ(trace, (std::vector<std::string>{"a:1", "b:1", "a:2", "late:2"}));
}

TEST_F(XControllerTest, NestedSendRunsToCompletionFirst) {
    Recorder a{&trace, "a"}, b{&trace, "b"}, inner{&trace, "inner"};
    a.extra = [&] { c.SendEvent("Inner", {"n"}); };
    c.RegisterEvent("E", XEventHandler::Bind(&a, &Recorder::On));
    c.RegisterEvent("E", XEventHandler::Bind(&b, &Recorder::On));
    c.RegisterEvent("Inner", XEventHandler::Bind(&inner, &Recorder::On));
    c.SendEvent("E", {"o"});
    EXPECT_EQ(trace, (std::vector<std::string>{"a:o", "inner:n", "b:o"}));
}

TEST_F(XControllerTest, UnknownEventWarnsKnownEmptyEventIsSilent) {
    c.SendEvent("AppPause", {});
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].channel, engine::LogChannel::Warning);
    EXPECT_NE(log.entries[0].line.find("<WARN>"), std::string::npos);
    EXPECT_NE(log.entries[0].line.find("]:Send event fail, because the AppPause name not find.\n"),
              std::string::npos);
    Recorder a{&trace, "a"};
    c.RegisterEvent("E", XEventHandler::Bind(&a, &Recorder::On));
    c.RemoveEvent("E", XEventHandler::Bind(&a, &Recorder::On));
    log.Clear();
    // Removing the last handler keeps the event's name, so this send finds nobody to call and logs
    // nothing; the warning is for names that are not known at all.
    c.SendEvent("E", {});
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(c.ContainsEvent("E"));
}

TEST(XEventParamsTest, DefaultsCastsAndRanges) {
    XEventParams empty{engine::Values{}};
    EXPECT_EQ(empty.GetArgv<int>(0), 0);
    EXPECT_EQ(empty.GetArgv<std::string>(0), "");
    XEventParams one{engine::Values{engine::Value(7)}};
    // An index past the end reads as null, but a negative one raises. With a type given, a missing
    // value becomes that type's default, while an int read as long raises a CastError because
    // nothing is converted.
    EXPECT_TRUE(one.GetArgv(5).IsNull());
    EXPECT_EQ(one.GetArgv<int>(0), 7);
    EXPECT_THROW((void)one.GetArgv<long>(0), engine::CastError);
    EXPECT_THROW((void)one.GetArgv<std::string>(0), engine::CastError);
    EXPECT_THROW((void)one.GetArgv(-1), engine::OutOfRangeError);
    EXPECT_TRUE(XEventParams().GetArgv(0).IsNull());
}

struct SelfAsking : XModel {
    // RegisterModel gets no arguments from the test, so Init reaches the controller through a
    // static.
    static inline XController* controller = nullptr;
    static inline int inits = 0;
    bool threw = false;
    // Asks the controller for this very model during its own Init; the missing key error shows
    // that the model cannot be looked up until Init has returned.
    void Init() override {
        ++inits;
        try {
            (void)controller->GetModel<SelfAsking>();
        } catch (const engine::MissingKeyError&) { threw = true; }
    }
};

TEST_F(XControllerTest, ModelsInitBeforeStoredAndOnlyOnce) {
    SelfAsking::controller = &c;
    // Reset because statics outlive a test. The second registration must find the stored model and
    // skip Init, leaving the count at 1.
    SelfAsking::inits = 0;
    c.RegisterModel<SelfAsking>();
    c.RegisterModel<SelfAsking>();
    EXPECT_EQ(SelfAsking::inits, 1);
    EXPECT_TRUE(c.GetModel<SelfAsking>()->threw);
    EXPECT_TRUE(log.Contains("model name : SelfAsking"));
    EXPECT_TRUE(log.Contains("Register Model Fail.because the SelfAsking has exists."));
}

struct Counting : XCommand {
    static inline std::vector<const Counting*> made;
    void OnExecute(const IMessage& m) override {
        made.push_back(this);
        last = m.Name();
    }
    std::string last;
};
struct Other : XCommand {};

TEST_F(XControllerTest, CommandsFirstRegistrationWinsFreshObjectPerSend) {
    c.RegisterCommand<Counting>("Go");
    // "Go" is already taken, so this registration is dropped; had it replaced the first, the sends
    // below would add nothing to made, since Other records nothing.
    c.RegisterCommand<Other>("Go");
    c.SendCommand("Go", {});
    c.SendCommand("Go", {});
    EXPECT_EQ(Counting::made.size(), 2u);
    c.SendCommand("Nope", {});
    EXPECT_TRUE(log.Contains("Send command fail. because the Nope not find."));
}

TEST(XMessageTest, ToStringWithNeitherBodyNorType) {
    EXPECT_EQ(XMessage("X").ToString(), "Notification Name: X\nBody:null\nType:null");
}

}  // namespace

namespace {

struct ParamsSpy {
    // Addresses are kept for comparison alone; the text is copied out during the call, while the
    // params are certain to exist.
    std::vector<const XEventParams*> seen;
    std::vector<std::string> texts;
    void On(XEventParams* p) {
        seen.push_back(p);
        texts.push_back(p->GetArgv<std::string>(0));
    }
};

TEST_F(XControllerTest, EveryHandlerOfOneSendSharesOneParamsBuiltFromACopy) {
    ParamsSpy a, b;
    c.RegisterEvent("E", XEventHandler::Bind(&a, &ParamsSpy::On));
    c.RegisterEvent("E", XEventHandler::Bind(&b, &ParamsSpy::On));
    engine::Values args{engine::Value("Filp")};
    c.SendEvent("E", args);
    args[0] = engine::Value("Tip");
    c.SendEvent("E", args);
    ASSERT_EQ(a.seen.size(), 2u);
    EXPECT_EQ(a.seen[0], b.seen[0]);
    EXPECT_EQ(a.texts, (std::vector<std::string>{"Filp", "Tip"}));
    EXPECT_EQ(b.texts, a.texts);
}

TEST_F(XControllerTest, AHandlerErrorSkipsTheRestAndReachesTheSender) {
    Recorder a{&trace, "a"}, b{&trace, "b"};
    // The trace entry is written before this throws, so "a:x" is there, while b is not reached and
    // the error passes out through SendEvent.
    a.extra = [] { throw engine::AssertionError("boom"); };
    c.RegisterEvent("E", XEventHandler::Bind(&a, &Recorder::On));
    c.RegisterEvent("E", XEventHandler::Bind(&b, &Recorder::On));
    EXPECT_THROW(c.SendEvent("E", {"x"}), engine::AssertionError);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:x"}));
}

TEST_F(XControllerTest, AHandlerMayClearEveryEventDuringASend) {
    Recorder a{&trace, "a"}, b{&trace, "b"};
    // The running send still reaches b although the registrations are cleared. Unlike RemoveEvent,
    // this also drops the name, so the later send warns.
    a.extra = [&] { c.RemoveAllEvent(); };
    c.RegisterEvent("E", XEventHandler::Bind(&a, &Recorder::On));
    c.RegisterEvent("E", XEventHandler::Bind(&b, &Recorder::On));
    c.SendEvent("E", {"x"});
    EXPECT_EQ(trace, (std::vector<std::string>{"a:x", "b:x"}));
    EXPECT_FALSE(c.ContainsEvent("E"));
    c.SendEvent("E", {});
    EXPECT_TRUE(log.Contains("Send event fail, because the E name not find."));
}

TEST_F(XControllerTest, RemovingUnknownNamesOrHandlersChangesNothing) {
    Recorder a{&trace, "a"}, b{&trace, "b"};
    c.RemoveEvent("Nope", XEventHandler::Bind(&a, &Recorder::On));
    EXPECT_FALSE(c.ContainsEvent("Nope"));
    c.RegisterEvent("E", XEventHandler::Bind(&a, &Recorder::On));
    // Two near misses: the right function on another target, then the right target with another
    // function. Neither equals the registered handler, so a is still called.
    c.RemoveEvent("E", XEventHandler::Bind(&b, &Recorder::On));
    c.RemoveEvent("E", XEventHandler::Bind(&a, &Recorder::Other));
    c.SendEvent("E", {"x"});
    EXPECT_EQ(trace, (std::vector<std::string>{"a:x"}));
    EXPECT_TRUE(log.entries.empty());
}

struct BodyReader : XCommand {
    static inline std::string text;
    void OnExecute(const IMessage& m) override {
        const auto& message = dynamic_cast<const XMessage&>(m);
        // TryGet gives null when the body is not an array of values, which is written as "none";
        // an array must hold at least one value, because the first is read directly.
        const auto* body = message.Body().TryGet<engine::Values>();
        text = m.Name() + "/" + (body ? (*body)[0].ToString() : "none") + "/" +
               (message.Type() ? *message.Type() : "null");
    }
};

TEST_F(XControllerTest, CommandBodyIsTheArgumentArrayAndRemovedCommandsWarn) {
    c.RegisterCommand<BodyReader>("Read");
    // Sending by name wraps the arguments in a message whose body is the array and whose type is
    // null; sending a ready message keeps its own type, here "kind".
    c.SendCommand("Read", {engine::Value(5)});
    EXPECT_EQ(BodyReader::text, "Read/5/null");
    c.SendCommand(XMessage("Read", engine::Value(engine::Values{engine::Value("a")}), "kind"));
    EXPECT_EQ(BodyReader::text, "Read/a/kind");
    c.RemoveCommand("Read");
    // A second removal of the same name is harmless. The log is cleared next so that the count
    // below covers the warning from the send alone.
    c.RemoveCommand("Read");
    log.Clear();
    c.SendCommand(XMessage("Read"));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].channel, engine::LogChannel::Warning);
    EXPECT_TRUE(log.entries[0].line.ends_with("]:Send command fail. because the Read not find.\n"));
}

struct Plain : XModel {};

TEST_F(XControllerTest, ModelLogLinesAndMissingModels) {
    EXPECT_THROW((void)c.GetModel<Plain>(), engine::MissingKeyError);
    c.RegisterModel<Plain>();
    Plain* first = c.GetModel<Plain>();
    c.RegisterModel<Plain>();
    EXPECT_EQ(c.GetModel<Plain>(), first);
    // The failed lookup logs nothing. Each registration first logs the model's name, and the
    // duplicate is refused after that, which makes two name lines and one warning.
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[0].channel, engine::LogChannel::Info);
    EXPECT_TRUE(log.entries[0].line.starts_with("<INFO>"));
    EXPECT_TRUE(log.entries[0].line.ends_with("]:model name : Plain\n"));
    EXPECT_TRUE(log.entries[1].line.ends_with("]:model name : Plain\n"));
    EXPECT_EQ(log.entries[2].channel, engine::LogChannel::Warning);
    EXPECT_TRUE(log.entries[2].line.ends_with("]:Register Model Fail.because the Plain has exists.\n"));
}

TEST(XMessageTest, ToStringWithBodyAndType) {
    EXPECT_EQ(XMessage("Go", engine::Value(3), "cmd").ToString(), "Notification Name: Go\nBody:3\nType:cmd");
    // An empty name leaves its place blank, and a type that was left out prints as null.
    EXPECT_EQ(XMessage("", engine::Value("b")).ToString(), "Notification Name: \nBody:b\nType:null");
}

}  // namespace
