// Composite formatting: "{0}" stands for the first value, "{{" and "}}" for braces.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

// Throws FormatError when a placeholder has no value or a brace is unpaired.
[[nodiscard]] std::string Format(std::string_view pattern, std::span<const Value> values);

}  // namespace engine
