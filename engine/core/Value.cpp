/*
 * Supplies the text forms of the basic types behind Value::ToString, and the equality of two
 * Values.
 */
#include "engine/core/Value.h"

#include <fmt/format.h>

namespace engine {
namespace detail {
std::string ToText(const std::string& v) { return v; }
std::string ToText(bool v) { return v ? "True" : "False"; }
std::string ToText(int v) { return std::to_string(v); }
std::string ToText(long v) { return std::to_string(v); }
std::string ToText(long long v) { return std::to_string(v); }
std::string ToText(unsigned v) { return std::to_string(v); }
std::string ToText(unsigned long v) { return std::to_string(v); }
std::string ToText(unsigned long long v) { return std::to_string(v); }
// fmt writes the shortest digits that read back as the same number: 0.1f gives "0.1", where
// std::to_string would give "0.100000".
std::string ToText(float v) { return fmt::format("{}", v); }
std::string ToText(double v) { return fmt::format("{}", v); }
std::string ToText(char v) { return std::string(1, v); }
}  // namespace detail

bool operator==(const Value& a, const Value& b) {
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull();
    // The stored types must match too, so an int 1 and a long 1 differ.
    return a.Type() == b.Type() && a.ToString() == b.ToString();
}

}  // namespace engine
