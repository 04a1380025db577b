#include "app/Driver.h"

#include "engine/Preferences.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/Script.h"
#if defined(__EMSCRIPTEN__)
#include "app/WebLoop.h"
#endif
#include "engine/Application.h"
#include "engine/Errors.h"
#include "engine/FileIO.h"
#include "engine/Numbers.h"
#include "engine/Redraw.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/backends/sdl/Backend.h"
#include "engine/ui/Input.h"

namespace {

double PositiveValue(const std::string& flag, const std::string& v) {
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    if (v.empty() || *end != '\0' || !std::isfinite(d) || d <= 0) {
        throw engine::ParseError(flag + " expects a positive number, not '" + v + "'");
    }
    return d;
}

// The command line is the most specific choice, then the environment, then where the binary is.
std::string AssetsDir(const DriverOptions& o) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    if (const char* env = std::getenv("UNLIT_ASSETS"); env && *env) return env;
    return engine::Application::LocateAssetsPath();
}

// A frame is blank when next to nothing differs from its top left pixel: a black screen, or
// one colour over everything.
bool Blank(const engine::Texture& frame) {
    const auto& px = frame.Pixels();
    if (px.size() < 4) return true;
    size_t differing = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        if (px[i] != px[0] || px[i + 1] != px[1] || px[i + 2] != px[2]) ++differing;
    }
    constexpr size_t kShare = 200;  // at least one pixel in 200 must show something
    return differing * kShare < px.size() / 4;
}

class Host final : public Script::IHost {
public:
    Host(engine::sdl::Backend& backend, std::string dir, std::function<std::optional<std::string>()> check)
        : m_backend(backend), m_dir(std::move(dir)), m_check(std::move(check)) {}
    void Click(engine::Vec2 p) override { engine::Input::Click(p); }
    void Key(engine::Key key) override { engine::Input::KeyDown(key); }
    std::optional<std::string> Check() override {
        const auto frame = m_backend.ReadFrame();
        if (!frame || Blank(*frame)) return "the screen is blank";
        return m_check ? m_check() : std::nullopt;
    }
    bool Screenshot(const std::string& name) override {
        const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
        return m_backend.SaveScreenshot(engine::JoinPath(m_dir, png ? name : name + ".png"));
    }

private:
    engine::sdl::Backend& m_backend;
    std::string m_dir;
    std::function<std::optional<std::string>()> m_check;
};

}  // namespace

std::string Driver::Usage(const DriverHooks& hooks) {
    std::string u =
        "usage: unlit [options]\n"
        "  --headless             no window: software rendering off screen, no sound device\n"
        "  --frames N             stop after N frames\n"
        "  --frame-ms MS          duration of a headless frame (default 16.667)\n"
        "  --width W --height H   headless surface or first window size (default 540 x 960)\n"
        "  --data-dir DIR         per-user data folder (saves, preferences)\n"
        "  --assets-dir DIR       the game's resources\n"
        "  --language NAME        system language, e.g. English, ChineseSimplified\n"
        "  --screenshot-dir DIR   write a screenshot there at exit (and see below)\n"
        "  --screenshot-every N   also every N frames, as frame-NNNNNN.png\n"
        "  --script FILE          timed input: wait S, click X Y, click-object PATH, key NAME, check,\n"
        "                         drag X1 Y1 X2 Y2, wheel X Y NOTCHES, screenshot NAME\n"
        "  --draw-every-frame     draw every frame whole, also those that show nothing new\n"
        "  --version              the version\n"
        "  --help                 this text\n";
    return u + hooks.extraUsage;
}

DriverOptions Driver::ParseArgs(const std::vector<std::string>& args, const DriverHooks& hooks) {
    DriverOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw engine::ParseError(a + " expects a value");
            return args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--frames") o.frames = engine::ArgumentInt(a, value(), 1);
        else if (a == "--frame-ms") o.frameMs = PositiveValue(a, value());
        else if (a == "--width") o.width = engine::ArgumentInt(a, value(), 1);
        else if (a == "--height") o.height = engine::ArgumentInt(a, value(), 1);
        else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--assets-dir") o.assetsDir = value();
        else if (a == "--language") {
            o.language = value();
            engine::SystemLanguage l;
            if (!engine::ParseSystemLanguage(o.language, l)) {
                throw engine::ParseError("--language: unknown language '" + o.language + "'");
            }
        } else if (a == "--screenshot-dir") o.screenshotDir = value();
        else if (a == "--screenshot-every") o.screenshotEvery = engine::ArgumentInt(a, value(), 1);
        else if (a == "--script") o.scriptFile = value();
        else if (a == "--draw-every-frame") o.drawEveryFrame = true;
        else if (!(hooks.parseFlag && hooks.parseFlag(args, i))) {
            throw engine::ParseError("unknown option '" + a + "'");
        }
    }
    if (o.screenshotEvery > 0 && o.screenshotDir.empty()) {
        throw engine::ParseError("--screenshot-every needs --screenshot-dir");
    }
    return o;
}

namespace {

// The run in progress, between Driver::Start and Driver::Finish.
struct RunState {
    DriverOptions options;
    std::optional<Script> script;
    std::unique_ptr<engine::sdl::Backend> backend;
    std::unique_ptr<Host> host;
    int limit = -1;  // frames, or -1 for no limit
    int frame = 0;
    int drawn = 0;
    int rc = 0;
    double idleSeconds = 0;  // how long the frame loop may wait for events after this frame
    bool endsProcess = false;
};
std::unique_ptr<RunState> g_run;
bool g_leftStanding = false;  // the last run's scene and backend were left for the exit

// A leak checker reports what an exit leaves allocated: under one, everything is freed.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

// Scene first, so that its sounds and textures go while the platform is still there.
void CloseRun() {
    // Every save queued is on disk, and its failure told, before the scene that asked goes.
    engine::SetWritesBehind(false);
    engine::Scene::Clear();
    g_run.reset();
}

}  // namespace

bool Driver::Screenshot(const std::string& name) {
    if (!g_run || g_run->options.screenshotDir.empty()) return false;
    return g_run->backend->SaveScreenshot(engine::JoinPath(g_run->options.screenshotDir, name + ".png"));
}

std::optional<int> Driver::Start(const DriverOptions& o, const DriverHooks& hooks) {
    if (g_run) CloseRun();
    auto run = std::make_unique<RunState>();
    run->options = o;
    try {
        if (!o.scriptFile.empty()) run->script = Script::Load(o.scriptFile);
    } catch (const engine::Error& e) {
        std::fprintf(stderr, "unlit: %s\n", e.what());
        return 2;
    }
    if (!o.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.screenshotDir, ec);
    }
    engine::Application::SetAssetsPath(AssetsDir(o));

    engine::sdl::BackendConfig config;
    config.mode =
        o.headless ? engine::sdl::BackendConfig::Mode::Headless : engine::sdl::BackendConfig::Mode::Window;
    config.width = o.width;
    config.height = o.height;
    config.frameSeconds = o.frameMs / 1000;
    config.dataDir = o.dataDir;
    config.language = o.language;
    try {
        run->backend = engine::sdl::Backend::Open(config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unlit: %s\n", e.what());
        return 1;
    }
    // Each frame drawn whole, none left as the last one was: what frames drawn in part
    // must match.
    if (o.drawEveryFrame) run->backend->RepaintEveryFrame(true);

    run->endsProcess = hooks.endsProcess;
    g_run = std::move(run);
    // A scene that cannot be built (a missing or damaged settings file, say) ends the run
    // with its reason instead of an uncaught exception.
    try {
        if (hooks.buildScene) hooks.buildScene();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unlit: %s\n", e.what());
        CloseRun();
        return 1;
    }
    g_run->host =
        std::make_unique<Host>(*g_run->backend, o.screenshotDir.empty() ? "." : o.screenshotDir, hooks.check);
    const bool untilQuit = hooks.runsUntilQuit && hooks.runsUntilQuit();
    g_run->limit = o.frames > 0                                 ? o.frames
                   : o.headless && !g_run->script && !untilQuit ? DriverOptions::kDefaultHeadlessFrames
                                                                : -1;
    engine::Application::ClearQuit();
    // The syncs of a save would hold up the frame that asks for it.
    engine::SetWritesBehind(true);
    return std::nullopt;
}

bool Driver::Step() {
    if (!g_run) return false;
    RunState& r = *g_run;
    const DriverOptions& o = r.options;
    if (r.limit >= 0 && r.frame >= r.limit) return false;
    if (!r.backend->PollEvents() || engine::Application::QuitRequested()) return false;
    engine::DeliverWriteFailures();
    engine::Scene::Tick(r.backend->NextFrameSeconds());
    // A frame that shows nothing new is neither drawn nor shown.
    bool drew = true;
    if (o.drawEveryFrame) r.backend->DrawFrame();
    else drew = r.backend->DrawChangedFrame();
    if (drew) ++r.drawn;
    ++r.frame;
    if (o.screenshotEvery > 0 && r.frame % o.screenshotEvery == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", r.frame);
        r.backend->SaveScreenshot(engine::JoinPath(o.screenshotDir, name));
    }
    if (r.script) {
        if (auto error = r.script->Run(engine::Time::RealTimeSinceStartup(), *r.host)) {
            std::fprintf(stderr, "unlit: %s\n", error->c_str());
            r.rc = 1;
            return false;
        }
        if (r.script->Finished() && o.headless && o.frames < 0) return false;
        if (auto at = r.script->ResumeAt()) engine::Redraw::WakeAt(*at);
    }
    r.idleSeconds = engine::Redraw::IdleSeconds();
    return true;
}

void Driver::WaitForNextFrame() {
    if (g_run) g_run->backend->WaitForEvents(g_run->idleSeconds);
}

double Driver::IdleSeconds() { return g_run ? g_run->idleSeconds : 0; }

int Driver::Finish() {
    if (!g_run) return 0;
    const RunState& r = *g_run;
    const DriverOptions& o = r.options;
    if (!o.screenshotDir.empty()) r.backend->SaveScreenshot(engine::JoinPath(o.screenshotDir, "exit.png"));
    if (o.headless) {
        std::fprintf(stderr, "unlit: %d frames (%d drawn)%s%s\n", r.frame, r.drawn,
                     o.screenshotDir.empty() ? "" : ", screenshots in ", o.screenshotDir.c_str());
    }
    // Preferences the game left to flush on their own are written now, at a normal exit.
    if (engine::Preferences::Dirty()) engine::Preferences::Save();
    const int rc = r.rc;
    // A headless run that ends the process gains nothing from taking its scene and backend
    // apart: the system frees them at once. (A window is closed properly: SDL gives the
    // display back as it was only when it is quit.)
    if (r.endsProcess && o.headless && !kLeakChecked) {
        engine::SetWritesBehind(false);  // every save on disk, and its failure told
        (void)g_run.release();
        g_leftStanding = true;
        return rc;
    }
    CloseRun();
    return rc;
}

int Driver::EndProcess(int rc) {
    if (!g_leftStanding) return rc;
    std::fflush(nullptr);
    std::_Exit(rc);
}

int Driver::Run(const DriverOptions& o, const DriverHooks& hooks) {
#if defined(__EMSCRIPTEN__)
    return WebLoop::Run(o, hooks);  // the browser owns the loop
#else
    if (auto rc = Start(o, hooks)) return *rc;
    while (Step()) WaitForNextFrame();
    return Finish();
#endif
}

int Driver::Main(int argc, char** argv, const DriverHooks& hooks) {
#if defined(__GLIBC__)
    // Pictures and their scaled copies come and go as screens change: blocks that large are
    // mapped each on its own, so a freed one goes back to the system at once rather than
    // staying in the heap (glibc otherwise raises this bound to the largest block freed).
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    // Pictures are decoded on a few short-lived helper threads: one heap serves them all,
    // rather than a heap each that outlives its thread.
    mallopt(M_ARENA_MAX, 1);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(Usage(hooks).c_str(), stdout);
            return 0;
        }
        if (a == "--version") {
            std::puts("unlit " UNLIT_VERSION);
            return 0;
        }
    }
    DriverOptions options;
    try {
        options = ParseArgs(args, hooks);
    } catch (const engine::ParseError& e) {
        std::fprintf(stderr, "unlit: %s\n%s", e.what(), Usage(hooks).c_str());
        return 2;
    }
    return Run(options, hooks);
}
