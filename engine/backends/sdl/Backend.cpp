#include "engine/backends/sdl/Backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/audio/AudioSource.h"
#include "engine/backends/sdl/AudioClips.h"
#include "engine/backends/sdl/HeadlessBackend.h"
#include "engine/backends/sdl/ImageDecoder.h"
#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/backends/sdl/SystemFonts.h"
#include "engine/backends/sdl/WindowBackend.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/runtime/Clipboard.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/Redraw.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Gui.h"

namespace engine::sdl {
namespace {

std::string PlatformDataPath() {
    // SDL takes a relative XDG_DATA_HOME as it is; XDG says to ignore it.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] != '/') {
        const std::string home = Application::XdgFolder("XDG_DATA_HOME", ".local/share");
        return home.empty() ? std::string() : home + "/Unlit/unlit";
    }
    char* p = SDL_GetPrefPath("Unlit", "unlit");
    if (!p) return {};
    std::string path = p;
    SDL_free(p);
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

// The desktop's own variables first: they are what the user set for this session, while
// SDL's guess may come from elsewhere (and reads them in another order).
SystemLanguage PlatformLanguage() {
    const std::string locale =
        LocaleFromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
    if (locale == "C") return SystemLanguage::English;
    if (!locale.empty()) return SystemLanguageFromLocale(locale);
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return SystemLanguage::English;
    SystemLanguage result = SystemLanguage::English;
    if (locales[0].language) {
        std::string l = locales[0].language;
        if (locales[0].country) l += std::string("_") + locales[0].country;
        result = SystemLanguageFromLocale(l);
    }
    SDL_free(locales);
    return result;
}

#if defined(__EMSCRIPTEN__)
// The page's clipboard, which a tap lets the page write; the text is also left where the
// page's tests can read it.
EM_JS(void, CopyToPage, (const char* utf8), {
    const text = UTF8ToString(utf8);
    Module.lastCopied = text;
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).then(
            function() { Module.copied = text; }, function(e) { Module.copyError = String(e); });
    }
});
#endif

// SDL's clipboard is the desktop's; a browser's is reached through the page (SDL 2.26 keeps
// the text to itself there), and a desktop player also sees the text in the terminal.
void CopyToPlatform(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
#if defined(__EMSCRIPTEN__)
    CopyToPage(text.c_str());
#else
    std::fputs((text + "\n").c_str(), stdout);
    std::fflush(stdout);
#endif
}

FontService SystemFontService() { return FontService{&QuerySystemFonts, &ReleaseSystemFonts}; }

}  // namespace

std::unique_ptr<Backend> Backend::Open(const BackendConfig& config) {
    if (!config.dataDir.empty()) Application::SetPersistentDataPath(config.dataDir);
    Fonts::SetSystemService(SystemFontService());
    if (config.mode == BackendConfig::Mode::Headless) return std::make_unique<HeadlessBackend>(config);
    return std::make_unique<WindowBackend>(config);
}

Backend::Backend(BackendConfig config) : m_config(std::move(config)) {}

Backend::~Backend() {
    if (!m_installed) return;
    Camera::SetOffscreenRenderer({});
    Resources::SetImageDecoder({});
    Audio::SetDevice(nullptr);
    Audio::SetClipLengthSource(nullptr);
    Clipboard::SetSink({});
    IMG_Quit();
    TTF_Quit();
}

void Backend::Install(SceneRenderer* renderer) {
    m_scene = renderer;
    Redraw::Mark();  // a new output has nothing on it yet
    if (TTF_Init() != 0) throw IoError(std::string("Cannot start SDL2_ttf: ") + TTF_GetError());
    m_installed = true;

    Resources::SetImageDecoder(&ImageDecoder::Open);
    Camera::SetOffscreenRenderer([renderer](int w, int h) { return renderer->Capture(w, h); });
    // Read when first wanted: a launch reads no sound's header.
    Audio::SetClipLengthSource(&AudioClips::Length);
    Fonts::SetSystemService(SystemFontService());
    Clipboard::SetSink(&CopyToPlatform);

    SystemLanguage language = SystemLanguage::English;
    if (m_config.language.empty()) {
        language = PlatformLanguage();
    } else if (!ParseSystemLanguage(m_config.language, language)) {
        Log::Raw(LogChannel::Warning, "Unknown language " + m_config.language + ", using English");
        language = SystemLanguage::English;
    }
    Application::SetSystemLanguage(language);
    const std::string data = m_config.dataDir.empty() ? PlatformDataPath() : m_config.dataDir;
    if (!data.empty()) Application::SetPersistentDataPath(data);
}

void Backend::SetOutputSize(int width, int height) {
    m_width = width;
    m_height = height;
    Screen::SetSize(width, height);
}

Vec2 Backend::PixelToCanvas(Vec2 pixel) const {
    // Uses the same view as Draw, so a pixel maps to the canvas point that is drawn there.
    return SceneRenderer::ViewFor(m_width, m_height).ToCanvas(pixel.x, pixel.y);
}

namespace {
void RunGUI() {
    // Drops the labels of the previous pass, so that the draw gets only those of this one.
    Gui::Clear();
    Scene::RunGUI();
}
}  // namespace

bool Backend::Draw(bool always) {
    BeginDraw();
    const bool changed = m_scene->DrawFrame(SceneRenderer::ViewFor(m_width, m_height), Gui::Labels());
    EndDraw(changed || always);
    Redraw::Drawn(changed);
    return changed;
}

void Backend::DrawFrame() {
    RunGUI();
    Draw(true);
}

bool Backend::DrawChangedFrame() {
    RunGUI();
    return Draw(false);
}

// The renderer's flag has the opposite sense: repainting everything means not keeping the target.
void Backend::RepaintEveryFrame(bool all) { m_scene->SetTargetKept(!all); }

void Backend::DrawBareFrame(Texture& image) {
    BeginDraw();
    m_scene->DrawFullScreen(image);
    EndDraw(true);
}

}  // namespace engine::sdl
