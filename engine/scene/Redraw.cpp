#include "engine/scene/Redraw.h"

#include <algorithm>

#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

bool g_active = false;  // since the last IdleSeconds
bool g_awake = false;   // asked for the next frame
double g_wakeAt = Redraw::kNever;

}  // namespace

void Redraw::Mark() noexcept { g_active = true; }

void Redraw::KeepAwake() noexcept { g_awake = true; }

void Redraw::WakeAt(double realTime) noexcept { g_wakeAt = std::min(g_wakeAt, realTime); }

void Redraw::Drawn(bool changed) noexcept {
    // A change drawn may be followed by more (a routine setting a field every frame): one
    // more frame tells.
    if (changed) g_active = true;
}

double Redraw::IdleSeconds() {
    double wait = 0;
    if (!g_active && !g_awake) {
        wait = std::min(RoutineRunner::SecondsToNextWake(), g_wakeAt - Time::RealTimeSinceStartup());
    }
    g_active = g_awake = false;
    g_wakeAt = kNever;
    return std::max(0.0, wait);
}

void Redraw::Reset() noexcept {
    g_active = true;  // a first frame is due
    g_awake = false;
    g_wakeAt = kNever;
}

}  // namespace engine
