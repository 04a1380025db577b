#include "engine/scene/Redraw.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

struct State {
    bool active = false;  // since the last IdleSeconds
    bool awake = false;   // asked for the next frame
    double wakeAt = Redraw::kNever;
};

State& S() noexcept { return Engine::Current().Context().Get<State>(); }

}  // namespace

void Redraw::Mark() noexcept { S().active = true; }

void Redraw::KeepAwake() noexcept { S().awake = true; }

void Redraw::WakeAt(double realTime) noexcept { S().wakeAt = std::min(S().wakeAt, realTime); }

void Redraw::Drawn(bool changed) noexcept {
    // A change drawn may be followed by more (a routine setting a field every frame): one
    // more frame tells.
    if (changed) S().active = true;
}

double Redraw::IdleSeconds() {
    double wait = 0;
    if (!S().active && !S().awake) {
        wait = std::min(RoutineRunner::SecondsToNextWake(), S().wakeAt - Time::RealTimeSinceStartup());
    }
    S().active = S().awake = false;
    S().wakeAt = kNever;
    return std::max(0.0, wait);
}

void Redraw::Reset() noexcept {
    S().active = true;  // a first frame is due
    S().awake = false;
    S().wakeAt = kNever;
}

}  // namespace engine
