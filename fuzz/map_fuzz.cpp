// Feeds arbitrary bytes to the catalogue loader as the whole "map" resource. It either
// loads, with one level per non-empty line, or stops at a bad line with the parser's
// error, keeping the levels before it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Errors.h"
#include "framework/StringExtension.h"
#include "game/model/XModelMap.h"

namespace {
[[noreturn]] void Broken() { __builtin_trap(); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto lines = Corvane::StringExtension::SplitLines(text);
    XModelMap map;
    bool loaded = true;
    try {
        map.LoadMapText(text);
    } catch (const engine::AssertionError&) { loaded = false; } catch (const engine::ParseError&) {
        loaded = false;
    }
    const int count = map.TotalLevelCount() + 1;
    if (loaded ? count != static_cast<int>(lines.size()) : count >= static_cast<int>(lines.size())) {
        Broken();
    }
    for (int id = 0; id < count; ++id) {
        if (*map.GetLevel(id) != XLevelInfo(lines[static_cast<size_t>(id)])) Broken();
    }
    for (int id : {-1, count}) {
        try {
            (void)map.GetLevel(id);
            Broken();
        } catch (const engine::AssertionError&) {}
    }
    return 0;
}
