#include "engine/backends/sdl/WindowBackend.h"

#include "engine/backends/sdl/ImageLibrary.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <SDL_opengl.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/backends/sdl/KeyEvents.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Redraw.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Input.h"

namespace engine::sdl {
namespace {
// A frame longer than this (a drag of the window, a breakpoint) is counted as this long,
// so that game time does not leap.
constexpr double kLongestFrame = 0.1;
#if defined(__EMSCRIPTEN__)
constexpr double kPageFrame = 1.0 / 60;  // a display frame: the page's own pacing

// The page around the canvas (a browser's bars, overscroll, its own toolbar's tint) in
// the colour the canvas's bars take.
// clang-format off
EM_JS(void, SetPageBackdrop, (int r, int g, int b), {
    const colour = 'rgb(' + r + ', ' + g + ', ' + b + ')';
    document.documentElement.style.background = colour;
    document.body.style.background = colour;
    const meta = document.querySelector('meta[name="theme-color"]');
    if (meta) meta.content = colour;
});
// clang-format on
#endif
constexpr const char* kNoDisplay =
    "No display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is usable); "
    "run with --headless to play without one";

bool HasDisplay() {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

#if !defined(__EMSCRIPTEN__)
// Whether `renderer` draws with the CPU: SDL's software renderer, or OpenGL rasterised in
// software (Mesa's llvmpipe and softpipe, a display without a graphics card).
bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
    if (SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer's context is current once it is made.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = get ? reinterpret_cast<const char*>(get(GL_RENDERER)) : nullptr;
    return name && (SDL_strstr(name, "llvmpipe") || SDL_strstr(name, "softpipe") ||
                    SDL_strstr(name, "Software Rasterizer"));
}

// Whether `renderer` is an OpenGL one asked for by name (SDL_RENDER_DRIVER): kept, even
// where it rasterises in software.
bool AskedFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return asked && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0 &&
           SDL_strcasecmp(asked, info.name) == 0;
}
#endif

// Video drivers that draw nowhere a player can see.
bool IsInvisible(const char* driver) {
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0 ||
           SDL_strcasecmp(driver, "evdev") == 0;
}

}  // namespace

WindowBackend::WindowBackend(const BackendConfig& config) : Backend(config) {
    // Touch arrives as finger events; the mouse events SDL would make from it are dropped.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, config.title.c_str());
    // A phone's Back comes as a key (SDLK_AC_BACK) to go back one screen, not as a quit.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        throw IoError(std::string(HasDisplay() ? "Cannot start SDL: " : kNoDisplay + std::string(": ")) +
                      SDL_GetError());
    }
    // Without a display SDL quietly picks a driver that shows nothing: a window there would
    // run unseen for ever. Only a driver asked for by name may be one of those.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver && IsInvisible(driver) && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_Quit();
        throw IoError(std::string(kNoDisplay) + " (SDL found only its \"" + driver + "\" video driver)");
    }
    int w = config.width > 0 ? config.width : 540, h = config.height > 0 ? config.height : 960;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 && h > mode.h * 9 / 10) {
        // Taller than the screen: shrink, keeping the portrait shape.
        w = w * (mode.h * 9 / 10) / h;
        h = mode.h * 9 / 10;
    }
    m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A window surface is the window system's own framebuffer, not one SDL emulates with a
    // GPU texture (which would present the whole of it for every change).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (m_window) {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
#if !defined(__EMSCRIPTEN__)
        // Without a GPU, a frame costs what it changes: SDL's software renderer draws only
        // what changed straight into the window's own framebuffer, which keeps its pixels,
        // and only that is shown. Presenting would show all of it, and a frame texture
        // beside the framebuffer would hold a second copy of the window's pixels.
        if (!m_renderer || (DrawsInSoftware(m_renderer) && !AskedFor(m_renderer))) {
            if (m_renderer) SDL_DestroyRenderer(m_renderer);
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            m_toSurface = m_renderer != nullptr;
        }
#endif
        if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
        const std::string why = SDL_GetError();
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_Quit();
        throw IoError("Cannot open the window: " + why);
    }
    UpdateOutputSize();
    m_sceneRenderer = std::make_unique<SceneRenderer>(m_renderer);
    Install(m_sceneRenderer.get());
    RepaintEveryFrame(false);  // the frame texture keeps its pixels
    m_audio = std::make_unique<MixerAudioDevice>();
    if (m_audio->Open()) {
        Audio::SetDevice(m_audio.get());
    } else {
        m_audio.reset();  // silent, still recording what is played
    }
    m_lastFrame = SDL_GetPerformanceCounter();
}

WindowBackend::~WindowBackend() {
    Audio::SetDevice(nullptr);
    m_audio.reset();
    m_sceneRenderer.reset();
    if (m_frame) SDL_DestroyTexture(m_frame);
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    SDL_Quit();
}

void WindowBackend::UpdateOutputSize() {
    int w = 0, h = 0;
#if !defined(__EMSCRIPTEN__)
    if (m_toSurface) SDL_GetWindowSizeInPixels(m_window, &w, &h);
    else
#endif
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (w <= 0 || h <= 0) return;
    if (w == Width() && h == Height() && (m_frame || m_toSurface)) return;
    if (m_frame) SDL_DestroyTexture(m_frame);
    m_frame = nullptr;
    if (!m_toSurface)
        m_frame = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (m_sceneRenderer) m_sceneRenderer->ForgetTarget();
    SetOutputSize(w, h);
}

Vec2 WindowBackend::WindowToCanvas(float x, float y) const {
    // Window coordinates differ from pixels on high-density displays.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(Width()) / ww : 1;
    const float sy = wh > 0 ? static_cast<float>(Height()) / wh : 1;
    return PixelToCanvas({x * sx, y * sy});
}

void WindowBackend::Notify(bool focus, bool paused) {
    // Each change once: the platform repeats itself (focus lost, then minimised, ...).
    if (paused != m_paused) {
        m_paused = paused;
        // Music and sounds wait while nobody sees the game, and go on where they were.
        if (m_audio) m_audio->SetPaused(paused);
        Scene::NotifyPause(paused);
    }
    if (focus != m_focus) {
        m_focus = focus;
        Scene::NotifyFocus(focus);
    }
}

bool WindowBackend::PollEvents() {
#if defined(__EMSCRIPTEN__)
    if (m_idleSince) {
        // Back from a sleep of the page's loop: the time asleep passes as a wait would.
        const Uint64 waited = SDL_GetPerformanceCounter() - m_idleSince;
        m_idleSince = 0;
        Time::Pass(static_cast<double>(waited) / static_cast<double>(SDL_GetPerformanceFrequency()));
        m_lastFrame += waited;
    }
#endif
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: running = false; break;
            case SDL_KEYDOWN: DispatchKeyEvent(e); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEBUTTONDOWN) Input::PointerDown(WindowToCanvas(e.button.x, e.button.y));
                else Input::PointerUp(WindowToCanvas(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
                Input::PointerMove(
                    WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                const float notches =
                    e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
                Input::Wheel(
                    WindowToCanvas(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)),
                    notches);
                break;
            }
            case SDL_FINGERMOTION: {
                if (!m_fingerDown || e.tfinger.fingerId != m_finger) break;
                int ww = 0, wh = 0;
                SDL_GetWindowSize(m_window, &ww, &wh);
                Input::PointerMove(WindowToCanvas(e.tfinger.x * ww, e.tfinger.y * wh));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP: {
                // One pointer: the newest finger down. An earlier one still down gives up its
                // press, so that a finger left on the glass (or one whose lift the platform
                // never reported) cannot keep every later tap from working.
                if (e.type == SDL_FINGERUP && (!m_fingerDown || e.tfinger.fingerId != m_finger)) break;
                if (e.type == SDL_FINGERDOWN && m_fingerDown) Input::CancelPress();
                int ww = 0, wh = 0;
                SDL_GetWindowSize(m_window, &ww, &wh);
                const Vec2 p = WindowToCanvas(e.tfinger.x * ww, e.tfinger.y * wh);
                if (e.type == SDL_FINGERDOWN) {
                    m_fingerDown = true;
                    m_finger = e.tfinger.fingerId;
                    Input::PointerDown(p);
                } else {
                    m_fingerDown = false;
                    Input::PointerUp(p);
                }
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Notify(true, m_paused); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Notify(false, m_paused); break;
                    case SDL_WINDOWEVENT_MINIMIZED: Notify(false, true); break;
                    case SDL_WINDOWEVENT_RESTORED: Notify(m_focus, false); break;
#if defined(__EMSCRIPTEN__)
                    // The page hidden behind another tab or app, and shown again. (A
                    // desktop shows and hides its window on its own at start.)
                    case SDL_WINDOWEVENT_HIDDEN: Notify(false, true); break;
                    case SDL_WINDOWEVENT_SHOWN: Notify(true, false); break;
#endif
                    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateOutputSize(); break;
                    default: break;
                }
                // Shown again, resized, covered and uncovered: the window needs its picture,
                // though the frame may not change.
                if (m_sceneRenderer) m_sceneRenderer->ForgetTarget();
                Redraw::Mark();
                break;
            case SDL_APP_WILLENTERBACKGROUND: Notify(false, true); break;
            case SDL_APP_DIDENTERFOREGROUND: Notify(true, false); break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                if (m_frame) SDL_DestroyTexture(m_frame);
                m_frame = nullptr;
                UpdateOutputSize();
                Redraw::Mark();
                break;
            default: break;
        }
    }
    return running;
}

double WindowBackend::NextFrameSeconds() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
#if !defined(__EMSCRIPTEN__)  // a browser calls once per display frame: no waiting here
    const int fps = Application::TargetFrameRate();
    if (fps > 0) {
        const double target = 1.0 / fps;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - m_lastFrame) / freq;
        if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
    }
#endif
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - m_lastFrame) / freq;
    m_lastFrame = now;
    return std::min(seconds, kLongestFrame);
}

void WindowBackend::WaitForEvents(double seconds) {
#if defined(__EMSCRIPTEN__)
    // A page never blocks: when nothing is due within a frame, its loop sleeps until an
    // event or the deadline wakes it (app/WebLoop), and the next poll counts the time.
    if (seconds > kPageFrame) m_idleSince = SDL_GetPerformanceCounter();
#else
    const int fps = Application::TargetFrameRate();
    // A wait within the frame is the frame's own pacing.
    if (seconds <= 0 || (fps > 0 && seconds <= 1.0 / fps)) return;
    constexpr double kLongestWait = 24 * 3600;  // longer has no deadline at all
    const Uint64 start = SDL_GetPerformanceCounter();
    if (seconds >= kLongestWait) {
        SDL_WaitEvent(nullptr);
    } else {
        // Rounded up, so that the frame after it finds its deadline passed.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
    }
    const Uint64 waited = SDL_GetPerformanceCounter() - start;
    Time::Pass(static_cast<double>(waited) / static_cast<double>(SDL_GetPerformanceFrequency()));
    m_lastFrame += waited;  // the next frame lasts as long as its own work
#endif
}

void WindowBackend::BeginDraw() {
#if !defined(__EMSCRIPTEN__)
    if (m_toSurface) {
        // A new framebuffer (the window resized) holds nothing of the last frame.
        if (SDL_GetWindowSurface(m_window) != m_shownOn) m_sceneRenderer->ForgetTarget();
        SDL_SetRenderTarget(m_renderer, nullptr);
        return;
    }
#endif
    if (!m_frame) UpdateOutputSize();
    // Without the frame texture, drawing goes to the window, which keeps nothing.
    if (!m_frame) m_sceneRenderer->ForgetTarget();
    SDL_SetRenderTarget(m_renderer, m_frame);
}

void WindowBackend::EndDraw(bool changed) {
#if defined(__EMSCRIPTEN__)
    if (changed && m_sceneRenderer) {
        if (const auto c = m_sceneRenderer->Backdrop()) {
            const Sint64 rgb = (Sint64{c->r} << 16) | (Sint64{c->g} << 8) | c->b;
            if (rgb != m_pageBackdrop) SetPageBackdrop(c->r, c->g, c->b);
            m_pageBackdrop = rgb;
        }
    }
#endif
    // The window shows the frame already: copying and presenting it again is all the cost of
    // a frame that moves nothing.
    if (!changed) {
        SDL_SetRenderTarget(m_renderer, nullptr);
        return;
    }
    if (m_toSurface) {
        ShowOnSurface();
        SDL_SetRenderTarget(m_renderer, nullptr);
        return;
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, m_frame, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

void WindowBackend::ShowOnSurface() {
    SDL_Surface* window = SDL_GetWindowSurface(m_window);
    if (!window) return;
    // What the frame drew into the framebuffer, and only that, is shown; a new framebuffer
    // (the window resized) was drawn whole.
    SDL_Rect area = window != m_shownOn ? SDL_Rect{0, 0, Width(), Height()} : m_sceneRenderer->Played();
    const SDL_Rect bounds{0, 0, std::min(Width(), window->w), std::min(Height(), window->h)};
    SDL_RenderFlush(m_renderer);
    m_shownOn = window;
    if (!SDL_IntersectRect(&area, &bounds, &area)) return;
    SDL_UpdateWindowSurfaceRects(m_window, &area, 1);
}

std::shared_ptr<Texture> WindowBackend::ReadFrame() {
    if (!m_frame && !m_toSurface) return nullptr;
    auto t = std::make_shared<Texture>(Width(), Height());
    SDL_SetRenderTarget(m_renderer, m_frame);
    const bool ok = SceneRenderer::ReadPixels(m_renderer, Width(), t->Pixels().data());
    SDL_SetRenderTarget(m_renderer, nullptr);
    if (!ok) return nullptr;
    t->Apply();
    return t;
}

void WindowBackend::ShowError(const std::string& message) {
    // Fails harmlessly where no message box can be shown (a display stood in for).
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Unlit", message.c_str(), m_window);
}

bool WindowBackend::SaveScreenshot(const std::string& file) {
    auto frame = ReadFrame();
    SDL_Surface* s =
        frame ? SDL_CreateRGBSurfaceWithFormatFrom(frame->Pixels().data(), frame->Width(), frame->Height(),
                                                   32, frame->Width() * 4, SDL_PIXELFORMAT_RGBA32)
              : nullptr;
    const bool ok = s && SavePng(s, file);
    if (s) SDL_FreeSurface(s);
    else Log::Raw(LogChannel::Warning, "Cannot write the screenshot " + file + ": " + SDL_GetError());
    return ok;
}

}  // namespace engine::sdl
