/*
 * Starts SDL, builds a software renderer over one ARGB surface, and hands the base class a scene
 * renderer that draws through it. Screenshots and frame reads take their pixels straight from that
 * surface's memory, so both flush the renderer first. Events are polled as with a window, and
 * quitting is reported through the return value.
 */
#include "engine/backends/sdl/HeadlessBackend.h"

#include <cstring>

#include "engine/backends/sdl/ImageLibrary.h"
#include "engine/backends/sdl/KeyEvents.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine::sdl {

HeadlessBackend::HeadlessBackend(const BackendConfig& config) : Backend(config) {
    // Never a real display, and never the "offscreen" driver (EGL), whatever the
    // environment says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw IoError(std::string("Cannot start SDL (headless): ") + SDL_GetError());
    }
    // Each side falls back on its own: 0 x 800 gives 540 x 800.
    const int w = config.width > 0 ? config.width : 540, h = config.height > 0 ? config.height : 960;
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        // Copied before the cleanup, which may change SDL's error text; the destructor does not
        // run when a constructor throws, so the cleanup is done here.
        const std::string why = SDL_GetError();
        if (m_surface) SDL_FreeSurface(m_surface);
        SDL_Quit();
        throw IoError("Cannot make the off-screen surface: " + why);
    }
    SetOutputSize(w, h);
    m_sceneRenderer = std::make_unique<SceneRenderer>(m_renderer);
    Install(m_sceneRenderer.get());
    RepaintEveryFrame(false);  // the surface is ours alone
}

HeadlessBackend::~HeadlessBackend() {
    // Users go before what they use: scene renderer, renderer, surface, then SDL.
    m_sceneRenderer.reset();
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
    SDL_Quit();
}

bool HeadlessBackend::PollEvents() {
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A quit does not end the loop: the events queued behind it are still dispatched.
        if (e.type == SDL_QUIT) running = false;
        DispatchKeyEvent(e);
    }
    return running;
}

bool HeadlessBackend::SaveScreenshot(const std::string& file) {
    SDL_RenderFlush(m_renderer);
    return SavePng(m_surface, file);
}

std::shared_ptr<Texture> HeadlessBackend::ReadFrame() {
    SDL_RenderFlush(m_renderer);
    auto t = std::make_shared<Texture>(m_surface->w, m_surface->h);
    // Source rows step by the surface's pitch, the texture's by exactly w * 4 bytes.
    SDL_ConvertPixels(m_surface->w, m_surface->h, m_surface->format->format, m_surface->pixels,
                      m_surface->pitch, SDL_PIXELFORMAT_RGBA32, t->Pixels().data(), m_surface->w * 4);
    t->Apply();
    return t;
}

}  // namespace engine::sdl
