// The driver's command line, and whole headless runs of the demonstration scene: a
// script, screenshots, exit codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DemoScene.h"
#include "EngineFixture.h"
#include "app/Driver.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneObject.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(DriverArgs, FlagsAndTheirValues) {
    const DriverOptions o =
        Driver::ParseArgs({"--headless", "--frames", "10", "--frame-ms", "20", "--width", "270", "--height",
                           "480", "--data-dir", "d", "--screenshot-dir", "s", "--screenshot-every", "5",
                           "--script", "x.txt", "--language", "ChineseSimplified"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 10);
    EXPECT_DOUBLE_EQ(o.frameMs, 20);
    EXPECT_EQ(o.width, 270);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.screenshotDir, "s");
    EXPECT_EQ(o.screenshotEvery, 5);
    EXPECT_EQ(o.scriptFile, "x.txt");
    EXPECT_EQ(o.language, "ChineseSimplified");
    // Without the flag a frame lasts a sixtieth of a second, about 16.67 ms; the frame count
    // expected of the script run below rests on this.
    EXPECT_DOUBLE_EQ(DriverOptions{}.frameMs, 1000.0 / 60);

    // Each row breaks the command line in its own way: an unknown flag, a missing value, a count
    // of zero, a word for a number, a negative length, a fraction where a whole number is due, an
    // unknown language, and an interval for screenshots without the folder that the accepted line
    // above gives.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},          {"--frames"},       {"--frames", "0"},        {"--frames", "ten"},
        {"--frame-ms", "-1"}, {"--width", "1.5"}, {"--language", "Elvish"}, {"--screenshot-every", "3"}};
    for (const auto& args : bad) EXPECT_THROW((void)Driver::ParseArgs(args), ParseError) << args[0];
}

TEST(DriverArgs, AValueMayBeAttachedWithAnEqualsSign) {
    DriverHooks hooks;
    int levels = 0;
    // The hook's contract: return false to leave the argument to the parser, or take it, move i on
    // to the last argument used and return true. Here ++i steps from the flag to its value, so the
    // value is not read again as a flag.
    hooks.parseFlag = [&](const std::vector<std::string>& args, size_t& i) {
        if (args[i] != "--levels" || i + 1 >= args.size()) return false;
        levels = std::stoi(args[++i]);
        return true;
    };
    const DriverOptions o = Driver::ParseArgs(
        {"--headless", "--frames=10", "--data-dir=saves=here", "--width", "270", "--levels=4"}, hooks);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.dataDir, "saves=here") << "only the first sign divides";
    EXPECT_EQ(o.width, 270);
    // The hook compares with "--levels" exactly, so this passes only if the parser has split
    // "--levels=4" before asking it.
    EXPECT_EQ(levels, 4);

    // Switches refuse an attached value, a sign with nothing after it does not count as a value,
    // and an unknown flag stays unknown with one.
    const std::vector<std::vector<std::string>> bad = {
        {"--headless=1"}, {"--draw-every-frame=yes", "--frames", "3"}, {"--frames="}, {"--bogus=1"}};
    for (const auto& args : bad) EXPECT_THROW((void)Driver::ParseArgs(args, hooks), ParseError) << args[0];
}

TEST(DriverArgs, TheGameMayAddFlags) {
    DriverHooks hooks;
    int levels = 0;
    hooks.parseFlag = [&](const std::vector<std::string>& args, size_t& i) {
        if (args[i] != "--levels" || i + 1 >= args.size()) return false;
        levels = std::stoi(args[++i]);
        return true;
    };
    (void)Driver::ParseArgs({"--levels", "3", "--headless"}, hooks);
    EXPECT_EQ(levels, 3);
    // The hook returns false for this flag and the parser does not know it either, so it is an
    // error.
    EXPECT_THROW((void)Driver::ParseArgs({"--autoplay"}, hooks), ParseError);
}

TEST(DriverArgs, UnknownFlagsExitWithTwo) {
    // The first entry stands for the program's name, as in main, and is not parsed as a flag.
    const char* argv[] = {"unlit", "--no-such-flag"};
    testing::internal::CaptureStderr();
    // Main turns the parse error into exit code 2 and a message with the usage, where ParseArgs by
    // itself throws.
    EXPECT_EQ(Driver().Main(2, const_cast<char**>(argv), {}), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("unknown option '--no-such-flag'"), std::string::npos) << err;
    EXPECT_NE(err.find("usage: unlit"), std::string::npos);
}

TEST(DriverArgs, VersionIsTheProjectsAndExitsWithZero) {
    const char* argv[] = {"unlit", "--headless", "--version"};
    testing::internal::CaptureStdout();
    EXPECT_EQ(Driver().Main(3, const_cast<char**>(argv), {}), 0);
    // Compared whole, so any other output on this stream fails the test. The version is joined to
    // the text at compile time as neighbouring string literals.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "unlit " UNLIT_VERSION "\n");
}

// Common ground for whole runs: headless, in English, with data and screenshots under the
// fixture's folder. GoogleTest makes a new object for each test, so a test may change options and
// hooks freely, but its own later runs see those changes.
class DriverRun : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // SDL reads its driver names from the environment when it starts, so these are set before
        // the engine is. The dummy drivers need neither a display nor a sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        shots = fs::path(DataDir()) / "shots";
        options.headless = true;
        options.dataDir = DataDir();
        options.language = "English";
        options.screenshotDir = shots.string();
        hooks.buildScene = BuildDemoScene;
    }
    std::string WriteScript(const std::string& text) {
        const std::string file = DataDir() + "/script.txt";
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // its path is returned. A second call in the same test replaces the first script.
        std::ofstream(file) << text;
        return file;
    }
    fs::path shots;
    DriverOptions options;
    DriverHooks hooks;
};

TEST_F(DriverRun, AScriptDrivesTheSceneAndEndsTheRun) {
    options.scriptFile = WriteScript(
        "wait 0.2\n"
        "screenshot before\n"
        "click-object Canvas/TapButton\n"
        "click-object Canvas/Board/Item5\n"
        "wait 0.5\n"
        "screenshot after\n");
    testing::internal::CaptureStderr();
    Driver driver;
    // The history outlives a test's own scope, so it is emptied to leave only what this run plays.
    Audio::ClearHistory();
    EXPECT_EQ(driver.Run(options, hooks), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    // The waits of 0.2 and 0.5 seconds take 12 and 30 frames at a sixtieth of a second, 42 of the
    // 43 counted. No frame limit is set here: the run ends because the script does.
    EXPECT_NE(err.find("unlit: 43 frames"), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(shots / "before.png"));
    EXPECT_TRUE(fs::exists(shots / "after.png"));
    // The script does not ask for this one; the driver takes it as the run ends.
    EXPECT_TRUE(fs::exists(shots / "exit.png"));
    std::vector<std::string> played;
    for (const auto& e : Audio::History()) played.push_back(e.clip);
    // Compares order as well as content, so a missing, repeated or extra sound fails.
    EXPECT_EQ(played, (std::vector<std::string>{"BGMusic", "Click", "Filp"}));
}

TEST_F(DriverRun, FramesScreenshotsEveryNAndScriptFailures) {
    // Six frames with a picture at every third give frames 3 and 6; a ninth is not reached.
    options.frames = 6;
    options.screenshotEvery = 3;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Driver().Run(options, hooks), 0);
    EXPECT_TRUE(fs::exists(shots / "frame-000003.png"));
    EXPECT_TRUE(fs::exists(shots / "frame-000006.png"));
    EXPECT_FALSE(fs::exists(shots / "frame-000009.png"));

    // Takes back the first run's limit and interval, since the same options serve the next two
    // runs and the script should decide how they end.
    options.frames = -1;
    options.screenshotEvery = 0;
    options.scriptFile = WriteScript("click-object Canvas/Nowhere\n");
    // A command that is understood but fails in the scene gives 1; one that is not understood
    // gives 2, like a bad command line. The capture spans all three runs, so both messages are
    // looked for together at the end.
    EXPECT_EQ(Driver().Run(options, hooks), 1);
    options.scriptFile = WriteScript("dance\n");
    EXPECT_EQ(Driver().Run(options, hooks), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no object shown at Canvas/Nowhere"), std::string::npos) << err;
    EXPECT_NE(err.find("script line 1: unknown command dance"), std::string::npos) << err;
}

// The command line names the assets folder for this run; the environment is a standing choice.
TEST_F(DriverRun, AssetsDirOnTheCommandLineBeatsTheEnvironment) {
    // Two different folders, so the path seen tells which source was used.
    const std::string cli = DataDir() + "/cli-assets", env = DataDir() + "/env-assets";
    fs::create_directories(cli);
    fs::create_directories(env);
    struct Case {
        // Empty stands for no flag given.
        std::string flag;
        const char* environment;  // null: unset
        std::string expected;
    };
    // Both sources set, the environment alone, the flag alone.
    const Case cases[] = {{cli, env.c_str(), cli}, {"", env.c_str(), env}, {cli, nullptr, cli}};
    const char* saved = std::getenv("UNLIT_ASSETS");
    // Copied because a later setenv may invalidate the pointer getenv returned; after this, saved
    // serves only to tell whether the variable was set.
    const std::string restore = saved ? saved : "";
    for (const Case& c : cases) {
        if (c.environment) setenv("UNLIT_ASSETS", c.environment, 1);
        else unsetenv("UNLIT_ASSETS");
        options.assetsDir = c.flag;
        options.frames = 1;
        std::string seen;
        hooks.buildScene = [&seen] {
            // Read while the run is building its scene, which is when the choice of folder has to
            // be in force.
            seen = engine::Application::AssetsPath();
            BuildDemoScene();
        };
        testing::internal::CaptureStderr();
        EXPECT_EQ(Driver().Run(options, hooks), 0);
        (void)testing::internal::GetCapturedStderr();
        EXPECT_EQ(seen, c.expected) << "flag '" << c.flag << "', environment "
                                    << (c.environment ? c.environment : "unset");
    }
    // Puts the process's environment back for the tests that follow. The checks above are EXPECTs,
    // which do not leave the function on failure, so this is still reached.
    if (saved) setenv("UNLIT_ASSETS", restore.c_str(), 1);
    else unsetenv("UNLIT_ASSETS");
}

TEST_F(DriverRun, ASceneThatCannotBeBuiltEndsTheRunWithItsReason) {
    hooks.buildScene = [] {
        // The scene is built before the throw so that there are objects to clear away; the search
        // for "Canvas" below shows that none of them stays.
        BuildDemoScene();
        throw engine::SettingsError("assets/../settings.ini: cannot read the settings file");
    };
    testing::internal::CaptureStderr();
    Driver driver;
    // The exception does not leave Run: its text goes to the error stream after the program's
    // name, and the result is 1.
    EXPECT_EQ(driver.Run(options, hooks), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("unlit: assets/../settings.ini: cannot read the settings file"), std::string::npos)
        << err;
    EXPECT_EQ(engine::SceneObject::Find("Canvas"), nullptr);

    hooks.buildScene = BuildDemoScene;  // the next run starts clean
    options.frames = 2;
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver.Run(options, hooks), 0);
    (void)testing::internal::GetCapturedStderr();
}

// A driver's later run is a new process in all but name: nothing the last one held is left.
TEST_F(DriverRun, EachRunAfterTheFirstStartsWithNothingInMemory) {
    options.frames = 2;
    std::vector<bool> foundLeftover;
    hooks.buildScene = [&foundLeftover] {
        // Looks before registering: the first run leaves the path behind, so the second would
        // record true if the driver did not clear it in between.
        foundLeftover.push_back(engine::TweenPaths::Find("left") != nullptr);
        engine::TweenPaths::Register("left", {{0, 0, 0}, {1, 1, 0}});
        BuildDemoScene();
    };
    Driver driver;
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver.Run(options, hooks), 0);
    EXPECT_EQ(driver.Run(options, hooks), 0);
    (void)testing::internal::GetCapturedStderr();
    EXPECT_EQ(foundLeftover, (std::vector<bool>{false, false}));
    // Together with the two false entries this shows when the clearing happens: as the next run
    // begins, not as a successful run ends.
    EXPECT_NE(engine::TweenPaths::Find("left"), nullptr) << "the last run's engine is still there to look at";
}

}  // namespace
