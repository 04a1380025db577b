// The save cipher on a typical progress file (about 300 bytes of XML): encrypting and
// decrypting it once each, as a write and the next launch's read do.
//
//   build/bin/unlit-bench --benchmark_filter=Aes256
#include <benchmark/benchmark.h>

#include <string>

#include "framework/Aes256.h"

namespace {

void BM_Aes256EcbSave(benchmark::State& state) {
    const std::string key = "46725817921840246255318845196271";
    std::string save = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><XMapData><Items>";
    while (save.size() < 300) save += "<XMapItem><LevelId>7</LevelId><Star>3</Star></XMapItem>";
    for (auto _ : state) {
        const std::string cipher = Corvane::Aes256EcbEncrypt(key, save);
        auto plain = Corvane::Aes256EcbDecrypt(key, cipher);
        benchmark::DoNotOptimize(plain);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * save.size() * 2));
}
BENCHMARK(BM_Aes256EcbSave)->Unit(benchmark::kMicrosecond);

}  // namespace
