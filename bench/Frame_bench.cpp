// The cost of the game's real frames, headless at 540 x 960 on the software renderer, beside
// the bare backend frame (clear, copy one full-screen texture, present), and the heap
// allocations they make, counted at malloc (CountingAllocator). A frame is what the game
// binary's loop does: events, the scene's tick, drawing, presenting.
//
//   steady screens:  idle 10 x 10 board, the settings panel, the game-over panel (/0: as
//                    headless runs draw them, /1: every frame drawn in full, as a window's)
//   sequences:       the settings panel opening, a level's clear up to its game-over panel,
//                    the next level's load and reveal (a new theme), and ten levels of
//                    autoplay with the settings and start screens after: every frame timed,
//                    the worst one reported
//
//   build/bin/unlit-bench --benchmark_filter=Frame
//   UNLIT_FRAME_TIMES=1 build/bin/unlit-bench --benchmark_filter=FrameSequence   # each frame
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "app/Autoplay.h"
#include "app/Script.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/backends/sdl/Backend.h"
#include "engine/files/FileIO.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Preferences.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "framework/XLog.h"
#include "framework/XStorageManager.h"
#include "framework/XUIInfo.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/XGameFacade.h"
#include "game/model/XMapData.h"
#include "game/model/XModelData.h"
#include "game/model/XModelGuass.h"
#include "game/model/XModelServices.h"
#include "game/plugins/AdsSdk.h"
#include "game/plugins/FirebaseSdk.h"
#include "game/plugins/TalkingDataSdk.h"
#include "game/scene/GameScene.h"
#include "game/view/XGameMap.h"
#include "game/view/XGameOverPanel.h"
#include "game/view/XItem.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFirstLargeBoard = 83;  // the first 10 x 10 level
constexpr int kLastOfATheme = 90;     // the level after it opens the next theme

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The process's CPU time, every thread, seconds: what a frame costs whatever else the
// machine runs.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game binary headless, as a returning player who has cleared the levels before
// `level` finds it: the board of `level` is open and ready once it is made.
class Game {
public:
    explicit Game(int level) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Forget();
        // Saves are written to disk as the game writes them, synced: $TMPDIR on a memory file
        // system leaves the disk out.
        const char* tmp = std::getenv("TMPDIR");
        std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/unlit-bench-XXXXXX";
        m_data = mkdtemp(folder.data()) ? folder : "/tmp/unlit-bench";
        Application::SetPersistentDataPath(m_data);
        Application::SetAssetsPath(std::string(UNLIT_SOURCE_DIR) + "/assets");
        std::ofstream(fs::path(m_data) / "prefs") << "i\tIsIntro\t1\n";
        Preferences::Reload();
        WriteProgress(level - 1);

        sdl::BackendConfig config;
        config.mode = sdl::BackendConfig::Mode::Headless;
        config.width = 540;
        config.height = 960;
        config.dataDir = m_data;
        config.language = "English";
        m_backend = sdl::Backend::Open(config);
        Application::ClearQuit();
        scene::BuildGameScene();
        SetWritesBehind(true);
        RunUntil(Revealed());
        Run(0.5);
    }
    ~Game() {
        SetWritesBehind(false);
        Scene::Clear();
        m_backend.reset();
        Forget();
        std::error_code ec;
        fs::remove_all(m_data, ec);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // A frame's time, seconds: the scene's tick (the game's own work) and the drawing, and
    // the CPU time of the whole.
    struct Times {
        double tick = 0, draw = 0, cpu = 0;
        [[nodiscard]] double Frame() const { return tick + draw; }
    };
    // One frame of the game binary's loop.
    Times Frame() {
        const auto t0 = Clock::now();
        const double cpu = CpuSeconds();
        m_backend->PollEvents();
        DeliverWriteFailures();
        if (m_tap) Input::Click(*m_tap);
        m_tap.reset();
        Scene::Tick(m_backend->NextFrameSeconds());
        const auto t1 = Clock::now();
        m_backend->DrawFrame();
        const double draw = Seconds(Clock::now() - t1);
        return {Seconds(t1 - t0), draw, CpuSeconds() - cpu};
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrameSeconds) Frame();
    }
    void RunUntil(const std::function<bool()>& done, double timeout = 20) {
        for (double t = 0; !done() && t < timeout; t += kFrameSeconds) Frame();
    }
    // Every frame timed until `done` holds, then `after` seconds more.
    std::vector<Times> TimeUntil(const std::function<bool()>& done, double after) {
        std::vector<Times> times;
        times.reserve(8192);
        auto timed = [&] { times.push_back(Frame()); };
        for (double t = 0; !done() && t < 300; t += kFrameSeconds) timed();
        for (double t = 0; t < after; t += kFrameSeconds) timed();
        return times;
    }

    // A tap on `o`, taken with the next frame's events.
    void Tap(const SceneObject* o) {
        if (!o) {
            std::fprintf(stderr, "unlit-bench: nothing to tap\n");
            std::abort();
        }
        m_tap = Input::CanvasPoint(*o);
    }
    // The object of that name in a screen (a child of the canvas), searched depth first.
    static SceneObject* Find(const std::string& screen, const std::string& name) {
        const std::function<SceneObject*(SceneObject*)> find = [&](SceneObject* o) -> SceneObject* {
            if (!o || o->Name() == name) return o;
            for (size_t i = 0; i < o->ChildCount(); ++i) {
                if (SceneObject* f = find(o->Child(i))) return f;
            }
            return nullptr;
        };
        return find(Script::FindObject("Canvas/" + screen));
    }
    static bool IsOpen(const std::string& screen) { return XGame::UIManager()->IsOpen(screen); }
    static bool BoardReady() {
        return XGame::UIManager() && IsOpen("GamePanel") && !IsOpen("GameOverPanel") && Input::Enabled();
    }
    // True once a board has been revealed: input is held off while its cells open.
    static std::function<bool()> Revealed() {
        return [held = false]() mutable {
            held = held || !Input::Enabled();
            return held && BoardReady();
        };
    }
    static bool GameOverReady() {
        const SceneObject* o = Script::FindObject("Canvas/GameOverPanel");
        const XGameOverPanel* over = o ? o->GetComponent<XGameOverPanel>() : nullptr;
        return over && over->m_buttons && over->m_buttons->ActiveInHierarchy() && Input::Enabled();
    }
    // Taps the solver's answer on the board, the last tap left to `last` (all of them
    // without it).
    void Solve(const std::function<void()>& last = {}) {
        const auto* data = XGame::GetModel<XModelData>();
        XModelGuass solver;
        const std::vector<int> answer = solver.Work(data->Col(), data->Row(), data->Maps());
        const auto& cells =
            Script::FindObject("Canvas/GamePanel")->GetComponentInChildren<XGameMap>()->Buttons();
        for (size_t i = 0; i < answer.size(); ++i) {
            const SceneObject* cell = cells[static_cast<size_t>(answer[i] - 1)]->Owner();
            if (i + 1 == answer.size() && last) {
                Tap(cell);
                last();
                return;
            }
            Tap(cell);
            Run(0.45);
        }
    }

    sdl::Backend& Backend() { return *m_backend; }

private:
    static constexpr double kFrameSeconds = 1.0 / 60;

    // What a new process would not know.
    static void Forget() {
        Scene::Clear();
        XGameFacade::ResetInstance();
        XModelServices::Reset();
        Corvane::XUIInfo::Clear();
        TweenPaths::Clear();
        Preferences::Reload();
        Resources::ClearCache();
        Audio::ClearHistory();
        AdsSdk::Reset();
        FirebaseSdk::Reset();
        TalkingDataSdk::Reset();
        Application::ClearQuit();
    }
    static void WriteProgress(int cleared) {
        XMapData data;
        std::vector<XMapItem> items;
        for (int id = 1; id <= cleared; ++id) items.emplace_back(id, 3);
        data.SetItems(items);
        data.SetHelpCount(4);
        data.SetHelpDate(XModelServices::DayOfMonth());
        auto* object = SceneObject::Create("Progress");
        object->AddComponent<Corvane::XStorageManager>()->Write(data, "map", true);
        SceneObject::Destroy(object);
        Scene::FlushDestroyed();
    }

    std::string m_data;
    std::unique_ptr<sdl::Backend> m_backend;
    std::optional<Vec2> m_tap;
};

std::shared_ptr<Texture> Picture(int w, int h) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, {(x % 255) / 255.f, (y % 255) / 255.f, 0.6f, 1});
    }
    t->Apply();
    return t;
}

// The bare frame on this backend, seconds.
double BareFrame(sdl::Backend& backend) {
    auto screen = Picture(backend.Width(), backend.Height());
    backend.DrawBareFrame(*screen);
    constexpr int n = 300;
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) backend.DrawBareFrame(*screen);
    return Seconds(Clock::now() - t0) / n;
}

void BM_FrameBare(benchmark::State& state) {
    Game game(kFirstLargeBoard);
    auto screen = Picture(540, 960);
    game.Backend().DrawBareFrame(*screen);
    const long long before = AllocationCount();
    for (auto _ : state) game.Backend().DrawBareFrame(*screen);
    state.counters["allocs_per_frame"] = double(AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_FrameBare)->Unit(benchmark::kMicrosecond);

// A screen that has come to rest, frame after frame. Argument 1: each frame drawn in full,
// as in a window, rather than found the same as the last.
void Steady(benchmark::State& state, Game& game) {
    const double bare = BareFrame(game.Backend());
    game.Backend().RepaintEveryFrame(state.range(0) != 0);
    game.Run(0.2);
    const long long before = AllocationCount();
    const auto t0 = Clock::now();
    for (auto _ : state) game.Frame();
    const double per = Seconds(Clock::now() - t0) / double(state.iterations());
    state.counters["allocs_per_frame"] = double(AllocationCount() - before) / double(state.iterations());
    state.counters["bare_us"] = bare * 1e6;
    state.counters["x_bare"] = per / bare;
}

void BM_FrameIdleBoard(benchmark::State& state) {
    Game game(kFirstLargeBoard);
    game.Run(1);
    Steady(state, game);
}
BENCHMARK(BM_FrameIdleBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FrameSettings(benchmark::State& state) {
    Game game(kFirstLargeBoard);
    game.Tap(Game::Find("GamePanel", "Setting"));
    game.Run(1.5);
    Steady(state, game);
}
BENCHMARK(BM_FrameSettings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FrameGameOver(benchmark::State& state) {
    Game game(kFirstLargeBoard);
    game.Solve();
    game.RunUntil(Game::GameOverReady);
    game.Run(1.5);
    Steady(state, game);
}
BENCHMARK(BM_FrameGameOver)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A sequence of frames from a fresh game, each timed: the benchmark's time is the mean
// frame, with the worst frame (and the worst tick and drawing apart), the frame count and
// the allocations a frame beside it.
void Sequence(benchmark::State& state, const char* name, int level,
              const std::function<std::vector<Game::Times>(Game&)>& play) {
    const bool print = std::getenv("UNLIT_FRAME_TIMES") != nullptr;
    double worst = 0, worstTick = 0, worstDraw = 0, worstCpu = 0;
    size_t frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        std::vector<Game::Times> times;
        {
            Game game(level);
            const long long before = AllocationCount();
            times = play(game);
            allocations += AllocationCount() - before;
        }
        double sum = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            const Game::Times& t = times[i];
            if (print) {
                std::fprintf(stderr, "%s frame %zu: %.2f ms (tick %.2f, drawing %.2f; cpu %.2f)\n", name,
                             i + 1, t.Frame() * 1e3, t.tick * 1e3, t.draw * 1e3, t.cpu * 1e3);
            }
            sum += t.Frame();
            worst = std::max(worst, t.Frame());
            worstTick = std::max(worstTick, t.tick);
            worstDraw = std::max(worstDraw, t.draw);
            worstCpu = std::max(worstCpu, t.cpu);
        }
        state.SetIterationTime(times.empty() ? 0 : sum / double(times.size()));
        frames += times.size();
    }
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["worst_tick_ms"] = worstTick * 1e3;
    state.counters["worst_draw_ms"] = worstDraw * 1e3;
    state.counters["worst_cpu_ms"] = worstCpu * 1e3;
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0;
}

void BM_FrameSequenceSettingsOpening(benchmark::State& state) {
    Sequence(state, "settings-opening", kFirstLargeBoard, [](Game& game) {
        game.Tap(Game::Find("GamePanel", "Setting"));
        return game.TimeUntil([] { return true; }, 1.0);
    });
}
BENCHMARK(BM_FrameSequenceSettingsOpening)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FrameSequenceLevelClear(benchmark::State& state) {
    Sequence(state, "level-clear", kLastOfATheme, [](Game& game) {
        std::vector<Game::Times> times;
        game.Solve([&] { times = game.TimeUntil(Game::GameOverReady, 0.5); });
        return times;
    });
}
BENCHMARK(BM_FrameSequenceLevelClear)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FrameSequenceNextLevel(benchmark::State& state) {
    Sequence(state, "next-level", kLastOfATheme, [](Game& game) {
        game.Solve();
        game.RunUntil(Game::GameOverReady);
        game.Run(0.3);
        game.Tap(Game::Find("GameOverPanel", "NextButton"));
        return game.TimeUntil(Game::Revealed(), 0.5);
    });
}
BENCHMARK(BM_FrameSequenceNextLevel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FrameSequenceAutoplay(benchmark::State& state) {
    Sequence(state, "autoplay", kFirstLargeBoard - 2, [](Game& game) {
        auto* player = SceneObject::Create("Autoplay")->AddComponent<Autoplayer>();
        player->levels = 10;
        player->tour = true;
        return game.TimeUntil([] { return Application::QuitRequested(); }, 0);
    });
}
BENCHMARK(BM_FrameSequenceAutoplay)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
