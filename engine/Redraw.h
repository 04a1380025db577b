// What the frame loop needs to skip work while nothing happens: whether anything the screen
// shows has changed since the frame last drawn, and how long the loop may wait for platform
// events before the next frame is due.
//
// Changes are marked where they are made: the scene object's setters, creation and
// destruction, enabling a component, pointer input, the screen size, particles. The widgets'
// plain fields (colour, picture, text, font) and the immediate-mode labels are compared with
// what the last drawn frame showed. Whatever needs frames while it runs (a clip playing, a
// tween, a flip-book) asks for the next frame, or for a moment of real time, in every frame.
// Anything new that the renderer draws from state of its own must be marked or compared too.
#pragma once

#include <limits>

namespace engine {

class Redraw {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // Something the screen shows has changed.
    static void Mark() noexcept;
    // Asks for the next frame (from the frame in progress).
    static void KeepAwake() noexcept;
    // Asks for a frame at real time `realTime` (Time::RealTimeSinceStartup), from the frame
    // in progress.
    static void WakeAt(double realTime) noexcept;

    // ---- The frame loop ----

    // After Scene::Tick and the GUI pass: whether the frame differs from the one last drawn.
    [[nodiscard]] static bool FrameChanged();
    // The frame was drawn as the scene stands now.
    static void Drawn();
    // After a frame: the seconds of real time the loop may wait for events before the next
    // frame is due; 0 when something changed in it or needs the next one, kNever when
    // nothing is due at all. Forgets the frame's requests.
    [[nodiscard]] static double IdleSeconds();
    // Back to a first frame (tests, a new scene).
    static void Reset() noexcept;
};

}  // namespace engine
