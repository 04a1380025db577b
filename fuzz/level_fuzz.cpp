// Feeds arbitrary bytes to the level-line parser, and what parses to the solver. A line
// either parses or fails with the parser's own errors; the solver answers every board it
// takes with ascending cells on the board.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Errors.h"
#include "game/model/XLevelInfo.h"
#include "game/model/XModelGuass.h"

namespace {
[[noreturn]] void Broken() { __builtin_trap(); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    XLevelInfo level;
    try {
        level.Parse(line);
    } catch (const engine::AssertionError& e) {
        // what() is a C string: a line holding a NUL shows up to it.
        const std::string what = e.what();
        const std::string info = std::string("info is error : " + line).c_str();
        if (what != info && what != "size is erro") Broken();
        return 0;
    } catch (const engine::ParseError&) { return 0; }
    const long long cells = static_cast<long long>(level.Col()) * level.Row();
    if (level.Col() < 0 || level.Row() < 0 || cells > 400) return 0;
    bool inMatrix = true;
    for (int v : level.MapStatus()) inMatrix = inMatrix && v >= 1 && v <= cells + 1;
    XModelGuass solver;
    try {
        const auto answer = solver.Work(level.Col(), level.Row(), level.MapStatus());
        if (!inMatrix) Broken();
        for (size_t i = 0; i < answer.size(); ++i) {
            if (answer[i] < 1 || answer[i] > cells) Broken();
            if (i > 0 && answer[i] <= answer[i - 1]) Broken();
        }
    } catch (const engine::AssertionError&) {
        if (inMatrix) Broken();
    } catch (const engine::OutOfRangeError&) {
        if (inMatrix) Broken();
    }
    return 0;
}
