// The frame clock. Only the frame loop advances it; tests step it with chosen durations.
#pragma once

namespace engine {

class Time {
public:
    // Game time: scaled by TimeScale.
    [[nodiscard]] static float DeltaTime() noexcept { return static_cast<float>(s_delta); }
    [[nodiscard]] static double Now() noexcept { return s_time; }
    // Real time since start-up: neither scaled nor paused.
    [[nodiscard]] static double RealTimeSinceStartup() noexcept { return s_realTime; }
    [[nodiscard]] static float UnscaledDeltaTime() noexcept { return static_cast<float>(s_realDelta); }
    [[nodiscard]] static float TimeScale() noexcept { return static_cast<float>(s_scale); }
    static void SetTimeScale(float scale) noexcept { s_scale = scale; }
    // Frames begun since start-up; the first frame is 1.
    [[nodiscard]] static int FrameCount() noexcept { return s_frame; }

    // Begins a new frame that lasted `realSeconds`.
    static void Advance(double realSeconds) noexcept;
    // Real time that went by between two frames while nothing moved (the loop waited for
    // events): the clocks move on, the frame count and the frame's duration stay.
    static void Pass(double realSeconds) noexcept;
    // Back to the state before the first frame (tests).
    static void Reset() noexcept;

private:
    static inline double s_delta = 0, s_time = 0, s_realTime = 0, s_realDelta = 0, s_scale = 1;
    static inline int s_frame = 0;
};

}  // namespace engine
