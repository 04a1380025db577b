#include "app/Driver.h"

#include "engine/runtime/Preferences.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/Script.h"
#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include "app/WebLoop.h"
#endif
#include "engine/backends/sdl/Backend.h"
#include "engine/core/Errors.h"
#include "engine/core/Numbers.h"
#include "engine/files/FileIO.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Redraw.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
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
        "usage: unlit [options]   (a value follows its option, or is joined to it by '=')\n"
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
        "  --reduced-motion       less motion: animations keep their timings and fades, but hold still\n"
        "  --version              the version\n"
        "  --help                 this text\n";
    return u + hooks.extraUsage;
}

DriverOptions Driver::ParseArgs(const std::vector<std::string>& given, const DriverHooks& hooks) {
    // "--name=value" is read as "--name value"; a value so attached to a flag that takes none
    // is refused rather than taken for the next option.
    std::vector<std::string> args;
    std::vector<bool> attached;
    for (const std::string& a : given) {
        const size_t eq = a.find('=');
        if (a.rfind("--", 0) == 0 && eq != std::string::npos) {
            args.push_back(a.substr(0, eq));
            attached.push_back(false);
            args.push_back(a.substr(eq + 1));
            attached.push_back(true);
        } else {
            args.push_back(a);
            attached.push_back(false);
        }
    }
    DriverOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        if (attached[i]) throw engine::ParseError(args[i - 1] + " takes no value");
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
        else if (a == "--reduced-motion") o.reducedMotion = true;
        else if (!(hooks.parseFlag && hooks.parseFlag(args, i))) {
            throw engine::ParseError("unknown option '" + a + "'");
        }
    }
    if (o.screenshotEvery > 0 && o.screenshotDir.empty()) {
        throw engine::ParseError("--screenshot-every needs --screenshot-dir");
    }
    return o;
}

// The run in progress, between Start and Finish.
struct Driver::RunState {
    DriverOptions options;
    std::optional<Script> script;
    std::unique_ptr<engine::sdl::Backend> backend;
    std::unique_ptr<Host> host;
    int limit = -1;  // frames, or -1 for no limit
    int frame = 0;
    int drawn = 0;
    int rc = 0;
    double idleSeconds = 0;     // how long the frame loop may wait for events after this frame
    int screenshotsFailed = 0;  // asked for and not written
};

namespace {

// A termination signal: the first ends the run as a quit does (SDL, whose handler is called
// on, turns it into one), after what can be saved is saved; a second ends the process at once.
volatile std::sig_atomic_t g_signal = 0;
volatile std::sig_atomic_t g_showingError = 0;  // a message box waits for the player
#if !defined(__EMSCRIPTEN__)
struct sigaction g_previous[2];
constexpr int kSignals[2] = {SIGTERM, SIGINT};
struct sigaction g_ours {};

void OnSignal(int sig) {
    // A message box on screen holds the thread that would end the run: nothing is left to save.
    if (g_signal != 0 || g_showingError != 0) _exit(128 + sig);
    g_signal = sig;
    for (size_t i = 0; i < 2; ++i) {
        if (kSignals[i] != sig) continue;
        const auto& before = g_previous[i];
        if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN)
            before.sa_handler(sig);
        ::sigaction(sig, &g_ours, nullptr);  // SDL's handler sets itself again
    }
}

void CatchSignals() {
    g_signal = 0;
    g_ours.sa_handler = OnSignal;
    sigemptyset(&g_ours.sa_mask);
    for (size_t i = 0; i < 2; ++i) {
        struct sigaction before {};
        if (::sigaction(kSignals[i], nullptr, &before) != 0 || before.sa_handler == OnSignal) continue;
        if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN) continue;  // nohup
        g_previous[i] = before;
        ::sigaction(kSignals[i], &g_ours, nullptr);
    }
}

// Saves still being written this long after a termination signal are given up, so that the
// signal always ends the game.
constexpr double kSignalSaveSeconds = 0.8;
#endif

// Counted in `failed` when it could not be written.
bool SaveScreenshotAs(engine::sdl::Backend& backend, int& failed, const std::string& file) {
    if (backend.SaveScreenshot(file)) return true;
    ++failed;
    std::fprintf(stderr, "unlit: the screenshot %s could not be written\n", file.c_str());
    return false;
}

// Where the player looks: a window's message box, which waits until it is closed.
void ShowError(engine::sdl::Backend& backend, const std::string& message) {
    std::fflush(stderr);
    g_showingError = 1;
    backend.ShowError(message);
    g_showingError = 0;
}

}  // namespace

Driver::Driver() : m_engine(std::make_unique<engine::Engine>()) {}

Driver::~Driver() {
    if (m_run) CloseRun();
}

// The game said it cannot go on: told on standard error and where the player looks, and the
// run fails.
bool Driver::Failed() {
    const std::string& failure = engine::Application::Failure();
    if (failure.empty()) return false;
    std::fprintf(stderr, "unlit: %s\n", failure.c_str());
    ShowError(*m_run->backend, failure);
    m_run->rc = 1;
    return true;
}

// Scene first, so that its sounds and textures go while the platform is still there.
void Driver::CloseRun() {
    // Every save queued is on disk, and its failure told, before the scene that asked goes.
    engine::SetWritesBehind(false);
    engine::Scene::Clear();
    m_run.reset();
}

bool Driver::Screenshot(const std::string& name) {
    if (!m_run || m_run->options.screenshotDir.empty()) return false;
    return SaveScreenshotAs(*m_run->backend, m_run->screenshotsFailed,
                            engine::JoinPath(m_run->options.screenshotDir, name + ".png"));
}

std::optional<int> Driver::Start(const DriverOptions& o, const DriverHooks& hooks) {
    if (m_run) CloseRun();
    // Each run after the first begins with nothing in memory, as a new process would.
    if (m_started) {
        m_engine.reset();
        m_engine = std::make_unique<engine::Engine>();
    }
    m_started = true;
    auto run = std::make_unique<RunState>();
    run->options = o;
    try {
        if (!o.scriptFile.empty()) run->script = Script::Load(o.scriptFile);
    } catch (const engine::Error& e) {
        std::fprintf(stderr, "unlit: %s\n", e.what());
        return 2;
    }
    if (!o.screenshotDir.empty()) {
        // Screenshots asked for and impossible to write: the run would show nothing of them.
        std::error_code ec;
        std::filesystem::create_directories(o.screenshotDir, ec);
        if (ec || !std::filesystem::is_directory(o.screenshotDir)) {
            std::fprintf(stderr, "unlit: cannot make the screenshot folder %s: %s\n", o.screenshotDir.c_str(),
                         ec ? ec.message().c_str() : "a file is in its place");
            return 1;
        }
        if (::access(o.screenshotDir.c_str(), W_OK) != 0) {
            std::fprintf(stderr, "unlit: cannot write screenshots to %s: %s\n", o.screenshotDir.c_str(),
                         std::strerror(errno));
            return 1;
        }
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
#if !defined(__EMSCRIPTEN__)
    CatchSignals();
#endif
    // A data folder that cannot hold a save is told as what it is, before any game starts.
    if (std::string why = engine::Application::CheckPersistentDataPath(); !why.empty()) {
        const std::string message =
            "The data folder " + engine::Application::PersistentDataPath() + " cannot be used: " + why;
        std::fprintf(stderr, "unlit: %s\n", message.c_str());
        ShowError(*run->backend, message);
        return 1;
    }
    // Each frame drawn whole, none left as the last one was: what frames drawn in part
    // must match.
    if (o.drawEveryFrame) run->backend->RepaintEveryFrame(true);
    if (o.reducedMotion) engine::Application::SetReducedMotion(true);

    m_run = std::move(run);
    // A failure from building the scene on belongs to this run.
    engine::Application::ClearQuit();
    // A scene that cannot be built (a missing or damaged settings file, say) ends the run
    // with its reason instead of an uncaught exception.
    try {
        if (hooks.buildScene) hooks.buildScene();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unlit: %s\n", e.what());
        ShowError(*m_run->backend, e.what());
        CloseRun();
        return 1;
    }
    m_run->host =
        std::make_unique<Host>(*m_run->backend, o.screenshotDir.empty() ? "." : o.screenshotDir, hooks.check);
    const bool untilQuit = hooks.runsUntilQuit && hooks.runsUntilQuit();
    m_run->limit = o.frames > 0                                 ? o.frames
                   : o.headless && !m_run->script && !untilQuit ? DriverOptions::kDefaultHeadlessFrames
                                                                : -1;
    // The syncs of a save would hold up the frame that asks for it.
    engine::SetWritesBehind(true);
    return std::nullopt;
}

bool Driver::Step() {
    if (!m_run) return false;
    RunState& r = *m_run;
    const DriverOptions& o = r.options;
    if (r.limit >= 0 && r.frame >= r.limit) return false;
    if (Failed()) return false;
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
        SaveScreenshotAs(*r.backend, r.screenshotsFailed, engine::JoinPath(o.screenshotDir, name));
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
    if (Failed()) return false;
    // Asked for during this frame (autoplay's end), or the last frame of the count: over now,
    // rather than after a wait for events that a resting window may never get.
    if (engine::Application::QuitRequested() || g_signal != 0) return false;
    if (r.limit >= 0 && r.frame >= r.limit) return false;
    r.idleSeconds = engine::Redraw::IdleSeconds();
    // Counted frames come at the frame rate, also while nothing moves.
    if (r.limit >= 0) r.idleSeconds = std::min(r.idleSeconds, 1.0 / 60);
    return true;
}

void Driver::WaitForNextFrame() {
    if (m_run) m_run->backend->WaitForEvents(m_run->idleSeconds);
}

double Driver::IdleSeconds() const noexcept { return m_run ? m_run->idleSeconds : 0; }

int Driver::Finish() {
    if (!m_run) return 0;
    RunState& r = *m_run;
    const DriverOptions& o = r.options;
    // What the game has yet to save (a level end still waiting) is saved first.
    engine::Scene::NotifyQuit();
    if (!o.screenshotDir.empty())
        SaveScreenshotAs(*r.backend, r.screenshotsFailed, engine::JoinPath(o.screenshotDir, "exit.png"));
    if (o.headless) {
        if (r.screenshotsFailed > 0) {
            std::fprintf(stderr, "unlit: %d frames (%d drawn), %d screenshot(s) not written to %s\n", r.frame,
                         r.drawn, r.screenshotsFailed, o.screenshotDir.c_str());
        } else {
            std::fprintf(stderr, "unlit: %d frames (%d drawn)%s%s\n", r.frame, r.drawn,
                         o.screenshotDir.empty() ? "" : ", screenshots in ", o.screenshotDir.c_str());
        }
    }
    if (r.screenshotsFailed > 0) r.rc = 1;
    // Preferences the game left to flush on their own are written now, at a normal exit.
    if (engine::Preferences::Dirty()) engine::Preferences::Save();
    const int rc = r.rc;
#if !defined(__EMSCRIPTEN__)
    if (g_signal != 0 && !engine::FinishWritesWithin(kSignalSaveSeconds)) {
        std::fprintf(stderr, "unlit: ended by a signal with saves still being written\n");
        std::fflush(nullptr);
        std::_Exit(1);
    }
#endif
    CloseRun();
    return rc;
}

int Driver::Run(const DriverOptions& o, const DriverHooks& hooks) {
#if defined(__EMSCRIPTEN__)
    return WebLoop::Run(*this, o, hooks);  // the browser owns the loop
#else
    if (auto rc = Start(o, hooks)) return *rc;
    while (Step()) WaitForNextFrame();
    return Finish();
#endif
}

int Driver::Main(int argc, char** argv, const DriverHooks& hooks) {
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
