/*
 * Keeps game time and real time side by side in one Clock held by the current Engine's context.
 * Advance opens a frame, Pass moves both times between frames, and the getters only read.
 */
#include "engine/scene/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct Clock {
    double delta = 0, time = 0, realTime = 0, realDelta = 0, scale = 1;
    int frame = 0;
};

Clock& C() noexcept { return Engine::Current().Context().Get<Clock>(); }

}  // namespace

float Time::DeltaTime() noexcept { return static_cast<float>(C().delta); }
double Time::Now() noexcept { return C().time; }
double Time::RealTimeSinceStartup() noexcept { return C().realTime; }
float Time::UnscaledDeltaTime() noexcept { return static_cast<float>(C().realDelta); }
float Time::TimeScale() noexcept { return static_cast<float>(C().scale); }
// Acts from the next Advance or Pass on; the current DeltaTime stays.
void Time::SetTimeScale(float scale) noexcept { C().scale = scale; }
int Time::FrameCount() noexcept { return C().frame; }

void Time::Advance(double realSeconds) noexcept {
    Clock& c = C();
    ++c.frame;
    c.realDelta = realSeconds;
    c.realTime += realSeconds;
    // At scale 0.5, a real 0.02 s gives a delta of 0.01.
    c.delta = realSeconds * c.scale;
    c.time += c.delta;
}

void Time::Pass(double realSeconds) noexcept {
    if (realSeconds <= 0) return;
    Clock& c = C();
    c.realTime += realSeconds;
    c.time += realSeconds * c.scale;
}

void Time::Reset() noexcept { C() = Clock{}; }

}  // namespace engine
