// Reading a picture of the game from its file into a device-sized target: the whole file
// (a cell, 256 x 256), scaled to half, and the same cell scaled from pixels in memory.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/backends/sdl/ImageDecoder.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Resample.h"

namespace {

const char* kCell = UNLIT_SOURCE_DIR "/assets/t1/2.png";

void ReadInto(benchmark::State& state, int divide) {
    auto texture = engine::sdl::ImageDecoder::Open(kCell);
    if (!texture) {
        state.SkipWithError("no picture");
        return;
    }
    const int w = texture->Width() / divide, h = texture->Height() / divide;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (auto _ : state) {
        texture->ReadInto({out.data(), w, h, w * 4, engine::PixelTarget::Order::BGRA});
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_PictureWhole(benchmark::State& state) { ReadInto(state, 1); }
void BM_PictureHalf(benchmark::State& state) { ReadInto(state, 2); }

void BM_ResampleHalf(benchmark::State& state) {
    const int w = 256, h = 256;
    std::vector<uint8_t> src(static_cast<size_t>(w) * h * 4, 200),
        out(static_cast<size_t>(w / 2) * (h / 2) * 4);
    for (auto _ : state) {
        engine::ResamplePixels(src.data(), w, h, static_cast<size_t>(w) * 4,
                               {out.data(), w / 2, h / 2, w * 2, engine::PixelTarget::Order::BGRA});
        benchmark::DoNotOptimize(out.data());
    }
}

}  // namespace

BENCHMARK(BM_PictureWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureHalf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResampleHalf)->Unit(benchmark::kMicrosecond);
