/*
 * Runs coroutines on behalf of components. Start takes over a routine's handle and at once runs
 * its first part; each wait then writes into the promise what the routine is waiting for. Every
 * Step tests those waits and resumes the routines whose wait is over, and SecondsToNextWake reads
 * the same records to tell how long nothing is due. Routines may start or stop others while they
 * run, so slots are first marked dead and erased only when no pass is in progress.
 */
#include "engine/scene/Routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Redraw.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// A tolerance for deadlines, so that 8 frames of 0.1 s end a wait of 0.8 s.
constexpr double kEpsilon = 1e-6;

struct Slot {
    Routine::Handle handle;
    const Component* owner;
    bool running = false;  // inside resume(): cannot be destroyed yet
    // Never cleared again; the slot is skipped until Compact erases it.
    bool dead = false;
};

struct State {
    std::vector<Slot> slots;
    // Above zero while Start or Step is at work, nested calls included. Slots must keep their
    // indices during that time.
    int stepDepth = 0;
};

State& S() noexcept { return Engine::Current().Context().Get<State>(); }

// The frame test comes first, so a wait begun in frame 5 ends in frame 6 at the earliest, even a
// wait of 0 seconds. A condition is therefore not called in the frame its wait began, and an empty
// one counts as met.
bool WaitOver(const RoutineWait& w) {
    if (Time::FrameCount() <= w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::Frame: return true;
        case RoutineWait::Kind::GameTime: return Time::Now() + kEpsilon >= w.until;
        case RoutineWait::Kind::RealTime: return Time::RealTimeSinceStartup() + kEpsilon >= w.until;
        case RoutineWait::Kind::Until: return !w.condition || w.condition();
    }
    return true;
}

// Destroying a coroutine that is not suspended is undefined behaviour, so a running one is only
// marked, and Resume destroys it once control is back.
void Kill(Slot& s) {
    s.dead = true;
    if (!s.running && s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
}

// Resumes slot i once; afterwards destroys it when it finished, failed or was stopped.
void Resume(size_t i) {
    S().slots[i].running = true;
    // A copy, because Clear may empty the slot's handle while the routine runs; the coroutine is
    // still destroyed through this one.
    Routine::Handle h = S().slots[i].handle;
    const Component* owner = S().slots[i].owner;
    h.resume();
    // S().slots may have grown (a routine started another one): index again.
    Slot& s = S().slots[i];
    s.running = false;
    if (h.promise().error) {
        // Reported before the destroy below, since the stored exception lives in the coroutine's
        // promise.
        ReportCallbackError("routine", owner, h.promise().error);
        s.dead = true;
    }
    if (s.dead || h.done()) {
        s.dead = true;
        h.destroy();
        s.handle = {};
    }
}

void Compact() {
    // Resume and Step hold indices across calls into routines. Erasing slot 0 while slot 2 is
    // being resumed would make index 2 mean another routine.
    if (S().stepDepth > 0) return;
    std::erase_if(S().slots, [](const Slot& s) { return s.dead && !s.running; });
}

}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::Frame;
    w.frame = Time::FrameCount();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::GameTime;
    w.frame = Time::FrameCount();
    // A deadline in game time: 0.5 s asked for at 10.0 ends at 10.5 on the game clock, however
    // long that takes in real time.
    w.until = Time::Now() + m_seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::RealTime;
    w.frame = Time::FrameCount();
    w.until = Time::RealTimeSinceStartup() + m_seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::Until;
    w.frame = Time::FrameCount();
    w.condition = std::move(m_condition);
}

// Drives a routine by hand: resumes it once without looking at its wait, and throws its error to
// the caller instead of reporting it. True while there is more to run.
bool Routine::Step() {
    if (!m_handle || m_handle.done()) return false;
    m_handle.resume();
    if (m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
    return !m_handle.done();
}

void RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) {
        Log::Raw(LogChannel::Warning, "StartRoutine refused: the routine was already started or moved away",
                 owner);
        return;
    }
    // The slot now owns the coroutine, and destroying it is the runner's duty.
    S().slots.push_back(Slot{routine.Release(), owner});
    // Keeps a StopAll or a nested Start inside the first part from compacting the slots under this
    // index.
    ++S().stepDepth;
    Resume(S().slots.size() - 1);
    --S().stepDepth;
    Compact();
}

// A routine may call this for its own owner: it then runs on to its next suspension or its end and
// is destroyed there.
void RoutineRunner::StopAll(const Component* owner) {
    for (auto& s : S().slots) {
        if (s.owner == owner && !s.dead) Kill(s);
    }
    Compact();
}

// Slots that are dead but not yet erased do not count; a running routine does.
int RoutineRunner::CountOf(const Component* owner) {
    return static_cast<int>(std::count_if(S().slots.begin(), S().slots.end(),
                                          [owner](const Slot& s) { return s.owner == owner && !s.dead; }));
}

void RoutineRunner::Step() {
    ++S().stepDepth;
    // Routines started during this pass have already run their first part; the frame test
    // in WaitOver keeps them from being resumed again in the same frame.
    for (size_t i = 0; i < S().slots.size(); ++i) {
        // A slot can be running here when Step is called from inside a routine; resuming it a
        // second time would be undefined behaviour.
        if (S().slots[i].dead || S().slots[i].running || !S().slots[i].handle) continue;
        const Routine::Handle h = S().slots[i].handle;
        bool over = false;
        // A condition may start or stop routines: index again afterwards.
        if (!GuardedCall("routine wait", S().slots[i].owner, [&] { over = WaitOver(h.promise().wait); })) {
            Kill(S().slots[i]);
            continue;
        }
        if (over && !S().slots[i].dead) Resume(i);
    }
    --S().stepDepth;
    Compact();
}

// Ends the routines of all owners. A running one only loses its handle here, and Resume destroys
// it through its own copy.
void RoutineRunner::Clear() {
    for (auto& s : S().slots) {
        if (s.handle && !s.running) s.handle.destroy();
        s.handle = {};
        s.dead = true;
    }
    Compact();
}

double RoutineRunner::SecondsToNextWake() {
    double next = Redraw::kNever;
    for (const Slot& s : S().slots) {
        if (s.dead || !s.handle) continue;
        const RoutineWait& w = s.handle.promise().wait;
        switch (w.kind) {
            case RoutineWait::Kind::Frame:
            // These may be over in the very next frame, so the loop must not wait at all.
            case RoutineWait::Kind::Until: return 0;
            case RoutineWait::Kind::GameTime:
                // Turns game time into real time: 2 s left at scale 0.5 take 4 real seconds. At
                // scale 0 the game clock stands still, so such a wait adds no deadline.
                if (Time::TimeScale() > 0) next = std::min(next, (w.until - Time::Now()) / Time::TimeScale());
                break;
            case RoutineWait::Kind::RealTime:
                next = std::min(next, w.until - Time::RealTimeSinceStartup());
                break;
        }
    }
    // An overdue deadline is negative and becomes 0; with no deadline at all the result stays
    // kNever.
    return std::max(0.0, next);
}

}  // namespace engine
