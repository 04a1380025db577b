// The frame clock. Only the frame loop advances it; tests step it with chosen durations.
#pragma once

namespace engine {

class Time {
public:
    // Game time: scaled by TimeScale.
    [[nodiscard]] static float DeltaTime() noexcept;
    [[nodiscard]] static double Now() noexcept;
    // Real time since start-up: neither scaled nor paused.
    [[nodiscard]] static double RealTimeSinceStartup() noexcept;
    [[nodiscard]] static float UnscaledDeltaTime() noexcept;
    [[nodiscard]] static float TimeScale() noexcept;
    static void SetTimeScale(float scale) noexcept;
    // Frames begun since start-up; the first frame is 1.
    [[nodiscard]] static int FrameCount() noexcept;

    // Begins a new frame that lasted `realSeconds`.
    static void Advance(double realSeconds) noexcept;
    // Real time that went by between two frames while nothing moved (the loop waited for
    // events): the clocks move on, the frame count and the frame's duration stay.
    static void Pass(double realSeconds) noexcept;
    // Back to the state before the first frame (tests).
    static void Reset() noexcept;
};

}  // namespace engine
