// The game binary's driver: parses the command line, opens the backend in window or
// headless mode, builds the first scene through a callback and runs the frame loop, with
// scripted input and screenshots.
//
//   unlit [--headless] [--frames N] [--frame-ms MS] [--width W] [--height H]
//         [--data-dir DIR] [--assets-dir DIR] [--language NAME]
//         [--screenshot-dir DIR] [--screenshot-every N] [--script FILE] [--draw-every-frame]
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

struct DriverOptions {
    bool headless = false;
    // Frames to run; -1: a window runs until it is closed, headless runs until the script
    // has ended, or kDefaultHeadlessFrames without a script.
    int frames = -1;
    double frameMs = 1000.0 / 60;   // headless frame duration
    int width = 540, height = 960;  // headless surface, first window size
    std::string dataDir;            // empty: the platform's per-user folder
    std::string
        assetsDir;         // empty: $UNLIT_ASSETS, the installed or build tree's, ./assets, the source tree's
    std::string language;  // empty: the system's
    std::string screenshotDir;  // with it: a screenshot at exit, and every N frames
    int screenshotEvery = 0;
    std::string scriptFile;
    bool drawEveryFrame = false;  // draw and show frames that show nothing new too
    bool reducedMotion = false;   // the player asked for less motion

    static constexpr int kDefaultHeadlessFrames = 120;
};

struct DriverHooks {
    // Builds the first scene, once the backend is open.
    std::function<void()> buildScene;
    // A flag the driver does not know: consume it (and its values, advancing `i`) and
    // return true, or return false to have it refused.
    std::function<bool(const std::vector<std::string>& args, size_t& i)> parseFlag;
    std::string extraUsage;  // lines added to the usage text
    // True: a headless run without --frames or a script goes on until the game asks to
    // quit (engine::Application::Quit) instead of stopping after a few frames.
    std::function<bool()> runsUntilQuit;
    // The game's part of a script's `check`: what is wrong with its screens, or empty.
    std::function<std::optional<std::string>()> check;
};

// One run of the game at a time, on an engine of its own: made with the driver, and made
// afresh by each Start after the first. What a run leaves stays in that engine, and it stays
// current, until the next Start or the driver's end.
class Driver {
public:
    Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    // A run still going is closed (scene cleared, backend closed), then the engine ends.
    ~Driver();

    // The arguments after the program name, each option as "--name value" or "--name=value".
    // Throws engine::ParseError with a message fit for the user on an unknown flag or a bad
    // value.
    [[nodiscard]] static DriverOptions ParseArgs(const std::vector<std::string>& args,
                                                 const DriverHooks& hooks = {});
    [[nodiscard]] static std::string Usage(const DriverHooks& hooks = {});

    // ParseArgs and Run; a usage error prints the usage and gives 2.
    int Main(int argc, char** argv, const DriverHooks& hooks);
    // Runs the game; the process exit code: 0, or 1 when the platform could not start or
    // the script failed. Start, Step until it says the run is over, Finish.
    int Run(const DriverOptions& options, const DriverHooks& hooks);
    // The same run in three parts, for a platform that owns the loop and calls Step from
    // its frame callback. Start opens the backend and builds the scene: nothing when the
    // run goes on, else the exit code (and nothing is left to finish).
    [[nodiscard]] std::optional<int> Start(const DriverOptions& options, const DriverHooks& hooks);
    // One frame: events, update, and draw and present when anything shown changed. False
    // once the run is over (a quit, the frame limit, the script's end or failure); then
    // call Finish.
    bool Step();
    // Between two Steps of a loop of its own: waits for events while nothing is due (in a
    // window; a headless run never waits). A platform that paces its frames skips it.
    void WaitForNextFrame();
    // After a Step: how long the loop may wait for events before the next frame is due, in
    // seconds (engine::Redraw::kNever: nothing is due).
    [[nodiscard]] double IdleSeconds() const noexcept;
    // Ends the run: the exit screenshot, preferences flushed and every save written, the
    // scene cleared and the backend closed. The exit code.
    int Finish();
    // While a run goes with a screenshot folder: saves the last drawn frame there as
    // NAME.png. False without a folder or outside a run.
    bool Screenshot(const std::string& name);

private:
    struct RunState;
    void CloseRun();
    bool Failed();

    std::unique_ptr<engine::Engine> m_engine;
    bool m_started = false;           // a run has started on m_engine
    std::unique_ptr<RunState> m_run;  // between Start and Finish
};
