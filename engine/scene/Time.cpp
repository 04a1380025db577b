#include "engine/scene/Time.h"

namespace engine {

void Time::Advance(double realSeconds) noexcept {
    ++s_frame;
    s_realDelta = realSeconds;
    s_realTime += realSeconds;
    s_delta = realSeconds * s_scale;
    s_time += s_delta;
}

void Time::Pass(double realSeconds) noexcept {
    if (realSeconds <= 0) return;
    s_realTime += realSeconds;
    s_time += realSeconds * s_scale;
}

void Time::Reset() noexcept {
    s_delta = s_time = s_realTime = s_realDelta = 0;
    s_scale = 1;
    s_frame = 0;
}

}  // namespace engine
