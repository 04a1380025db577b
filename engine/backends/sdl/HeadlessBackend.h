// The headless mode: SDL's software renderer drawing into an off-screen surface under the
// dummy video driver, so it needs no display and gives the same pixels on every run. Every
// frame lasts the configured fixed time; sounds go to the engine's silent device, which
// records what was played and stopped.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/backends/sdl/Backend.h"
#include "engine/backends/sdl/SceneRenderer.h"

namespace engine::sdl {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(const BackendConfig& config);
    ~HeadlessBackend() override;

    bool PollEvents() override;
    double NextFrameSeconds() override { return m_config.frameSeconds; }
    bool SaveScreenshot(const std::string& file) override;
    [[nodiscard]] std::shared_ptr<Texture> ReadFrame() override;

protected:
    void BeginDraw() override {}
    void EndDraw(bool changed) override {
        if (changed) SDL_RenderPresent(m_renderer);
    }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SceneRenderer> m_sceneRenderer;
};

}  // namespace engine::sdl
