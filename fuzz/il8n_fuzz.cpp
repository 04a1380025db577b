// Feeds arbitrary bytes to the language-resource parser and formats every value it keeps,
// as a lookup would. A rejected resource must fail with one of our errors; an accepted one
// must hold only entries the line format can produce.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Value.h"
#include "framework/XIl8N.h"

namespace {

[[noreturn]] void Broken() { __builtin_trap(); }

void CheckEntry(const std::string& key, const std::string& value) {
    if (key.find_first_of(",\r\n") != std::string::npos) Broken();
    if (!key.empty() && key.front() == '#') Broken();
    if (value.find('\r') != std::string::npos) Broken();
    // Every backslash-n was turned into a line feed.
    if (value.find("\\n") != std::string::npos) Broken();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const Corvane::XIl8N table(text);
        const engine::Value args[] = {7, "x"};
        for (const auto& [key, value] : table.Entries()) {
            CheckEntry(key, value);
            if (table.ValueByKey(key) != value) Broken();
            try {
                (void)engine::Format(value, args);
            } catch (const engine::FormatError&) {}
        }
    } catch (const engine::Error&) {
        // An invalid resource: refused as a whole, which is what the game expects.
    }
    return 0;
}
