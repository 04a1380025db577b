// Waiting routines: timing of each wait, stopping from inside, errors contained.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

// Drives waiting coroutines frame by frame and checks when each one goes on. Runner's routines
// append to trace as they pass each point, often with the frame number, so a test compares the
// whole order of events. A routine runs up to its first wait inside StartRoutine; after that it
// moves on only as the fixture's Frames steps time.
class Runner : public ComponentOf<Runner> {
public:
    std::vector<std::string> trace;
    Routine Waits(float seconds) {
        trace.push_back("begin");
        co_await WaitForSeconds(seconds);
        trace.push_back("after " + std::to_string(Time::FrameCount()));
    }
    Routine Ticks() {
        for (;;) {
            trace.push_back("tick " + std::to_string(Time::FrameCount()));
            co_await NextFrame();
        }
    }
    Routine StopsAll() {
        trace.push_back("stopper");
        co_await NextFrame();
        StopAllRoutines();
        trace.push_back("after stop");  // still runs to its next suspension
        co_await NextFrame();
        trace.push_back("never");
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Routine UntilFlag() {
        // The condition reads flag through this each time it is checked, so the Runner has to live
        // as long as the routine waits.
        co_await WaitUntil([this] { return flag; });
        trace.push_back("flag " + std::to_string(Time::FrameCount()));
    }
    bool flag = false;
};

class RoutineTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, so that the object is created in an engine already set up.
        EngineFixture::SetUp();
        runner = SceneObject::Create("r")->AddComponent<Runner>();
    }
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
    runner->StartRoutine(runner->Waits(0.5f));
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, WaitForSecondsEndsOnTheFirstFrameAtOrPastTheDeadline) {
    runner->StartRoutine(runner->Waits(0.8f));
    // Seven frames of 0.1 make 0.7 seconds, short of 0.8; the eighth reaches the deadline.
    Frames(7, 0.1);
    EXPECT_EQ(runner->trace.size(), 1u);
    Frames(1, 0.1);
    EXPECT_EQ(runner->trace.back(), "after 8");
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsOneFrame) {
    runner->StartRoutine(runner->Waits(0));
    EXPECT_EQ(runner->trace.size(), 1u);
    Frames(1);
    EXPECT_EQ(runner->trace.back(), "after 1");
}

TEST_F(RoutineTest, StopAllFromInsideARoutineOfTheSameOwner) {
    runner->StartRoutine(runner->Ticks());
    runner->StartRoutine(runner->StopsAll());
    Frames(3);
    // Routines resume in the order they were started, so Ticks gets its frame 1 in before the
    // stopper ends it. The two frames after that add nothing.
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"tick 0", "stopper", "tick 1", "after stop"}));
    EXPECT_EQ(runner->RoutineCount(), 0);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    runner->StartRoutine(runner->Throws());
    runner->StartRoutine(runner->Ticks());
    // Throws fails in frame 1, and Ticks still gets frames 1 and 2.
    Frames(2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(runner->RoutineCount(), 1);
    EXPECT_EQ(runner->trace.back(), "tick 2");
}

TEST_F(RoutineTest, WaitUntilIsCheckedOncePerFrameFromTheNextFrame) {
    // Set before the start, yet the trace stays empty until a frame has passed: a condition
    // already true does not skip the wait.
    runner->flag = true;
    runner->StartRoutine(runner->UntilFlag());
    EXPECT_TRUE(runner->trace.empty());
    Frames(1);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"flag 1"}));
}

TEST_F(RoutineTest, RealTimeWaitsIgnoreTheTimeScale) {
    Time::SetTimeScale(0);
    // The runner is passed as a parameter because a coroutine copies its parameters into its own
    // frame. A capture would stay in the lambda object, which the routine could outlive.
    auto r = [](Runner* self) -> Routine {
        co_await WaitForSecondsRealtime(0.25f);
        self->trace.push_back("real");
    };
    runner->StartRoutine(r(runner));
    // Scaled time stands still at scale 0, while real time reaches 0.3 seconds, past the 0.25
    // asked for.
    Frames(3, 0.1);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"real"}));
}

}  // namespace
