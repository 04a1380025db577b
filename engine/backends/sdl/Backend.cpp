#include "engine/backends/sdl/Backend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/Redraw.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/backends/sdl/AudioClips.h"
#include "engine/backends/sdl/HeadlessBackend.h"
#include "engine/backends/sdl/ImageDecoder.h"
#include "engine/backends/sdl/ImageLibrary.h"
#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/backends/sdl/SystemFonts.h"
#include "engine/backends/sdl/WindowBackend.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Gui.h"

namespace engine::sdl {
namespace {

std::string PlatformDataPath() {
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

FontService SystemFontService() {
    return FontService{&QuerySystemFonts, &SystemFontsStamp, &ReleaseSystemFonts};
}

}  // namespace

std::unique_ptr<Backend> Backend::Open(const BackendConfig& config) {
    // The fonts are looked up while SDL starts and the screens are built; a chosen data folder
    // holds the cache that lookup reads.
    if (!config.dataDir.empty()) Application::SetPersistentDataPath(config.dataDir);
    Fonts::SetSystemService(SystemFontService());
    Fonts::LocateAhead();
    if (config.mode == BackendConfig::Mode::Headless) return std::make_unique<HeadlessBackend>(config);
    return std::make_unique<WindowBackend>(config);
}

Backend::Backend(BackendConfig config) : m_config(std::move(config)) {}

Backend::~Backend() {
    Fonts::AwaitLookup();
    if (!m_installed) return;
    Camera::SetOffscreenRenderer({});
    Resources::SetImageDecoder({});
    Audio::SetDevice(nullptr);
    Audio::SetClipLengthSource(nullptr);
    ImageLibrary::QuitIfLoaded();
    TTF_Quit();
}

void Backend::Install(SceneRenderer* renderer) {
    m_scene = renderer;
    Redraw::Mark();  // a new output has nothing on it yet
    if (TTF_Init() != 0) throw IoError(std::string("Cannot start SDL2_ttf: ") + TTF_GetError());
    // SDL2_image is started when first used (ImageLibrary.h): PNG pictures are read without it.
    m_installed = true;

    Resources::SetImageDecoder(&ImageDecoder::Open);
    Camera::SetOffscreenRenderer([renderer](int w, int h) { return renderer->Capture(w, h); });
    // Read when first wanted: a launch reads no sound's header.
    Audio::SetClipLengthSource(&AudioClips::Length);
    Fonts::SetSystemService(SystemFontService());

    SystemLanguage language = SystemLanguage::English;
    if (m_config.language.empty()) {
        language = PlatformLanguage();
    } else if (!ParseSystemLanguage(m_config.language, language)) {
        Log::Raw(LogChannel::Warning, "Unknown language " + m_config.language + ", using English");
        language = SystemLanguage::English;
    }
    Application::SetSystemLanguage(language);
    const std::string data = m_config.dataDir.empty() ? PlatformDataPath() : m_config.dataDir;
    if (!data.empty()) Application::SetPersistentDataPath(data, !m_config.dataDir.empty());
}

void Backend::SetOutputSize(int width, int height) {
    m_width = width;
    m_height = height;
    Screen::SetSize(width, height);
}

Vec2 Backend::PixelToCanvas(Vec2 pixel) const {
    return SceneRenderer::ViewFor(m_width, m_height).ToCanvas(pixel.x, pixel.y);
}

namespace {
void RunGUI() {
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

void Backend::RepaintEveryFrame(bool all) { m_scene->SetTargetKept(!all); }

void Backend::DrawBareFrame(Texture& image) {
    BeginDraw();
    m_scene->DrawFullScreen(image);
    EndDraw(true);
}

}  // namespace engine::sdl
