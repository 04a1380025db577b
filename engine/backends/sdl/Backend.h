// The platform under the engine, in one of two equal modes chosen by the configuration:
//   window    a resizable window showing the portrait canvas letter-boxed, mouse and touch
//             as pointer input, focus and background notifications, sound through
//             SDL2_mixer (silently on when no audio device opens);
//   headless  the software renderer on an off-screen surface (SDL's dummy video driver, no
//             display), a fixed frame duration, sounds into the engine's silent recording
//             device; for tests, CI and scripted runs.
// Opening installs the engine's platform hooks (image decoder, off-screen camera, screen
// size, audio device, system language, data path); closing removes them.
#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Graphics.h"
#include "engine/runtime/Application.h"

namespace engine::sdl {

class SceneRenderer;

struct BackendConfig {
    enum class Mode { Window, Headless };
    Mode mode = Mode::Window;
    // Headless: the surface in pixels. Window: the first size of the window.
    int width = 540, height = 960;
    // Headless: the duration of every frame, seconds.
    double frameSeconds = 1.0 / 60;
    // Per-user data directory; empty: the platform's (SDL_GetPrefPath("Unlit", "unlit")).
    std::string dataDir;
    // The system language; empty: from the platform's preferred locales.
    std::string language;
    std::string title = "Unlit";
};

class Backend {
public:
    // Opens SDL in the configured mode and installs the engine hooks. Throws
    // engine::IoError naming what SDL could not do.
    [[nodiscard]] static std::unique_ptr<Backend> Open(const BackendConfig& config);
    // Removes the hooks it installed and closes SDL. The scene should be cleared first so
    // that its sounds stop while the device is there; textures left over are only forgotten.
    virtual ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // ---- Frame loop: PollEvents, NextFrameSeconds, Scene::Tick, DrawChangedFrame,
    // WaitForEvents ----

    // Handles the pending platform events: pointer input to engine::Input, focus and
    // pause to Scene::NotifyFocus / NotifyPause. False once the user asked to quit.
    virtual bool PollEvents() = 0;
    // Paces the loop and returns how long the next frame lasts, in seconds: the fixed
    // duration headless; in a window the time since the last call, after waiting for the
    // target frame rate.
    virtual double NextFrameSeconds() = 0;
    // Runs the immediate-mode GUI pass, draws the scene and the GUI labels and shows the
    // frame.
    void DrawFrame();
    // Runs the GUI pass, records the frame and, where it differs from the frame last shown,
    // draws and shows it. True when it differed.
    bool DrawChangedFrame();
    // In a window, when the next frame is due in more than a frame's time, waits up to
    // `seconds` (Redraw::kNever: no limit) for a platform event; the time spent passes on
    // the clocks between frames. Headless runs never wait.
    virtual void WaitForEvents(double /*seconds*/) {}
    // Clears, copies `image` over the whole output and shows it: the floor under any
    // frame, for benchmarks.
    void DrawBareFrame(Texture& image);
    // A frame is drawn only where it differs from the last one drawn: the output keeps the
    // rest. True has every frame drawn in full (benchmarks, checks of the above).
    void RepaintEveryFrame(bool all);

    // ---- Output ----

    // Writes the frame last drawn as a PNG file. False, with a warning logged, when it
    // cannot.
    virtual bool SaveScreenshot(const std::string& file) = 0;
    // Shows an error the game cannot go on after, where a player would see it (a window's
    // message box); nothing headless.
    virtual void ShowError(const std::string& /*message*/) {}
    // The last frame's pixels (RGBA, rows from the top).
    [[nodiscard]] virtual std::shared_ptr<Texture> ReadFrame() = 0;
    // Size of the output in pixels.
    [[nodiscard]] int Width() const noexcept { return m_width; }
    [[nodiscard]] int Height() const noexcept { return m_height; }
    [[nodiscard]] BackendConfig::Mode Mode() const noexcept { return m_config.mode; }
    // A point of the output, in pixels from its top left, in canvas units (origin at the
    // canvas centre, y up): the canvas is letter-boxed into the output.
    [[nodiscard]] Vec2 PixelToCanvas(Vec2 pixel) const;

protected:
    explicit Backend(BackendConfig config);
    // Shared set-up once the mode has made its renderer: fonts, images, the hooks.
    void Install(SceneRenderer* renderer);
    // Where a frame is drawn: selects the output target of `Width()` x `Height()`.
    virtual void BeginDraw() = 0;
    // Shows what was drawn since BeginDraw; `changed` false: the output holds the same
    // pixels as the frame shown last, and nothing need be shown.
    virtual void EndDraw(bool changed) = 0;
    void SetOutputSize(int width, int height);

    BackendConfig m_config;
    SceneRenderer* m_scene = nullptr;

private:
    // After the GUI pass; `always`: shown even when it shows nothing new. Whether it did.
    bool Draw(bool always);

    int m_width = 0, m_height = 0;
    bool m_installed = false;
};

}  // namespace engine::sdl
