// Helpers usable on any value: the null test and the assertion that raises.
#pragma once

#include <string_view>

#include "engine/core/Value.h"

namespace Corvane {

struct ObjectExtension {
    template <class T>
    [[nodiscard]] static bool IsNull(const T* self) noexcept {
        return self == nullptr;
    }
    // Raises engine::AssertionError with `msg` formatted from `args` when `condition` is
    // false. It does not log.
    static void Assert(bool condition, std::string_view msg, const engine::Values& args = {});
};

}  // namespace Corvane
