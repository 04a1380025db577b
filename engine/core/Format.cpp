/*
 * Checks that a pattern holds plain numbered placeholders, then lets fmt substitute the values as
 * text.
 */
#include "engine/core/Format.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/Errors.h"

namespace engine {

std::string Format(std::string_view pattern, std::span<const Value> values) {
    // Only "{n}" placeholders are valid; a format spec or an automatic "{}" is not.
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '{') continue;
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            // Steps over both braces, so the 0 in "{{0}}" is not read as a placeholder.
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') ++j;
        if (j == i + 1 || j >= pattern.size() || pattern[j] != '}') {
            throw FormatError("Input string was not in a correct format.");
        }
        i = j;
    }
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const auto& v : values) store.push_back(v.ToString());
    try {
        return fmt::vformat(fmt::string_view(pattern.data(), pattern.size()), store);
    } catch (const fmt::format_error& e) {
        // The scan lets a lone "}" or an index without a value through; fmt rejects them, and
        // callers still see a FormatError.
        throw FormatError(std::string("Input string was not in a correct format: ") + e.what());
    }
}

}  // namespace engine
