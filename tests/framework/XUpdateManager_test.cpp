// Frame updates: one call per frame per object, over a snapshot taken at the frame's start.
#include "framework/XUpdateManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "framework/XFacade.h"

using namespace Corvane;

namespace {

// An update target that writes its name to a shared trace and can then run a test's own action in
// the middle of the pass.
struct Ticker : IUpdate {
    Ticker(std::vector<std::string>* t, std::string n) : trace(t), name(std::move(n)) {}
    void OnUpdate() override {
        // Recorded before the action, so a target that throws or removes itself still appears in
        // the trace.
        trace->push_back(name);
        if (extra) extra();
    }
    std::vector<std::string>* trace;
    std::string name;
    std::function<void()> extra;
};

class XUpdateManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        XLog::OpenLog(XLog::All);
        facade.InitFramework();
        updates = facade.RegisterManager<XUpdateManager>();
    }
    // The names called in each of `n` frames.
    std::vector<std::vector<std::string>> Run(int n) {
        std::vector<std::vector<std::string>> frames;
        for (int i = 0; i < n; ++i) {
            // Emptied before each frame, so every element of the result holds the calls of one
            // frame only.
            trace.clear();
            Frames(1);
            frames.push_back(trace);
        }
        return frames;
    }
    XFacade facade;
    XUpdateManager* updates = nullptr;
    std::vector<std::string> trace;
};

using FrameLog = std::vector<std::vector<std::string>>;

// Adding a second time neither doubles the call nor moves the object: a, b, a still runs as a, b.
// Removing an object that is no longer there is harmless.
TEST_F(XUpdateManagerTest, EachObjectOncePerFrameInRegistrationOrder) {
    Ticker a{&trace, "a"}, b{&trace, "b"};
    updates->AddUpdate(&a);
    updates->AddUpdate(&b);
    updates->AddUpdate(&a);
    EXPECT_EQ(Run(2), (FrameLog{{"a", "b"}, {"a", "b"}}));
    updates->RemoveUpdate(&a);
    updates->RemoveUpdate(&a);
    EXPECT_EQ(Run(1), (FrameLog{{"b"}}));
}

// The first frame works on the snapshot {a, b}. Although a removes both and adds late, b is still
// called and late is not; the second frame sees only late. A removed object must therefore stay
// alive until the current pass ends.
TEST_F(XUpdateManagerTest, ChangesDuringAPassTakeEffectNextFrame) {
    Ticker a{&trace, "a"}, b{&trace, "b"}, late{&trace, "late"};
    a.extra = [&] {
        updates->RemoveUpdate(&a);
        updates->RemoveUpdate(&b);
        updates->AddUpdate(&late);
    };
    updates->AddUpdate(&a);
    updates->AddUpdate(&b);
    EXPECT_EQ(Run(2), (FrameLog{{"a", "b"}, {"late"}}));
}

// The exception from a keeps b from being reached, in both frames. It does not unregister anything
// and does not stop later frames, so a is called again in the second one.
TEST_F(XUpdateManagerTest, AnErrorEndsThatFramesPassOnly) {
    Ticker a{&trace, "a"}, b{&trace, "b"};
    a.extra = [] { throw engine::AssertionError("broken"); };
    updates->AddUpdate(&a);
    updates->AddUpdate(&b);
    EXPECT_EQ(Run(2), (FrameLog{{"a"}, {"a"}}));
    EXPECT_FALSE(log.Lines(engine::LogChannel::Error).empty());
}

}  // namespace
