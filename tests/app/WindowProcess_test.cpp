// The game binary started for a window, as a process of its own: without a display it says
// so and ends; a termination signal ends it at any moment, also while it waits for events.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class WindowProcess : public testing_support::EngineFixture {
protected:
    // Starts the game for a window over this test's data folder, in the environment given
    // (NAME=VALUE entries; nothing else of the test's environment but PATH and HOME).
    pid_t Start(const std::vector<std::string>& env, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {
            UNLIT_BINARY_DIR "/bin/unlit", "--data-dir", DataDir(), "--assets-dir",
            UNLIT_SOURCE_DIR "/assets",    "--language", "English"};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<std::string> vars = env;
        for (const char* keep : {"PATH", "HOME"}) {
            if (const char* v = getenv(keep)) vars.push_back(std::string(keep) + "=" + v);
        }
        const std::string err = DataDir() + "/stderr.txt";
        const pid_t pid = fork();
        if (pid == 0) {
            // A termination signal the test's parent ignores is the child's to handle.
            signal(SIGINT, SIG_DFL);
            signal(SIGTERM, SIG_DFL);
            if (!freopen(err.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
            std::vector<char*> argv, envp;
            for (auto& a : args) argv.push_back(a.data());
            for (auto& v : vars) envp.push_back(v.data());
            argv.push_back(nullptr);
            envp.push_back(nullptr);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        return pid;
    }
    // The process's exit code, or minus the signal that ended it; nothing (and the process
    // killed) if it is still running after `limit`.
    static std::optional<int> Wait(pid_t pid, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        for (;;) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            }
            if (Clock::now() > end) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::string Errors() const {
        std::ifstream in(DataDir() + "/stderr.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The X server the suite was started on for this test (tests/CMakeLists.txt runs it under
// xvfb-run), so that the game waits for events on a real display connection; none otherwise.
std::string TestDisplay() {
    const char* d = std::getenv("UNLIT_TEST_DISPLAY");
    return d ? d : "";
}
// The key to that server, which xvfb-run keeps in a file of its own.
std::string TestAuthority() {
    const char* a = std::getenv("XAUTHORITY");
    return a ? a : "";
}

TEST_F(WindowProcess, WithoutADisplayItSaysSoAndEnds) {
    // No DISPLAY, no WAYLAND_DISPLAY, no video driver asked for: SDL would pick one that
    // shows nothing.
    const pid_t pid = Start({"SDL_AUDIODRIVER=dummy"});
    ASSERT_GT(pid, 0);
    const std::optional<int> rc = Wait(pid, std::chrono::seconds(20));
    ASSERT_TRUE(rc.has_value()) << "still running without a display";
    EXPECT_EQ(*rc, 1);
    const std::string err = Errors();
    EXPECT_NE(err.find("No display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

TEST_F(WindowProcess, ATerminationSignalEndsTheGameAtAnyMoment) {
    // A returning player: the board opens, animates, then nothing moves and the game waits.
    std::ofstream(DataDir() + "/prefs") << "i\tIsIntro\t1\n";
    const struct {
        int signal;
        int afterMs;
    } cases[] = {{SIGTERM, 300}, {SIGTERM, 1500}, {SIGINT, 1500}};
    // Asked for by name, the dummy driver stands in for a display; a real X server, where
    // there is one, has the game block on its connection while it waits.
    const std::string display = TestDisplay();
    std::vector<std::vector<std::string>> environments = {{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}};
    if (!display.empty()) {
        // SDL's X11 video keeps a D-Bus connection it never frees: not ours to report in a
        // sanitized build.
        environments.push_back({"SDL_VIDEODRIVER=x11", "DISPLAY=" + display, "XAUTHORITY=" + TestAuthority(),
                                "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=detect_leaks=0"});
    }
    for (const auto& env : environments) {
        for (const auto& c : cases) {
            SCOPED_TRACE(env.front() + ", " + strsignal(c.signal) + " after " + std::to_string(c.afterMs) +
                         " ms");
            const pid_t pid = Start(env);
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(c.afterMs));
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "ended on its own\n" << Errors();
            kill(pid, c.signal);
            const std::optional<int> rc = Wait(pid, std::chrono::seconds(10));
            ASSERT_TRUE(rc.has_value()) << "still running after the signal";
            // Ended by the game on the signal, or by the signal itself before the game was up.
            EXPECT_TRUE(*rc == 0 || *rc == -c.signal) << *rc << "\n" << Errors();
        }
    }
}

const std::vector<std::string> kDummy = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

// A termination signal (the window's close is the same quit) soon after the tap that clears
// a level, while its 0.8 s level end waits: the level is scored and saved before the end.
TEST_F(WindowProcess, ASignalDuringTheLevelEndKeepsTheClear) {
    std::ofstream(DataDir() + "/prefs") << "i\tIsIntro\t1\n";
    // The screenshot tells the test when the clearing tap has been made.
    std::ofstream(DataDir() + "/script.txt") << "wait 2\nclick -330 350\nscreenshot cleared\nwait 30\n";
    const std::string shot = DataDir() + "/shots/cleared.png";
    const pid_t pid =
        Start(kDummy, {"--script", DataDir() + "/script.txt", "--screenshot-dir", DataDir() + "/shots"});
    ASSERT_GT(pid, 0);
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (access(shot.c_str(), F_OK) != 0 && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(access(shot.c_str(), F_OK), 0) << "the level was never cleared\n" << Errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(pid, SIGTERM);
    const std::optional<int> rc = Wait(pid, std::chrono::seconds(5));
    ASSERT_TRUE(rc.has_value()) << "still running after the signal";
    EXPECT_EQ(*rc, 0) << Errors();
    const std::string command = "'" UNLIT_BINARY_DIR "/bin/unlit-tool' progress show '" + DataDir() + "/map'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string record;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) record += buffer;
    pclose(pipe);
    EXPECT_NE(record.find("<LevelId>1</LevelId>"), std::string::npos) << record << Errors();
}

// A counted run and an autoplay end in a window too, also once the screen rests.
TEST_F(WindowProcess, CountedFramesAndAutoplayEndInAWindow) {
    const struct {
        std::vector<std::string> args;
        int seconds;
    } cases[] = {{{"--frames", "30"}, 10}, {{"--autoplay", "--levels", "1"}, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const pid_t pid = Start(kDummy, c.args);
        ASSERT_GT(pid, 0);
        const std::optional<int> rc = Wait(pid, std::chrono::seconds(c.seconds));
        ASSERT_TRUE(rc.has_value()) << "never ended\n" << Errors();
        EXPECT_EQ(*rc, 0) << Errors();
    }
}

}  // namespace
