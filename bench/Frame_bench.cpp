// The cost of one steady-state headless frame (540 x 960, a hundred images and ten labels)
// against the bare backend frame (clear, copy one full-screen texture, present), and the
// heap allocations such a frame makes, counted by a global operator new.
//
//   build/bin/unlit-bench --benchmark_filter=Frame
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "CountingAllocator.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/backends/sdl/Backend.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace engine;

std::unique_ptr<sdl::Backend> OpenHeadless() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::BackendConfig config;
    config.mode = sdl::BackendConfig::Mode::Headless;
    config.width = 540;
    config.height = 960;
    config.language = "English";
    config.dataDir = "/tmp/unlit-bench-data";
    return sdl::Backend::Open(config);
}

std::shared_ptr<Texture> Picture(int w, int h, unsigned seed) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float r = ((x * 7 + seed) % 255) / 255.f, g = ((y * 5 + seed) % 255) / 255.f;
            t->SetPixel(x, y, {r, g, 0.6f, 1});
        }
    }
    t->Apply();
    return t;
}

// A game-like screen: a background picture, a 9 x 9 board of cell pictures drawn smaller
// than their pixels, buttons and icons, and ten labels.
void BuildScene() {
    Scene::Clear();
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->SetSize({Canvas::kWidth, Canvas::kHeight});
    auto sprite = [](std::shared_ptr<Texture> t) {
        return Sprite::Create(t, {0, 0, float(t->Width()), float(t->Height())}, {0.5f, 0.5f});
    };
    auto image = [&](SceneObject* parent, Vec2 pos, Vec2 size) {
        SceneObject* o = SceneObject::Create("Image", parent);
        o->SetLocalPosition({pos.x, pos.y, 0});
        o->SetSize(size);
        return o->AddComponent<Image>();
    };
    image(canvas, {0, 0}, {1080, 1920})->sprite = sprite(Picture(540, 960, 3));
    SceneObject* board = SceneObject::Create("Board", canvas);
    const auto lit = sprite(Picture(128, 128, 40)), unlit = sprite(Picture(128, 128, 90));
    for (int i = 0; i < 81; ++i) {
        image(board, {(i % 9 - 4) * 110.f, (4 - i / 9) * 110.f}, {100, 100})->sprite = i % 3 ? unlit : lit;
    }
    const auto icon = sprite(Picture(96, 96, 7));
    for (int i = 0; i < 18; ++i) {
        Image* img = image(canvas, {(i % 6 - 2.5f) * 170.f, -650.f - (i / 6) * 130.f}, {110, 110});
        if (i % 2) img->sprite = icon;
        else img->color = Color::Hex(0x3a7bd5, 0.8f);
    }
    const char* texts[] = {"Level 12", "Steps: 7", "Best: 5", "Hints: 4", "熄灭所有的灯",
                           "Restart", "Help", "Settings", "Lit: 9", "Unlit"};
    for (int i = 0; i < 10; ++i) {
        SceneObject* o = SceneObject::Create("Label", canvas);
        o->SetLocalPosition({i % 2 ? 250.f : -250.f, 880.f - (i / 2) * 60.f, 0});
        o->SetSize({480, 60});
        auto* t = o->AddComponent<Text>();
        t->text = texts[i];
        t->fontSize = 44;
    }
}

double SecondsOf(const std::function<void()>& f, int n) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n;
}

void BM_FrameBare(benchmark::State& state) {
    auto backend = OpenHeadless();
    auto screen = Picture(540, 960, 11);
    backend->DrawBareFrame(*screen);
    for (auto _ : state) backend->DrawBareFrame(*screen);
}
BENCHMARK(BM_FrameBare)->Unit(benchmark::kMicrosecond);

void BM_FrameScene(benchmark::State& state) {
    auto backend = OpenHeadless();
    BuildScene();
    auto frame = [&] {
        Scene::Tick(backend->NextFrameSeconds());
        backend->DrawFrame();
    };
    for (int i = 0; i < 10; ++i) frame();  // warm: started, uploaded, labels rendered
    // The bare frame of this same run, for the ratio.
    auto screen = Picture(540, 960, 11);
    backend->DrawBareFrame(*screen);
    const double bare = SecondsOf([&] { backend->DrawBareFrame(*screen); }, 200);

    const long long before = AllocationCount();
    long long frames = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const double per = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
    state.counters["allocs_per_frame"] = double(AllocationCount() - before) / double(frames);
    state.counters["bare_us"] = bare * 1e6;
    state.counters["x_bare"] = per / bare;
    Scene::Clear();
}
BENCHMARK(BM_FrameScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
