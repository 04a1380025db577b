// The window mode: a resizable window showing the portrait canvas letter-boxed, mouse and
// touch as pointer input in canvas units, window focus and application background /
// foreground as the engine's focus and pause notifications, sound through SDL2_mixer (or
// silently, with the engine's recording device, when no audio device opens), and the
// application's target frame rate.
//
// On a GPU every frame is drawn into a target texture first, so a screenshot can read the
// last frame at any time. Where drawing is done by the CPU anyway (no GPU, or software
// OpenGL not asked for by name in SDL_RENDER_DRIVER), SDL's software renderer draws only
// the part that changed straight into the window's framebuffer, and only that is shown.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/backends/sdl/Backend.h"
#include "engine/backends/sdl/MixerAudioDevice.h"
#include "engine/backends/sdl/SceneRenderer.h"

namespace engine::sdl {

class WindowBackend final : public Backend {
public:
    explicit WindowBackend(const BackendConfig& config);
    ~WindowBackend() override;

    bool PollEvents() override;
    double NextFrameSeconds() override;
    void WaitForEvents(double seconds) override;
    bool SaveScreenshot(const std::string& file) override;
    void ShowError(const std::string& message) override;
    [[nodiscard]] std::shared_ptr<Texture> ReadFrame() override;

protected:
    void BeginDraw() override;
    void EndDraw(bool changed) override;

private:
    void UpdateOutputSize();
    Vec2 WindowToCanvas(float x, float y) const;  // window coordinates, not pixels
    void Notify(bool focus, bool paused);
    void ShowOnSurface();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_frame = nullptr;
    bool m_toSurface = false;                // the software renderer, drawing into the framebuffer
    const SDL_Surface* m_shownOn = nullptr;  // the framebuffer that shows the frame
    std::unique_ptr<SceneRenderer> m_sceneRenderer;
    std::unique_ptr<MixerAudioDevice> m_audio;
    Uint64 m_lastFrame = 0;
#if defined(__EMSCRIPTEN__)
    Uint64 m_idleSince = 0;      // when the page let its loop sleep; 0 while it runs
    Sint64 m_pageBackdrop = -1;  // the colour given to the page around the canvas, 0xRRGGBB
#endif
    bool m_focus = true, m_paused = false;
    SDL_FingerID m_finger = 0;
    bool m_fingerDown = false;
};

}  // namespace engine::sdl
