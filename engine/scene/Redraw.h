// What the frame loop needs to skip work while nothing happens: whether a frame may be
// needed, and how long the loop may wait for platform events before the next frame is due.
//
// What changed on screen is found once, by the renderer: it records each frame's drawing and
// compares it with the last one's, so a field that a widget draws needs no marking of its
// own. What happens outside a frame's drawing marks that a frame may be needed: the scene
// object's setters, creation and destruction, enabling a component, pointer input, the
// screen size, particles. Whatever needs frames while it runs (a clip playing, a tween, a
// flip-book) asks for the next frame, or for a moment of real time, in every frame.
#pragma once

#include <limits>

namespace engine {

class Redraw {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // Something the screen may show has changed: the loop runs another frame.
    static void Mark() noexcept;
    // Asks for the next frame (from the frame in progress).
    static void KeepAwake() noexcept;
    // Asks for a frame at real time `realTime` (Time::RealTimeSinceStartup), from the frame
    // in progress.
    static void WakeAt(double realTime) noexcept;

    // ---- The frame loop ----

    // The renderer recorded a frame; `changed`: it differs from the frame shown before.
    static void Drawn(bool changed) noexcept;
    // After a frame: the seconds of real time the loop may wait for events before the next
    // frame is due; 0 when something changed in it or needs the next one, kNever when
    // nothing is due at all. Forgets the frame's requests.
    [[nodiscard]] static double IdleSeconds();
    // Back to a first frame (tests, a new scene).
    static void Reset() noexcept;
};

}  // namespace engine
