// The game binary run again and again over one data folder, each run a process of its own:
// what one run leaves on disk is all the next one knows.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/runtime/Preferences.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;
};

class Process : public testing_support::EngineFixture {
protected:
    // One headless run of the game binary over this test's data folder; `flags` follow.
    Outcome RunGame(const std::string& flags) {
        const std::string errFile = DataDir() + "/stderr.txt";
        // A run that hangs is ended, and fails its test, rather than holding up the suite.
        const std::string command = "timeout -s KILL 60 '" UNLIT_BINARY_DIR
                                    "/bin/unlit' --headless --frame-ms 50 --width 108 "
                                    "--height 192 --language English --assets-dir '" UNLIT_SOURCE_DIR
                                    "/assets' --data-dir '" +
                                    DataDir() + "' " + flags + " 2>'" + errFile + "'";
        Outcome o;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return o;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) o.out += buffer;
        const int status = pclose(pipe);
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile);
        std::stringstream s;
        s << in.rdbuf();
        o.err = s.str();
        return o;
    }
    Outcome RunScript(const std::string& script) {
        const std::string file = DataDir() + "/script.txt";
        std::ofstream(file) << script;
        return RunGame("--script '" + file + "'");
    }
    // A picture of frames from two runs, each on a copy of the data folder `seed` (none:
    // empty): one leaving undrawn what did not change, one drawing every frame whole. Expects
    // them the same; returns how many it compared.
    int CompareFrames(const std::string& name, const std::string& seed, const std::string& flags) {
        namespace fs = std::filesystem;
        const std::string inPart = DataDir() + "/" + name + "/part",
                          whole = DataDir() + "/" + name + "/whole";
        for (const std::string& run : {inPart, whole}) {
            fs::create_directories(run + "/data");
            if (!seed.empty()) fs::copy(seed, run + "/data", fs::copy_options::recursive);
            const Outcome o = RunGame("--data-dir '" + run + "/data' --screenshot-dir '" + run + "/shots' " +
                                      flags + (run == whole ? " --draw-every-frame" : ""));
            EXPECT_EQ(o.exitCode, 0) << o.err;
        }
        int compared = 0;
        for (const auto& entry : fs::directory_iterator(whole + "/shots")) {
            const std::string shot = entry.path().filename().string();
            std::ifstream a(entry.path(), std::ios::binary), b(inPart + "/shots/" + shot, std::ios::binary);
            EXPECT_TRUE(b.good()) << shot;
            const std::string pa((std::istreambuf_iterator<char>(a)), {}),
                pb((std::istreambuf_iterator<char>(b)), {});
            EXPECT_TRUE(pa == pb) << shot;
            ++compared;
        }
        return compared;
    }
    // A preference as the last run left it on disk.
    static int Stored(const std::string& key) {
        engine::Preferences::Reload();
        return engine::Preferences::GetInt(key, -1);
    }
};

// Opens the settings over the board, taps the named switches, closes them.
std::string SettingsScript(const std::vector<std::string>& switches) {
    std::string s =
        "wait 3\n"
        "click-object Canvas/GamePanel/Setting\n"
        "wait 1\n";
    for (const auto& row : switches)
        s += "click-object Canvas/SettingPanel/Card/" + row + "/Switch\nwait 0.3\n";
    return s + "click-object Canvas/SettingPanel/Card/CloseButton\nwait 0.5\n";
}

TEST_F(Process, ProgressAndSettingsOutliveTheProcess) {
    Outcome first = RunGame("--autoplay --levels 1");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out.rfind("level 1 ", 0), 0u) << first.out;
    EXPECT_EQ(Stored("IsIntro"), 1);

    // Both switches off; the preferences are flushed when the run ends.
    Outcome second = RunScript(SettingsScript({"Music", "Sound"}));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(Stored("MusicStatus"), 0);
    EXPECT_EQ(Stored("EffectStatus"), 0);

    // This run starts from them: one tap on the music switch turns music back on.
    Outcome third = RunScript(SettingsScript({"Music"}));
    ASSERT_EQ(third.exitCode, 0) << third.err;
    EXPECT_EQ(Stored("MusicStatus"), 1);
    EXPECT_EQ(Stored("EffectStatus"), 0);

    // No tutorial, and play goes on after the level the first run cleared.
    Outcome fourth = RunGame("--autoplay --levels 2");
    ASSERT_EQ(fourth.exitCode, 0) << fourth.err;
    EXPECT_EQ(fourth.out.rfind("level 2 ", 0), 0u) << fourth.out;
    EXPECT_NE(fourth.out.find("\nlevel 3 "), std::string::npos) << fourth.out;
}

TEST_F(Process, FramesLeftUndrawnShowWhatDrawingEveryFrameWouldHaveShown) {
    // The tutorial, two levels and their endings, a picture every fifth frame.
    EXPECT_GT(CompareFrames("autoplay", "", "--autoplay --levels 2 --screenshot-every 5"), 50);
}

// Frames drawn only where they changed show what frames drawn whole would: each frame of
// the moving tutorial, the level screen pulsing and scrolled, the settings opened and closed,
// a level cleared; on the canvas's own shape and on shapes whose pixels fall between its
// units (square, landscape, a tall phone).
TEST_F(Process, FramesDrawnInPartShowWhatDrawingThemWholeWould) {
    const std::string played = DataDir() + "/played";
    std::filesystem::create_directories(played);
    ASSERT_EQ(RunGame("--autoplay --levels 1 --data-dir '" + played + "'").exitCode, 0);
    const std::string levels = DataDir() + "/levels.txt", settings = DataDir() + "/settings.txt";
    std::ofstream(levels) << "wait 1\nclick-object Canvas/GamePanel/Back\nwait 1.2\n"
                             "click-object Canvas/StartPanel/LevelsButton\nwait 1.5\n"
                             "drag 0 -400 0 300\nwait 1\ndrag 0 300 0 -400\nwait 1\n";
    std::ofstream(settings) << SettingsScript({"Music"});
    struct Case {
        const char* name;
        std::string seed, flags;
    };
    const std::vector<Case> cases{
        {"tutorial", "", "--frames 120"},
        {"level screen", played, "--script '" + levels + "'"},
        {"settings", played, "--script '" + settings + "'"},
        {"level cleared", played, "--autoplay --levels 1"},
    };
    for (const char* size : {"540 960", "400 400", "800 600", "390 844"}) {
        std::string flags = size;
        flags = "--width " + flags.replace(flags.find(' '), 1, " --height ");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + size);
            const std::string name = std::string(c.name) + " " + size;
            EXPECT_GT(CompareFrames(name, c.seed, c.flags + " " + flags + " --screenshot-every 1"), 40);
        }
    }
}

// A level whose declared board the game could not build or solve in a moment is refused as
// the catalogue is read, with its reason; nothing can be played, and the run ends failing.
TEST_F(Process, ALevelTooLargeIsRefusedWithItsReasonAndTheRunEnds) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(DataDir()) / "install";
    const fs::path assets = root / "assets";
    fs::create_directories(assets);
    for (const auto& e : fs::directory_iterator(UNLIT_SOURCE_DIR "/assets")) {
        if (e.path().filename() != "map") fs::create_symlink(e.path(), assets / e.path().filename());
    }
    fs::copy_file(UNLIT_SOURCE_DIR "/settings.ini", root / "settings.ini");
    for (const char* board : {"1000,1000", "2147483647,2147483647"}) {
        SCOPED_TRACE(board);
        std::ofstream(assets / "map", std::ios::trunc) << "0;3,3;2,4,5,6,8\nx;3,3;5\nx;" << board << ";1\n";
        const Outcome o = RunGame("--assets-dir '" + assets.string() + "' --frames 20");
        EXPECT_EQ(o.exitCode, 1) << o.err;
        const std::string size = std::string(board).replace(std::string(board).find(','), 1, " x ");
        EXPECT_NE(o.err.find("The board " + size + " is outside 1 x 1 to 32 x 32"), std::string::npos)
            << o.err;
    }
}

// Two games on one data folder: the second says so, plays, and saves nothing, so that
// neither overwrites what the other cleared.
TEST_F(Process, ASecondGameOnTheDataFolderSaysSoAndSavesNothing) {
    const std::string pidFile = DataDir() + "/first.pid";
    const std::string first = "'" UNLIT_BINARY_DIR
                              "/bin/unlit' --headless --frames 100000000 --width 108 --height 192 "
                              "--data-dir '" +
                              DataDir() + "' >/dev/null 2>&1 & echo $! >'" + pidFile + "'";
    ASSERT_EQ(std::system(first.c_str()), 0);
    int pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    struct Stop {
        int pid;
        ~Stop() { ::kill(pid, SIGKILL); }
    } stop{pid};
    // The first game holds the lock once it has started.
    bool held = false;
    for (int i = 0; i < 200 && !held; ++i) {
        const int fd = ::open((DataDir() + "/lock").c_str(), O_RDONLY);
        if (fd >= 0) {
            held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            ::close(fd);
        }
        if (!held) ::usleep(20000);
    }
    ASSERT_TRUE(held) << "the first game never took the data folder";
    const Outcome second = RunGame("--autoplay --levels 1");
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out.rfind("level 1 ", 0), 0u) << "it plays: " << second.out;
    EXPECT_NE(second.err.find("is in use by another game"), std::string::npos) << second.err;
    EXPECT_FALSE(std::filesystem::exists(DataDir() + "/map")) << "it saved its progress";
    EXPECT_FALSE(std::filesystem::exists(DataDir() + "/prefs")) << "it saved its preferences";
}

// The first level of a returning player, cleared with one tap on its top left cell; the run
// ends `after` seconds later, within the 0.8 s level end.
std::string ClearingScript(const std::string& after) {
    return "wait 2\nclick -330 350\nwait " + after + "\n";
}

// Whether the record in `dir` holds level `id`, as the tool reads it.
bool RecordHolds(const std::string& dir, int id) {
    const std::string command =
        "'" UNLIT_BINARY_DIR "/bin/unlit-tool' progress show '" + dir + "/map' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
    return out.find("<LevelId>" + std::to_string(id) + "</LevelId>") != std::string::npos;
}

// A run that ends while a cleared level waits for its level end scores and saves it first.
TEST_F(Process, ARunEndingWithinTheLevelEndKeepsTheClear) {
    std::ofstream(DataDir() + "/prefs") << "i\tIsIntro\t1\n";
    const Outcome o = RunScript(ClearingScript("0.2"));
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(RecordHolds(DataDir(), 1)) << o.err;
}

// What others leave where the saves' temporary files once went (a link out of the folder, a
// FIFO) is neither written through nor waited on: the clear is saved, the run ends.
TEST_F(Process, SavesFollowNoLinkAndWaitOnNoFifoBesideTheRecord) {
    namespace fs = std::filesystem;
    const std::string outside = DataDir() + "/outside";
    for (const char* planted : {"link", "fifo"}) {
        SCOPED_TRACE(planted);
        const std::string data = DataDir() + "/" + planted;
        fs::create_directories(data);
        std::ofstream(data + "/prefs") << "i\tIsIntro\t1\n";
        std::ofstream(outside) << "a user's file";
        for (const char* name : {"map.tmp", "prefs.tmp", "map.bak.tmp"}) {
            const std::string at = data + "/" + name;
            if (std::string(planted) == "link") fs::create_symlink(outside, at);
            else ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
        }
        const std::string script = DataDir() + "/script.txt";
        // Music switched off first, so that the preferences are saved too.
        std::ofstream(script) << SettingsScript({"Music"}) << ClearingScript("0.2");
        const Outcome o = RunGame("--data-dir '" + data + "' --script '" + script + "'");
        EXPECT_EQ(o.exitCode, 0) << o.err;
        EXPECT_TRUE(RecordHolds(data, 1)) << o.err;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data + "/map")));
        const std::string prefs =
            "'" UNLIT_BINARY_DIR "/bin/unlit-tool' prefs show '" + data + "' | grep -qx MusicStatus=0";
        EXPECT_EQ(std::system(prefs.c_str()), 0) << "the preferences were not saved";
        std::ifstream in(outside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a user's file");
    }
}

// Resources the game cannot do without, missing or damaged, and a data folder that cannot
// hold a save: each is named on standard error and the run ends with exit code 1.
TEST_F(Process, WhatTheGameCannotDoWithoutIsNamedAndTheRunFails) {
    namespace fs = std::filesystem;
    const std::string shipped = UNLIT_SOURCE_DIR "/assets";
    std::ifstream mapIn(shipped + "/map");
    const std::string catalogue((std::istreambuf_iterator<char>(mapIn)), {});
    struct Case {
        const char* what;
        std::function<void(const fs::path& assets)> change;
        std::string said;
        bool returning = true;  // else a first launch, whose tutorial shows texts at once
    };
    // The first theme's pictures as files of the test's own (the rest stay links to the
    // shipped ones), all but `left`.
    const auto OwnTheme = [](const fs::path& a, const std::string& left) {
        fs::remove(a / "t1");
        fs::create_directories(a / "t1");
        for (const auto& e : fs::directory_iterator(UNLIT_SOURCE_DIR "/assets/t1")) {
            if (e.path().filename() != left) fs::copy_file(e.path(), a / "t1" / e.path().filename());
        }
    };
    const std::vector<Case> cases{
        {"no catalogue", [](const fs::path& a) { fs::remove(a / "map"); }, "map cannot be used (missing)"},
        {"a cut catalogue",
         [&](const fs::path& a) {
             std::ofstream(a / "map", std::ios::trunc) << catalogue.substr(0, catalogue.find("1-3;") + 6);
         },
         "The game cannot start"},
        {"a 33 x 33 level",
         [](const fs::path& a) { std::ofstream(a / "map", std::ios::app) << "big;33,33;1\n"; },
         "The board 33 x 33 is outside 1 x 1 to 32 x 32"},
        {"a level no taps clear",
         [](const fs::path& a) { std::ofstream(a / "map", std::ios::app) << "dead;5,5;1\n"; },
         "Line 122 of the level catalogue (\"dead;5,5;1\"): no clicks clear this board"},
        {"a lit cell's picture", [&](const fs::path& a) { OwnTheme(a, "2.png"); },
         "t1/2.png cannot be used (missing)"},
        {"a damaged picture",
         [&](const fs::path& a) {
             OwnTheme(a, "3.png");
             std::ofstream(a / "t1" / "3.png") << "not a picture";
         },
         "t1/3.png cannot be used"},
        {"the language file",
         [](const fs::path& a) {
             fs::remove(a / "il8n");
             fs::create_directories(a / "il8n");
         },
         "il8n/English cannot be used (missing)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = fs::path(DataDir()) / "install";
        fs::remove_all(root);
        const fs::path assets = root / "assets";
        fs::create_directories(assets);
        for (const auto& e : fs::directory_iterator(shipped)) {
            if (e.path().filename() == "map") fs::copy_file(e.path(), assets / "map");
            else fs::create_symlink(e.path(), assets / e.path().filename());
        }
        fs::copy_file(UNLIT_SOURCE_DIR "/settings.ini", root / "settings.ini");
        c.change(assets);
        fs::remove_all(DataDir() + "/data");
        fs::create_directories(DataDir() + "/data");
        if (c.returning) std::ofstream(DataDir() + "/data/prefs") << "i\tIsIntro\t1\n";
        const Outcome o = RunGame("--assets-dir '" + assets.string() + "' --data-dir '" + DataDir() +
                                  "/data' --frames 200");
        EXPECT_EQ(o.exitCode, 1) << o.err;
        EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    }
    const std::string file = DataDir() + "/a-file";
    std::ofstream(file) << "x";
    const struct {
        std::string dir, said;
    } folders[] = {
        {file, "it is not a folder"},
        {"/dev/null", "it is not a folder"},
        {file + "/sub", "it cannot be made"},
    };
    for (const auto& f : folders) {
        SCOPED_TRACE(f.dir);
        const Outcome o = RunGame("--data-dir '" + f.dir + "' --frames 5");
        EXPECT_EQ(o.exitCode, 1) << o.err;
        EXPECT_NE(o.err.find("The data folder " + f.dir + " cannot be used: " + f.said), std::string::npos)
            << o.err;
        EXPECT_EQ(o.err.find("another game"), std::string::npos) << o.err;
    }
}

// Screenshots asked for and not written fail the run, and its summary does not claim them.
TEST_F(Process, ScreenshotsThatCannotBeWrittenFailTheRun) {
    const std::string file = DataDir() + "/a-file";
    std::ofstream(file) << "x";
    for (const std::string& dir : {file, file + "/shots"}) {
        SCOPED_TRACE(dir);
        const Outcome o = RunGame("--frames 5 --screenshot-dir '" + dir + "'");
        EXPECT_EQ(o.exitCode, 1) << o.err;
        EXPECT_NE(o.err.find("screenshot"), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("screenshots in"), std::string::npos) << o.err;
    }
}

}  // namespace
